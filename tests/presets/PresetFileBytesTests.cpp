/*
 * Tests that readPresetFileBytes reads only regular files within maxPresetFileBytes, following
 * symbolic links to them. Fifos, devices, dangling links, folders, missing paths and oversized
 * files are refused, and a refused read leaves the output block empty. The last test puts such
 * entries in the user preset folder, selects each one through setCurrentProgram, and checks that
 * no parameter changes and that a normal entry still loads afterwards.
 */
#include "presets/DocumentsFolder.h"
#include "presets/PresetFileBytes.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// A preset setting vcf_freq, padded with blanks inside its root to exactly the given size.
std::string presetOfSize(float vcfFreq, size_t size)
{
    // Writes the integer part of vcfFreq followed by .0, and size must be at least the head plus
    // the nine bytes of the tail. For vcfFreq 40 the head is 43 bytes, so a size of 200 gets 148
    // blanks.
    const std::string head =
        "<PARAMS><PARAM id=\"vcf_freq\" value=\"" + std::to_string((int)vcfFreq) + ".0\"/>";
    const std::string tail = "</PARAMS>";
    return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

juce::File makeFifo(const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // The fifo gets owner-only access; a failure is recorded by the expectation, but the path is
    // still returned.
    EXPECT_EQ(::mkfifo(file.getFullPathName().toRawUTF8(), 0600), 0);
    return file;
}

juce::File makeLink(const juce::File& file, const juce::File& target)
{
    file.getParentDirectory().createDirectory();
    // Any existing file at the link's path is replaced.
    EXPECT_TRUE(target.createSymbolicLink(file, true));
    return file;
}
} // namespace

TEST(PresetFileBytes, OnlyRegularFilesUpToTheLimitRead)
{
    const auto folder = freshFolder("entries");
    const auto real = writeBytes(folder.getChildFile("real.tk88preset"), "<PARAMS/>");
    const auto subfolder = folder.getChildFile("folder.tk88preset");
    subfolder.createDirectory();

    struct Case
    {
        const char* name;
        juce::File file;
        bool reads;
        size_t size;
    };
    // reads is the expected result and size the block size expected afterwards. "<PARAMS/>" is 9
    // bytes, and a file of exactly maxPresetFileBytes is read while one byte more is refused.
    const Case cases[] = {
        {"regular", real, true, 9},
        {"empty", writeBytes(folder.getChildFile("empty.tk88preset"), ""), true, 0},
        {"link to regular", makeLink(folder.getChildFile("link.tk88preset"), real), true, 9},
        {"at the limit",
         writeBytes(folder.getChildFile("at.tk88preset"), presetOfSize(1, maxPresetFileBytes)), true,
         maxPresetFileBytes},
        {"past the limit",
         writeBytes(folder.getChildFile("past.tk88preset"), presetOfSize(1, maxPresetFileBytes + 1)), false,
         0},
        {"fifo", makeFifo(folder.getChildFile("fifo.tk88preset")), false, 0},
        {"link to /dev/zero", makeLink(folder.getChildFile("zero.tk88preset"), juce::File("/dev/zero")),
         false, 0},
        {"link to /dev/null", makeLink(folder.getChildFile("null.tk88preset"), juce::File("/dev/null")),
         false, 0},
        {"dangling link", makeLink(folder.getChildFile("gone.tk88preset"), folder.getChildFile("gone")),
         false, 0},
        {"folder", subfolder, false, 0},
        {"missing", folder.getChildFile("missing.tk88preset"), false, 0},
    };
    for (const auto& c : cases)
    {
        // The block starts with five stale bytes, so each case shows that the read replaces or
        // clears what was there instead of adding to it.
        juce::MemoryBlock bytes("stale", 5);
        EXPECT_EQ(readPresetFileBytes(c.file, bytes), c.reads) << c.name;
        EXPECT_EQ(bytes.getSize(), c.size) << c.name;
    }

    juce::MemoryBlock bytes;
    ASSERT_TRUE(readPresetFileBytes(real, bytes));
    EXPECT_EQ(bytes.toString(), "<PARAMS/>");
}

TEST(PresetFileBytes, AFileReportingNoSizeIsReadToItsEnd)
{
    // The kernel's own files are regular files that report a size of 0.
    const juce::File status("/proc/self/status");
    struct stat info;
    // stat confirms the reported size of 0 before the read, which must still return the whole text
    // rather than an empty block.
    ASSERT_EQ(::stat(status.getFullPathName().toRawUTF8(), &info), 0);
    ASSERT_EQ(info.st_size, 0);

    juce::MemoryBlock bytes;
    ASSERT_TRUE(readPresetFileBytes(status, bytes));
    EXPECT_TRUE(bytes.toString().startsWith("Name:"));
    EXPECT_TRUE(bytes.toString().contains("\nPid:"));
}

TEST(PresetFileBytes, ProgramChangesToEntriesThatDoNotReadReportAndApplyNothing)
{
    TK88Processor processor;
    const auto root = userPresetFolder();
    writeBytes(root.getChildFile("zz good.tk88preset"), presetOfSize(40, 200));
    makeLink(root.getChildFile("zz link.tk88preset"), root.getChildFile("zz good.tk88preset"));
    writeBytes(root.getChildFile("zz at.tk88preset"), presetOfSize(50, maxPresetFileBytes));
    writeBytes(root.getChildFile("zz past.tk88preset"), presetOfSize(60, maxPresetFileBytes + 1));
    makeFifo(root.getChildFile("zz fifo.tk88preset"));
    makeLink(root.getChildFile("zz zero.tk88preset"), juce::File("/dev/zero"));
    makeLink(root.getChildFile("zz gone.tk88preset"), root.getChildFile("gone"));
    root.getChildFile("zz folder.tk88preset").createDirectory();

    // Links, the fifo and the oversized file carry the preset extension and are listed as entries;
    // only the folder is left out.
    const auto presets = listPresets(root);
    const auto indexOf = [&](const char* name)
    {
        for (int i = 0; i < presets.size(); ++i)
            if (presets.getReference(i).getFileNameWithoutExtension() == name)
                return i;
        return -1;
    };
    EXPECT_EQ(indexOf("zz folder"), -1) << "a folder is no library entry";

    struct Case
    {
        const char* name;
        float vcfFreq; // 0: nothing is applied
    };
    const Case cases[] = {
        {"zz fifo", 0}, {"zz zero", 0}, {"zz gone", 0}, {"zz past", 0}, {"zz link", 40}, {"zz at", 50},
    };
    const int good = indexOf("zz good");
    ASSERT_GE(good, 0);
    int revision = 0;
    for (const auto& c : cases)
    {
        const int index = indexOf(c.name);
        ASSERT_GE(index, 0) << c.name;
        // vcf_freq is reset to 10 each round, so an applied preset shows as a change and a refused
        // one as none.
        setPlain(processor, "vcf_freq", 10.0f);
        const auto before = allPlainValues(processor);
        const int uiRevision = processor.uiRevision.load();

        processor.setCurrentProgram(index);
        // Runs the processor's pending asynchronous update at once, so the effects of the program
        // change can be checked right away.
        processor.handleUpdateNowIfNeeded();
        // Even an entry that cannot be read becomes the current program: its index and name are
        // taken and programRevision advances, while the parameters and uiRevision stay as they
        // were.
        EXPECT_EQ(processor.getCurrentProgram(), index) << c.name;
        EXPECT_EQ(processor.currentProgramName, c.name);
        EXPECT_EQ(processor.programRevision.load(), ++revision) << c.name;
        if (c.vcfFreq == 0)
        {
            EXPECT_EQ(allPlainValues(processor), before) << c.name;
            EXPECT_EQ(processor.uiRevision.load(), uiRevision) << c.name;
        }
        else
        {
            EXPECT_EQ(plainValue(processor, "vcf_freq"), c.vcfFreq) << c.name;
        }

        // The next program change loads as ever.
        setPlain(processor, "vcf_freq", 10.0f);
        // Loading the good entry after each case shows that a refused read does not block later
        // program changes.
        processor.setCurrentProgram(good);
        processor.handleUpdateNowIfNeeded();
        EXPECT_EQ(processor.currentProgramName, "zz good") << "after " << c.name;
        EXPECT_EQ(processor.programRevision.load(), ++revision) << "after " << c.name;
        EXPECT_EQ(plainValue(processor, "vcf_freq"), 40.0f) << "after " << c.name;
    }
}
