#include "presets/ParserGuard.h"

#include <cstring>

namespace
{
bool isSpace(char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

// The ASCII characters the reader takes into tag and attribute names.
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
}

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool startsWith(const char* p, const char* prefix)
{
    return std::strncmp(p, prefix, std::strlen(prefix)) == 0;
}

// Past the next terminator, or nullptr when the text ends first.
const char* skipPast(const char* p, const char* terminator)
{
    const char* found = std::strstr(p, terminator);
    return found != nullptr ? found + std::strlen(terminator) : nullptr;
}

// Past a reference at p ('&'), or nullptr for anything but the five standard names and
// complete decimal or hexadecimal character numbers, whose extent the reader shares.
const char* skipReference(const char* p)
{
    ++p;
    for (const char* name : {"amp;", "quot;", "apos;", "lt;", "gt;"})
        if (startsWith(p, name))
            return p + std::strlen(name);

    if (*p++ != '#')
        return nullptr;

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
        return nullptr;
    return p + 1;
}

// The rest of a start tag from its name at p: returns the text after it, or nullptr for
// markup the count does not follow. opens tells whether the element has content.
const char* skipStartTag(const char* p, bool& opens, bool& textEnded)
{
    while (isNameChar(*p))
        ++p;

    for (;;)
    {
        while (isSpace(*p))
            ++p;

        if (p[0] == '/' && p[1] == '>')
        {
            opens = false;
            return p + 2;
        }
        if (*p == '>')
        {
            opens = true;
            return p + 1;
        }
        if (!isNameChar(*p))
            return nullptr;

        while (isNameChar(*p))
            ++p;
        while (isSpace(*p))
            ++p;
        if (*p++ != '=')
            return nullptr;
        while (isSpace(*p))
            ++p;

        const char quote = *p++;
        if (quote != '"' && quote != '\'')
            return nullptr;

        while (*p != quote)
        {
            if (*p == 0)
            {
                textEnded = true;
                return p;
            }
            if (*p == '&')
            {
                if ((p = skipReference(p)) == nullptr)
                    return nullptr;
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
    const char* start = text.toRawUTF8();
    const char* p = start + std::strlen(start);
    int digits = 0;
    while (p > start && digits <= 8 && isHexDigit(p[-1]))
    {
        --p;
        ++digits;
    }
    return digits <= 8 && p - start >= 3 && (p[-1] == 'x' || p[-1] == 'X') && p[-2] == '#' && p[-3] == '&';
}
} // namespace

int simpleMarkupNestingDepth(const char* p)
{
    int depth = 0;
    int deepest = 0;

    while (p != nullptr && *p != 0)
    {
        if (*p == '&')
        {
            if ((p = skipReference(p)) == nullptr)
                return -1;
        }
        else if (*p != '<')
        {
            ++p;
        }
        else if (startsWith(p, "<!--"))
        {
            p = skipPast(p + 4, "-->");
        }
        else if (p[1] == '?')
        {
            p = skipPast(p + 2, "?>");
        }
        else if (startsWith(p, "<![CDATA["))
        {
            p = skipPast(p + 9, "]]>");
        }
        else if (p[1] == '/')
        {
            depth = juce::jmax(0, depth - 1);
            p = std::strchr(p, '>');
            if (p != nullptr)
                ++p;
        }
        else if (isNameChar(p[1]))
        {
            bool opens = false;
            bool textEnded = false;
            if ((p = skipStartTag(p + 1, opens, textEnded)) == nullptr)
                return -1;
            if (textEnded)
                break;
            if (opens)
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
    if (text.containsIgnoreCase("<!ENTITY") || text.contains("&<") || endsInsideHexReference(text))
        return false;

    // Without entities every level of nesting costs the reader one '<' of the text.
    int openings = 0;
    for (const char* p = text.toRawUTF8(); *p != 0; ++p)
        if (*p == '<')
            ++openings;
    if (openings <= maxDocumentNesting)
        return true;

    const int depth = simpleMarkupNestingDepth(text.toRawUTF8());
    return depth >= 0 && depth <= maxDocumentNesting;
}
