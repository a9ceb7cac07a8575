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

        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile(types, bundle.getFullPathName());
        ASSERT_EQ(types.size(), 1);
        description = *types[0];

        instance = loadInstance();
        ASSERT_NE(instance, nullptr);
    }

    // Another instance of the bundle, as a host makes one for a second track.
    std::unique_ptr<juce::AudioPluginInstance> loadInstance()
    {
        juce::String error;
        auto loaded = format.createInstanceFromDescription(description, 48000.0, 512, error);
        EXPECT_NE(loaded, nullptr) << error;
        return loaded;
    }

    static juce::AudioProcessorParameter* parameterNamed(juce::AudioProcessor& plugin,
                                                         const juce::String& name)
    {
        for (auto* p : plugin.getParameters())
            if (p->getName(100) == name)
                return p;
        return nullptr;
    }

    juce::AudioProcessorParameter* parameterNamed(const juce::String& name)
    {
        return parameterNamed(*instance, name);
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

    // The component state the plug-in gives its host: the instrument's block and what the
    // framework's wrapper appends to it.
    static juce::MemoryBlock componentStateOf(juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock wrapped;
        plugin.getStateInformation(wrapped);
        juce::MemoryBlock bytes;
        if (const auto state =
                juce::AudioProcessor::getXmlFromBinary(wrapped.getData(), (int)wrapped.getSize()))
            if (const auto* component = state->getChildByName("IComponent"))
                bytes.fromBase64Encoding(component->getAllSubText());
        return bytes;
    }

    juce::MidiBuffer process(const juce::MidiBuffer& input, juce::AudioBuffer<float>& audio)
    {
        juce::MidiBuffer midi(input);
        instance->processBlock(audio, midi);
        return midi;
    }

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
