#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Random well-formed documents within the reader's limits, in the forms that the framework's own
// reader also read as XML means them: a header or none, comments, instructions and white space
// around the root, elements with and without children, attributes in either quotes holding any
// XML character raw or as a reference (tabs and line ends raw too), character data, references
// and CDATA sections between the children. Instructions stand only outside the root, where the
// framework's reader skips them without fault.
class RandomDocuments
{
public:
    explicit RandomDocuments(uint32_t seed) : random(seed) {}

    std::string next()
    {
        std::string text;
        if (chance(2))
            text += pick({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?xml version='1.0'?>",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"});
        text += misc();
        element(text, 1);
        text += misc();
        return text;
    }

    // An XML character the text decoders can produce, of any width in UTF-8.
    uint32_t character()
    {
        switch (below(6))
        {
        case 0:
            return pick({0x09u, 0x0au, 0x0du});
        case 1:
            return 0x20 + below(0x5f);
        case 2:
            return 0x7f + below(0x781);
        case 3:
            return 0x800 + below(0xd000);
        case 4:
            return 0xe000 + below(0x1ffe);
        default:
            return 0x10000 + below(0x100000);
        }
    }

    static void appendUtf8(std::string& out, uint32_t c)
    {
        out += juce::String::charToString((juce::juce_wchar)c).toStdString();
    }

private:
    uint32_t below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); }
    bool chance(uint32_t n) { return below(n) == 0; }

    template <typename T> T pick(std::initializer_list<T> items)
    {
        return items.begin()[below((uint32_t)items.size())];
    }

    std::string space() { return std::string(below(3), pick({' ', '\t', '\n', '\r'})); }

    std::string name()
    {
        static const char* const names[] = {"PARAMS", "PARAM", "id",  "value", "ui_scale", "latchpk", "note",
                                            "a",      "B",     "x.y", "x-y",   "_z",       "ns:q",    "v2"};
        return names[below((uint32_t)std::size(names))];
    }

    std::string misc()
    {
        std::string text = space();
        for (uint32_t i = below(3); i > 0; --i)
            text += (chance(2) ? "<!-- a comment -->" : "<?app some data?>") + space();
        return text;
    }

    // A character or a reference standing for one, where `forbidden` may not stand raw.
    std::string piece(const std::string& forbidden)
    {
        const uint32_t c = character();
        std::string text;
        switch (below(5))
        {
        case 0:
            return "&#" + std::to_string(c) + ";";
        case 1:
        {
            static const char hex[] = "0123456789abcdefABCDEF";
            text = "&#x";
            for (uint32_t v = c; v != 0; v >>= 4)
                text.insert(3, 1, hex[(v & 15) + ((v & 15) > 9 && chance(2) ? 6 : 0)]);
            return text + ";";
        }
        case 2:
            return pick({"&lt;", "&gt;", "&amp;", "&quot;", "&apos;"});
        default:
            if (c == '<' || c == '&' || forbidden.find((char)c) != std::string::npos)
                return "x";
            appendUtf8(text, c);
            return text;
        }
    }

    void element(std::string& text, int depth)
    {
        const std::string tag = name();
        text += "<" + tag;
        std::vector<std::string> used;
        for (uint32_t i = below(6); i > 0; --i)
        {
            const auto attribute = name();
            if (std::find(used.begin(), used.end(), attribute) != used.end())
                continue;
            used.push_back(attribute);
            const char quote = chance(2) ? '"' : '\'';
            text += (chance(4) ? "\n  " : " ") + attribute + space() + "=" + space() + quote;
            for (uint32_t k = below(8); k > 0; --k)
                text += piece(std::string(1, quote));
            text += quote;
        }
        text += space();
        if (depth >= 6 || chance(3))
        {
            text += "/>";
            return;
        }
        text += ">";
        for (uint32_t i = below(5); i > 0; --i)
        {
            switch (below(4))
            {
            case 0:
                for (uint32_t k = below(6); k > 0; --k)
                    text += piece("]");
                break;
            case 1:
                text += "<![CDATA[ <a> & ]] ]]>";
                break;
            case 2:
                text += "<!-- <b> & -->" + space();
                break;
            default:
                element(text, depth + 1);
                text += space();
            }
        }
        text += "</" + tag + space() + ">";
    }

    std::mt19937 random;
};
