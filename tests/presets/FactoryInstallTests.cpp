#include "presets/DocumentText.h"
#include "presets/DocumentsFolder.h"
#include "presets/FactoryInstall.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetTestSupport.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <map>

namespace
{
// Presets per bank in the embedded archive.
const std::map<std::string, int> expectedBankSizes = {{"Talvik Factory", 171}, {"Classic Factory", 128}};

struct EmbeddedArchive
{
    EmbeddedArchive()
        : zip(new juce::MemoryInputStream(BinaryData::presets_zip, (size_t)BinaryData::presets_zipSize,
                                          false),
              true)
    {
    }

    juce::MemoryBlock bytesOf(int index)
    {
        std::unique_ptr<juce::InputStream> in(zip.createStreamForEntry(index));
        juce::MemoryBlock bytes;
        in->readIntoMemoryBlock(bytes);
        return bytes;
    }

    juce::ZipFile zip;
};

juce::File installedRoot()
{
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory)
        .getChildFile("Documents")
        .getChildFile(presetRootName);
}
} // namespace

TEST(FactoryArchive, EveryPresetPassesTheInstrumentsReader)
{
    EmbeddedArchive archive;
    for (int i = 0; i < archive.zip.getNumEntries(); ++i)
    {
        const auto bytes = archive.bytesOf(i);
        const auto document = parseDocumentText(textOfPresetFileBytes(bytes.getData(), bytes.getSize()));
        ASSERT_NE(document, nullptr) << archive.zip.getEntry(i)->filename;
        EXPECT_EQ(document->getNumChildElements(), 48) << archive.zip.getEntry(i)->filename;
    }
}

TEST(FactoryInstall, FirstProcessorUnpacksBothBanksIntoAMissingDocumentsFolder)
{
    const auto root = installedRoot();
    ASSERT_FALSE(root.getParentDirectory().exists());

    TK88Processor processor;
    EXPECT_TRUE(root.getChildFile(factoryMarkerName).existsAsFile());
    EXPECT_EQ(root.getChildFile(factoryMarkerName).getSize(), 0);

    EmbeddedArchive archive;
    for (int i = 0; i < archive.zip.getNumEntries(); ++i)
    {
        const auto file = root.getChildFile(archive.zip.getEntry(i)->filename);
        EXPECT_EQ(fileBytes(file), archive.bytesOf(i)) << file.getFullPathName();
    }
    for (const auto& [bank, size] : expectedBankSizes)
        EXPECT_EQ(presetFilesIn(root.getChildFile(bank)).size(), size) << bank;
}

TEST(FactoryInstall, LaterProcessorsChangeNothingOnDisk)
{
    {
        TK88Processor first;
    }
    const auto root = installedRoot();
    EmbeddedArchive archive;
    const auto edited = writeText(root.getChildFile(archive.zip.getEntry(0)->filename), "edited");
    const auto removed = root.getChildFile(archive.zip.getEntry(archive.zip.getNumEntries() - 1)->filename);
    ASSERT_TRUE(removed.deleteFile());

    TK88Processor second;
    TK88Processor third;
    EXPECT_EQ(edited.loadFileAsString(), "edited");
    EXPECT_FALSE(removed.exists());
}

TEST(FactoryInstall, DeletedMarkerUnpacksTheBanksAgainOverTheFactoryFilesOnly)
{
    {
        TK88Processor first;
    }
    const auto root = installedRoot();
    EmbeddedArchive archive;
    const auto factoryFile = root.getChildFile(archive.zip.getEntry(0)->filename);
    const auto original = fileBytes(factoryFile);
    writeText(factoryFile, "edited");
    const auto userInBank = writeText(root.getChildFile("Talvik Factory/Mine.tk88preset"), "<PARAMS/>");
    const auto userFolder = writeText(root.getChildFile("User/Other.tk88preset"), "<PARAMS/>");
    ASSERT_TRUE(root.getChildFile(factoryMarkerName).deleteFile());

    TK88Processor second;
    EXPECT_EQ(fileBytes(factoryFile), original);
    EXPECT_EQ(userInBank.loadFileAsString(), "<PARAMS/>");
    EXPECT_EQ(userFolder.loadFileAsString(), "<PARAMS/>");
    EXPECT_TRUE(root.getChildFile(factoryMarkerName).existsAsFile());
}

TEST(FactoryInstall, FirstFailingEntryEndsTheUnpackingButTheMarkerIsWritten)
{
    const auto root = freshFolder("blocked root");
    EmbeddedArchive archive;
    ASSERT_GE(archive.zip.getNumEntries(), 3);

    // A folder that cannot be replaced by entry 1.
    const auto blocked = root.getChildFile(archive.zip.getEntry(1)->filename);
    writeText(blocked.getChildFile("keep.txt"), "x");

    installFactoryBanks(archive.zip, root);
    EXPECT_TRUE(root.getChildFile(archive.zip.getEntry(0)->filename).existsAsFile());
    EXPECT_TRUE(blocked.isDirectory());
    for (int i = 2; i < archive.zip.getNumEntries(); ++i)
        EXPECT_FALSE(root.getChildFile(archive.zip.getEntry(i)->filename).exists()) << i;
    EXPECT_TRUE(root.getChildFile(factoryMarkerName).existsAsFile());

    // The marker stops later installs.
    blocked.deleteRecursively();
    installFactoryBanks(archive.zip, root);
    EXPECT_FALSE(blocked.exists());
}

TEST(DocumentsFolder, PresetRootIsInTheDocumentsFolder)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    EXPECT_EQ(userPresetFolder(), home.getChildFile("Documents/TALVIK-88 Presets"));
    EXPECT_FALSE(userPresetFolder().exists());

    // The desktop's own name for the Documents folder is followed when that folder exists.
    home.getChildFile("Dokumente").createDirectory();
    writeText(home.getChildFile(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(userPresetFolder(), home.getChildFile("Dokumente/TALVIK-88 Presets"));
}

TEST(DocumentsFolder, FailedLookupFallsBackToTheDriveRoot)
{
    EXPECT_EQ(presetRootFor(false, "/ignored"), juce::File("/TALVIK-88 Presets"));
    EXPECT_EQ(presetRootFor(true, "/home/x/Documents"), juce::File("/home/x/Documents/TALVIK-88 Presets"));

    const juce::String home = getenv("HOME");
    setenv("HOME", "", 1);
    juce::String path = "untouched";
    EXPECT_FALSE(lookUpPersonalFolder(path));
    EXPECT_EQ(path, "untouched");
    EXPECT_EQ(userPresetFolder(), juce::File("/TALVIK-88 Presets"));
    setenv("HOME", home.toRawUTF8(), 1);

    EXPECT_TRUE(lookUpPersonalFolder(path));
    EXPECT_EQ(path, home + "/Documents");
}
