/*
 * Builds the instrument's parameters as owning pointers, in the order the host lists them, and
 * then moves them into a value-tree layout. There are 49 entries in all. Every fader is a float
 * from 0 to 127 in whole steps, and the others are choice, bool or int parameters made through the
 * shared helpers. Each id gets version hint 0.
 */
#include "engine/Parameters.h"

#include "engine/ChordTables.h"

namespace
{
juce::ParameterID parameterId(const juce::String& id)
{
    // Every parameter carries version hint 0.
    return juce::ParameterID{id, 0};
}
} // namespace

std::unique_ptr<juce::RangedAudioParameter> createChoiceParameter(const juce::String& id,
                                                                  const juce::String& name,
                                                                  const juce::StringArray& choices,
                                                                  int defaultIndex)
{
    // The default is an index into choices, not a value.
    return std::make_unique<juce::AudioParameterChoice>(parameterId(id), name, choices, defaultIndex);
}

std::unique_ptr<juce::RangedAudioParameter> createBoolParameter(const juce::String& id,
                                                                const juce::String& name, bool defaultValue)
{
    // The bool's default is given as a plain true or false.
    return std::make_unique<juce::AudioParameterBool>(parameterId(id), name, defaultValue);
}

std::unique_ptr<juce::RangedAudioParameter> createIntParameter(const juce::String& id,
                                                               const juce::String& name, int minimum,
                                                               int maximum, int defaultValue)
{
    // Minimum, maximum and default are plain integers, so the host shows whole steps.
    return std::make_unique<juce::AudioParameterInt>(parameterId(id), name, minimum, maximum, defaultValue);
}

std::vector<std::unique_ptr<juce::RangedAudioParameter>> createParameterList()
{
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> list;

    // Every fader is a whole number from 0 to 127, like the hardware's sliders.
    auto addFloatParameter = [&list](const juce::String& id, const juce::String& name, float defaultValue)
    {
        // The range runs from 0 to 127 with interval 1 and skew 1, so it is linear in whole steps;
        // the default is a plain value, not a normalised one.
        list.push_back(std::make_unique<juce::AudioParameterFloat>(
            parameterId(id), name, juce::NormalisableRange<float>(0.0f, 127.0f, 1.0f, 1.0f, false),
            defaultValue));
    };
    auto add = [&list](std::unique_ptr<juce::RangedAudioParameter> p) { list.push_back(std::move(p)); };

    addFloatParameter("lfo_rate", "LFO Rate", 40.0f);
    addFloatParameter("lfo_delay", "LFO Delay", 0.0f);
    // Default index 1 selects the middle of the three ranges.
    add(createChoiceParameter("range", "DCO Range", {"16'", "8'", "4'"}, 1));
    addFloatParameter("dco_lfo", "DCO LFO", 0.0f);
    addFloatParameter("dco_pwm", "PWM", 40.0f);
    add(createChoiceParameter("pwm_src", "PWM Source", {"LFO", "MAN"}, 1));
    add(createBoolParameter("wave_pulse", "Pulse", false));
    add(createBoolParameter("wave_saw", "Saw", true));
    addFloatParameter("dco_sub", "Sub Level", 0.0f);
    addFloatParameter("dco_noise", "Noise Level", 0.0f);
    // HPF is an int from 0 to 3, starting at 1.
    add(createIntParameter("hpf", "HPF", 0, 3, 1));
    addFloatParameter("vcf_freq", "VCF Freq", 90.0f);
    addFloatParameter("vcf_res", "VCF Res", 20.0f);
    addFloatParameter("vcf_env", "VCF Env", 40.0f);
    add(createChoiceParameter("vcf_pol", "VCF Env Polarity", {"+", "-"}, 0));
    addFloatParameter("vcf_lfo", "VCF LFO", 0.0f);
    addFloatParameter("vcf_kybd", "VCF Kybd", 64.0f);
    add(createChoiceParameter("vca_mode", "VCA Mode", {"ENV", "GATE"}, 0));
    addFloatParameter("vca_level", "VCA Level", 100.0f);
    addFloatParameter("env_a", "Attack", 10.0f);
    addFloatParameter("env_d", "Decay", 60.0f);
    addFloatParameter("env_s", "Sustain", 90.0f);
    addFloatParameter("env_r", "Release", 40.0f);
    addFloatParameter("porta", "Portamento", 0.0f);
    add(createChoiceParameter("chorus", "Chorus", {"OFF", "I", "II"}, 1));
    // The root is chosen from 12 note names; the scale from 9 names, starting at index 1.
    add(createChoiceParameter("key_root", "Root", juce::StringArray(noteNames, 12), 2));
    add(createChoiceParameter("key_scale", "Scale", juce::StringArray(scaleNames, 9), 1));
    add(createBoolParameter("key_on", "Key Mode", true));
    add(createBoolParameter("key_host", "Follow Host Key", false));
    add(createBoolParameter("arp", "Arpeggiator", false));
    // Transpose spans one octave either way, from -12 to 12.
    add(createIntParameter("transpose", "Transpose", -12, 12, 0));
    add(createIntParameter("spread", "Spread", 0, 5, 2));
    // Invert runs from -5 to 5 and spread from 0 to 5.
    add(createIntParameter("invert", "Invert", -5, 5, 1));
    // Strum starts at 1, not 0.
    add(createIntParameter("strum", "Strum", 1, 10, 3));
    add(createBoolParameter("smooth", "Smooth (fixed register)", false));
    add(createBoolParameter("mono", "Mono (lead voicing)", false));
    add(createBoolParameter("sync", "Strum Sync", true));
    // routeMidi places the modifier zone at (index + 3) * 12; default index 1 gives notes 48 to
    // 59.
    add(createChoiceParameter("mod_oct", "Modifier Octave", {"C1", "C2", "C3"}, 1));
    add(createChoiceParameter("ext_mode", "Extension Add", {"ADD", "CHORD"}, 0));
    add(createBoolParameter("plate_hold", "Hold (modifier latch)", false));
    // Index 0 is CHORD; handleModeChanges treats any index above 0 as scale mode.
    add(createChoiceParameter("plate_mode", "Strumplate Mode", {"CHORD", "SCALE"}, 0));
    addFloatParameter("satch", "Satch", 0.0f);
    addFloatParameter("del_time", "Delay Time", 50.0f);
    addFloatParameter("del_fb", "Delay Feedback", 40.0f);
    addFloatParameter("del_mix", "Delay Mix", 0.0f);
    addFloatParameter("rev_time", "Reverb Time", 50.0f);
    addFloatParameter("rev_size", "Reverb Size", 60.0f);
    addFloatParameter("rev_mix", "Reverb Mix", 0.0f);
    // Master is added last, so it is the 49th entry.
    addFloatParameter("master", "Master", 100.0f);
    return list;
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    auto list = createParameterList();
    // Move iterators hand each pointer's ownership to the layout, leaving the entries in list
    // empty.
    return {std::make_move_iterator(list.begin()), std::make_move_iterator(list.end())};
}
