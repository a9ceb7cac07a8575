// Reading and applying an accepted document, as a host state and as a preset file, allocates at
// most a fixed number of bytes for each byte of its text, whatever the text holds: no structure
// behind the reader grows faster than the text. Counted by the allocator, not timed.
#include "alloc/AllocationCounter.h"
#include "engine/TK88Processor.h"
#include "presets/DocumentReader.h"
#include "presets/DocumentText.h"
#include "support/DocumentPieces.h"
#include "support/DocumentVerdictName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// The most that one byte of text costs: an empty element, four bytes of text, becomes a node in
// the element and in the state's tree, with their lists of children (about 45 bytes for each byte
// of text, measured).
constexpr int64_t maxBytesPerTextByte = 64;
// What applying any document allocates besides: the state's own children and parameters.
constexpr int64_t fixedBytes = 128 * 1024;

const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";

// `piece` as often as fits between head and tail in `size` bytes, the rest a comment.
std::string filled(const std::string& head, const std::string& piece, const std::string& tail, size_t size)
{
    const auto count = (size - head.size() - tail.size() - 8) / piece.size();
    return filledWithComment(head + repeated(piece, (int)count), tail, size);
}

struct Kind
{
    const char* name;
    std::function<std::string(size_t size)> make;
};

// A document of each kind the reader's limits are about, and of plain ones.
std::vector<Kind> kinds()
{
    return {
        {"a state padded with a comment",
         [](size_t size) { return filledWithComment("<PARAMS>" + param, "</PARAMS>", size); }},
        {"empty elements", [](size_t size) { return filled("<PARAMS>" + param, "<b/>", "</PARAMS>", size); }},
        {"parameter children", [](size_t size)
         { return filled("<PARAMS>", "<PARAM id=\"arp\" value=\"0\"/>", "</PARAMS>", size); }},
        {"leaves 8 deep",
         [](size_t size) {
             return filled("<PARAMS>" + param + repeated("<a>", 6), "<b/>", repeated("</a>", 6) + "</PARAMS>",
                           size);
         }},
        {"elements of 256 attributes",
         [](size_t size)
         {
             return filled("<PARAMS>" + param, "<X" + numbered(" a", "=\"\"", maxAttributesPerElement) + "/>",
                           "</PARAMS>", size);
         }},
        {"1,000 distinct names",
         [](size_t size)
         {
             const std::string stem(std::max<size_t>(size / 1000, 13) - 12, 'n');
             return filledWithComment("<PARAMS>" + param + numbered("<" + stem, "/>", 1000), "</PARAMS>",
                                      size);
         }},
        {"\"base64:\" blocks",
         [](size_t size)
         {
             return filled("<PARAMS>" + param, "<X base64:b=\"48." + std::string(64, 'A') + "\"/>",
                           "</PARAMS>", size);
         }},
        {"a value of quotes",
         [](size_t size)
         {
             return filledWithComment("<PARAMS>" + param + "<X note='" + std::string(size / 2, '"') + "'/>",
                                      "</PARAMS>", size);
         }},
        {"character data and CDATA sections", [](size_t size)
         { return filled("<PARAMS>" + param, "text &amp; <![CDATA[<a>]]>", "</PARAMS>", size); }},
        {"accented letters in values",
         [](size_t size) {
             return filled("<PARAMS>" + param, "<X note=\"" + repeated("\xc3\xa9", 20) + "\"/>", "</PARAMS>",
                           size);
         }},
    };
}

int64_t bytesAllocatedBy(const std::function<void()>& work)
{
    resetAllocationTally();
    {
        CountingScope counting;
        work();
    }
    return allocationTally().bytes;
}
} // namespace

TEST(DocumentAllocation, ReadingAndApplyingADocumentAllocatesAtMostAFixedNumberOfBytesPerByteOfText)
{
    TK88Processor processor;
    for (const auto& [name, make] : kinds())
    {
        for (const size_t size : {8 * 1024, 32 * 1024})
        {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(size / 1024) + " KB");
            const auto text = make(size);
            ASSERT_STREQ(verdictName(readDocument(textOfUtf8Bytes(text.data(), text.size())).verdict),
                         "read");
            const auto block = stateBlockOf(text);

            const auto hostState = bytesAllocatedBy(
                [&] { processor.setStateInformation(block.getData(), (int)block.getSize()); });
            const auto presetFile = bytesAllocatedBy(
                [&]
                {
                    if (const auto document =
                            parseDocumentText(textOfPresetFileBytes(text.data(), text.size())))
                        processor.applyPresetKeepingPerformance(*document);
                });

            const auto bound = maxBytesPerTextByte * (int64_t)text.size() + fixedBytes;
            EXPECT_LE(hostState, bound);
            EXPECT_LE(presetFile, bound);
            std::cout << name << ", " << size / 1024 << " KB: " << hostState / (int64_t)text.size()
                      << " bytes per byte as a host state, " << presetFile / (int64_t)text.size()
                      << " as a preset file\n";
        }
    }
}
