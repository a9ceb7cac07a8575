#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A window's surface on a screen, as the framework's own window peers keep one: the repaints
// its component asks for gather until they are shown, and then only those regions are painted
// anew into the picture, which is what the window shows at that moment.
class ScreenPeer : public juce::ComponentPeer
{
public:
    explicit ScreenPeer(juce::Component& window) : juce::ComponentPeer(window, 0) {}

    bool hasPendingRepaints() const { return !pending.isEmpty(); }

    // Paints the gathered regions, each cleared first, as a window peer does.
    void performAnyPendingRepaintsNow() override
    {
        if (pending.isEmpty())
            return;
        if (picture.getBounds() != bounds.withZeroOrigin())
            picture = juce::Image(juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
        for (const auto& area : pending)
            picture.clear(area);
        {
            juce::LowLevelGraphicsSoftwareRenderer context(picture, {}, pending);
            handlePaint(context);
        }
        pending.clear();
    }

    void repaint(const juce::Rectangle<int>& area) override
    {
        pending.add(area.getIntersection(bounds.withZeroOrigin()));
    }

    juce::Rectangle<int> getBounds() const override { return bounds; }
    void setBounds(const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }

    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible(bool) override {}
    void setTitle(const juce::String&) override {}
    juce::Point<float> localToGlobal(juce::Point<float> p) override
    {
        return p + bounds.getPosition().toFloat();
    }
    juce::Point<float> globalToLocal(juce::Point<float> p) override
    {
        return p - bounds.getPosition().toFloat();
    }
    void setMinimised(bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon(const juce::Image&) override {}
    bool contains(juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains(p); }
    juce::ComponentPeer::OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop(bool) override { return false; }
    void toFront(bool) override {}
    void toBehind(juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}
    void setAlpha(float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {"Software Renderer"}; }

    juce::Image picture;

private:
    juce::Rectangle<int> bounds;
    juce::RectangleList<int> pending;
};

// The editor in a window of its scaled size, as the standalone program holds it, on a screen
// of the test's own.
class ScreenWindow : public juce::Component
{
public:
    explicit ScreenWindow(juce::Component& content) : editor(content)
    {
        addAndMakeVisible(editor);
        fitEditor();
        setVisible(true);
        addToDesktop(0);
        show();
    }

    ~ScreenWindow() override
    {
        removeFromDesktop();
        removeChildComponent(&editor);
    }

    // Takes the size of the editor as its scale shows it, as the standalone's window does.
    void fitEditor()
    {
        setSize(getLocalArea(&editor, editor.getLocalBounds()).getWidth(),
                getLocalArea(&editor, editor.getLocalBounds()).getHeight());
    }

    ScreenPeer& screen() { return *static_cast<ScreenPeer*>(getPeer()); }

    // What the window shows once the repaints asked for so far have been painted; the picture
    // changes with the next showing.
    const juce::Image& show()
    {
        screen().performAnyPendingRepaintsNow();
        return screen().picture;
    }

    // What it shows when the whole window is painted anew, as after an exposure.
    const juce::Image& showRepaintedWhole()
    {
        repaint();
        return show();
    }

protected:
    juce::ComponentPeer* createNewPeer(int, void*) override { return new ScreenPeer(*this); }

private:
    juce::Component& editor;
};
