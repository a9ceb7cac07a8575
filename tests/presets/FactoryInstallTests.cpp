/*
 * Tests that constructing a processor unpacks the embedded factory archive into the preset root
 * under the home's Documents folder, and that a zero-byte marker file decides whether a later
 * processor unpacks again. Files on disk are checked against factory::readArchive in archive
 * order. An install that stops early must leave a whole prefix of the archive and no marker, so
 * the next install completes it. User files beside the factory ones survive a reinstall. The
 * Documents folder tests check how the preset root is chosen from the desktop's folder settings
 * and from HOME.
 */
#include "presets/DocumentText.h"
#include "presets/DocumentsFolder.h"
#include "presets/FactoryInstall.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetTestSupport.h"
#include "support/FactoryArchive.h"
#include "support/ScratchMount.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Presets per bank in the embedded archive.
const std::map<std::string, int> expectedBankSizes = {{"Talvik Factory", 171}, {"Classic Factory", 128}};

// Builds the path from the home directory and presetRootName only, without reading the desktop's
// folder settings that userPresetFolder follows.
juce::File installedRoot()
{
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory)
        .getChildFile("Documents")
        .getChildFile(presetRootName);
}

// How many entries, from the first, lie in the root whole; every other file in the tree is
// named in a failure, so a cut-short file or a temporary one left behind fails the test.
int wholeEntriesFromTheFirst(const juce::File& root)
{
    // Walks the archive in order and stops at the first entry whose file is absent or differs, so
    // the count covers a whole prefix. With entries 0 to 49 whole and entry 50 cut short, the loop
    // stops at 50, entry 50's file is reported below, and 50 is returned.
    const auto entries = factory::readArchive();
    // The marker is allowed in the tree but is not an archive entry, hence the minus one in the
    // result.
    juce::StringArray expected{factoryMarkerName};
    for (const auto& entry : entries)
    {
        if (fileBytes(root.getChildFile(entry.path)) != entry.bytes)
            break;
        expected.add(entry.path);
    }
    // Recursive listing of files only, so anything written past the first bad entry, a partial
    // file or a leftover temporary file is not in expected and is reported.
    for (const auto& file : root.findChildFiles(juce::File::findFiles, true, "*"))
        if (!expected.contains(file.getRelativePathFrom(root)))
            ADD_FAILURE() << file.getRelativePathFrom(root) << " (" << file.getSize() << " bytes)";
    return expected.size() - 1;
}
} // namespace

// Each entry goes through the same text decoding and parser as presets read from disk, and must
// give a document with 48 children, one per parameter a factory file names.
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
    // The test needs a home with no Documents folder, so the install must create every level of
    // the path itself.
    ASSERT_FALSE(root.getParentDirectory().exists());

    // Constructing the processor is what triggers the install; the marker must exist afterwards
    // and be empty.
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
    // The first entry is overwritten and the last deleted; because the marker remains, neither the
    // second nor the third processor restores them.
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
    // Only deleting the marker brings a new unpack. The edited factory file gets its archived
    // bytes back, while a user preset inside a factory bank folder and one in a separate folder
    // stay as written.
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

TEST(FactoryInstall, FirstFailingEntryEndsTheUnpackingAndALaterInstallTriesAgain)
{
    // installFactoryBanks is called directly on a fresh folder, without a processor, so the test
    // chooses both the archive and the root.
    const auto root = freshFolder("blocked root");
    const auto archive = factory::openArchive();
    ASSERT_GE(archive->getNumEntries(), 3);

    // A folder that cannot be replaced by entry 1.
    const auto blocked = root.getChildFile(archive->getEntry(1)->filename);
    // Entry 1's path is made a non-empty folder, so its file cannot be written there; entry 0 is
    // written, nothing from entry 2 onward is written, and no marker is written.
    writeText(blocked.getChildFile("keep.txt"), "x");

    installFactoryBanks(*archive, root);
    EXPECT_TRUE(root.getChildFile(archive->getEntry(0)->filename).existsAsFile());
    EXPECT_TRUE(blocked.isDirectory());
    for (int i = 2; i < archive->getNumEntries(); ++i)
        EXPECT_FALSE(root.getChildFile(archive->getEntry(i)->filename).exists()) << i;
    EXPECT_FALSE(root.getChildFile(factoryMarkerName).exists());

    // Once the obstacle is gone, a second call writes every entry whole and then the marker.
    blocked.deleteRecursively();
    installFactoryBanks(*archive, root);
    EXPECT_EQ(wholeEntriesFromTheFirst(root), archive->getNumEntries());
    EXPECT_TRUE(root.getChildFile(factoryMarkerName).existsAsFile());
}

TEST(FactoryInstall, AFullDiskLeavesNoCutShortFileAndTheNextStartWithRoomInstallsAll)
{
    const auto documents = installedRoot().getParentDirectory();
    // The small filesystem is mounted over the Documents folder, so everything the install writes
    // lands on it; the test is skipped where such a mount cannot be made.
    ASSERT_TRUE(documents.createDirectory());
    // Room for about fifty of the 299 files, as on a home with 200 KB free.
    auto disk = ScratchMount::smallDisk(documents, "200k");
    if (!disk.failure().empty())
        GTEST_SKIP() << "no small filesystem of the test's own: " << disk.failure();

    const auto root = installedRoot();
    {
        TK88Processor first;
    }
    // Some entries fit and at least one does not. wholeEntriesFromTheFirst also fails the test if
    // the file that ran out of room is left partly written.
    const int whole = wholeEntriesFromTheFirst(root);
    EXPECT_GT(whole, 0);
    EXPECT_LT(whole, 299);
    EXPECT_FALSE(root.getChildFile(factoryMarkerName).exists());

    // With room enough, the next processor finds no marker and writes all 299 entries, 171 and 128
    // from the two banks.
    ASSERT_TRUE(disk.resize("8m")) << disk.failure();
    {
        TK88Processor second;
    }
    EXPECT_EQ(wholeEntriesFromTheFirst(root), 299);
    EXPECT_TRUE(root.getChildFile(factoryMarkerName).existsAsFile());
}

TEST(FactoryInstall, ABankFolderThatRefusesWritesKeepsItsFilesAndIsInstalledLater)
{
    const auto root = installedRoot();
    const auto entries = factory::readArchive();
    // Index 171 is the first Classic Factory entry because the 171 Talvik Factory entries come
    // first in the archive.
    const auto& firstClassic = entries[171];
    ASSERT_TRUE(firstClassic.path.startsWith("Classic Factory/"));
    const auto edited = writeText(root.getChildFile(firstClassic.path), "edited");
    const auto mine = writeText(root.getChildFile("Classic Factory/Mine.tk88preset"), "<PARAMS/>");
    // The Classic Factory folder is made read-only after an edited factory file and a user file
    // were placed in it.
    auto bank = ScratchMount::readOnly(root.getChildFile("Classic Factory"));
    if (!bank.failure().empty())
        GTEST_SKIP() << "no read-only folder of the test's own: " << bank.failure();

    {
        TK88Processor first;
    }
    EXPECT_EQ(edited.loadFileAsString(), "edited");
    EXPECT_EQ(mine.loadFileAsString(), "<PARAMS/>");
    // Every Talvik Factory entry is still installed although the Classic bank could not be
    // written, while that bank keeps its two existing files and no marker is written.
    for (int i = 0; i < 171; ++i)
        EXPECT_EQ(fileBytes(root.getChildFile(entries[(size_t)i].path)), entries[(size_t)i].bytes) << i;
    EXPECT_EQ(presetFilesIn(root.getChildFile("Classic Factory")).size(), 2);
    EXPECT_FALSE(root.getChildFile(factoryMarkerName).exists());

    // Once the folder is writable again, the next processor finishes the install: it restores the
    // edited file and keeps the user's.
    bank.unmount();
    {
        TK88Processor second;
    }
    for (const auto& entry : entries)
        EXPECT_EQ(fileBytes(root.getChildFile(entry.path)), entry.bytes) << entry.path;
    EXPECT_EQ(mine.loadFileAsString(), "<PARAMS/>");
    EXPECT_TRUE(root.getChildFile(factoryMarkerName).existsAsFile());
}

TEST(DocumentsFolder, PresetRootIsInTheDocumentsFolder)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    // With no user-dirs settings the root is Documents/TALVIK-88 Presets in the home, and asking
    // for its path creates nothing.
    EXPECT_EQ(userPresetFolder(), home.getChildFile("Documents/TALVIK-88 Presets"));
    EXPECT_FALSE(userPresetFolder().exists());

    // The desktop's own name for the Documents folder is followed when that folder exists.
    home.getChildFile("Dokumente").createDirectory();
    writeText(home.getChildFile(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(userPresetFolder(), home.getChildFile("Dokumente/TALVIK-88 Presets"));
}

TEST(DocumentsFolder, FailedLookupFallsBackToTheDriveRoot)
{
    // presetRootFor takes whether the lookup succeeded and the path it found; on failure the path
    // is ignored and the root falls back to /TALVIK-88 Presets.
    EXPECT_EQ(presetRootFor(false, "/ignored"), juce::File("/TALVIK-88 Presets"));
    EXPECT_EQ(presetRootFor(true, "/home/x/Documents"), juce::File("/home/x/Documents/TALVIK-88 Presets"));

    // HOME is emptied to make the lookup fail and is restored before the last checks, so later
    // code sees the real home; a failed lookup leaves its output argument unchanged.
    const juce::String home = getenv("HOME");
    setenv("HOME", "", 1);
    juce::String path = "untouched";
    EXPECT_FALSE(lookUpPersonalFolder(path));
    EXPECT_EQ(path, "untouched");
    EXPECT_EQ(userPresetFolder(), juce::File("/TALVIK-88 Presets"));
    setenv("HOME", home.toRawUTF8(), 1);

    // With HOME restored, the lookup succeeds and reports HOME followed by /Documents.
    EXPECT_TRUE(lookUpPersonalFolder(path));
    EXPECT_EQ(path, home + "/Documents");
}
