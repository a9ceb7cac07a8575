#include "presets/ParserGuard.h"

#include <cstring>

namespace
{
using Text = juce::String::CharPointerType;

// The reader's white space between a tag's parts.
bool isSpace(juce::juce_wchar c)
{
    return juce::CharacterFunctions::isWhitespace(c);
}

// The characters the reader takes into tag and attribute names, decided as it decides them.
bool isNameChar(juce::juce_wchar c)
{
    if (c >= 160)
        return juce::CharacterFunctions::isLetterOrDigit(c) || c == '_' || c == '-' || c == ':' || c == '.';
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
}

bool isDecimalDigit(juce::juce_wchar c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(juce::juce_wchar c)
{
    return juce::CharacterFunctions::getHexDigitValue(c) >= 0;
}

bool startsWith(Text p, const char* prefix)
{
    return p.compareUpTo(juce::CharPointer_ASCII(prefix), (int)std::strlen(prefix)) == 0;
}

// Past the next terminator; false when the text ends first.
bool skipPast(Text& p, const char* terminator)
{
    const int found = p.indexOf(juce::CharPointer_ASCII(terminator));
    if (found < 0)
        return false;
    p += found + (int)std::strlen(terminator);
    return true;
}

// Past a reference at p ('&'). False for anything but the five standard names and complete
// decimal or hexadecimal character numbers, whose extent the reader shares.
bool skipReference(Text& p)
{
    ++p;
    for (const char* name : {"amp;", "quot;", "apos;", "lt;", "gt;"})
    {
        if (startsWith(p, name))
        {
            p += (int)std::strlen(name);
            return true;
        }
    }

    if (p.getAndAdvance() != '#')
        return false;

    const bool hex = (*p == 'x' || *p == 'X');
    if (hex)
        ++p;

    int digits = 0;
    while (hex ? isHexDigit(*p) : isDecimalDigit(*p))
    {
        ++p;
        ++digits;
    }

    if (digits == 0 || digits > (hex ? 8 : 12) || *p != ';')
        return false;
    ++p;
    return true;
}

enum class TagEnd
{
    empty,
    opens,
    textEnded,
    unknown
};

// The rest of a start tag from its name at p, with its attributes quoted.
TagEnd skipStartTag(Text& p)
{
    while (isNameChar(*p))
        ++p;

    for (;;)
    {
        while (isSpace(*p))
            ++p;

        if (p[0] == '/' && p[1] == '>')
        {
            p += 2;
            return TagEnd::empty;
        }
        if (*p == '>')
        {
            ++p;
            return TagEnd::opens;
        }
        if (!isNameChar(*p))
            return TagEnd::unknown;

        while (isNameChar(*p))
            ++p;
        while (isSpace(*p))
            ++p;
        if (p.getAndAdvance() != '=')
            return TagEnd::unknown;
        while (isSpace(*p))
            ++p;

        const auto quote = p.getAndAdvance();
        if (quote != '"' && quote != '\'')
            return TagEnd::unknown;

        while (*p != quote)
        {
            if (*p == 0)
                return TagEnd::textEnded;
            if (*p == '&')
            {
                if (!skipReference(p))
                    return TagEnd::unknown;
            }
            else
            {
                ++p;
            }
        }
        ++p;
    }
}

bool endsInsideHexReference(const juce::String& text)
{
    int end = text.length();
    int digits = 0;
    while (end > 0 && digits <= 8 && isHexDigit(text[end - 1]))
    {
        --end;
        ++digits;
    }
    return digits <= 8 && end >= 3 && (text[end - 1] == 'x' || text[end - 1] == 'X') &&
           text[end - 2] == '#' && text[end - 3] == '&';
}
// Inside an element the reader skips a processing instruction, finds text after it, steps back
// to the instruction to read that text and skips it again, without end.
bool hasTextRightAfterInstruction(const juce::String& text)
{
    auto p = text.getCharPointer();
    for (;;)
    {
        const int found = p.indexOf(juce::CharPointer_ASCII("?>"));
        if (found < 0)
            return false;
        p += found + 2;

        // What the reader skips before it looks for markup: white space, comments, instructions.
        for (;;)
        {
            while (isSpace(*p))
                ++p;
            if (startsWith(p, "<!--"))
            {
                p += 4;
                if (!skipPast(p, "-->"))
                    return false;
            }
            else if (p[0] == '<' && p[1] == '?')
            {
                p += 2;
                if (!skipPast(p, "?>"))
                    return false;
            }
            else
            {
                break;
            }
        }

        if (*p != 0 && *p != '<')
            return true;
    }
}
} // namespace

int simpleMarkupNestingDepth(const juce::String& text)
{
    auto p = text.getCharPointer();
    int depth = 0;
    int deepest = 0;

    while (*p != 0)
    {
        if (*p == '&')
        {
            if (!skipReference(p))
                return -1;
        }
        else if (*p != '<')
        {
            ++p;
        }
        else if (startsWith(p, "<!--"))
        {
            p += 4;
            if (!skipPast(p, "-->"))
                break;
        }
        else if (p[1] == '?')
        {
            p += 2;
            if (!skipPast(p, "?>"))
                break;
        }
        else if (startsWith(p, "<![CDATA["))
        {
            p += 9;
            if (!skipPast(p, "]]>"))
                break;
        }
        else if (p[1] == '/')
        {
            depth = juce::jmax(0, depth - 1);
            if (!skipPast(p, ">"))
                break;
        }
        else if (isNameChar(p[1]))
        {
            ++p;
            const auto end = skipStartTag(p);
            if (end == TagEnd::unknown)
                return -1;
            if (end == TagEnd::textEnded)
                break;
            if (end == TagEnd::opens)
                deepest = juce::jmax(deepest, ++depth);
        }
        else
        {
            return -1;
        }
    }

    return deepest;
}

bool isSafeForXmlReader(const juce::String& text)
{
    if (text.containsIgnoreCase("<!ENTITY") || text.contains("&<") || endsInsideHexReference(text) ||
        hasTextRightAfterInstruction(text))
        return false;

    // Without entities every level of nesting costs the reader one '<' of the text.
    int openings = 0;
    for (auto p = text.getCharPointer(); *p != 0; ++p)
        if (*p == '<')
            ++openings;
    if (openings <= maxDocumentNesting)
        return true;

    const int depth = simpleMarkupNestingDepth(text);
    return depth >= 0 && depth <= maxDocumentNesting;
}
