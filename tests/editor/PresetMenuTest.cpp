/*
 * Tests the editor's presets menu, loading, saving and stepping against the real user preset
 * folder, which each test empties before its harness is built. Menu choices come back through the
 * recorded launch's onResult. Item IDs are 1 for saving, 100 plus the list index for presets, and
 * 9000 for a disabled title line. Loads and saves show their result through messageText and
 * currentPresetName. The tests check that a failed load or save leaves parameters, name and
 * message as they were. On a fresh library two factory banks hold 299 presets.
 */
#include "EditorHarness.h"

#include "presets/DocumentsFolder.h"
#include "presets/PresetLibrary.h"
#include "support/ScratchMount.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// A small preset file of the form the instrument writes.
void writePreset(const juce::File& file, float vcfFreq, float keyRoot)
{
    // Parent folders are created so presets can be written into banks that do not exist yet.
    file.getParentDirectory().createDirectory();
    // Values are written with one decimal place, the form the save tests later search for.
    file.replaceWithText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMS>\r\n"
                         "  <PARAM id=\"vcf_freq\" value=\"" +
                         juce::String(vcfFreq, 1) + "\"/>\r\n  <PARAM id=\"key_root\" value=\"" +
                         juce::String(keyRoot, 1) + "\"/>\r\n</PARAMS>\r\n");
}
// Starts every test from the library as a first run installs it.
struct FreshLibrary
{
    // Deleting the folder removes presets and folders written by earlier tests.
    FreshLibrary() { userPresetFolder().deleteRecursively(); }
};
} // namespace

class PresetMenu : public ::testing::Test
{
protected:
    // Members initialise in declaration order, so the folder is deleted before root is read and
    // the harness is built.
    FreshLibrary fresh;
    juce::File root = userPresetFolder();
    EditorHarness h;
};

TEST_F(PresetMenu, FactoryBanksBecomeSubMenusAndRootPresetsFollow)
{
    writePreset(root.getChildFile("Alpha.tk88preset"), 10, 0);
    writePreset(root.getChildFile("Beta.tk88preset"), 20, 0);
    const auto presets = listPresets(root);
    // 299 installed presets plus the two written here.
    ASSERT_EQ(presets.size(), 301);
    const auto items = itemsOf(h.ed().createPresetsMenu(presets));
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0].itemID, 1);
    EXPECT_EQ(items[0].text, "Save preset...");
    EXPECT_TRUE(items[0].isEnabled);
    EXPECT_FALSE(items[0].isTicked);
    EXPECT_TRUE(items[1].isSeparator);

    struct Bank
    {
        const char* name;
        int count, firstId;
    };
    // IDs are 100 plus the list index: Talvik Factory holds indices 0 to 170 (IDs 100 to 270),
    // Classic Factory 171 to 298 (271 to 398), and Alpha and Beta are 299 and 300.
    const Bank banks[] = {{"Talvik Factory", 171, 100}, {"Classic Factory", 128, 271}};
    for (int b = 0; b < 2; ++b)
    {
        const auto& item = items[(size_t)b + 2];
        EXPECT_EQ(item.text, banks[b].name);
        ASSERT_NE(item.subMenu, nullptr);
        const auto sub = itemsOf(*item.subMenu);
        ASSERT_EQ(sub.size(), (size_t)banks[b].count);
        for (size_t i = 0; i < sub.size(); ++i)
        {
            EXPECT_EQ(sub[i].itemID, banks[b].firstId + (int)i);
            // Subtracting 100 maps an item back to its list entry.
            EXPECT_EQ(sub[i].text, presets[sub[i].itemID - 100].getFileNameWithoutExtension());
            EXPECT_TRUE(sub[i].isEnabled);
        }
    }
    EXPECT_EQ(items[4].text, "Alpha");
    EXPECT_EQ(items[4].itemID, 399);
    EXPECT_EQ(items[5].text, "Beta");
    EXPECT_EQ(items[5].itemID, 400);
    EXPECT_TRUE(items[6].isSeparator);
    EXPECT_EQ(items[7].itemID, 9000);
    EXPECT_EQ(items[7].text, "TALVIK-88  V0.9.7");
    EXPECT_FALSE(items[7].isEnabled);
}

TEST_F(PresetMenu, AnEmptyLibraryOffersOnlySaving)
{
    // With no presets only the save item, a separator and the title line remain.
    const auto items = itemsOf(h.ed().createPresetsMenu({}));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].itemID, 1);
    EXPECT_TRUE(items[1].isSeparator);
    EXPECT_EQ(items[2].itemID, 9000);
}

TEST_F(PresetMenu, ShowsBelowThePresetsButtonAndLoadsTheChoice)
{
    h.ed().showPresetsMenu();
    ASSERT_EQ(h.ed().launched.size(), 1u);
    const auto& launched = h.ed().launched[0];
    EXPECT_EQ(launched.kind, RecordingEditor::MenuKind::presets);
    EXPECT_EQ(launched.options.getTargetComponent(), &h.ed());
    // The menu is anchored to a one-pixel-high strip in editor coordinates, converted to screen
    // coordinates, so it opens below that strip.
    EXPECT_EQ(launched.options.getTargetScreenArea(),
              h.ed().localAreaToGlobal(juce::Rectangle<int>(727, 54, 58, 1)));

    const auto presets = listPresets(root);
    const auto chosen = presets[5];
    // 105 selects list index 5, inside the Talvik Factory bank, which is why the tick is looked
    // for in items[2]'s sub-menu.
    launched.onResult(105);
    EXPECT_EQ(h.ed().currentPresetName, chosen.getFileNameWithoutExtension());
    EXPECT_EQ(h.ed().messageText, "LOADED  " + chosen.getFileNameWithoutExtension().toUpperCase());

    const auto items = itemsOf(*itemsOf(h.ed().createPresetsMenu(presets))[2].subMenu);
    for (const auto& item : items)
        EXPECT_EQ(item.isTicked, item.itemID == 105) << item.text;
}

TEST_F(PresetMenu, TheChoiceRefersToTheListAsItWasWhenTheMenuOpened)
{
    h.ed().showPresetsMenu();
    // The callback is copied so it can be called after the library changes under it.
    auto onResult = h.ed().launched[0].onResult;
    const int beyondTheList = 100 + listPresets(root).size();
    root.getChildFile("Talvik Factory").deleteRecursively();
    h.ed().showMessage("BEFORE");
    // ID 100 still means the first file of the list as it was when the menu opened.
    onResult(100); // the file is gone: the load fails silently
    EXPECT_EQ(h.ed().currentPresetName, "INIT");
    EXPECT_EQ(h.ed().messageText, "BEFORE");
    // ID 0 (no choice), the title line's ID and an index past the list all do nothing. No save
    // dialog is started, so presetChooser stays null.
    onResult(0);
    onResult(9000);
    onResult(beyondTheList);
    EXPECT_EQ(h.ed().messageText, "BEFORE");
    EXPECT_EQ(h.ed().presetChooser, nullptr);
}

TEST_F(PresetMenu, AChoiceAfterTheEditorClosedDoesNothing)
{
    h.ed().showPresetsMenu();
    auto onResult = h.ed().launched[0].onResult;
    const float before = h.raw("vcf_freq");
    // The editor is destroyed while the callback is still held, and calling it must not load
    // anything.
    h.editor.reset();
    onResult(100);
    EXPECT_FLOAT_EQ(h.raw("vcf_freq"), before);
}

TEST_F(PresetMenu, LoadingKeepsThePerformanceSettings)
{
    const auto file = root.getChildFile("Bright.tk88preset");
    writePreset(file, 12, 9);
    // key_root is a performance setting: the file holds 9, but the value set here survives the
    // load.
    h.set("key_root", 5);
    const int revision = h.proc().uiRevision.load();
    h.ed().loadPresetFile(file);
    EXPECT_FLOAT_EQ(h.raw("vcf_freq"), 12.0f);
    EXPECT_FLOAT_EQ(h.raw("key_root"), 5.0f);
    EXPECT_EQ(h.ed().currentPresetName, "Bright");
    EXPECT_EQ(h.ed().messageText, "LOADED  BRIGHT");
    EXPECT_GT(h.proc().uiRevision.load(), revision);
    // An editor load raises uiRevision but leaves programRevision at zero.
    EXPECT_EQ(h.proc().programRevision.load(), 0) << "a load from the editor is no program change";
}

TEST_F(PresetMenu, AnUnreadableFileChangesNothing)
{
    // Cut short, text after an instruction (the framework's reader never ends on it), an
    // entity that names itself, and nesting deep enough to exhaust a thread's stack.
    const juce::String texts[] = {
        "<PARAMS><PARAM id=",
        "<PARAMS><?x?>y</PARAMS>",
        R"(<!DOCTYPE r [<!ENTITY a "&ba;">]><PARAMS>&a;</PARAMS>)",
        juce::String::repeatedString("<a>", 100000),
    };
    // Each broken text is written over the same file and loaded in turn, and none may change a
    // parameter.
    const float before = h.raw("vcf_freq");
    for (const auto& text : texts)
    {
        const auto file = root.getChildFile("Broken.tk88preset");
        file.replaceWithText(text);
        h.ed().loadPresetFile(file);
        EXPECT_FLOAT_EQ(h.raw("vcf_freq"), before) << text.substring(0, 40);
    }
    // A missing file also changes nothing, and a zero messageCountdown shows no message was
    // started.
    h.ed().loadPresetFile(root.getChildFile("Missing.tk88preset"));
    EXPECT_FLOAT_EQ(h.raw("vcf_freq"), before);
    EXPECT_EQ(h.ed().currentPresetName, "INIT");
    EXPECT_EQ(h.ed().messageCountdown, 0);
}

TEST_F(PresetMenu, AnEntryThatIsNoRegularFileLoadsNothing)
{
    // A pipe would keep a blocking reader waiting for ever, a device feeds it without end.
    const auto fifo = root.getChildFile("Pipe.tk88preset");
    // mkfifo is the POSIX call that creates a named pipe.
    ASSERT_EQ(::mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto zero = root.getChildFile("Zero.tk88preset");
    // A symbolic link makes a preset entry that leads to a device.
    ASSERT_TRUE(juce::File("/dev/zero").createSymbolicLink(zero, true));
    const auto good = root.getChildFile("Good.tk88preset");
    writePreset(good, 12, 0);

    const float before = h.raw("vcf_freq");
    for (const auto& file : {fifo, zero})
    {
        h.ed().loadPresetFile(file);
        EXPECT_FLOAT_EQ(h.raw("vcf_freq"), before) << file.getFileName();
        EXPECT_EQ(h.ed().currentPresetName, "INIT") << file.getFileName();
        EXPECT_EQ(h.ed().messageCountdown, 0) << file.getFileName();
    }
    // The good file still loads afterwards, so refusing the other two left the editor working.
    h.ed().loadPresetFile(good);
    EXPECT_FLOAT_EQ(h.raw("vcf_freq"), 12.0f);
    EXPECT_EQ(h.ed().messageText, "LOADED  GOOD");
}

TEST_F(PresetMenu, SavingForcesTheExtensionAndJoinsTheLibrary)
{
    h.set("vcf_freq", 77);
    // The .xml ending is replaced, so only My Lead.tk88preset is written.
    h.ed().savePresetAs(root.getChildFile("My Lead.xml"));
    const auto written = root.getChildFile("My Lead.tk88preset");
    ASSERT_TRUE(written.existsAsFile());
    EXPECT_FALSE(root.getChildFile("My Lead.xml").exists());
    EXPECT_EQ(h.ed().currentPresetName, "My Lead");
    EXPECT_EQ(h.ed().messageText, "SAVED  MY LEAD");
    EXPECT_TRUE(written.loadFileAsString().contains("<PARAM id=\"vcf_freq\" value=\"77.0\"/>"));

    // The saved file joins the library, and the menu ticks it as the current preset.
    const auto presets = listPresets(root);
    EXPECT_TRUE(presets.contains(written));
    const auto items = itemsOf(h.ed().createPresetsMenu(presets));
    bool ticked = false;
    for (const auto& item : items)
        ticked = ticked || (item.text == "My Lead" && item.isTicked);
    EXPECT_TRUE(ticked);

    h.set("vcf_freq", 5);
    // Saving to an existing file overwrites it, and the new value replaces the old one.
    h.ed().savePresetAs(written); // over the existing file, without a question
    EXPECT_TRUE(written.loadFileAsString().contains("<PARAM id=\"vcf_freq\" value=\"5.0\"/>"));
}

TEST_F(PresetMenu, NamesThatDifferAfterTheirOwnDotsSaveApart)
{
    h.set("vcf_freq", 12);
    // Each name's own dot is kept, so these save as two files and no "Pad v1" file appears.
    h.ed().savePresetAs(root.getChildFile("Pad v1.2"));
    h.set("vcf_freq", 11);
    h.ed().savePresetAs(root.getChildFile("Pad v1.1"));
    EXPECT_EQ(h.ed().currentPresetName, "Pad v1.1");
    EXPECT_EQ(h.ed().messageText, "SAVED  PAD V1.1");
    EXPECT_FALSE(root.getChildFile("Pad v1.tk88preset").exists());
    EXPECT_TRUE(root.getChildFile("Pad v1.2.tk88preset")
                    .loadFileAsString()
                    .contains("<PARAM id=\"vcf_freq\" value=\"12.0\"/>"));

    // The current name "Pad v1.1" is found in the library, so the next entry is "Pad v1.2" with
    // its saved value.
    h.ed().stepUserPreset(1); // the library names it as it was typed
    EXPECT_EQ(h.ed().currentPresetName, "Pad v1.2");
    EXPECT_FLOAT_EQ(h.raw("vcf_freq"), 12.0f);
}

TEST_F(PresetMenu, ACancelledSaveChangesNothing)
{
    h.ed().showMessage("BEFORE");
    // An empty File is treated as a cancelled save, and so is a chooser that never returned a
    // result.
    h.ed().savePresetAs(juce::File());
    juce::FileChooser neverShown("Save preset", root, "*.tk88preset", false);
    h.ed().savePresetToFile(neverShown);
    EXPECT_EQ(h.ed().currentPresetName, "INIT");
    EXPECT_EQ(h.ed().messageText, "BEFORE");
}

TEST_F(PresetMenu, ASaveThatCannotBeWrittenSaysSoAndChangesNothing)
{
    // A name holding a folder that does not exist, and a preset root removed while playing.
    struct Case
    {
        juce::File chosen;
        const char* message;
    };
    const auto before = h.raw("vcf_freq");
    const auto bank = root.getChildFile("Talvik Factory");
    const auto bankFiles = bank.getNumberOfChildFiles(juce::File::findFiles);
    // Neither Lead folder exists, so both saves fail. The message names the target below root in
    // capitals and runs for 30 ticks.
    for (const auto& c : {Case{bank.getChildFile("Lead/Bass"), "NOT SAVED  TALVIK FACTORY/LEAD/BASS"},
                          Case{root.getChildFile("Lead/Bass"), "NOT SAVED  LEAD/BASS"}})
    {
        h.ed().savePresetAs(c.chosen);
        EXPECT_EQ(h.ed().messageText, c.message);
        EXPECT_EQ(h.ed().messageCountdown, 30);
    }
    // A failed save creates no folder and adds no file to the bank.
    EXPECT_FALSE(root.getChildFile("Lead").exists());
    EXPECT_EQ(bank.getNumberOfChildFiles(juce::File::findFiles), bankFiles);

    // With root itself removed, the save fails without recreating it, and name and parameters stay
    // as they were.
    root.deleteRecursively();
    h.ed().savePresetAs(root.getChildFile("MyPatch.tk88preset"));
    EXPECT_EQ(h.ed().messageText, "NOT SAVED  MYPATCH");
    EXPECT_FALSE(root.exists());
    EXPECT_EQ(h.ed().currentPresetName, "INIT");
    EXPECT_FLOAT_EQ(h.raw("vcf_freq"), before);
}

TEST_F(PresetMenu, ASaveIntoAReadOnlyFolderSaysSoAndLeavesTheFileAsItWas)
{
    const auto kept = root.getChildFile("Kept.tk88preset");
    writePreset(kept, 40, 0);
    const auto keptText = kept.loadFileAsString();
    // If the helper cannot make root read-only, the test is skipped instead of failing.
    auto readOnly = ScratchMount::readOnly(root);
    if (!readOnly.failure().empty())
        GTEST_SKIP() << "no read-only folder of the test's own: " << readOnly.failure();

    // Loading first makes "Kept" the current name, which a failed save must not change.
    h.ed().loadPresetFile(kept);
    h.set("vcf_freq", 90);
    h.ed().savePresetAs(kept);
    EXPECT_EQ(h.ed().messageText, "NOT SAVED  KEPT");
    EXPECT_EQ(kept.loadFileAsString(), keptText);
    h.ed().savePresetAs(root.getChildFile("Pad v1.2"));
    EXPECT_EQ(h.ed().messageText, "NOT SAVED  PAD V1.2");
    // Besides the preset, root holds one marker file, so a count of two shows nothing new was
    // written.
    EXPECT_EQ(root.getNumberOfChildFiles(juce::File::findFiles), 2) << "the preset and the marker";
    EXPECT_EQ(h.ed().currentPresetName, "Kept");
    EXPECT_FLOAT_EQ(h.raw("vcf_freq"), 90.0f);
}

TEST_F(PresetMenu, StepsWalkTheWholeLibraryAndWrap)
{
    const auto presets = listPresets(root);
    const auto nameAt = [&](int i) { return presets[i].getFileNameWithoutExtension(); };

    // The current name starts as "INIT", which no preset matches, so next gives index 0.
    h.ed().stepUserPreset(1); // no preset named INIT: the first entry
    EXPECT_EQ(h.ed().currentPresetName, nameAt(0));
    h.ed().stepUserPreset(-1); // wraps to the last
    EXPECT_EQ(h.ed().currentPresetName, nameAt(presets.size() - 1));
    h.ed().stepUserPreset(1);
    EXPECT_EQ(h.ed().currentPresetName, nameAt(0));
    h.ed().stepUserPreset(1);
    EXPECT_EQ(h.ed().currentPresetName, nameAt(1));
    EXPECT_EQ(h.ed().messageText, "LOADED  " + nameAt(1).toUpperCase());

    // Resetting the name to "INIT" makes previous go to the last entry.
    h.ed().currentPresetName = "INIT";
    h.ed().stepUserPreset(-1);
    EXPECT_EQ(h.ed().currentPresetName, nameAt(presets.size() - 1));
}

TEST_F(PresetMenu, SteppingPassesFilesThatDoNotReadInItsDirection)
{
    // With the banks gone only A to D remain. B is cut short and D is empty, so neither reads.
    // Forward from A lands on C, then skips D and wraps to A; backward from A skips D to C, then
    // skips B to A.
    root.getChildFile("Talvik Factory").deleteRecursively();
    root.getChildFile("Classic Factory").deleteRecursively();
    writePreset(root.getChildFile("A.tk88preset"), 10, 0);
    root.getChildFile("B.tk88preset").replaceWithText("<PARAMS><PARAM id=");
    writePreset(root.getChildFile("C.tk88preset"), 30, 0);
    ASSERT_TRUE(root.getChildFile("D.tk88preset").create()); // left empty, as by a full disk

    struct Step
    {
        int direction;
        const char* loaded;
        float vcfFreq;
    };
    h.ed().currentPresetName = "A";
    const Step steps[] = {{1, "C", 30}, {1, "A", 10}, {-1, "C", 30}, {-1, "A", 10}};
    for (const auto& step : steps)
    {
        h.ed().stepUserPreset(step.direction);
        EXPECT_EQ(h.ed().currentPresetName, step.loaded) << step.direction;
        EXPECT_EQ(h.ed().messageText, juce::String("LOADED  ") + step.loaded);
        EXPECT_FLOAT_EQ(h.raw("vcf_freq"), step.vcfFreq);
    }
}

TEST_F(PresetMenu, SteppingALibraryWhereNothingReadsChangesNothing)
{
    root.getChildFile("Talvik Factory").deleteRecursively();
    root.getChildFile("Classic Factory").deleteRecursively();
    // Every file left is unreadable, so stepping either way keeps the name, the message and the
    // parameters.
    root.getChildFile("B.tk88preset").replaceWithText("<PARAMS><PARAM id=");
    ASSERT_TRUE(root.getChildFile("D.tk88preset").create());
    const float before = h.raw("vcf_freq");
    h.ed().showMessage("BEFORE");
    for (int direction : {1, -1})
    {
        h.ed().stepUserPreset(direction);
        EXPECT_EQ(h.ed().currentPresetName, "INIT");
        EXPECT_EQ(h.ed().messageText, "BEFORE");
        EXPECT_FLOAT_EQ(h.raw("vcf_freq"), before);
    }
}

TEST_F(PresetMenu, PresetButtonsStepAndOpenTheMenu)
{
    // The previous, next and menu buttons sit at these points. Each click sets its own flash
    // counter to 5.
    h.click(700, 20); // previous, from INIT: the last preset
    EXPECT_EQ(h.ed().presetButtonFlash[0], 5);
    const auto presets = listPresets(root);
    EXPECT_EQ(h.ed().currentPresetName, presets.getLast().getFileNameWithoutExtension());
    h.click(700, 40); // next wraps to the first
    EXPECT_EQ(h.ed().presetButtonFlash[1], 5);
    EXPECT_EQ(h.ed().currentPresetName, presets[0].getFileNameWithoutExtension());
    h.click(730, 30);
    EXPECT_EQ(h.ed().presetButtonFlash[2], 5);
    ASSERT_EQ(h.ed().launched.size(), 1u);
    EXPECT_EQ(h.ed().launched[0].kind, RecordingEditor::MenuKind::presets);
}

TEST_F(PresetMenu, SteppingAnEmptyLibrarySaysSo)
{
    // With root removed there is nothing to step to, so a message runs for 30 ticks and the name
    // stays "INIT".
    root.deleteRecursively();
    h.ed().stepUserPreset(1);
    EXPECT_EQ(h.ed().messageText, "NO PRESETS SAVED");
    EXPECT_EQ(h.ed().messageCountdown, 30);
    EXPECT_EQ(h.ed().currentPresetName, "INIT");
}
