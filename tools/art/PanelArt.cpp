/*
 * Paints the whole panel picture back to front on one canvas. It draws the chassis, then the top
 * band with its displays and preset buttons, then the section plates and group headers. Next come
 * the keyboard well with its keys and strum plate, and last every fader, switch and button at its
 * layout row. PanelPainter holds the canvas and fonts for the pieces drawn many times. The caption
 * tables are read in step with the layout tables, entry i with row i, and the presetButtonsPressed
 * flag changes only the three preset buttons.
 */
#include "tools/art/PanelArt.h"

#include "tools/art/ControlArt.h"
#include "tools/art/KeyboardArt.h"
#include "tools/art/Palette.h"

#include <cmath>
#include <cstring>

using namespace palette;
using namespace panel;

namespace
{
// Label texts printed on the panel, by table row. Section names carry the rest.
constexpr const char* sliderCaptions[numSliderRows] = {
    "RATE",  "DELAY", "LFO",   "PWM",  "SUB", "NOISE", "FREQ", "FREQ", "RES",    "ENV",
    "LFO",   "KYBD",  "LEVEL", "A",    "D",   "S",     "R",    "TIME", "SPREAD", "INVERT",
    "STRUM", "DRIVE", "TIME",  "FDBK", "MIX", "TIME",  "SIZE", "MIX",  "LEVEL"};

// The mono button's label is the separate label image, painted over the panel.
constexpr const char* buttonCaptions[numButtonRows] = {
    "4'", "8'", "16'", "PULSE", "SAW",    "KEY", "ARP", "TRANSP", "SET", "MINOR", "",      "SMOOTH", "SYNC",
    "C1", "C2", "C3",  "ADD",   "RETRIG", "",    "OFF", "I",      "II",  "HOLD",  "CHORD", "SCALE"};

// An empty name draws no name label; top and bottom go above and below the housing.
struct SwitchCaptions
{
    const char* name;
    const char* top;
    const char* bottom;
};
constexpr SwitchCaptions switchCaptions[numSwitchRows] = {
    {"", "LFO", "MAN"}, {"POL", "+", "-"}, {"MODE", "ENV", "GATE"}};

// Steps of the faders whose parameter moves in whole steps; every other fader gets a 0-10 scale.
int faderIntervals(const char* paramId)
{
    // Ids are compared as strings. A fader gets intervals + 1 tick marks, so hpf shows 4.
    if (std::strcmp(paramId, "hpf") == 0)
        return 3;
    if (std::strcmp(paramId, "spread") == 0)
        return 5;
    if (std::strcmp(paramId, "invert") == 0)
        return 10;
    if (std::strcmp(paramId, "strum") == 0)
        return 9;
    return 10;
}

int inkWidth(const juce::Font& font, float height, const char* text)
{
    // Measures the rendered ink rather than the font's advance, so centring and rule positions
    // follow the visible pixels.
    const auto m = renderTextMask(font, height, text);
    return m.inkRight - m.inkLeft;
}

class PanelPainter
{
public:
    PanelPainter(Canvas& canvas, const ArtFonts& f) : c(canvas), fonts(f) {}

    void label(int centreX, int baseline, const char* text, juce::Colour colour = palette::label)
    {
        drawTextAt(c.graphics(), fonts.tiny, 8.0f, text, centreX, baseline, true, colour, labelShadow);
    }

    // A raised plate from (x0, y0) to (x1, y1), exclusive, with its name and a red rule.
    void sectionPlate(int x0, int y0, int x1, int y1, const char* name)
    {
        // x1 and y1 are exclusive, so the plate is x1 - x0 by y1 - y0.
        c.bevel(x0, y0, x1 - x0, y1 - y0, plate, plateLight, plateDark);
        // An empty name leaves a bare plate, as the top band uses.
        if (*name == 0)
            return;
        drawTextAt(c.graphics(), fonts.label, 16.0f, name, x0 + 6, y0 + 12, false, cream, labelShadow);
        // The rule starts 5 pixels past the name's ink and ends 6 short of the right edge. For a
        // name 30 pixels wide on a plate from x 4, ruleX = 4 + 6 + 30 + 5 = 45.
        const int ruleX = x0 + 6 + inkWidth(fonts.label, 16.0f, name) + 5;
        c.fill(ruleX, y0 + 8, x1 - 6 - ruleX, 2, redRule);
        c.hline(ruleX, y0 + 10, x1 - 6 - ruleX, plateShade);
    }

    // A small group name centred between x0 and x1 with thin rules either side.
    void subHeader(int x0, int x1, int baseline, const char* text)
    {
        const int w = inkWidth(fonts.tiny, 8.0f, text);
        const int centre = (x0 + x1) / 2;
        // Each side rule stops 3 pixels from the text, on the row 3 above the baseline. For 12 to
        // 110 the centre is 61, so text 14 wide starts at 54; the left rule runs 12 to 50 and the
        // right one 71 to 109.
        const int left = centre - w / 2;
        label(centre, baseline, text, cream);
        c.hline(x0, baseline - 3, left - 3 - x0, tick);
        c.hline(left + w + 3, baseline - 3, x1 - (left + w + 3), tick);
    }

    void faderSlot(const SliderRow& row, int labelBaseline, const char* caption)
    {
        const int x = row.x, y = row.y;
        const int intervals = faderIntervals(row.paramId);
        for (int k = 0; k <= intervals; ++k)
        {
            // Tick k sits k/intervals of the way down sliderTravel, offset 6 rows to line up with
            // the fader cap's grip row.
            const int yc = y + 6 + (int)std::lround((double)sliderTravel * k / intervals);
            // On a 0-10 scale only ticks 0, 5 and 10 are major; any other count makes every tick
            // major. Major ticks are 5 long and minor ones 3, ending at x+8 on the left and
            // starting at x+16 on the right.
            const bool major = intervals != 10 || k % 5 == 0;
            const int len = major ? 5 : 3;
            c.hline(x + 8 - len, yc, len, major ? tickMajor : tick);
            c.hline(x + 16, yc, len, major ? tickMajor : tick);
        }
        // The slot is a dark 4-pixel channel with a black core, plus light lines on its right and
        // below.
        c.fill(x + 10, y + 2, 4, 102, chassisDeep);
        c.fill(x + 11, y + 3, 2, 100, juce::Colours::black);
        c.vline(x + 14, y + 3, 101, plateLight);
        c.hline(x + 11, y + 104, 4, plateLight);
        label(x + sliderCapWidth / 2, labelBaseline, caption);
    }

    void switchHousing(const SwitchRow& row, const SwitchCaptions& captions)
    {
        // h spans from yTop to 15 rows past yBottom, so the light bottom line lands on yBottom +
        // 14.
        const int x = row.x, h = row.yBottom - row.yTop + 15;
        c.fill(x - 1, row.yTop - 1, 16, h, chassisDeep);
        c.fill(x, row.yTop, 14, h - 2, juce::Colour(0xff050404));
        c.vline(x + 15, row.yTop, h, plateLight);
        c.hline(x, row.yTop + h - 1, 16, plateLight);
        // The slot the knob rides in.
        c.fill(x + 6, row.yTop + 3, 2, h - 8, juce::Colour(0xff171412));
        label(x + 7, row.yTop - 4, captions.top);
        label(x + 7, row.yBottom + 21, captions.bottom);
        if (*captions.name != 0)
            label(x + 7, 115, captions.name);
    }

    void button(int index, const ButtonRow& row)
    {
        drawButtonFace(c, row.x, row.y);
        if (row.ledX >= 0)
            drawLedSocket(c, row.ledX, row.ledY);
        // Transpose buttons are found by id. Each gets a minus, and one whose value is positive
        // also gets the vertical bar that makes it a plus.
        if (std::strcmp(row.paramId, "transpose") == 0)
        {
            // The step buttons carry their sign on the face.
            const int cx = row.x + 8, cy = row.y + 3;
            c.hline(cx - 2, cy, 5, capDeep);
            if (row.value > 0)
                c.vline(cx, cy - 2, 5, capDeep);
        }
        const char* caption = buttonCaptions[index];
        if (*caption != 0)
            label(row.ledX >= 0 ? row.x + 12 : row.x + 8, row.y - 4, caption);
    }

    // A sunken display window: dark rim, glass, and a glint along its top edge.
    void window(const PanelRect& r, juce::Colour glassColour, juce::Colour glint)
    {
        // The outer rim is dark, with light lines along its bottom and right so the window reads
        // as sunk into the plate. Inside come a glassEdge frame, the glass, and a glint row along
        // the top.
        c.frame(r.x - 2, r.y - 2, r.w + 4, r.h + 4, plateDark);
        c.hline(r.x - 2, r.bottom() + 1, r.w + 4, plateLight);
        c.vline(r.right() + 1, r.y - 2, r.h + 4, plateLight);
        c.frame(r.x - 1, r.y - 1, r.w + 2, r.h + 2, glassEdge);
        c.fill(r, glassColour);
        c.hline(r.x, r.y, r.w, glint);
    }

    void screw(int x, int y)
    {
        c.stamp(x, y, {"..ooo..", ".oLLFo.", "oLFFFDo", "oKKKKKo", "oFFFDDo", ".oFDDo.", "..ooo.."},
                {{'o', outline}, {'L', capLight}, {'F', capFace}, {'D', capDark}, {'K', capDeep}});
    }

    void presetButton(const PanelRect& r, bool pressed, int kind)
    {
        const auto face = pressed ? juce::Colour(0xff8e867a) : capFace;
        c.frame(r.x, r.y, r.w, r.h, outline);
        // Pressed, the button has a flat darker face with deep shade on its top two rows and left
        // column. At rest it is a bevel with a three-row lip along the bottom.
        if (pressed)
        {
            c.fill(r.x + 1, r.y + 1, r.w - 2, r.h - 2, face);
            c.fill(r.x + 1, r.y + 1, r.w - 2, 2, capDeep);
            c.vline(r.x + 1, r.y + 1, r.h - 2, capDeep);
        }
        else
        {
            c.bevel(r.x + 1, r.y + 1, r.w - 2, r.h - 2, face, capLight, capDark);
            c.fill(r.x + 1, r.bottom() - 4, r.w - 2, 3, capDeep);
            c.hline(r.x + 1, r.bottom() - 4, r.w - 2, capDark);
        }
        // The sign sits one pixel lower and lights up red while the button is held.
        const auto ink = pressed ? red : juce::Colour(0xff2a2522);
        const int cx = r.x + r.w / 2, shift = pressed ? 1 : 0;
        // Kind 0 widens downward from a one-pixel tip, making an arrow pointing up; kind 1 widens
        // upward, pointing down. Any other kind prints PRESETS. Both arrows are 4 rows tall with a
        // 7-pixel base.
        if (kind == 0 || kind == 1)
        {
            const int top = r.y + (r.h - 6) / 2 + shift;
            for (int i = 0; i < 4; ++i)
            {
                const int rowY = kind == 0 ? top + i : top + 3 - i;
                c.hline(cx - i, rowY, 2 * i + 1, ink);
            }
        }
        else
        {
            drawTextAt(c.graphics(), fonts.label, 16.0f, "PRESETS", cx, r.y + r.h / 2 + 2 + shift, true, ink);
        }
    }

private:
    Canvas& c;
    const ArtFonts& fonts;
};
} // namespace

juce::Image drawPanel(const ArtFonts& fonts, bool presetButtonsPressed)
{
    Canvas c(panelWidth, panelHeight);
    PanelPainter p(c, fonts);
    // Later drawing covers earlier drawing, so this order is the stacking order; the chassis fill
    // and a double outline come first.
    c.fill(0, 0, panelWidth, panelHeight, chassis);
    c.frame(0, 0, panelWidth, panelHeight, outline);
    c.frame(1, 1, panelWidth - 2, panelHeight - 2, juce::Colour(0xff262220));

    // Top band: the logo display, the title line and the preset buttons.
    p.sectionPlate(4, 4, 796, 77, "");
    p.window(displayArea, glass, glassGlint);
    drawTextAt(c.graphics(), fonts.label, 48.0f, "TALVIK-88", displayArea.x + displayArea.w / 2, 40, true,
               red, redShadow);
    drawTextAt(c.graphics(), fonts.tiny, 8.0f, "SIX VOICE CHORD SYNTHESIZER",
               displayArea.x + displayArea.w / 2, 49, true, juce::Colour(0xff9c1d1a));
    // Beneath the display, where the version box opens while the mouse is over it.
    drawTextAt(c.graphics(), fonts.tiny, 8.0f, "VELL QUARRY INSTRUMENTS", versionBoxArea.x + 4, 67, false,
               palette::label, labelShadow);
    p.window(titleArea, glass, glassGlint);
    // A dim legend over the title line, clear of the text rows the editor lights.
    drawTextAt(c.graphics(), fonts.tiny, 8.0f, "PRESET", titleArea.x + 8, 24, false,
               juce::Colour(0xff6a1512));
    // A dotted rule, every second pixel of row 27, runs under the legend.
    for (int x = titleArea.x + 8; x < titleArea.right() - 8; x += 2)
        c.pixel(x, 27, juce::Colour(0xff2e0d0c));
    p.screw(231, 31);
    p.screw(676, 31);
    p.screw(8, 33);
    p.screw(788, 33);
    // These three are the only parts that depend on presetButtonsPressed: previous, next and menu.
    p.presetButton(presetPrevArea, presetButtonsPressed, 0);
    p.presetButton(presetNextArea, presetButtonsPressed, 1);
    p.presetButton(presetMenuArea, presetButtonsPressed, 2);

    // Upper strip: the voice sections.
    p.sectionPlate(4, 80, 80, 238, "LFO");
    p.sectionPlate(84, 80, 289, 238, "DCO");
    p.sectionPlate(293, 80, 332, 238, "HPF");
    p.sectionPlate(336, 80, 516, 238, "VCF");
    p.sectionPlate(520, 80, 584, 238, "VCA");
    p.sectionPlate(588, 80, 716, 238, "ENV");
    p.sectionPlate(720, 80, 796, 238, "PORTA");
    // Lower strip: performance, effects and the master level.
    p.sectionPlate(4, 242, 334, 398, "PERFORMANCE");
    p.sectionPlate(338, 242, 716, 398, "EFFECTS");
    p.sectionPlate(720, 242, 796, 398, "MASTER");
    p.subHeader(12, 110, 265, "KEY");
    p.subHeader(116, 238, 265, "CHORD");
    p.subHeader(246, 328, 265, "VOICING");
    p.subHeader(348, 400, 265, "CHORUS");
    p.subHeader(412, 472, 265, "SATCH");
    p.subHeader(476, 594, 265, "DELAY");
    p.subHeader(600, 710, 265, "REVERB");
    // Two-pixel grooves, dark then light, split the effects plate between the group headers at x
    // 406, 474 and 597.
    for (int x : {406, 474, 597})
    {
        c.vline(x, 258, 132, plateDark);
        c.vline(x + 1, 258, 132, plateLight);
    }
    p.subHeader(246, 289, 310, "OCT");
    p.subHeader(291, 328, 310, "EXT");

    // The keyboard well: chord readout, modifier tag, keys and strum plate.
    c.fill(4, 406, 792, 190, chassis);
    p.window(readoutArea, glass, glassGlint);
    for (int x : {298, 553})
    {
        c.vline(x, readoutArea.y + 1, readoutArea.h - 1, glassEdge);
        c.vline(x + 1, readoutArea.y + 1, readoutArea.h - 1, glassGlint);
    }
    c.bevel(keyboardX, 415, 192, 26, plate, plateLight, plateDark);
    drawTextAt(c.graphics(), fonts.label, 16.0f, "CHORD MODIFIERS", keyboardX + 96, 431, true, cream,
               labelShadow);
    // A red bracket over the modifier octave.
    c.hline(keyboardX + 1, 443, octaveWidth - 4, redRule);
    c.vline(keyboardX + 1, 443, 4, redRule);
    c.vline(keyboardX + octaveWidth - 4, 443, 4, redRule);
    // All keys are drawn at rest here; the pressed looks are on the separate key sheet.
    drawKeyboard(c, false, false);
    drawStrumPlate(c);

    c.bevel(keyboardX, 541, 192, 51, plate, plateLight, plateDark);
    drawTextAt(c.graphics(), fonts.label, 16.0f, "STRUM", keyboardX + 6, 556, false, cream, labelShadow);
    drawTextAt(c.graphics(), fonts.label, 16.0f, "PLATE", keyboardX + 6, 566, false, cream, labelShadow);
    c.fill(keyboardX + 6, 570, 29, 2, redRule);

    // The first 18 fader rows take label baseline 115 in the upper strip, and the rest take 277 in
    // the lower one.
    for (int i = 0; i < numSliderRows; ++i)
        p.faderSlot(sliderLayout[i], i < 18 ? 115 : 277, sliderCaptions[i]);
    for (int i = 0; i < numSwitchRows; ++i)
        p.switchHousing(switchLayout[i], switchCaptions[i]);
    for (int i = 0; i < numButtonRows; ++i)
        p.button(i, buttonLayout[i]);

    // Key root and scale windows; a small arrow says that a click opens their menu.
    for (const auto& r : {rootDisplayArea, scaleDisplayArea})
    {
        p.window(r, greyGlass, greyGlassGlint);
        // The rows are 5, 3 and 1 pixels wide, each one pixel further right and lower, forming a
        // small downward arrow near the window's right edge.
        for (int i = 0; i < 3; ++i)
            c.hline(r.right() - 9 + i, r.y + 4 + i, 5 - 2 * i, juce::Colour(0xff77716b));
    }
    p.label(rootDisplayArea.x + 10, 273, "ROOT");
    p.label(scaleDisplayArea.x + 11, 310, "SCALE");

    return c.image();
}
