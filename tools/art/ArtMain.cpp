// Draws the panel pictures and sprite sheets into resources/images, and optionally a preview
// of the panel as the editor paints it.
//
//   talvik_artgen --fonts resources/fonts --out resources/images [--preview /tmp/talvik-panel.png]

#include "tools/art/ControlArt.h"
#include "tools/art/KeyboardArt.h"
#include "tools/art/PanelArt.h"
#include "tools/art/Preview.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
// Deletes any old file first, since a FileOutputStream on an existing file writes from its end and
// a shorter image would leave old bytes behind. Returns false if the stream fails to open or the
// encoder fails.
bool writePng(const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk())
        return false;
    return juce::PNGImageFormat().writeImageToStream(image, out);
}

// The panel in use: a chord sounding, modifiers held, a zone touched, a preset button and a
// panel button pressed, the mouse over the main display.
PanelState playingPanelState()
{
    // Starts from the default state and changes only what this picture should show; raw values are
    // keyed by parameter id.
    auto s = defaultPanelState();
    s.raw["plate_hold"] = 1;
    s.raw["arp"] = 1;
    s.raw["chorus"] = 2;
    s.raw["key_root"] = 9;
    s.raw["key_scale"] = 5;
    // Bits 2 and 7 make the modifier mask 132; the latch mask is 8.
    s.modifierMask = (1u << 2) | (1u << 7);
    s.latchMask = 1u << 3;
    // Five voices get notes and the sixth gets -1.
    const int notes[6] = {60, 63, 67, 70, 74, -1};
    for (int i = 0; i < 6; ++i)
        s.voiceNotes[i] = notes[i];
    s.shown.chordRootNote = 60;
    s.shown.heldKey = 9;
    s.shown.pressedButton = 7;
    s.shown.plateTouched = true;
    s.shown.plateZone = 4;
    s.shown.displayHovered = true;
    s.shown.presetButtonFlash[2] = 3;
    s.shown.messageText = "LOADED  GLASS HARP PAD";
    s.shown.messageCountdown = 30;
    s.shown.chordNameText = "CMIN7";
    s.shown.chordNotesText = "C3 D#3 G3 A#3 D4";
    s.shown.chordInfoText = "VI IN A MIXOLYDIAN  MIN 7 9";
    return s;
}
} // namespace

int main(int argc, char** argv)
{
    // The framework's GUI runtime stays up for all of main, under the font, image and PNG code.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    juce::File fontDir, outDir, preview;
    // Arguments are read in pairs of flag and value. A last flag with no value is dropped, and an
    // unknown flag skips its value. Relative paths resolve against the working directory.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const juce::String flag(argv[i]);
        const auto value = juce::File::getCurrentWorkingDirectory().getChildFile(argv[i + 1]);
        if (flag == "--fonts")
            fontDir = value;
        else if (flag == "--out")
            outDir = value;
        else if (flag == "--preview")
            preview = value;
    }
    // Fonts are required, plus at least one of --out and --preview. A usage error exits with 2 and
    // any other failure with 1.
    if (fontDir == juce::File() || (outDir == juce::File() && preview == juce::File()))
    {
        std::cerr << "usage: talvik_artgen --fonts DIR [--out DIR] [--preview FILE.png]\n";
        return 2;
    }
    ArtFonts fonts;
    if (!loadArtFonts(fontDir, fonts))
    {
        std::cerr << "cannot load the typefaces from " << fontDir.getFullPathName() << "\n";
        return 1;
    }

    // All five images are drawn even for a preview alone, since the preview paints from them. The
    // second panel picture has the preset buttons pressed.
    PanelImages images{drawPanel(fonts, false), drawPanel(fonts, true), makeControlSheet(), makeKeySheet(),
                       makeMonoLabel(fonts)};
    bool ok = true;
    if (outDir != juce::File())
    {
        outDir.createDirectory();
        // The && chain stops at the first file that fails to write.
        ok = writePng(images.panel, outDir.getChildFile("base.png")) &&
             writePng(images.active, outDir.getChildFile("active.png")) &&
             writePng(images.controls, outDir.getChildFile("ctrl.png")) &&
             writePng(images.keys, outDir.getChildFile("keys.png")) &&
             writePng(images.monoLabel, outDir.getChildFile("mono_text.png"));
    }
    // A failed write to the output folder skips the preview.
    if (ok && preview != juce::File())
    {
        // For panel.png the second preview is panel-playing.png in the same folder.
        const auto playing = preview.getSiblingFile(preview.getFileNameWithoutExtension() + "-playing.png");
        ok = writePng(paintPreview(images, fonts, defaultPanelState()), preview) &&
             writePng(paintPreview(images, fonts, playingPanelState()), playing);
        if (ok)
            std::cout << "preview: " << preview.getFullPathName() << "\n         "
                      << playing.getFullPathName() << "\n";
    }
    if (!ok)
        std::cerr << "could not write the images\n";
    return ok ? 0 : 1;
}
