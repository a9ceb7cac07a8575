/*
 * Walks a text along the path the framework's XML reader would take, building no elements, to
 * learn whether reading it would fault and how deep it nests. ReaderWalk moves one character
 * pointer through header, document type, elements, attributes, text, references and comments,
 * keeping the current depth, the deepest depth reached and the first fault. Once any fault is set,
 * stopped() ends every loop and the walk unwinds. Terminators answers searches for closing
 * sequences from precomputed last positions. Named references go through DeclaredEntities, made on
 * first use from the document type, and an expansion starting with '<' is walked as elements in
 * place.
 */
#include "presets/ParserGuard.h"

#include "presets/DeclaredEntities.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace
{
using Text = juce::String::CharPointerType;

// The characters the reader takes into tag and attribute names, decided as it decides them.
bool isNameChar(juce::juce_wchar c)
{
    // From 160 up the framework's letter-or-digit test decides; below it only ASCII letters,
    // digits and the four marks count, so a byte from 128 to 159 never does.
    if (c >= 160)
        return juce::CharacterFunctions::isLetterOrDigit(c) || c == '_' || c == '-' || c == ':' || c == '.';
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
}

// Returns p itself when no name character stands there, which callers use to test for an empty
// name.
Text endOfName(Text p)
{
    while (isNameChar(*p))
        ++p;
    return p;
}

// Where the reader searches a text for a terminator, where the last one stands, so that a
// search that must fail fails at once: the reader searches again and again from the same
// place in some texts, the guard should not.
class Terminators
{
public:
    // Each needle's last position is found once; a needle that never occurs keeps a null position,
    // so every search for it fails at once.
    explicit Terminators(const juce::String& text)
    {
        const std::string_view bytes(text.toRawUTF8());
        for (auto& [needle, last] : lastOf)
            if (const auto at = bytes.rfind(needle); at != std::string_view::npos)
                last = bytes.data() + at;
    }

    // The reader's indexOf for one of the needles below, from p.
    int find(Text p, const char* needle) const
    {
        // A search starting past the last occurrence cannot succeed: in "<a>x</a>" the last '>' is
        // at index 7, so a search from index 8 returns -1 without scanning. A needle outside the
        // four always reaches indexOf.
        for (const auto& [candidate, last] : lastOf)
            if (std::strcmp(candidate, needle) == 0 && (last == nullptr || p.getAddress() > last))
                return -1;
        return p.indexOf(juce::CharPointer_ASCII(needle));
    }

private:
    std::pair<const char*, const char*> lastOf[4] = {
        {"-->", nullptr}, {"?>", nullptr}, {">", nullptr}, {";", nullptr}};
};

// The reader's functions of the same names, without the elements: only where the reader
// stands, whether it has run out of text, and how deep it is.
class ReaderWalk
{
public:
    explicit ReaderWalk(const juce::String& text)
        : input(text.getCharPointer()), terminators(std::make_unique<Terminators>(text))
    {
    }

    ReaderPath run()
    {
        // An empty text, an unclosed "<?xml" or an unclosed DOCTYPE ends the walk with no fault
        // and a depth of 0.
        if (!input.isEmpty() && parseHeader() && parseDocumentType())
            readNextElement(true);
        // A fault recorded during entity expansion counts only when the walk found none of its
        // own.
        if (entities != nullptr && fault == ReaderFault::none)
            fault = entities->fault();
        return {fault, deepest};
    }

private:
    bool stopped() const
    {
        return fault != ReaderFault::none || (entities != nullptr && entities->fault() != ReaderFault::none);
    }

    juce::juce_wchar readNextChar()
    {
        // On the terminating zero the pointer steps back, so it stays on the zero and every later
        // read sees the end again rather than what lies behind it.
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
        // Only an exact, case-sensitive "<?xml" starts a header, looked for after white space,
        // comments and other instructions.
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
        // Angle brackets are counted so an internal subset ends at its matching '>': in "<!DOCTYPE
        // a [<!ENTITY x 'y'>]>" the count goes 1, 2, 1, 0.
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
        // Subtracting one leaves out the closing '>', giving "a [<!ENTITY x 'y'>]" for the example
        // above.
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

            // Comments and processing instructions between markup are skipped as white space; any
            // other '<' ends the skip, and a missing terminator ends the text.
            const bool comment = input[1] == '!' && input[2] == '-' && input[3] == '-';
            if (!comment && input[1] != '?')
                return;
            input += comment ? 4 : 2;
            const int end = terminators->find(input, comment ? "-->" : "?>");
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
        const auto quote = readNextChar();
        // The value runs to the quote it opened with; references inside are walked for their
        // faults, but their text is never read as elements here.
        while (!outOfData && !stopped())
        {
            const auto c = readNextChar();
            if (c == quote)
                return;
            // The character just read is put back so that readEntity and the inner loop both start
            // on it.
            --input;
            if (c == '&')
            {
                readEntity();
                continue;
            }
            for (;;)
            {
                const auto character = *input;
                if (character == quote)
                {
                    ++input;
                    return;
                }
                if (character == '&')
                    break;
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
        // As the reader does, white space after '<' is skipped and a name sought again, so "< a>"
        // still makes an element.
        if (nameEnd == input)
        {
            skipNextWhiteSpace();
            nameEnd = endOfName(input);
            if (nameEnd == input)
                return false;
        }

        // The 257th nested element sets tooDeep and returns true at once; stopped() then unwinds
        // every level, and deepest stays at most 256.
        if (++depth > maxDocumentNesting)
        {
            fault = ReaderFault::tooDeep;
            return true;
        }
        deepest = juce::jmax(deepest, depth);
        input = nameEnd;
        readTagRest(alsoParseSubElements);
        --depth;
        return true;
    }

    // The attributes, and the children after a '>'.
    void readTagRest(bool alsoParseSubElements)
    {
        // A tag's rest is attributes of the form name, '=', quoted value; anything else, such as a
        // missing '=' or an unquoted value, ends the tag.
        while (!stopped())
        {
            skipNextWhiteSpace();
            const auto c = *input;
            if (c == '/' && input[1] == '>')
            {
                input += 2;
                return;
            }
            if (c == '>')
            {
                ++input;
                if (alsoParseSubElements)
                    readChildElements();
                return;
            }
            if (!isNameChar(c))
                return;

            input = endOfName(input);
            skipNextWhiteSpace();
            if (readNextChar() != '=')
                return;
            skipNextWhiteSpace();
            if (*input != '"' && *input != '\'')
                return;
            readQuotedString();
        }
    }

    void readChildElements()
    {
        while (!stopped())
        {
            // The position before white space is kept because the reader takes that white space
            // back as text when no markup follows.
            const auto beforeWhiteSpace = input;
            skipNextWhiteSpace();
            if (outOfData)
                return;

            if (*input != '<')
            {
                input = beforeWhiteSpace; // the reader goes back to take the white space as text
                if (!readCharacters())
                    return;
                // In "<a><?p?>x</a>" the skip passes "<?p?>" and stops on 'x'; the pointer goes
                // back to "<?", readCharacters stops on that '<' without moving, and every pass
                // would repeat this.
                if (input == beforeWhiteSpace && !stopped())
                    fault = ReaderFault::endlessInstruction; // it will stand here again, forever
                continue;
            }

            if (input[1] == '/')
            {
                // An end tag is not checked against its element's name: everything up to the next
                // '>' is passed and the children end.
                const int end = terminators->find(input, ">");
                if (end >= 0)
                    input += end + 1;
                return;
            }
            if (input[1] == '!' &&
                juce::CharacterFunctions::compareUpTo(input + 2, juce::CharPointer_ASCII("[CDATA["), 7) == 0)
            {
                // Nine is the length of "<![CDATA["; the section is passed up to "]]>" without
                // looking inside, so markup there neither nests nor faults.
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
        while (!stopped())
        {
            const auto c = *input;
            if (c == '<')
            {
                // A comment inside text is skipped; any other '<' returns true, handing the markup
                // back to readChildElements.
                if (!(input[1] == '!' && input[2] == '-' && input[3] == '-'))
                    return true;
                input += 4;
                const int end = terminators->find(input, "-->");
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
                const auto entity = readEntity();
                // Only an expansion of more than one character that starts with '<' is walked as
                // markup; a lone '<' stays text.
                if (entity.startsWithChar('<') && entity[1] != 0)
                    readAsElements(entity);
                continue;
            }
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
        // Terminators are swapped with the pointer because find compares addresses, and the outer
        // text's last positions mean nothing inside the expansion's buffer. Depth is kept, so
        // elements from an expansion count toward the nesting limit.
        auto oldTerminators = std::exchange(terminators, std::make_unique<Terminators>(entity));
        input = entity.getCharPointer();
        outOfData = false;
        while (!stopped() && readNextElement(true))
        {
        }
        // The outer end flag is restored, so an expansion that ran out does not end the outer
        // text.
        input = oldInput;
        outOfData = oldOutOfData;
        terminators = std::move(oldTerminators);
    }

    // Past a reference at '&'; the text the reader makes of it where that can be markup (a
    // reference it resolves by name), nothing otherwise.
    juce::String readEntity()
    {
        ++input;
        // The five standard references match case-insensitively and never yield markup.
        for (const char* name : {"amp;", "quot;", "apos;", "lt;", "gt;"})
        {
            const int length = (int)std::strlen(name);
            if (input.compareIgnoreCaseUpTo(juce::CharPointer_ASCII(name), length) == 0)
            {
                input += length;
                return {};
            }
        }

        if (*input == '#')
        {
            ++input;
            if (*input == 'x' || *input == 'X')
            {
                ++input;
                // Hex digits run to ';'; a non-hex character or a ninth digit breaks off, and the
                // step below passes over whatever stands there, as 'z' in "&#x41z".
                for (int digits = 0; *input != ';'; ++input)
                    if (juce::CharacterFunctions::getHexDigitValue(*input) < 0 || ++digits > 8)
                        break;
                // When that character is the terminating zero, the step would leave the text, so
                // the fault is recorded instead.
                if (*input == 0)
                {
                    fault = ReaderFault::readsPastEnd; // the reader steps over the end here
                    return {};
                }
                ++input;
            }
            else if (*input >= '0' && *input <= '9')
            {
                // Decimal digits run to ';' or break after 12; the end of the text here returns
                // without a fault.
                for (int digits = 0; *input != ';'; ++input)
                {
                    if (*input == 0)
                        return {};
                    if (++digits > 12)
                        break;
                }
                ++input;
            }
            return {};
        }

        const auto nameStart = input;
        // Any other reference is a name up to the next ';'; with none left, the text counts as
        // ended.
        const int semicolon = terminators->find(input, ";");
        if (semicolon < 0)
        {
            outOfData = true;
            return {};
        }
        input += semicolon + 1;
        // One DeclaredEntities serves every named reference in the walk, built from the document
        // type text, which is empty when there was no DOCTYPE.
        if (entities == nullptr)
            entities = std::make_unique<DeclaredEntities>(documentType);
        return entities->expand(juce::String(nameStart, (size_t)semicolon));
    }

    Text input;
    // Always covers the buffer that input points into, whether the outer text or an expansion.
    std::unique_ptr<Terminators> terminators;
    bool outOfData = false;
    int depth = 0;
    int deepest = 0;
    ReaderFault fault = ReaderFault::none;
    juce::String documentType;
    std::unique_ptr<DeclaredEntities> entities;
};
} // namespace

// Each call makes a fresh walk, so calls share no state.
ReaderPath followXmlReader(const juce::String& text)
{
    return ReaderWalk(text).run();
}

bool isSafeForXmlReader(const juce::String& text)
{
    // True only when neither the walk nor DeclaredEntities recorded a fault.
    return followXmlReader(text).fault == ReaderFault::none;
}
