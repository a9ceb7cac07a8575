#pragma once

// Where every control of the panel sits, which parameter it drives and which text it shows.
// The editor paints and hit-tests from these tables, and the artwork generator draws the
// panel from them, so a control is drawn exactly where it is hit. All coordinates are whole
// design pixels of the unscaled 800 x 600 panel, origin top-left, y downwards.

#include "engine/ChordTables.h"

#include <cstdint>

namespace panel
{

// A rectangle (x, y, width, height) covering x <= px < x + width and y <= py < y + height.
struct PanelRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;

    constexpr int32_t right() const { return x + w; }
    constexpr int32_t bottom() const { return y + h; }
    constexpr bool contains(int32_t px, int32_t py) const
    {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

inline constexpr int32_t panelWidth = 800;
inline constexpr int32_t panelHeight = 600;

// One vertical fader: the 24-pixel cap sits at y at value 1.0 and travels 93 pixels down to 0.0.
struct SliderRow
{
    int32_t x;
    int32_t y;
    const char* paramId;
    const char* label;
};

// One two-position slide switch: the knob sits at yTop for value 0 and at yBottom otherwise.
struct SwitchRow
{
    int32_t x;
    int32_t yTop;
    int32_t yBottom;
    const char* paramId;
};

// One push button; ledX and ledY are -1 for a button without an LED. paramId may also be
// one of the two editor-only ids "__set" (set-key mode) and "__min" (the minor button).
struct ButtonRow
{
    int32_t x;
    int32_t y;
    int32_t ledX;
    int32_t ledY;
    const char* paramId;
    int32_t value;
    const char* label;
};

inline constexpr int32_t sliderCapWidth = 24;
inline constexpr int32_t sliderTravel = 93;
inline constexpr int32_t numSliderRows = 29;
inline constexpr int32_t numSwitchRows = 3;
inline constexpr int32_t numButtonRows = 25;

// Rows 0 to 17 form the upper strip at y 119, rows 18 to 28 the lower strip at y 280.
inline constexpr SliderRow sliderLayout[numSliderRows] = {
    {18, 119, "lfo_rate", "LFO RATE"},
    {48, 119, "lfo_delay", "LFO DELAY"},
    {128, 119, "dco_lfo", "DCO LFO"},
    {158, 119, "dco_pwm", "PWM"},
    {229, 119, "dco_sub", "SUB"},
    {259, 119, "dco_noise", "NOISE"},
    {301, 119, "hpf", "HPF"},
    {343, 119, "vcf_freq", "VCF FREQ"},
    {373, 119, "vcf_res", "VCF RES"},
    {426, 119, "vcf_env", "VCF ENV"},
    {456, 119, "vcf_lfo", "VCF LFO"},
    {486, 119, "vcf_kybd", "VCF KYBD"},
    {554, 119, "vca_level", "VCA LEVEL"},
    {596, 119, "env_a", "ATTACK"},
    {626, 119, "env_d", "DECAY"},
    {656, 119, "env_s", "SUSTAIN"},
    {686, 119, "env_r", "RELEASE"},
    {743, 119, "porta", "PORTAMENTO"},
    {124, 280, "spread", "SPREAD"},
    {164, 280, "invert", "INVERT"},
    {204, 280, "strum", "STRUM"},
    {430, 280, "satch", "SATCH"},
    {483, 280, "del_time", "DELAY TIME"},
    {523, 280, "del_fb", "DELAY FEEDBACK"},
    {563, 280, "del_mix", "DELAY MIX"},
    {606, 280, "rev_time", "REVERB TIME"},
    {646, 280, "rev_size", "REVERB SIZE"},
    {686, 280, "rev_mix", "REVERB MIX"},
    {742, 280, "master", "MASTER"},
};

inline constexpr SwitchRow switchLayout[numSwitchRows] = {
    {199, 119, 138, "pwm_src"},
    {405, 149, 168, "vcf_pol"},
    {529, 149, 168, "vca_mode"},
};

inline constexpr ButtonRow buttonLayout[numButtonRows] = {
    {93, 129, 112, 130, "range", 2, "RANGE 4'"},
    {93, 153, 112, 155, "range", 1, "RANGE 8'"},
    {93, 177, 112, 179, "range", 0, "RANGE 16'"},
    {195, 182, 214, 183, "wave_pulse", 1, "PULSE"},
    {195, 212, 214, 214, "wave_saw", 1, "SAW"},
    {21, 347, 40, 348, "key_on", 1, "KEY MODE"},
    {52, 347, 71, 348, "arp", 1, "ARP"},
    {84, 347, -1, -1, "transpose", 1, "TRANSPOSE +"},
    {21, 373, 40, 374, "__set", 1, "SET KEY: PLAY A NOTE"},
    {52, 373, 71, 374, "__min", 1, "SET MINOR"},
    {84, 373, -1, -1, "transpose", -1, "TRANSPOSE -"},
    {255, 281, 274, 282, "smooth", 1, "SMOOTH"},
    {296, 281, 315, 282, "sync", 1, "STRUM SYNC"},
    {255, 325, 274, 326, "mod_oct", 0, "MODIFIERS AT C1"},
    {255, 349, 274, 350, "mod_oct", 1, "MODIFIERS AT C2"},
    {255, 373, 274, 374, "mod_oct", 2, "MODIFIERS AT C3"},
    {296, 325, 315, 326, "ext_mode", 0, "EXTENSIONS: ADD"},
    {296, 349, 315, 350, "ext_mode", 1, "EXTENSIONS: RETRIGGER"},
    {296, 373, 315, 374, "mono", 1, "MONO - LEAD VOICING"},
    {363, 281, 382, 282, "chorus", 0, "CHORUS OFF"},
    {363, 305, 382, 306, "chorus", 1, "CHORUS I"},
    {363, 329, 382, 330, "chorus", 2, "CHORUS II"},
    {95, 558, 114, 559, "plate_hold", 1, "HOLD: LATCH MODIFIERS"},
    {131, 558, 150, 559, "plate_mode", 0, "PLATE: CHORD"},
    {167, 558, 186, 559, "plate_mode", 1, "PLATE: SCALE"},
};

// The mono button (row 18) has no face of its own in the panel picture: the face and LED
// socket of the button 24 pixels above it are copied down, and a small label image sits
// centred on x 308 with its lower edge at y 370.
inline constexpr int32_t monoButtonRow = 18;
inline constexpr PanelRect monoFaceSource{295, 348, 21, 14};
inline constexpr PanelRect monoSocketSource{314, 349, 9, 9};
inline constexpr int32_t monoFaceCopyY = 372;
inline constexpr int32_t monoSocketCopyY = 373;
inline constexpr int32_t monoLabelCentreX = 308;
inline constexpr int32_t monoLabelBottom = 370;

// The eight panel areas.
inline constexpr PanelRect presetPrevArea{688, 16, 30, 17};
inline constexpr PanelRect presetNextArea{688, 36, 30, 17};
inline constexpr PanelRect presetMenuArea{727, 16, 58, 37};
inline constexpr PanelRect displayArea{20, 15, 200, 38};
inline constexpr PanelRect rootDisplayArea{20, 278, 86, 11};
inline constexpr PanelRect scaleDisplayArea{20, 314, 86, 11};
inline constexpr PanelRect readoutArea{206, 417, 584, 22};
inline constexpr PanelRect plateArea{205, 541, 584, 30};

// The title line, and the version box shown while the mouse is over the main display.
inline constexpr PanelRect titleArea{248, 14, 422, 42};
inline constexpr PanelRect versionBoxArea{20, 56, 170, 18};
inline constexpr PanelRect versionTextArea{24, 57, 162, 16};

// The strum plate is painted as twelve zones of a whole number of pixels; the note names sit
// under it in bands starting at y 577.
inline constexpr int32_t numPlateZones = 12;
inline constexpr int32_t plateZoneWidth = plateArea.w / numPlateZones;
inline constexpr int32_t plateNamesY = 577;

// Switch hit windows, one per switchLayout row: x-3 to x+17, yTop-3 to yBottom+16.
inline constexpr PanelRect switchHitAreas[numSwitchRows] = {
    {196, 116, 20, 38},
    {402, 146, 20, 38},
    {526, 146, 20, 38},
};

// The on-screen keyboard: four octaves of 196 pixels, 28 white keys of 28 pixels from x 9.
// Octave 0 is the chord-modifier octave, octaves 1 to 3 play notes.
inline constexpr int32_t keyboardX = 9;
inline constexpr int32_t keyboardY = 449;
inline constexpr int32_t numOctaves = 4;
inline constexpr int32_t octaveWidth = 196;
inline constexpr int32_t numWhiteKeys = 28;
inline constexpr int32_t numBlackKeys = 20;
inline constexpr int32_t whiteKeyPitch = 28;
inline constexpr int32_t whiteKeyWidth = 25;
inline constexpr int32_t whiteKeyHeight = 91;
inline constexpr int32_t blackKeyWidth = 20;
inline constexpr int32_t blackKeyRestoreHeight = 46;
inline constexpr int32_t blackKeyPressedY = 484;
inline constexpr int32_t blackKeyPressedHeight = 15;
inline constexpr int32_t blackKeyHitBottom = 499;

inline constexpr int32_t whiteKeySemitones[7] = {0, 2, 4, 5, 7, 9, 11};
inline constexpr int32_t blackKeySemitones[5] = {1, 3, 6, 8, 10};
inline constexpr int32_t blackKeyOffsets[5] = {17, 45, 101, 129, 157};
inline constexpr int32_t whiteKeyIndex[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
inline constexpr int32_t blackKeyIndex[12] = {-1, 0, -1, 1, -1, -1, 2, -1, 3, -1, 4, -1};

constexpr int32_t whiteKeyX(int32_t whiteKey)
{
    return keyboardX + whiteKeyPitch * whiteKey;
}

constexpr int32_t blackKeyX(int32_t octave, int32_t j)
{
    return keyboardX + octaveWidth * octave + blackKeyOffsets[j];
}

// The editor's own name tables. The note, scale and modifier names are the very texts the
// engine uses for the "key_root" and "key_scale" choices and the modifier bits, so the
// editor shares the engine's arrays instead of keeping a second copy.
using ::modifierNames;
using ::noteNames;
using ::scaleNames;

inline constexpr const char* degreeNumerals[7] = {"I", "II", "III", "IV", "V", "VI", "VII"};

// Value readouts of the tempo-synced faders while "sync" is on.
inline constexpr const char* syncDivisions[11] = {"1/32", "1/16T", "1/16", "1/8T", "1/16.", "1/8",
                                                  "1/4T", "1/8.",  "1/4",  "1/2",  "1/1"};
inline constexpr const char* strumDivisions[10] = {"1/128", "1/64", "1/32T", "1/32",  "1/16T",
                                                   "1/32.", "1/16", "1/8T",  "1/16.", "1/8"};
inline constexpr const char* arpStrumDivisions[10] = {"1/32", "1/16T", "1/16", "1/8T", "1/16.",
                                                      "1/8",  "1/4T",  "1/8.", "1/4",  "1/2"};

// Sprites of the control sheet (231 x 53), each drawn 1:1 from its source rectangle.
inline constexpr int32_t controlSheetWidth = 231;
inline constexpr int32_t controlSheetHeight = 53;
inline constexpr PanelRect sliderCapSprite{93, 22, 24, 13};
inline constexpr PanelRect switchKnobSprite{146, 22, 14, 13};
inline constexpr PanelRect ledSprite{67, 23, 7, 7};
inline constexpr PanelRect buttonPressedSprite{27, 21, 19, 12};
inline constexpr PanelRect markerSprite{188, 20, 13, 13};

// The pressed-key sheet (790 x 200) holds every key at its keyboard position shifted 5 pixels
// left: white keys in the band from y 40, the lower ends of the black keys from y 155.
inline constexpr int32_t keySheetWidth = 790;
inline constexpr int32_t keySheetHeight = 200;
inline constexpr int32_t keySheetShift = 5;
inline constexpr int32_t whiteKeySheetY = 40;
inline constexpr int32_t blackKeySheetY = 155;

constexpr PanelRect whiteKeySprite(int32_t whiteKey)
{
    return {whiteKeyX(whiteKey) - keySheetShift, whiteKeySheetY, whiteKeyWidth, whiteKeyHeight};
}

constexpr PanelRect blackKeySprite(int32_t octave, int32_t j)
{
    return {blackKeyX(octave, j) - keySheetShift, blackKeySheetY, blackKeyWidth, blackKeyPressedHeight};
}

// The small label image over the mono button.
inline constexpr int32_t monoLabelWidth = 22;
inline constexpr int32_t monoLabelHeight = 7;

} // namespace panel
