/*
 * Checks the popup menus the editor builds for UI size, key root and scale. The RecordingEditor
 * captures each launched menu with its options and result callback instead of showing it. Menus
 * are flattened with itemsOf, and item actions or recorded callbacks are run by hand.
 * onRootMenuResult and onScaleMenuResult set the parameter, show a message, and stamp lastMenuId
 * and lastMenuTime from menuClock, which the harness freezes so tests control the stamp. Callbacks
 * kept after the editor is destroyed are checked to do nothing.
 */
#include "EditorHarness.h"

#include <gtest/gtest.h>

class KeyMenus : public ::testing::Test
{
protected:
    EditorHarness h;
};

// Item 0 is the section header, so the four sizes sit at indices 1 to 4. The default 100% is the
// only ticked size, and every size carries an action.
TEST_F(KeyMenus, SizeMenuTicksTheCurrentScale)
{
    const auto items = itemsOf(h.ed().createUiSizeMenu());
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[0].isSectionHeader);
    EXPECT_EQ(items[0].text, "UI SIZE");
    const char* texts[] = {"50%", "100%", "150%", "200%"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(items[(size_t)i + 1].text, texts[i]);
        EXPECT_TRUE(items[(size_t)i + 1].isEnabled);
        EXPECT_EQ(items[(size_t)i + 1].isTicked, i == 1) << texts[i];
        EXPECT_TRUE(items[(size_t)i + 1].action != nullptr);
    }
}

TEST_F(KeyMenus, ChoosingASizeScalesTheEditorAndTicksIt)
{
    // Index 3 is 150%. Scaling keeps the component width at 800 and changes only the transform.
    itemsOf(h.ed().createUiSizeMenu())[3].action(); // 150%
    EXPECT_EQ(h.proc().uiScalePercent, 150);
    EXPECT_FLOAT_EQ(juce::Component::getApproximateScaleFactorForComponent(&h.ed()), 1.5f);
    EXPECT_EQ(h.ed().getWidth(), 800);

    const auto again = itemsOf(h.ed().createUiSizeMenu());
    for (size_t i = 1; i < again.size(); ++i)
        EXPECT_EQ(again[i].isTicked, i == 3);

    // Choosing the size that is already set leaves both the percent and the scale factor as they
    // were.
    itemsOf(h.ed().createUiSizeMenu())[3].action(); // the same size again
    EXPECT_EQ(h.proc().uiScalePercent, 150);
    EXPECT_FLOAT_EQ(juce::Component::getApproximateScaleFactorForComponent(&h.ed()), 1.5f);
}

// 120 is none of the four sizes, so no item is ticked, the header included.
TEST_F(KeyMenus, SizeOutsideTheListTicksNothing)
{
    h.proc().uiScalePercent = 120;
    for (const auto& item : itemsOf(h.ed().createUiSizeMenu()))
        EXPECT_FALSE(item.isTicked);
}

// The actions are copied out before the editor is destroyed. Running the 200% action afterwards
// leaves the processor's percent at its default of 100.
TEST_F(KeyMenus, SizeItemsOfAClosedEditorDoNothing)
{
    const auto items = itemsOf(h.ed().createUiSizeMenu());
    h.editor.reset();
    items[4].action();
    EXPECT_EQ(h.proc().uiScalePercent, 100);
}

// A right click anchors the menu on a 1 by 1 area at the click point, moved to screen space by the
// editor's global origin, with no target component.
TEST_F(KeyMenus, SizeMenuOpensAtTheClick)
{
    h.ed().showUiSizeMenu(h.mouseAt(300, 200, juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ(h.ed().launched.size(), 1u);
    const auto& options = h.ed().launched[0].options;
    EXPECT_EQ(options.getTargetScreenArea(),
              juce::Rectangle<int>(300, 200, 1, 1) + h.ed().localPointToGlobal(juce::Point<int>()));
    EXPECT_EQ(options.getTargetComponent(), nullptr);
}

// createKeyMenu(1) is the root menu. Item ids run 1 to 12, leaving 0 for a dismissed menu, and the
// default root D is item 3.
TEST_F(KeyMenus, RootMenuListsTheNotesWithTheCurrentRootTicked)
{
    const auto items = itemsOf(h.ed().createKeyMenu(1));
    ASSERT_EQ(items.size(), 12u);
    const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(items[(size_t)i].itemID, i + 1);
        EXPECT_EQ(items[(size_t)i].text, names[i]);
        EXPECT_TRUE(items[(size_t)i].isEnabled);
        EXPECT_EQ(items[(size_t)i].isTicked, i == 2) << "item 3, D, by default";
    }
}

// createKeyMenu(2) is the scale menu. With key_scale 7 the eighth item is ticked, and ids again
// are index plus one, so MEL MINOR is 9.
TEST_F(KeyMenus, ScaleMenuListsTheScales)
{
    h.set("key_scale", 7);
    const auto items = itemsOf(h.ed().createKeyMenu(2));
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].text, "MAJOR");
    EXPECT_EQ(items[8].text, "MEL MINOR");
    EXPECT_EQ(items[8].itemID, 9);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(items[i].isTicked, i == 7);
}

// At 50% and 200%, each menu targets its display's local rectangle converted through the current
// transform. The 86-pixel width becomes 43 at 50% and 172 at 200%.
TEST_F(KeyMenus, KeyMenusOpenAgainstTheirDisplaysAtEverySize)
{
    for (const int percent : {50, 200})
    {
        h.ed().applyUiScale(percent);
        h.ed().launched.clear();
        h.ed().showKeyMenu(1);
        h.ed().showKeyMenu(2);
        ASSERT_EQ(h.ed().launched.size(), 2u);
        EXPECT_EQ(h.ed().launched[0].kind, RecordingEditor::MenuKind::keyRoot);
        EXPECT_EQ(h.ed().launched[1].kind, RecordingEditor::MenuKind::scale);
        EXPECT_EQ(h.ed().launched[0].options.getTargetScreenArea(),
                  h.ed().localAreaToGlobal(juce::Rectangle<int>(20, 278, 86, 11)));
        EXPECT_EQ(h.ed().launched[1].options.getTargetScreenArea(),
                  h.ed().localAreaToGlobal(juce::Rectangle<int>(20, 314, 86, 11)));
        EXPECT_EQ(h.ed().launched[0].options.getTargetScreenArea().getWidth(), 86 * percent / 100);
    }
}

// A menu id minus one gives the parameter value: root id 1 sets key_root 0 (C), and scale id 2
// sets key_scale 1 (MINOR). Each result records which menu answered (1 for root, 2 for scale) and
// the clock reading.
TEST_F(KeyMenus, ResultsSetTheKeyAndStampTheMenu)
{
    const int revision = h.proc().uiRevision.load();
    h.ed().onRootMenuResult(1);
    EXPECT_FLOAT_EQ(h.raw("key_root"), 0.0f);
    EXPECT_EQ(h.ed().messageText, "ROOT  C");
    EXPECT_EQ(h.ed().lastMenuId, 1);
    EXPECT_EQ(h.ed().lastMenuTime, h.menuClockMs);

    h.ed().onScaleMenuResult(2);
    EXPECT_FLOAT_EQ(h.raw("key_scale"), 1.0f);
    EXPECT_EQ(h.ed().messageText, "SCALE  MINOR");
    EXPECT_EQ(h.ed().lastMenuId, 2);
    EXPECT_EQ(h.proc().uiRevision.load(), revision) << "menu results do not count as changes";
}

// Result 0 sets nothing and shows nothing. It still records which menu closed and when, and the
// display-click hold-back in MouseInputTest reads that record.
TEST_F(KeyMenus, ADismissedMenuOnlyStampsTheTime)
{
    h.ed().showMessage("BEFORE");
    h.ed().lastMenuTime = 0;
    h.menuClockMs = 123456;
    h.ed().onScaleMenuResult(0);
    EXPECT_FLOAT_EQ(h.raw("key_scale"), 1.0f);
    EXPECT_EQ(h.ed().messageText, "BEFORE");
    EXPECT_EQ(h.ed().lastMenuId, 2);
    EXPECT_EQ(h.ed().lastMenuTime, 123456u);
}

// A plain TK88Editor is used so that menuClock keeps its own default. Unsigned subtraction keeps
// the bound check right even if the counter wraps between the readings.
TEST(KeyMenuClock, IsTheFrameworksMillisecondCounter)
{
    TK88Processor processor;
    TK88Editor editor(processor);
    const auto before = juce::Time::getMillisecondCounter();
    const auto reading = editor.menuClock();
    const auto after = juce::Time::getMillisecondCounter();
    EXPECT_LE(reading - before, after - before) << "read between two readings of the counter";
}

// Two menus are open at once, and each recorded callback reaches its own handler: scale id 5 gives
// 4, and root id 12 gives 11 (B). After the editor is destroyed, the same callbacks run without
// changing either parameter.
TEST_F(KeyMenus, TheLaunchedCallbackReachesTheRightMenuUntilTheEditorCloses)
{
    h.ed().showKeyMenu(2);
    h.ed().showKeyMenu(1);
    auto scaleResult = h.ed().launched[0].onResult;
    auto rootResult = h.ed().launched[1].onResult;
    scaleResult(5);
    EXPECT_FLOAT_EQ(h.raw("key_scale"), 4.0f);
    rootResult(12);
    EXPECT_FLOAT_EQ(h.raw("key_root"), 11.0f);

    h.editor.reset();
    rootResult(3);
    scaleResult(1);
    EXPECT_FLOAT_EQ(h.raw("key_root"), 11.0f) << "a late choice never reaches a closed editor";
    EXPECT_FLOAT_EQ(h.raw("key_scale"), 4.0f);
}
