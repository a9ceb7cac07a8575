/*
 * Tests listPresets, which gathers files with the preset extension, in any case, from the root and
 * from its direct subfolders, and the order it returns them in. The Talvik Factory folder comes
 * first, then other folders by path ignoring case, then the root's own files. The library is read
 * from disk again on each call. sortByPathIgnoringCase and moveLeadingFactoryFolderFirst are also
 * tested alone on plain path lists.
 */
#include "presets/PresetLibrary.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Paths are relative to root, so the expectations read the same whatever scratch folder is used.
std::vector<std::string> relativePaths(const juce::Array<juce::File>& files, const juce::File& root)
{
    std::vector<std::string> paths;
    for (const auto& f : files)
        paths.push_back(f.getRelativePathFrom(root).toStdString());
    return paths;
}

void touch(const juce::File& root, const char* relativePath)
{
    // Writes a minimal preset document at the given path under root.
    writeText(root.getChildFile(relativePath), "<PARAMS/>");
}
} // namespace

TEST(PresetLibrary, TalvikFactoryLeadsThenFoldersByPathIgnoringCaseThenRootFiles)
{
    const auto root = freshFolder("library");
    for (const char* path :
         {"Talvik Factory/B-12 Two.tk88preset", "Talvik Factory/a-11 One.tk88preset",
          "Classic Factory/Organ.tk88preset", "Classic Factory/brass.tk88preset", "my sounds/Lead.tk88preset",
          "Zebra/Pad.TK88PRESET", "Root b.tk88preset", "root A.tk88preset"})
        touch(root, path);

    // Within a folder, files sort ignoring case, so a-11 comes before B-12 and brass before Organ;
    // root files come last, with root A before Root b.
    EXPECT_EQ(
        relativePaths(listPresets(root), root),
        (std::vector<std::string>{"Talvik Factory/a-11 One.tk88preset", "Talvik Factory/B-12 Two.tk88preset",
                                  "Classic Factory/brass.tk88preset", "Classic Factory/Organ.tk88preset",
                                  "my sounds/Lead.tk88preset", "Zebra/Pad.TK88PRESET", "root A.tk88preset",
                                  "Root b.tk88preset"}));
}

TEST(PresetLibrary, OnlyPresetFilesOneLevelDeepIncludingHiddenOnes)
{
    const auto root = freshFolder("library");
    for (const char* path :
         {"User/keep.Tk88Preset", "User/.hidden.tk88preset", "User/notes.txt", "User/old.tk88preset.bak",
          "User/deeper/lost.tk88preset", ".stash/x.tk88preset", ".factory_v5", "readme.txt"})
        touch(root, path);
    // Hidden files and hidden folders are listed. Files two folders deep, other extensions, a .bak
    // suffix and a folder named with the preset extension are not.
    root.getChildFile("User/folder.tk88preset").createDirectory();

    EXPECT_EQ(
        relativePaths(listPresets(root), root),
        (std::vector<std::string>{".stash/x.tk88preset", "User/.hidden.tk88preset", "User/keep.Tk88Preset"}));
}

TEST(PresetLibrary, FolderDifferingOnlyInCaseIsNotMovedFirst)
{
    const auto root = freshFolder("library");
    touch(root, "TALVIK FACTORY/upper.tk88preset");
    touch(root, "Bass/b.tk88preset");
    touch(root, "Zed/z.tk88preset");

    // Only a folder spelt exactly Talvik Factory is moved first; TALVIK FACTORY sorts among the
    // other folders.
    EXPECT_EQ(relativePaths(listPresets(root), root),
              (std::vector<std::string>{"Bass/b.tk88preset", "TALVIK FACTORY/upper.tk88preset",
                                        "Zed/z.tk88preset"}));

    touch(root, "Talvik Factory/real.tk88preset");
    // When both spellings exist, the exact one leads and the other keeps its sorted place.
    EXPECT_EQ(relativePaths(listPresets(root), root),
              (std::vector<std::string>{"Talvik Factory/real.tk88preset", "Bass/b.tk88preset",
                                        "TALVIK FACTORY/upper.tk88preset", "Zed/z.tk88preset"}));
}

TEST(PresetLibrary, SortsAfterConversionToUpperCase)
{
    // '_' lies between the upper- and lower-case letters: "A_" sorts after "AB".
    juce::Array<juce::File> files{juce::File("/r/a_x"), juce::File("/r/ab"), juce::File("/r/AA"),
                                  juce::File("/r/aa")};
    sortByPathIgnoringCase(files);
    // AA and aa are equal once upper-cased, and the expected list keeps them in their input order.
    EXPECT_EQ(relativePaths(files, juce::File("/r")), (std::vector<std::string>{"AA", "aa", "ab", "a_x"}));
}

TEST(PresetLibrary, LeadingFolderMovesToTheFrontOthersShiftUp)
{
    juce::Array<juce::File> folders{juce::File("/r/A"), juce::File("/r/B"), juce::File("/r/Talvik Factory"),
                                    juce::File("/r/Z"), juce::File("/r/x/Talvik Factory")};
    moveLeadingFactoryFolderFirst(folders);
    // The Talvik Factory folder goes to the front and A, B and Z shift up one place each, while
    // the deeper x/Talvik Factory stays last.
    EXPECT_EQ(relativePaths(folders, juce::File("/r")),
              (std::vector<std::string>{"Talvik Factory", "A", "B", "Z", "x/Talvik Factory"}));
}

TEST(PresetLibrary, IsReadFromDiskOnEveryCall)
{
    const auto root = freshFolder("library");
    EXPECT_TRUE(listPresets(root).isEmpty());
    // An empty root and a missing root both give an empty list rather than an error.
    EXPECT_TRUE(listPresets(root.getChildFile("missing")).isEmpty());

    touch(root, "new.tk88preset");
    EXPECT_EQ(listPresets(root).size(), 1);
    // The deletion shows at once because nothing is kept between calls.
    root.getChildFile("new.tk88preset").deleteFile();
    EXPECT_TRUE(listPresets(root).isEmpty());
}
