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

    // Gives the plug-in a component state of these bytes, wrapped as the framework's host
    // keeps a VST3 state.
    void setComponentState(const juce::MemoryBlock& bytes)
    {
        juce::XmlElement state("VST3PluginState");
        state.createNewChildElement("IComponent")->addTextElement(bytes.toBase64Encoding());
        juce::MemoryBlock wrapped;
        juce::AudioProcessor::copyXmlToBinary(state, wrapped);
        instance->setStateInformation(wrapped.getData(), (int)wrapped.getSize());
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
