#pragma once


#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

// The built bundle, loaded once per test process as a host would load it.
struct Vst3Bundle : ::testing::Test
{
    void SetUp() override
    {
        const juce::File bundle(TALVIK_VST3_BUNDLE);
        ASSERT_TRUE(bundle.isDirectory()) << bundle.getFullPathName();

        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile(types, bundle.getFullPathName());
        ASSERT_EQ(types.size(), 1);
        description = *types[0];

        juce::String error;
        instance = format.createInstanceFromDescription(description, 48000.0, 512, error);
        ASSERT_NE(instance, nullptr) << error;
    }

    juce::AudioProcessorParameter* parameterNamed(const juce::String& name)
    {
        for (auto* p : instance->getParameters())
            if (p->getName(100) == name)
                return p;
        return nullptr;
    }

    juce::MidiBuffer process(const juce::MidiBuffer& input, juce::AudioBuffer<float>& audio)
    {
        juce::MidiBuffer midi(input);
        instance->processBlock(audio, midi);
        return midi;
    }

    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
