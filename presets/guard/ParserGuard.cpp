#include "presets/guard/ParserGuard.h"

#include "presets/guard/DeclaredEntities.h"
#include "presets/guard/NameWork.h"
#include "presets/guard/ReaderCosts.h"
#include "presets/guard/ReadingWork.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

// The guard follows the XML reader of JUCE 7.0.5 (juce_core/xml/juce_XmlDocument.cpp) step by
// step. On another version, compare the reader with this walk before changing the version
// here: every loop that can come round without moving on, every search and what follows when
// it fails, the replacement loop and the type declaration's tokens (expandExternalEntity), and
// what storing a name (StringPool), an attribute value (String's appending) and a block of
// text (MemoryOutputStream's growth) costs.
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
    juce::String markup; // a named reference's text, which the reader may read again as elements
    int64_t bytes = 0;   // the bytes it adds to the text or the value
};

// The reader's functions of the same names, without the elements: only where the reader
// stands, whether it has run out of text, how deep it is and how much work it has done.
class ReaderWalk
{
public:
    explicit ReaderWalk(const juce::String& text)
        : input(text.getCharPointer()), terminators(std::make_unique<Terminators>(text)),
          work(readingWorkBudget((int64_t)text.getNumBytesAsUTF8()))
    {
    }

    ReaderPath run()
    {
        if (!input.isEmpty() && parseHeader() && parseDocumentType())
            readNextElement(true);
        if (entities != nullptr && fault == ReaderFault::none)
            fault = entities->fault();
        return {fault, deepest, work.total()};
    }

private:
    bool stopped() const
    {
        return fault != ReaderFault::none || (entities != nullptr && entities->fault() != ReaderFault::none);
    }

    void charge(int64_t steps)
    {
        work.charge(steps);
        if (work.exceeded() && !stopped())
            fault = ReaderFault::tooMuchWork;
    }

    // The reader's search for a terminator from p, charged when it fails.
    int search(Text p, const char* needle)
    {
        const int at = terminators->find(p, needle);
        if (at < 0)
            charge(terminators->failedSearchSteps(p, needle));
        return at;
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

    void readQuotedString()
    {
        // The reader appends every piece of the value to what it holds, which copies all of it.
        int64_t valueBytes = 0;
        const auto append = [this, &valueBytes](int64_t bytes)
        {
            if (bytes > 0)
            {
                charge(valueBytes);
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
                append(readEntity().bytes);
                continue;
            }
            const auto start = input;
            for (;;)
            {
                const auto character = *input;
                if (character == quote)
                {
                    append((int64_t)bytesBetween(start, input).size());
                    ++input;
                    return;
                }
                if (character == '&')
                {
                    append((int64_t)bytesBetween(start, input).size());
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
        charge(names.element(bytesBetween(input, nameEnd)));
        input = nameEnd;

        const bool childrenFollow = readAttributes();
        charge(names.endOfAttributes());
        if (childrenFollow && alsoParseSubElements)
            readChildElements();
        --depth;
        return true;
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
            charge(names.attribute(bytesBetween(nameStart, nameEnd)));
            readQuotedString();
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
                for (;; ++input)
                {
                    if (*input == 0)
                    {
                        outOfData = true;
                        break;
                    }
                    if (input[0] == ']' && input[1] == ']' && input[2] == '>')
                    {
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
        while (!stopped())
        {
            const auto c = *input;
            if (c == '<')
            {
                if (!(input[1] == '!' && input[2] == '-' && input[3] == '-'))
                    return true;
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
                const auto reference = readEntity();
                if (reference.markup.startsWithChar('<') && reference.markup[1] != 0)
                    readAsElements(reference.markup);
                else
                    charge(text.append(reference.bytes) + reference.bytes); // a copy of the reference's text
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
            charge(text.append((int64_t)bytesBetween(start, input).size()));
        }
        return false;
    }

    // The reader reads the text of a reference that begins with '<' as elements, in place.
    void readAsElements(const juce::String& entity)
    {
        if (entities != nullptr)
            entities->charge(entity.length());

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
    }

    // Past a reference at '&'.
    Reference readEntity()
    {
        ++input;
        for (const char* name : {"amp;", "quot;", "apos;", "lt;", "gt;"})
        {
            const int length = (int)std::strlen(name);
            if (input.compareIgnoreCaseUpTo(juce::CharPointer_ASCII(name), length) == 0)
            {
                input += length;
                return {{}, 1};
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
                return {{}, 1}; // the '&' itself
            }
            return {{}, bytesOfCharacter(code)};
        }

        const auto nameStart = input;
        const int semicolon = search(input, ";");
        if (semicolon < 0)
        {
            outOfData = true;
            return {{}, 1}; // the '&' itself
        }
        input += semicolon + 1;
        if (entities == nullptr)
            entities = std::make_unique<DeclaredEntities>(documentType, work);
        auto text = entities->expand(juce::String(nameStart, (size_t)semicolon));
        const auto bytes = (int64_t)text.getNumBytesAsUTF8();
        return {std::move(text), bytes};
    }

    Text input;
    std::unique_ptr<Terminators> terminators;
    bool outOfData = false;
    int depth = 0;
    int deepest = 0;
    ReaderFault fault = ReaderFault::none;
    ReadingWork work;
    NameWork names;
    juce::String documentType;
    std::unique_ptr<DeclaredEntities> entities;
};
} // namespace

ReaderPath followXmlReader(const juce::String& text)
{
    return ReaderWalk(text).run();
}

bool isSafeForXmlReader(const juce::String& text)
{
    return followXmlReader(text).fault == ReaderFault::none;
}
