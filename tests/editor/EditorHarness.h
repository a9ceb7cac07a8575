#pragma once

#include "editor/TK88Editor.h"
#include "engine/TK88Processor.h"
#include "support/ProcessorHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// An editor that records the menus it is asked to open instead of putting them on screen.
class RecordingEditor : public TK88Editor
{
public:
    using TK88Editor::MenuKind;
    using TK88Editor::TK88Editor;

    struct LaunchedMenu
    {
        MenuKind kind;
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        std::function<void(int)> onResult;
    };

    std::vector<LaunchedMenu> launched;

protected:
    void launchMenu(MenuKind kind, juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                    std::function<void(int)> onResult) override
    {
        launched.push_back({kind, std::move(menu), options, std::move(onResult)});
    }
};

// A processor with its editor; the editor goes first, as the framework's wrappers do it.
struct EditorHarness
{
    EditorHarness() : processor(std::make_unique<TK88Processor>())
    {
        editor = std::make_unique<RecordingEditor>(*processor);
        editor->menuClock = [this] { return menuClockMs; };
    }

    ~EditorHarness() { editor.reset(); }

    TK88Processor& proc() { return *processor; }
    RecordingEditor& ed() { return *editor; }

    // Sets a parameter to a plain value the way a host would.
    void set(juce::StringRef id, float plainValue) { setPlain(*processor, id, plainValue); }

    float raw(juce::StringRef id) { return processor->paramRaw(id); }

    juce::MouseEvent mouseAt(int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const juce::Point<float> position((float)x, (float)y);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(
            juce::Desktop::getInstance().getMainMouseSource(), position, mods,
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
            juce::MouseInputSource::defaultTiltY, editor.get(), editor.get(), now, position, now, 1, false);
    }

    void press(int x, int y) { editor->mouseDown(mouseAt(x, y)); }
    void drag(int x, int y) { editor->mouseDrag(mouseAt(x, y)); }
    void release(int x = 0, int y = 0) { editor->mouseUp(mouseAt(x, y)); }
    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }

    // The events the editor has written into the strum-plate ring so far.
    std::vector<int32_t> plateEvents()
    {
        std::vector<int32_t> events;
        const int32_t written = processor->uiEventQueue.writeCount.load();
        for (int32_t i = 0; i < written; ++i)
            events.push_back(processor->uiEventQueue.slots[i & 63].load());
        return events;
    }

    // The panel as it is painted at design size.
    juce::Image snapshot() { return editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f); }

    std::unique_ptr<TK88Processor> processor;
    std::unique_ptr<RecordingEditor> editor;
    // The editor's key-menu clock, in milliseconds: it stands still until a test moves it.
    juce::uint32 menuClockMs = 100000;
};

// The items of a menu level, as the menu would show them.
inline std::vector<juce::PopupMenu::Item> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.push_back(it.getItem());
    return items;
}

// Whether every fully opaque pixel of a sprite shows unchanged at (x, y) of the picture.
inline bool spriteShowsAt(const juce::Image& picture, int x, int y, const juce::Image& sheet,
                          juce::Rectangle<int> source)
{
    int opaque = 0;
    for (int sy = 0; sy < source.getHeight(); ++sy)
        for (int sx = 0; sx < source.getWidth(); ++sx)
        {
            const auto s = sheet.getPixelAt(source.getX() + sx, source.getY() + sy);
            if (s.getAlpha() != 255)
                continue;
            ++opaque;
            if (picture.getPixelAt(x + sx, y + sy).getARGB() != s.getARGB())
                return false;
        }
    return opaque > 0;
}
