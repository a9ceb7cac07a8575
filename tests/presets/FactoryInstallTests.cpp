#include "presets/DocumentText.h"
#include "presets/DocumentsFolder.h"
#include "presets/FactoryInstall.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetTestSupport.h"
#include "support/FactoryArchive.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Presets per bank in the embedded archive.
const std::map<std::string, int> expectedBankSizes = {{"Talvik Factory", 171}, {"Classic Factory", 128}};

juce::File installedRoot()
{
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory)
        .getChildFile("Documents")
        .getChildFile(presetRootName);
}
} // namespace

TEST(FactoryArchive, EveryPresetPassesTheInstrumentsReader)
{
    for (const auto& entry : factory::readArchive())
    {
        const auto document =
            parseDocumentText(textOfPresetFileBytes(entry.bytes.getData(), entry.bytes.getSize()));
        ASSERT_NE(document, nullptr) << entry.path;
        EXPECT_EQ(document->getNumChildElements(), 48) << entry.path;
    }
}

TEST(FactoryInstall, FirstProcessorUnpacksBothBanksIntoAMissingDocumentsFolder)
{
    const auto root = installedRoot();
    ASSERT_FALSE(root.getParentDirectory().exists());

    TK88Processor processor;
    EXPECT_TRUE(root.getChildFile(factoryMarkerName).existsAsFile());
    EXPECT_EQ(root.getChildFile(factoryMarkerName).getSize(), 0);

    for (const auto& entry : factory::readArchive())
    {
        const auto file = root.getChildFile(entry.path);
        EXPECT_EQ(fileBytes(file), entry.bytes) << file.getFullPathName();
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
    const auto entries = factory::readArchive();
    const auto edited = writeText(root.getChildFile(entries.front().path), "edited");
    const auto removed = root.getChildFile(entries.back().path);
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
    const auto factoryFile = root.getChildFile(factory::readArchive().front().path);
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
    const auto archive = factory::openArchive();
    ASSERT_GE(archive->getNumEntries(), 3);

    // A folder that cannot be replaced by entry 1.
    const auto blocked = root.getChildFile(archive->getEntry(1)->filename);
    writeText(blocked.getChildFile("keep.txt"), "x");

    installFactoryBanks(*archive, root);
    EXPECT_TRUE(root.getChildFile(archive->getEntry(0)->filename).existsAsFile());
    EXPECT_TRUE(blocked.isDirectory());
    for (int i = 2; i < archive->getNumEntries(); ++i)
        EXPECT_FALSE(root.getChildFile(archive->getEntry(i)->filename).exists()) << i;
    EXPECT_TRUE(root.getChildFile(factoryMarkerName).existsAsFile());

    // The marker stops later installs.
    blocked.deleteRecursively();
    installFactoryBanks(*archive, root);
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
