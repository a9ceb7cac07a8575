#include "tools/art/Preview.h"

#include "editor/PanelLayout.h"

#include <cmath>
#include <cstring>

using namespace panel;

namespace
{
// Ranges of the parameters the panel shows: plain minimum and maximum, and the default.
struct Range
{
    const char* id;
    float min, max, def;
};

constexpr Range ranges[] = {
    {"lfo_rate", 0, 127, 40}, {"lfo_delay", 0, 127, 0},  {"range", 0, 2, 1},         {"dco_lfo", 0, 127, 0},
    {"dco_pwm", 0, 127, 40},  {"pwm_src", 0, 1, 1},      {"wave_pulse", 0, 1, 0},    {"wave_saw", 0, 1, 1},
    {"dco_sub", 0, 127, 0},   {"dco_noise", 0, 127, 0},  {"hpf", 0, 3, 1},           {"vcf_freq", 0, 127, 90},
    {"vcf_res", 0, 127, 20},  {"vcf_env", 0, 127, 40},   {"vcf_pol", 0, 1, 0},       {"vcf_lfo", 0, 127, 0},
    {"vcf_kybd", 0, 127, 64}, {"vca_mode", 0, 1, 0},     {"vca_level", 0, 127, 100}, {"env_a", 0, 127, 10},
    {"env_d", 0, 127, 60},    {"env_s", 0, 127, 90},     {"env_r", 0, 127, 40},      {"porta", 0, 127, 0},
    {"chorus", 0, 2, 1},      {"key_root", 0, 11, 2},    {"key_scale", 0, 8, 1},     {"key_on", 0, 1, 1},
    {"arp", 0, 1, 0},         {"transpose", -12, 12, 0}, {"spread", 0, 5, 2},        {"invert", -5, 5, 1},
    {"strum", 1, 10, 3},      {"smooth", 0, 1, 0},       {"mono", 0, 1, 0},          {"sync", 0, 1, 1},
    {"mod_oct", 0, 2, 1},     {"ext_mode", 0, 1, 0},     {"plate_hold", 0, 1, 0},    {"plate_mode", 0, 1, 0},
    {"satch", 0, 127, 0},     {"del_time", 0, 127, 50},  {"del_fb", 0, 127, 40},     {"del_mix", 0, 127, 0},
    {"rev_time", 0, 127, 50}, {"rev_size", 0, 127, 60},  {"rev_mix", 0, 127, 0},     {"master", 0, 127, 100},
};

const Range* findRange(const char* id)
{
    for (const auto& r : ranges)
        if (std::strcmp(r.id, id) == 0)
            return &r;
    return nullptr;
}

float rawOf(const PanelState& s, const char* id)
{
    auto found = s.raw.find(id);
    return found == s.raw.end() ? 0.0f : found->second;
}

float normOf(const PanelState& s, const char* id)
{
    const auto* r = findRange(id);
    return r == nullptr ? 0.0f : (rawOf(s, id) - r->min) / (r->max - r->min);
}

void drawSprite(juce::Graphics& g, const juce::Image& image, int x, int y, const PanelRect& src)
{
    if (image.isValid())
        g.drawImage(image, x, y, src.w, src.h, src.x, src.y, src.w, src.h);
}
} // namespace

PanelState defaultPanelState()
{
    PanelState s;
    for (const auto& r : ranges)
        s.raw[r.id] = r.def;
    return s;
}

juce::Image paintPanel(const PanelImages& im, const ArtFonts& fonts, const PanelState& s)
{
    juce::Image out(juce::Image::ARGB, panelWidth, panelHeight, true, juce::SoftwareImageType());
    juce::Graphics g(out);
    const auto readout = fonts.label, legend = fonts.tiny, display = fonts.lcd;

    g.setImageResamplingQuality(juce::Graphics::lowResamplingQuality);
    g.drawImageAt(im.panel, 0, 0);
    for (const auto& row : sliderLayout)
        drawSprite(g, im.controls, row.x, row.y + (int)std::round((1.0f - normOf(s, row.paramId)) * 93.0f),
                   sliderCapSprite);
    for (const auto& row : switchLayout)
        drawSprite(g, im.controls, row.x, (int)rawOf(s, row.paramId) != 0 ? row.yBottom : row.yTop,
                   switchKnobSprite);

    drawSprite(g, im.panel, monoFaceSource.x, monoFaceCopyY, monoFaceSource);
    drawSprite(g, im.panel, monoSocketSource.x, monoSocketCopyY, monoSocketSource);
    if (im.monoLabel.isValid())
        g.drawImageAt(im.monoLabel, monoLabelCentreX - im.monoLabel.getWidth() / 2,
                      monoLabelBottom - im.monoLabel.getHeight());

    for (int k = 0; k < numButtonRows; ++k)
    {
        const auto& row = buttonLayout[k];
        const std::string id = row.paramId;
        bool lit;
        if (id == "__set")
            lit = s.keySetMode;
        else if (id == "__min")
            lit = (int)rawOf(s, "key_scale") == 1;
        else if (id == "transpose")
            lit = k == s.pressedButton;
        else if (id == "range" || id == "mod_oct" || id == "ext_mode" || id == "chorus" || id == "plate_mode")
            lit = (int)rawOf(s, row.paramId) == row.value;
        else
            lit = rawOf(s, row.paramId) > 0.5f;
        if (lit && row.ledX >= 0)
            drawSprite(g, im.controls, row.ledX, row.ledY, ledSprite);
        if (k == s.pressedButton)
            drawSprite(g, im.controls, row.x - 1, row.y - 1, buttonPressedSprite);
    }

    drawPanelText(g, readout, 16, noteNames[(int)rawOf(s, "key_root")], {24, 278, 82, 11}, 33,
                  juce::Colours::white, juce::Colour(0xff2a2a2a), -1);
    drawPanelText(g, readout, 16, scaleNames[(int)rawOf(s, "key_scale")], {24, 314, 82, 11}, 33,
                  juce::Colours::white, juce::Colour(0xff2a2a2a), -1);

    bool whitePressed[28] = {}, blackPressed[20] = {};
    const int modBase = ((int)rawOf(s, "mod_oct") + 4) * 12;
    uint32_t shownMask = s.modifierMask | (rawOf(s, "plate_hold") > 0.5f ? s.latchMask : 0u);
    auto press = [&](int octave, int semitone)
    {
        if (whiteKeyIndex[semitone] >= 0)
            whitePressed[7 * octave + whiteKeyIndex[semitone]] = true;
        else
            blackPressed[5 * octave + blackKeyIndex[semitone]] = true;
    };
    for (int b = 0; b < 12; ++b)
        if ((shownMask >> b) & 1u)
            press(0, b);
    for (int note : s.voiceNotes)
        if (note >= 0 && note - modBase >= 0 && note - modBase < 36)
            press((note - modBase) / 12 + 1, (note - modBase) % 12);
    if (s.heldKey >= 0)
        (s.heldKeyIsBlack ? blackPressed : whitePressed)[s.heldKey] = true;

    for (int w = 0; w < 28; ++w)
        if (whitePressed[w])
            drawSprite(g, im.keys, whiteKeyX(w), keyboardY, whiteKeySprite(w));
    bool anyModifierWhite = false;
    for (int w = 0; w < 7; ++w)
        anyModifierWhite = anyModifierWhite || whitePressed[w];
    for (int o = 0; o < numOctaves; ++o)
        for (int j = 0; j < 5; ++j)
        {
            const int bx = blackKeyX(o, j);
            if (o == 0 && anyModifierWhite)
                drawSprite(g, im.panel, bx, keyboardY, {bx, keyboardY, blackKeyWidth, blackKeyRestoreHeight});
            if (blackPressed[5 * o + j])
                drawSprite(g, im.keys, bx, blackKeyPressedY, blackKeySprite(o, j));
        }

    for (int b = 0; b < 12; ++b)
        if ((shownMask >> b) & 1u)
        {
            if (whiteKeyIndex[b] >= 0)
                drawSprite(g, im.controls, 15 + 28 * whiteKeyIndex[b], 505, markerSprite);
            else
                drawSprite(g, im.controls, 13 + blackKeyOffsets[blackKeyIndex[b]], 457, markerSprite);
        }

    for (int i = 0; i < 7; ++i)
        drawPanelText(g, legend, 8, modifierNames[whiteKeySemitones[i]], {9 + 28 * i, 520, 25, 12}, 36,
                      juce::Colour(0xff262626), juce::Colour(0x00000000), 0);
    for (int j = 0; j < 5; ++j)
        drawPanelText(g, legend, 8, modifierNames[blackKeySemitones[j]],
                      {7 + blackKeyOffsets[j], 471, 24, 11}, 36, juce::Colours::white,
                      juce::Colour(0xff141414), 0);

    bool anyVoice = false;
    for (int note : s.voiceNotes)
        anyVoice = anyVoice || note >= 0;
    if (anyVoice && s.chordRootNote >= 0)
    {
        const int k = s.chordRootNote - modBase;
        if (k >= 0 && k < 36)
        {
            const int o = k / 12, st = k % 12;
            if (whiteKeyIndex[st] >= 0)
                drawSprite(g, im.controls, 211 + 196 * o + 28 * whiteKeyIndex[st], 505, markerSprite);
            else
                drawSprite(g, im.controls, 209 + 196 * o + blackKeyOffsets[blackKeyIndex[st]], 457,
                           markerSprite);
        }
    }

    g.setOpacity(1.0f);
    if (s.plateTouched && s.plateZone >= 0)
    {
        g.setColour(juce::Colour(0xffff2b2b).withAlpha((juce::uint8)0x8c));
        g.fillRect(plateArea.x + plateZoneWidth * s.plateZone, plateArea.y, plateZoneWidth, plateArea.h);
    }
    const PanelRect presetAreas[3] = {presetPrevArea, presetNextArea, presetMenuArea};
    for (int i = 0; i < 3; ++i)
        if (s.presetButtonFlash[i] > 0 && im.active.isValid())
        {
            const auto& r = presetAreas[i];
            g.drawImage(im.active, r.x, r.y, r.w, r.h, r.x, r.y, r.w, r.h);
        }

    int lastOctave = -99;
    for (int r = 0; r < 12; ++r)
    {
        const int n = juce::jlimit(0, 127, s.plateNotes[r]);
        const int zoneX = plateArea.x + plateZoneWidth * r;
        drawPanelText(g, legend, 8, noteNames[n % 12], {zoneX, plateNamesY, 48, 14}, 36, juce::Colours::white,
                      juce::Colour(0xff5a0a0a), -5);
        const int oct = n / 12 - 2;
        if (oct != lastOctave)
        {
            drawPanelText(g, legend, 8, "C" + juce::String(oct), {zoneX + 2, plateNamesY, 18, 14}, 33,
                          juce::Colour(0xffffd9d9), juce::Colour(0xff5a0a0a), -5);
            lastOctave = oct;
        }
    }

    g.setOpacity(1.0f);
    drawPanelText(g, display, 20, s.title.toUpperCase(), {titleArea.x, titleArea.y, titleArea.w, titleArea.h},
                  36, juce::Colour(0xffff2b2b), juce::Colour(0xff3a0d0d), 5);
    const auto shadow = juce::Colour(0xff3a0d0d);
    drawPanelText(g, readout, 16, s.chordName, {206, 417, 90, 22}, 36, juce::Colour(0xffff2b2b), shadow, 0);
    drawPanelText(g, readout, 16, s.chordNotes, {301, 417, 250, 22}, 33,
                  juce::Colour(0xffff2b2b).withAlpha((juce::uint8)0xd9), shadow, 0);
    drawPanelText(g, readout, 16, s.chordInfo, {556, 417, 230, 22}, 33,
                  juce::Colour(0xffff2b2b).withAlpha((juce::uint8)0xb2), shadow, 0);

    if (s.displayHovered)
    {
        const auto& b = versionBoxArea;
        g.setColour(juce::Colour(0xff0e0e10));
        g.fillRect(b.x, b.y, b.w, b.h);
        g.setColour(juce::Colour(0xffff2b2b));
        g.drawRect(b.x, b.y, b.w, b.h, 1);
        drawPanelText(g, readout, 16, "TALVIK-88  V0.9.7", {24, 57, 162, 16}, 36, juce::Colour(0xffff2b2b),
                      juce::Colour(0x00000000), 0);
    }
    return out;
}
