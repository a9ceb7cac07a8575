#pragma once

#include "presets/DocumentReader.h"
#include "tests/support/DocumentPieces.h"
#include "tests/support/ExpectedParameters.h"
#include "tests/support/WrapperTrailers.h"

#include <functional>
#include <string>
#include <vector>

// The kinds of state documents the state benches measure, each made to a size in bytes: the
// attacks of the issue that brought in the reader (with the wrapper trailers it names), the worst
// document the reader accepts at each of its limits, and documents that are no attack.
namespace stateKinds
{
constexpr size_t megabyte = 1 << 20;

struct Kind
{
    const char* name;
    std::function<std::string(size_t size)> make;
    // The private data of a wrapper trailer behind the instrument's block, if the state has one.
    std::function<juce::MemoryBlock()> privateData = {};
};

// The host state of a kind: the instrument's block, then the trailer if it has one.
inline juce::MemoryBlock stateBlockOfKind(const Kind& kind, const std::string& text)
{
    return kind.privateData ? withTrailer(stateBlockOf(text), kind.privateData()) : stateBlockOf(text);
}

// The state a fresh instrument writes, its parameters at their defaults.
inline std::string defaultStateHead()
{
    std::string text =
        R"(<?xml version="1.0" encoding="UTF-8"?> <PARAMS ui_scale="100" latchpk="0,0,0,0,0,0,0,0,0,0,0,0">)";
    for (const auto& parameter : expectedLayout)
        text += std::string("<PARAM id=\"") + parameter.id + "\" value=\"" +
                std::to_string((int)parameter.defaultValue) + ".0\"/>";
    return text;
}

inline juce::String textOf(const std::string& text)
{
    return juce::String::fromUTF8(text.data(), (int)text.size());
}

// `piece` repeated `count` times after the head, then the closing, a comment up to the size and
// the tail.
inline std::string repeatedThenComment(const std::string& head, const std::string& piece, size_t count,
                                       const std::string& closing, const std::string& tail, size_t size)
{
    return filledWithComment(head + repeated(piece, (int)count) + closing, tail, size);
}

inline size_t roomFor(const std::string& head, const std::string& piece, const std::string& tail, size_t size)
{
    return (size - head.size() - tail.size() - 8) / piece.size();
}

// `piece` repeated between head and tail up to the size, the rest a comment.
inline std::string filledWith(const std::string& head, const std::string& piece, const std::string& tail,
                              size_t size)
{
    return repeatedThenComment(head, piece, roomFor(head, piece, tail, size), "", tail, size);
}

// The same, with as many pieces as the reader accepts: the worst document of its kind.
inline std::string mostAccepted(const std::string& head, const std::string& piece, const std::string& closing,
                                const std::string& tail, size_t size)
{
    size_t low = 0;
    size_t high = roomFor(head, piece, closing + tail, size) + 1;
    while (high - low > 1)
    {
        const size_t middle = low + (high - low) / 2;
        const auto text = repeatedThenComment(head, piece, middle, closing, tail, size);
        (readDocument(textOf(text)).verdict == DocumentVerdict::read ? low : high) = middle;
    }
    return repeatedThenComment(head, piece, low, closing, tail, size);
}

inline std::string entityReferences(const std::string& entity, const std::string& reference, int count,
                                    size_t size)
{
    return filledWithComment("<!DOCTYPE PARAMS [<!ENTITY e \"" + entity + "\">]><PARAMS>" +
                                 repeated(reference, count),
                             "</PARAMS>", size);
}

inline std::string nested(int depth)
{
    return repeated("<a>", depth - 1) + "<a/>" + repeated("</a>", depth - 1);
}

const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";

inline std::vector<Kind> attacks()
{
    return {
        {"a declared entity of 25,000 emoji referenced 14,960 times", [](size_t size)
         { return entityReferences(repeated("\xf0\x9f\x98\x80", 25000), "&e;", 14960, size); }},
        {"the same with 100,000 ASCII letters, 4,000 references",
         [](size_t size) { return entityReferences(std::string(100000, 'x'), "&e;", 4000, size); }},
        {"64 KiB entity, 31,136 references between empty CDATA sections", [](size_t size)
         { return entityReferences(std::string(65536, 'x'), "<![CDATA[]]>&e;", 31136, size); }},
        {"elements nested 50,000 deep", [](size_t) { return nested(50000); }},
        {"a block of a hundred million bytes", [](size_t size)
         { return filledWithComment("<PARAMS><X base64:b=\"100000000.\"/>", "</PARAMS>", size); }},
    };
}

// The trailer rows of the issue: the default state padded to the size, behind it the wrapper's
// private data claiming what it does not hold. The framework's VST3 wrapper reads the trailer;
// the instrument alone reads the block before it.
inline std::vector<Kind> trailers()
{
    const auto padded = [](size_t size) { return filledWithComment(defaultStateHead(), "</PARAMS>", size); };
    return {
        {"trailer: a tree claiming 10^8 properties", padded,
         [] { return privateDataClaimingProperties(100'000'000); }},
        {"trailer: a tree claiming 2^31 - 1 properties", padded,
         [] { return privateDataClaimingProperties(0x7fffffff); }},
        {"trailer: a tree claiming 10^9 children, one present", padded,
         [] { return privateDataClaimingChildren(1'000'000'000); }},
        {"trailer: trees nested 50,000 deep", padded, [] { return privateDataNested(50'000); }},
    };
}

inline std::vector<Kind> benign()
{
    return {
        {"benign: the default state padded with a comment",
         [](size_t size) { return filledWithComment(defaultStateHead(), "</PARAMS>", size); }},
        {"character data and CDATA sections", [](size_t size)
         { return filledWith("<PARAMS>" + param, "text &amp; <![CDATA[<a>]]>", "</PARAMS>", size); }},
        {"5,000 accented letters in a value, padded",
         [](size_t size)
         {
             return filledWithComment("<PARAMS note=\"" + repeated("\xc3\xa9", 5000) + "\">" + param,
                                      "</PARAMS>", size);
         }},
    };
}

// The worst accepted document of each limit, each filled to the size.
inline std::vector<Kind> limits()
{
    return {
        {"nesting: a chain to the limit, then chains 15 deep",
         [](size_t size)
         {
             return mostAccepted("<PARAMS>" + nested(maxDocumentNesting - 1) + param, nested(15), "",
                                 "</PARAMS>", size);
         }},
        {"attributes: elements of 256 attributes",
         [](size_t size)
         {
             return mostAccepted("<PARAMS>" + param,
                                 "<X" + numbered(" a", "=\"\"", maxAttributesPerElement) + "/>", "",
                                 "</PARAMS>", size);
         }},
        {"names: 1,018 distinct names as long as fit",
         [](size_t size)
         {
             const int count = maxDistinctNames - 6;
             const std::string stem((size - 64) / (size_t)count - 16, 'n');
             return filledWithComment("<PARAMS>" + param + numbered("<" + stem, "/>", count), "</PARAMS>",
                                      size);
         }},
        {"blocks: \"base64:\" values as long as their blocks are written",
         [](size_t size)
         {
             return mostAccepted("<PARAMS>" + param, "<X base64:b=\"48." + std::string(64, 'A') + "\"/>", "",
                                 "</PARAMS>", size);
         }},
        {"written forms: a value of quotes", [](size_t size)
         { return mostAccepted("<PARAMS>" + param + "<X note='", "\"", "'/>", "</PARAMS>", size); }},
        {"written forms: leaves 10 deep",
         [](size_t size)
         {
             return mostAccepted("<PARAMS>" + param + repeated("<a>", 8), "<b/>", repeated("</a>", 8),
                                 "</PARAMS>", size);
         }},
        {"elements: empty elements on the root",
         [](size_t size) { return mostAccepted("<PARAMS>" + param, "<b/>", "", "</PARAMS>", size); }},
        {"plain: parameter children <PARAM id=\"arp\" value=\"0\"/>", [](size_t size)
         { return mostAccepted("<PARAMS>", "<PARAM id=\"arp\" value=\"0\"/>", "", "</PARAMS>", size); }},
    };
}
} // namespace stateKinds
