/*
 * Tests the presets menu's pure helpers on lists of files under a fixed root that is never touched
 * on disk. groupPresetsForMenu splits a list into runs that become sub-menus or single root items.
 * stepPresetIndex and stepToLoadablePreset pick the next or previous entry by name and wrap
 * around. presetFileForSave and presetNameForSave turn a chosen save target into the file written
 * and the name shown. filesNamed keeps the order given, so each test sets the list order exactly.
 */
#include "editor/PresetMenuLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// getChildFile only builds paths, so no folder or file needs to exist.
const juce::File root("/presets/TALVIK-88");

juce::Array<juce::File> filesNamed(std::initializer_list<const char*> paths)
{
    juce::Array<juce::File> files;
    for (const char* path : paths)
        files.add(root.getChildFile(path));
    return files;
}
} // namespace

TEST(PresetMenuGroups, SubFoldersBecomeSubMenusAndRootPresetsItems)
{
    const auto presets =
        filesNamed({"Talvik Factory/Alpha.tk88preset", "Talvik Factory/Beta.tk88preset",
                    "Classic Factory/Gamma.tk88preset", "Mine.tk88preset", "Yours.tk88preset"});
    // Each group has a first index and a count in the flat list. Consecutive files in one
    // first-level folder form a single sub-menu group, and each root file is a group of one. Here
    // that gives Talvik Factory (0, 2), Classic Factory (2, 1), Mine (3, 1) and Yours (4, 1).
    const auto groups = groupPresetsForMenu(presets, root);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_TRUE(groups[0].isSubMenu);
    EXPECT_EQ(groups[0].subMenuName, "Talvik Factory");
    EXPECT_EQ(groups[0].firstIndex, 0);
    EXPECT_EQ(groups[0].count, 2);
    EXPECT_EQ(groups[1].subMenuName, "Classic Factory");
    EXPECT_EQ(groups[1].firstIndex, 2);
    EXPECT_EQ(groups[1].count, 1);
    for (int g = 2; g < 4; ++g)
    {
        EXPECT_FALSE(groups[(size_t)g].isSubMenu);
        // The two root groups start at list indices 3 and 4.
        EXPECT_EQ(groups[(size_t)g].firstIndex, g + 1);
        EXPECT_EQ(groups[(size_t)g].count, 1);
    }
}

TEST(PresetMenuGroups, FoldersCompareIgnoringCaseAndRunsStayApart)
{
    auto presets =
        filesNamed({"Bank/A.tk88preset", "bank/B.tk88preset", "Other/C.tk88preset", "Bank/D.tk88preset"});
    // This path differs from root only in letter case, yet must count as a root preset.
    presets.add(juce::File("/PRESETS/talvik-88/E.tk88preset"));
    const auto groups = groupPresetsForMenu(presets, root);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].count, 2) << "Bank and bank are one folder";
    EXPECT_EQ(groups[1].subMenuName, "Other");
    EXPECT_EQ(groups[2].subMenuName, "Bank") << "a later run of the same folder is a sub-menu of its own";
    EXPECT_FALSE(groups[3].isSubMenu) << "the root, whatever its case";
    // An empty list yields no groups.
    EXPECT_TRUE(groupPresetsForMenu({}, root).empty());
}

TEST(PresetStep, NextAndPreviousWrapAroundTheList)
{
    const auto presets =
        filesNamed({"A/One.tk88preset", "A/Two.tk88preset", "B/Two.tk88preset", "Three.tk88preset"});
    struct Case
    {
        const char* current;
        int direction, expected;
    };
    // A name matches a file's name without its extension. When two entries match, the later one is
    // the starting point: "Two" is at 1 and 2, so next gives 3 and previous gives 1.
    const Case cases[] = {
        {"INIT", 1, 0},                  // no match: next gives the first entry
        {"INIT", -1, 3},                 // and previous the last
        {"One", 1, 1},   {"One", -1, 3}, // wraps at the start
        {"Three", 1, 0},                 // wraps at the end
        {"Two", 1, 3},                   // the last match wins
        {"Two", -1, 1},  {"two", 1, 0},  // names compare case-sensitively
    };
    for (const auto& c : cases)
        EXPECT_EQ(stepPresetIndex(presets, c.current, c.direction), c.expected)
            << c.current << " " << c.direction;

    // An empty list gives -1, and a single entry is always the answer in both directions.
    EXPECT_EQ(stepPresetIndex({}, "INIT", 1), -1);
    const auto single = filesNamed({"Only.tk88preset"});
    EXPECT_EQ(stepPresetIndex(single, "Only", 1), 0);
    EXPECT_EQ(stepPresetIndex(single, "Only", -1), 0);
    EXPECT_EQ(stepPresetIndex(single, "INIT", -1), 0);
}

TEST(PresetStep, PassesEntriesThatDoNotLoadTryingEachOnce)
{
    const auto presets = filesNamed({"A.tk88preset", "B.tk88preset", "C.tk88preset", "D.tk88preset"});
    struct Case
    {
        const char* current;
        int direction;
        std::vector<int> loadable;
        int expected;
        std::vector<int> tried;
    };
    // Columns are current name, direction, indices whose load succeeds, expected result and the
    // indices tried in order. Stepping tries each entry at most once, the current one last, and
    // returns -1 when none loads. From "B" forward with only 1 loadable, 2, 3 and 0 fail before 1
    // is loaded again.
    const Case cases[] = {
        {"A", 1, {0, 2}, 2, {1, 2}},     // over a broken file between two good ones
        {"C", -1, {0, 2}, 0, {1, 0}},    // and back
        {"C", 1, {0, 2}, 0, {3, 0}},     // over the end
        {"INIT", -1, {1}, 1, {3, 2, 1}}, // from no match, previous starts at the last
        {"B", 1, {1}, 1, {2, 3, 0, 1}},  // only the current one loads: it is loaded again
        {"B", -1, {}, -1, {0, 3, 2, 1}}, // nothing loads: every entry tried once
        {"INIT", 1, {}, -1, {0, 1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        std::vector<int> tried;
        const int loaded = stepToLoadablePreset(presets, c.current, c.direction,
                                                [&](const juce::File& file)
                                                {
                                                    // indexOf maps the offered file back to its list
                                                    // position so the order of attempts can be compared.
                                                    const int index = presets.indexOf(file);
                                                    tried.push_back(index);
                                                    return std::find(c.loadable.begin(), c.loadable.end(),
                                                                     index) != c.loadable.end();
                                                });
        EXPECT_EQ(loaded, c.expected) << c.current << " " << c.direction;
        EXPECT_EQ(tried, c.tried) << c.current << " " << c.direction;
    }
    // An empty list tries nothing and gives -1, even with a loader that always succeeds.
    EXPECT_EQ(stepToLoadablePreset({}, "INIT", 1, [](const juce::File&) { return true; }), -1);
}

TEST(PresetSave, OnlyAnExtensionTypedAsOneIsReplaced)
{
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    // Only .xml and .tk88preset endings, in any letter case, are replaced. Endings such as ".2",
    // ".Lead", ".txt" and a trailing dot are kept, with .tk88preset appended.
    const Case cases[] = {
        {"Pad v1.2", "Pad v1.2.tk88preset"},
        {"Bass.Lead", "Bass.Lead.tk88preset"},
        {"MyPatch.xml", "MyPatch.tk88preset"},
        {"MyPatch.XML", "MyPatch.tk88preset"},
        {"MyPatch.TK88PRESET", "MyPatch.tk88preset"},
        {"MyPatch.tk88preset", "MyPatch.tk88preset"},
        {"Pad v1.", "Pad v1..tk88preset"}, // the typed dot stays: "Pad v1" is another preset
        {"My Lead", "My Lead.tk88preset"},
        {"My Lead.txt", "My Lead.txt.tk88preset"},
        {"Bank.v2/Pad", "Bank.v2/Pad.tk88preset"}, // a folder's dot is no extension
    };
    for (const auto& c : cases)
        EXPECT_EQ(presetFileForSave(root.getChildFile(c.chosen)), root.getChildFile(c.written)) << c.chosen;
}

TEST(PresetSave, TheTitleLineNamesTheFileAsTyped)
{
    struct Case
    {
        juce::File target;
        const char* name;
    };
    // The name is the path below root without the extension, so a sub-folder stays in it. A file
    // outside root gives only its own name.
    const Case cases[] = {
        {root.getChildFile("Lead/Bass.tk88preset"), "Lead/Bass"},
        {root.getChildFile("Pad v1..tk88preset"), "Pad v1."},
        {root.getChildFile("Bass.Lead.tk88preset"), "Bass.Lead"},
        {juce::File("/elsewhere/Lead/Bass.tk88preset"), "Bass"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(presetNameForSave(c.target, root), c.name) << c.target.getFullPathName();
}
