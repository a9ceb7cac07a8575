#include "host/Vst3Bundle.h"
#include "support/ExpectedParameters.h"

TEST_F(Vst3Bundle, LoadsWithItsIdentity)
{
    EXPECT_EQ(description.name, "TALVIK-88");
    EXPECT_EQ(description.manufacturerName, "Vell Quarry");
    EXPECT_EQ(description.version, "0.9.7");
    EXPECT_TRUE(description.isInstrument);
    EXPECT_EQ(description.category, "Instrument|Synth");
    EXPECT_EQ(description.numInputChannels, 0);
    EXPECT_EQ(description.numOutputChannels, 2);
    EXPECT_EQ(instance->getName(), "TALVIK-88");
}

TEST_F(Vst3Bundle, ShowsTheInstrumentsParameters)
{
    // The instrument's 49, then what the framework's wrapper adds for hosts:
    // the program-change parameter and a bypass.
    const auto& params = instance->getParameters();
    ASSERT_EQ(params.size(), 51);
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(params[i]->getName(100), expectedLayout[i].name);
    juce::StringArray added{params[49]->getName(100), params[50]->getName(100)};
    added.sort(true);
    EXPECT_EQ(added.joinIntoString(","), "Bypass,Program");

    struct Expected
    {
        int index;
        const char* name;
        float normalisedDefault;
    };
    const Expected checks[] = {
        {0, "LFO Rate", 40.0f / 127.0f}, {2, "DCO Range", 0.5f},          {11, "VCF Freq", 90.0f / 127.0f},
        {25, "Root", 2.0f / 11.0f},      {27, "Key Mode", 1.0f},          {30, "Transpose", 0.5f},
        {33, "Strum", 2.0f / 9.0f},      {48, "Master", 100.0f / 127.0f},
    };
    for (const auto& c : checks)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(params[c.index]->getName(100), c.name);
        EXPECT_NEAR(params[c.index]->getValue(), c.normalisedDefault, 1e-6);
        EXPECT_NEAR(params[c.index]->getDefaultValue(), c.normalisedDefault, 1e-6);
    }
}

TEST_F(Vst3Bundle, PlaysStereoAndSendsItsNotesOutOnChannelOne)
{
    instance->enableAllBuses();
    instance->prepareToPlay(48000.0, 512);
    EXPECT_EQ(instance->getTotalNumOutputChannels(), 2);

    auto* keyMode = parameterNamed("Key Mode");
    ASSERT_NE(keyMode, nullptr);
    keyMode->setValueNotifyingHost(0.0f);

    juce::AudioBuffer<float> audio(2, 512);
    process({}, audio);

    juce::MidiBuffer notes;
    notes.addEvent(juce::MidiMessage::noteOn(4, 60, (juce::uint8)100), 10);
    notes.addEvent(juce::MidiMessage::noteOn(4, 67, (juce::uint8)80), 20);
    notes.addEvent(juce::MidiMessage::noteOff(4, 60), 300);
    const auto out = process(notes, audio);

    std::vector<juce::MidiMessage> sent;
    for (const auto m : out)
        sent.push_back(m.getMessage());
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].isNoteOn());
    EXPECT_EQ(sent[0].getNoteNumber(), 60);
    EXPECT_TRUE(sent[1].isNoteOn());
    EXPECT_EQ(sent[1].getNoteNumber(), 67);
    EXPECT_TRUE(sent[2].isNoteOff());
    EXPECT_EQ(sent[2].getNoteNumber(), 60);
    for (const auto& m : sent)
        EXPECT_EQ(m.getChannel(), 1);

    instance->releaseResources();
}
