/*
 * Renders the panel as a still image outside the plugin. A PanelState holds plain parameter values
 * by id plus the editor's shown state, and defaultPanelState fills it from the range table.
 * paintPreview wraps the state in a PreviewSource and hands it to the editor's paintPanel. The
 * painter then reads values and masks through it and has it draw text. Normalised values come from
 * the same table as the defaults.
 */
#include "tools/art/Preview.h"

#include "editor/PanelLayout.h"
#include "editor/PixelText.h"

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

// findRange and defaultPanelState both walk this table, so a parameter id without an entry here
// gets no default and normalises to zero.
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

// Linear search by string contents; the first entry with a matching id wins.
const Range* findRange(const char* id)
{
    for (const auto& r : ranges)
        if (std::strcmp(r.id, id) == 0)
            return &r;
    return nullptr;
}

// An id missing from the state reads as zero rather than as its default.
float rawOf(const PanelState& s, const char* id)
{
    auto found = s.raw.find(id);
    return found == s.raw.end() ? 0.0f : found->second;
}

// Maps the plain value onto 0 to 1 with the table's bounds; transpose at 0 in -12 to 12 gives (0 +
// 12) / 24 = 0.5. An id with no range gives zero.
float normOf(const PanelState& s, const char* id)
{
    const auto* r = findRange(id);
    return r == nullptr ? 0.0f : (rawOf(s, id) - r->min) / (r->max - r->min);
}

// The state's values, and the editor's text renderer without its cache.
class PreviewSource : public PanelSource
{
public:
    // Keeps only a reference, so the state must outlive the source; paintPreview's local source
    // meets this.
    explicit PreviewSource(const PanelState& s) : state(s) {}

    float rawValue(const char* paramId) const override { return rawOf(state, paramId); }
    float normalisedValue(const char* paramId) const override { return normOf(state, paramId); }
    uint32_t modifierMask() const override { return state.modifierMask; }
    // The same latched mask is returned whatever argument is passed.
    uint32_t latchMask(int32_t) const override { return state.latchMask; }
    int32_t lastRootPitchClass() const override { return 0; }
    int32_t voiceNote(int32_t voice) const override { return state.voiceNotes[voice]; }

    void drawText(juce::Graphics& g, const juce::Font& font, float height, const juce::String& text,
                  const juce::Rectangle<int>& area, int justification, juce::Colour textColour,
                  juce::Colour shadowColour, int yOffset) override
    {
        // Empty text draws nothing. Any other text is rendered afresh on every call, sized to the
        // target area and justified within it.
        if (text.isNotEmpty())
            drawPixelTextImages(g,
                                renderPixelText(font, height, text, area.getWidth(), area.getHeight(),
                                                justification, textColour, shadowColour),
                                area, yOffset);
    }

private:
    const PanelState& state;
};
} // namespace

// Every table entry gets its default. The chord line is set to fixed text so that area shows
// something.
PanelState defaultPanelState()
{
    PanelState s;
    for (const auto& r : ranges)
        s.raw[r.id] = r.def;
    s.shown.chordInfoText = "I IN D MINOR  ";
    return s;
}

juce::Image paintPreview(const PanelImages& images, const ArtFonts& fonts, const PanelState& s)
{
    // The image starts fully transparent at the panel's fixed size, so anything the painter leaves
    // unpainted stays clear.
    juce::Image out(juce::Image::ARGB, panelWidth, panelHeight, true, juce::SoftwareImageType());
    juce::Graphics g(out);
    PreviewSource source(s);
    // The fonts are passed in lcd, label, tiny order.
    paintPanel(g, images, {fonts.lcd, fonts.label, fonts.tiny}, s.shown, source);
    return out;
}
