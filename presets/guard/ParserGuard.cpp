#include "presets/guard/ParserGuard.h"

#include "presets/guard/DeclaredEntities.h"
#include "presets/guard/DocumentWork.h"
#include "presets/guard/NameWork.h"
#include "presets/guard/ReaderCosts.h"
#include "presets/guard/WrittenForm.h"

#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// The guard follows the XML reader of JUCE 7.0.5 (juce_core/xml/juce_XmlDocument.cpp) step by
// step. On another version, compare the reader with this walk before changing the version
// here: every loop that can come round without moving on, every search and what follows when
// it fails, the replacement loop and the type declaration's tokens (expandExternalEntity), and
// what storing a name (StringPool), an attribute value (String's appending) and a block of
// text (MemoryOutputStream's growth) costs; and after the reader, how the value tree builds,
// hangs and drops its nodes (ValueTree::SharedObject), how a "base64:" attribute becomes a
// block (NamedValueSet::setFromXmlAttributes), and how the writer lays the tree out
// (XmlElement::writeElementAsText). Then measure the prices again (DocumentWork.cpp).
static_assert(JUCE_VERSION == 0x070005, "the reader's guard follows JUCE 7.0.5's XML reader: re-check it");

namespace
{
using Text = juce::String::CharPointerType;

// The characters the reader takes into tag and attribute names, decided as it decides them.
bool isNameChar(juce::juce_wchar c)
{
    if (c >= 160)
        return juce::CharacterFunctions::isLetterOrDigit(c) || c == '_' || c == '-' || c == ':' || c == '.';
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
}

Text endOfName(Text p)
{
    while (isNameChar(*p))
        ++p;
    return p;
}

std::string_view bytesBetween(Text start, Text end)
{
    return {start.getAddress(), (size_t)(end.getAddress() - start.getAddress())};
}

// A reference as the reader resolves it.
struct Reference
{
    juce::String markup;            // a named reference's text, which the reader may read again as elements
    juce::juce_wchar character = 0; // or the one character it stands for
    int64_t bytes = 0;              // the bytes it adds to the text or the value
    bool declared = false;          // the text of an entity the document's type declares
};

bool isBinaryName(std::string_view name)
{
    return name.size() >= 7 && name.substr(0, 7) == "base64:";
}

// The size of the block a "base64:" attribute stands for, read from its value's characters as
// the framework reads it: the number before the first '.' (String::getIntValue, wrapping past 32
// bits), taken as a size_t. A value without a '.' stays a text.
class DeclaredBlock
{
public:
    void add(juce::juce_wchar c)
    {
        if (dot)
            return;
        if (c == '.')
        {
            dot = true;
            return;
        }
        if (!started && juce::CharacterFunctions::isWhitespace(c))
            return;
        if (!started && c == '-')
        {
            started = true;
            negative = true;
            return;
        }
        started = true;
        if (!ended && c >= '0' && c <= '9')
            value = value * 10u + (uint32_t)(c - '0');
        else
            ended = true;
    }

    bool isBlock() const { return dot; }

    // The block's bytes; a negative number stands for more bytes than any machine has.
    int64_t bytes() const
    {
        const auto number = (int32_t)(negative ? 0u - value : value);
        return number < 0 ? int64_t(1) << 50 : (int64_t)number;
    }

private:
    bool dot = false;
    bool started = false;
    bool negative = false;
    bool ended = false;
    uint32_t value = 0;
};

// The bytes of a block written as the framework encodes it: its size, a '.', and six bits a
// character.
int64_t encodedBytesOf(int64_t blockBytes)
{
    if (blockBytes > (int64_t(1) << 40))
        return int64_t(1) << 50;
    int64_t digits = 1;
    for (auto n = blockBytes; n >= 10; n /= 10)
        ++digits;
    return digits + 1 + (blockBytes * 8 + 5) / 6;
}

// What the state tree and the writer make of an attribute value, fed its characters as the
// reader makes them.
struct ValueReading
{
    bool binary = false;
    WrittenValue written;
    DeclaredBlock block;

    void add(juce::juce_wchar c)
    {
        written.add(c);
        if (binary)
            block.add(c);
    }

    void add(const juce::String& text)
    {
        for (auto p = text.getCharPointer(); !p.isEmpty();)
            add(p.getAndAdvance());
    }

    void add(juce::String::CharPointerType start, juce::String::CharPointerType end)
    {
        for (auto p = start; p != end;)
            add(p.getAndAdvance());
    }
};

// The depth and the children an element open on the reader's way has, and its layout in the
// written forms.
struct OpenElement
{
    WrittenLayout::Element layout;
    int64_t childElements = 0;
};

// The reader's functions of the same names, without the elements: only where the reader
// stands, whether it has run out of text, how deep it is, how much work it has done, and what
// the elements and attributes it makes cost the instrument after it and write.
class ReaderWalk
{
public:
    ReaderWalk(const juce::String& text, GuardWalk extent)
        : input(text.getCharPointer()), terminators(std::make_unique<Terminators>(text)),
          whole(extent == GuardWalk::whole), textBytes((int64_t)text.getNumBytesAsUTF8()), work(textBytes)
    {
    }

    ReaderPath run()
    {
        charge(WorkUnit::textByte, textBytes);
        if (!input.isEmpty() && parseHeader() && parseDocumentType())
            readNextElement(true);
        if (entities != nullptr && fault == ReaderFault::none)
            fault = entities->fault();
        finish();

        ReaderPath path;
        path.fault = fault == ReaderFault::none ? budgetFault : fault;
        path.deepestNesting = deepest;
        path.work = work.total();
        path.writtenWork = work.writtenTotal();
        path.budget = work.budget();
        path.stateBytes = layout.stateBytes();
        path.presetBytes = layout.presetBytes();
        path.counts = work.documentCounts();
        path.writtenCounts = work.writtenFormCounts();
        return path;
    }

private:
    bool stopped() const
    {
        return fault != ReaderFault::none || (entities != nullptr && entities->fault() != ReaderFault::none);
    }

    // Past the budget or the written forms' bound the walk stops, unless it is to go through.
    void check()
    {
        if (work.exceeded())
            overrun(ReaderFault::tooMuchWork);
        else if (layout.stateBytes() > maxWrittenBytes(textBytes) ||
                 layout.presetBytes() > maxWrittenBytes(textBytes) + indentationOfNesting(deepest))
            overrun(ReaderFault::tooLargeWhenWritten);
    }

    // Past either bound while the elements of a declared entity are read, it is the entity's
    // expansion that does not end in time.
    void overrun(ReaderFault found)
    {
        if (!stopped() && budgetFault == ReaderFault::none)
            (whole ? budgetFault : fault) = entityElements > 0 ? ReaderFault::endlessEntity : found;
    }

    // Work on the document's own text.
    void charge(WorkUnit unit, int64_t count)
    {
        work.chargeReading(unit, count);
        check();
    }

    // Work on the document's text that its written form costs as well, at each of its readings.
    void chargeBoth(WorkUnit unit, int64_t count)
    {
        work.chargeReading(unit, count);
        work.chargeWrittenReading(unit, count);
        check();
    }

    // A name stored or looked up, in the steps given: a new one is stored as well.
    void chargeName(int64_t steps)
    {
        chargeBoth(WorkUnit::nameStep, steps);
        if (names.distinctNames() > namesCharged)
        {
            chargeBoth(WorkUnit::newName, names.distinctNames() - namesCharged);
            namesCharged = names.distinctNames();
        }
    }

    // The reader's search for a terminator from p, charged when it fails.
    int search(Text p, const char* needle)
    {
        const int at = terminators->find(p, needle);
        if (at < 0)
            charge(WorkUnit::searchedByte, terminators->failedSearchBytes(p, needle));
        return at;
    }

    // The parameters the state holds whatever the document names: each one the document's
    // children do not name becomes a child of the root with an id and a value, in the tree,
    // written and read again; and the root carries the scale and the latches.
    void carryState()
    {
        const int64_t parameterCount = parameters - juce::jmin(parameters, childrenWithIds);
        layout.add(carriedRootBytes + parameterCount * carriedParameterBytes);
        for (const auto chargeStage : {&DocumentWork::chargeTree, &DocumentWork::chargeWriting})
        {
            (work.*chargeStage)(WorkUnit::element, parameterCount);
            (work.*chargeStage)(WorkUnit::elementLevel, 2 * parameterCount);
            (work.*chargeStage)(WorkUnit::attribute, 2 * parameterCount);
            (work.*chargeStage)(WorkUnit::idChild, parameterCount);
        }
        work.chargeTree(WorkUnit::rootChild, parameterCount);
        work.chargeWrittenReading(WorkUnit::element, parameterCount);
        work.chargeWrittenReading(WorkUnit::attribute, 2 * parameterCount);
    }

    // What the whole text leads to once it is read: its written forms, which are written once
    // each and read again, and whose own round must fit the budget of their length, or the state
    // saved from the document would not load again.
    void finish()
    {
        const auto sureStateBytes = layout.stateBytes();
        carryState();
        // Priced as the forms' bytes the state writes, the parameters at their longest; the values
        // the state may add to children count only toward the forms' bound.
        const auto written = layout.stateBytes() + layout.presetBytes() - 2 * allowedBytes;
        work.chargeWriting(WorkUnit::writtenByte, written);
        work.chargeWrittenReading(WorkUnit::textByte, written / 2);
        check();
        // The preset file must fit the bound of the host state as well, which is read in its turn
        // and holds no comment to pay for it.
        if (layout.presetBytes() >
            maxWrittenBytes(sureStateBytes - allowedBytes) + indentationOfNesting(deepest))
            overrun(ReaderFault::tooLargeWhenWritten);
        // The written form's budget is that of the bytes it is sure to hold. Its own walk counts
        // a little differently (its pool of names, its root's attributes): a hundredth of the
        // budget and half a millisecond are kept back for that, so that it loads in turn.
        const auto budget = documentBudgetPicoseconds(sureStateBytes - allowedBytes);
        if (work.writtenTotal() > budget - budget / 100 - writtenFormMargin)
            overrun(ReaderFault::tooMuchWork);
    }

    juce::juce_wchar readNextChar()
    {
        const auto c = input.getAndAdvance();
        if (c == 0)
        {
            outOfData = true;
            --input;
        }
        return c;
    }

    bool parseHeader()
    {
        skipNextWhiteSpace();
        if (juce::CharacterFunctions::compareUpTo(input, juce::CharPointer_ASCII("<?xml"), 5) == 0)
        {
            const auto headerEnd = juce::CharacterFunctions::find(input, juce::CharPointer_ASCII("?>"));
            if (headerEnd.isEmpty())
                return false;
            input = headerEnd + 2;
            skipNextWhiteSpace();
        }
        return true;
    }

    bool parseDocumentType()
    {
        if (juce::CharacterFunctions::compareUpTo(input, juce::CharPointer_ASCII("<!DOCTYPE"), 9) != 0)
            return true;
        input += 9;
        const auto start = input;
        for (int open = 1; open > 0;)
        {
            const auto c = readNextChar();
            if (outOfData)
                return false;
            if (c == '<')
                ++open;
            else if (c == '>')
                --open;
        }
        documentType = juce::String(start, input - 1).trim();
        return true;
    }

    void skipNextWhiteSpace()
    {
        for (;;)
        {
            input.incrementToEndOfWhitespace();
            if (input.isEmpty())
            {
                outOfData = true;
                return;
            }
            if (*input != '<')
                return;

            const bool comment = input[1] == '!' && input[2] == '-' && input[3] == '-';
            if (!comment && input[1] != '?')
                return;
            input += comment ? 4 : 2;
            const int end = search(input, comment ? "-->" : "?>");
            if (end < 0)
            {
                outOfData = true;
                return;
            }
            input += end + (comment ? 3 : 2);
        }
    }

    void readQuotedString(ValueReading& value)
    {
        // The reader appends every piece of the value to what it holds, which copies all of it.
        int64_t valueBytes = 0;
        const auto append = [this, &valueBytes](int64_t bytes)
        {
            if (bytes > 0)
            {
                charge(WorkUnit::append, 1);
                charge(WorkUnit::copiedByte, valueBytes);
                valueBytes += bytes;
            }
        };

        const auto quote = readNextChar();
        while (!outOfData && !stopped())
        {
            const auto c = readNextChar();
            if (c == quote)
                return;
            --input;
            if (c == '&')
            {
                const auto reference = readEntity();
                append(reference.bytes);
                if (reference.character != 0)
                    value.add(reference.character);
                else
                    value.add(reference.markup);
                continue;
            }
            const auto start = input;
            for (;;)
            {
                const auto character = *input;
                if (character == quote)
                {
                    append((int64_t)bytesBetween(start, input).size());
                    value.add(start, input);
                    ++input;
                    return;
                }
                if (character == '&')
                {
                    append((int64_t)bytesBetween(start, input).size());
                    value.add(start, input);
                    break;
                }
                if (character == 0)
                {
                    outOfData = true;
                    break;
                }
                ++input;
            }
        }
    }

    // True when the reader makes an element here.
    bool readNextElement(bool alsoParseSubElements)
    {
        skipNextWhiteSpace();
        if (outOfData || *input != '<')
            return false;

        ++input;
        auto nameEnd = endOfName(input);
        if (nameEnd == input)
        {
            skipNextWhiteSpace();
            nameEnd = endOfName(input);
            if (nameEnd == input)
                return false;
        }

        if (++depth > maxDocumentNesting)
        {
            fault = ReaderFault::tooDeep;
            return true;
        }
        deepest = juce::jmax(deepest, depth);
        const auto name = bytesBetween(input, nameEnd);
        madeElement(name, (int64_t)(nameEnd - input));
        input = nameEnd;

        const bool childrenFollow = readAttributes();
        work.chargeWriting(WorkUnit::attributeLookup, names.endOfAttributes());
        if (childrenFollow && alsoParseSubElements)
            readChildElements();
        layout.close(openElements.back().layout, openElements.back().childElements > 0);
        openElements.pop_back();
        --depth;
        check();
        return true;
    }

    // An element the reader makes, at the current depth: a node of the tree, and an element
    // in each written form.
    void madeElement(std::string_view name, int64_t characters)
    {
        if (!openElements.empty())
            ++openElements.back().childElements;
        openElements.push_back({layout.open(depth, (int64_t)name.size(), characters), 0});

        chargeBoth(WorkUnit::element, 1);
        chargeName(names.element(name));
        for (const auto chargeStage : {&DocumentWork::chargeTree, &DocumentWork::chargeWriting})
        {
            (work.*chargeStage)(WorkUnit::element, 1);
            (work.*chargeStage)(WorkUnit::elementLevel, depth);
        }
        if (depth == 2)
            work.chargeTree(WorkUnit::rootChild, 1);
    }

    // An attribute of the element made last, once its value is read.
    void madeAttribute(std::string_view name, const ValueReading& value)
    {
        chargeBoth(WorkUnit::attribute, 1);
        work.chargeTree(WorkUnit::attribute, 1);
        work.chargeWriting(WorkUnit::attribute, 1);
        work.chargeWrittenReading(WorkUnit::append, value.written.appends());
        work.chargeWrittenReading(WorkUnit::copiedByte, value.written.copiedBytes());

        auto valueBytes = value.written.writtenBytes();
        if (value.binary && value.block.isBlock())
        {
            // The tree holds the block itself, and the writer encodes it anew.
            const auto blockBytes = value.block.bytes();
            work.chargeTree(WorkUnit::binaryByte, blockBytes);
            work.chargeWriting(WorkUnit::binaryByte, blockBytes);
            valueBytes = encodedBytesOf(blockBytes);
        }
        layout.attribute(openElements.back().layout, (int64_t)name.size(), valueBytes);
        work.chargeWriting(WorkUnit::escapedByte, 2 * valueBytes);

        // A child of the root that names a parameter is bound to it, and may be given its value,
        // or a new text of it.
        if (depth == 2 && name == "id")
        {
            ++childrenWithIds;
            work.chargeTree(WorkUnit::idChild, 1);
            work.chargeWriting(WorkUnit::idChild, 1);
            layout.add(valueAllowance);
            allowedBytes += valueAllowance;
        }
        check();
    }

    // The attributes; true at the '>' after which the children follow.
    bool readAttributes()
    {
        while (!stopped())
        {
            skipNextWhiteSpace();
            const auto c = *input;
            if (c == '/' && input[1] == '>')
            {
                input += 2;
                return false;
            }
            if (c == '>')
            {
                ++input;
                return true;
            }
            if (!isNameChar(c))
                return false;

            const auto nameStart = input;
            input = endOfName(input);
            const auto nameEnd = input;
            skipNextWhiteSpace();
            if (readNextChar() != '=')
                return false;
            skipNextWhiteSpace();
            if (*input != '"' && *input != '\'')
                return false;
            const auto name = bytesBetween(nameStart, nameEnd);
            chargeName(names.attribute(name));
            ValueReading value;
            value.binary = isBinaryName(name);
            readQuotedString(value);
            madeAttribute(name, value);
        }
        return false;
    }

    void readChildElements()
    {
        while (!stopped())
        {
            const auto beforeWhiteSpace = input;
            skipNextWhiteSpace();
            if (outOfData)
                return;

            if (*input != '<')
            {
                input = beforeWhiteSpace; // the reader goes back to take the white space as text
                if (!readCharacters())
                    return;
                if (input == beforeWhiteSpace && !stopped())
                    fault = ReaderFault::endlessInstruction; // it will stand here again, forever
                continue;
            }

            if (input[1] == '/')
            {
                const int end = search(input, ">");
                if (end >= 0)
                    input += end + 1;
                return;
            }
            if (input[1] == '!' &&
                juce::CharacterFunctions::compareUpTo(input + 2, juce::CharPointer_ASCII("[CDATA["), 7) == 0)
            {
                input += 9;
                const auto start = input;
                for (;; ++input)
                {
                    if (*input == 0)
                    {
                        outOfData = true;
                        break;
                    }
                    if (input[0] == ']' && input[1] == ']' && input[2] == '>')
                    {
                        // Kept as a text element: a copy of its text.
                        charge(WorkUnit::textElement, 1);
                        charge(WorkUnit::copiedByte, (int64_t)bytesBetween(start, input).size());
                        input += 3;
                        break;
                    }
                }
                continue;
            }
            if (!readNextElement(true))
                return;
        }
    }

    // A block of characters, up to markup that is not a comment. False where the reader
    // leaves the element's children at once: at the end of the text.
    bool readCharacters()
    {
        TextGrowth text;
        int64_t gathered = 0;
        // The reader keeps what it gathered as a text element of its own, a copy of it.
        const auto keep = [this, &gathered]
        {
            if (gathered > 0)
            {
                charge(WorkUnit::textElement, 1);
                charge(WorkUnit::copiedByte, gathered);
            }
        };
        while (!stopped())
        {
            const auto c = *input;
            if (c == '<')
            {
                if (!(input[1] == '!' && input[2] == '-' && input[3] == '-'))
                {
                    keep();
                    return true;
                }
                input += 4;
                const int end = search(input, "-->");
                if (end < 0)
                {
                    outOfData = true;
                    return false;
                }
                input += end + 3;
                continue;
            }
            if (c == 0)
            {
                outOfData = true;
                return false;
            }
            if (c == '&')
            {
                // Each reference is resolved into a text of its own, then copied into the block.
                const auto reference = readEntity();
                charge(WorkUnit::reference, 1);
                if (reference.markup.startsWithChar('<') && reference.markup[1] != 0)
                {
                    readAsElements(reference);
                }
                else
                {
                    charge(WorkUnit::copiedByte, text.append(reference.bytes) + reference.bytes);
                    gathered += reference.bytes;
                }
                continue;
            }
            const auto start = input;
            for (;; ++input)
            {
                const auto next = *input;
                if (next == '<' || next == '&')
                    break;
                if (next == 0)
                {
                    outOfData = true;
                    return false;
                }
            }
            const auto bytes = (int64_t)bytesBetween(start, input).size();
            charge(WorkUnit::characterByte, bytes);
            charge(WorkUnit::copiedByte, text.append(bytes));
            gathered += bytes;
        }
        return false;
    }

    // The reader reads the text of a reference that begins with '<' as elements, in place.
    void readAsElements(const Reference& reference)
    {
        const auto& entity = reference.markup;
        const bool declared = reference.declared;
        charge(WorkUnit::textByte, reference.bytes);
        entityElements += declared ? 1 : 0;

        const auto oldInput = input;
        const bool oldOutOfData = outOfData;
        auto oldTerminators = std::exchange(terminators, std::make_unique<Terminators>(entity));
        input = entity.getCharPointer();
        outOfData = false;
        while (!stopped() && readNextElement(true))
        {
        }
        input = oldInput;
        outOfData = oldOutOfData;
        terminators = std::move(oldTerminators);
        entityElements -= declared ? 1 : 0;
    }

    // Past a reference at '&'.
    Reference readEntity()
    {
        ++input;
        for (const auto& [name, character] :
             {std::pair{"amp;", '&'}, std::pair{"quot;", '"'}, std::pair{"apos;", '\''},
              std::pair{"lt;", '<'}, std::pair{"gt;", '>'}})
        {
            const int length = (int)std::strlen(name);
            if (input.compareIgnoreCaseUpTo(juce::CharPointer_ASCII(name), length) == 0)
            {
                input += length;
                return {{}, (juce::juce_wchar)character, 1};
            }
        }

        if (*input == '#')
        {
            ++input;
            uint32_t code = 0;
            if (*input == 'x' || *input == 'X')
            {
                ++input;
                for (int digits = 0; *input != ';'; ++input)
                {
                    const int digit = juce::CharacterFunctions::getHexDigitValue(*input);
                    if (digit < 0 || ++digits > 8)
                        break;
                    code = (code << 4) | (uint32_t)digit;
                }
                if (*input == 0)
                {
                    fault = ReaderFault::readsPastEnd; // the reader steps over the end here
                    return {};
                }
                ++input;
            }
            else if (*input >= '0' && *input <= '9')
            {
                for (int digits = 0; *input != ';'; ++input)
                {
                    if (*input == 0)
                        return {};
                    if (++digits > 12)
                        break;
                    code = code * 10u + (uint32_t)((int)*input - '0');
                }
                ++input;
            }
            else
            {
                return {{}, '&', 1}; // the '&' itself
            }
            return {{}, (juce::juce_wchar)code, bytesOfCharacter(code)};
        }

        const auto nameStart = input;
        const int semicolon = search(input, ";");
        if (semicolon < 0)
        {
            outOfData = true;
            return {{}, '&', 1}; // the '&' itself
        }
        input += semicolon + 1;
        if (entities == nullptr)
            entities = std::make_unique<DeclaredEntities>(documentType, work, !whole);
        auto expanded = entities->expand(juce::String(nameStart, (size_t)semicolon));
        return {std::move(expanded.text), 0, expanded.bytes, expanded.declared};
    }

    // A value written for a child of the root that names a parameter: " value=", quotes, and
    // the longest number the state writes.
    static constexpr int64_t valueAllowance = 33;
    // What the state carries whatever the document holds: a child for each of the parameters it
    // does not name, at its longest, with its line in the preset file; the scale and the latches.
    static constexpr int64_t parameters = 49;
    static constexpr int64_t carriedParameterBytes = 64;
    static constexpr int64_t carriedRootBytes = 192;
    static constexpr int64_t writtenFormMargin = 500000000; // picoseconds

    Text input;
    std::unique_ptr<Terminators> terminators;
    bool outOfData = false;
    int depth = 0;
    int deepest = 0;
    int entityElements = 0; // the declared entities whose text is being read as elements
    ReaderFault fault = ReaderFault::none;
    bool whole;
    ReaderFault budgetFault = ReaderFault::none; // found, but not stopped at: a whole walk goes on
    int64_t textBytes;
    DocumentWork work;
    WrittenLayout layout;
    int64_t allowedBytes = 0; // the layout's bytes for values the state may add
    int64_t childrenWithIds = 0;
    std::vector<OpenElement> openElements;
    NameWork names;
    int64_t namesCharged = 0;
    juce::String documentType;
    std::unique_ptr<DeclaredEntities> entities;
};
} // namespace

ReaderPath followXmlReader(const juce::String& text, GuardWalk extent)
{
    return ReaderWalk(text, extent).run();
}

bool isSafeForXmlReader(const juce::String& text)
{
    return followXmlReader(text).fault == ReaderFault::none;
}
