/*
 * These tests load the built bundle through the framework's VST3 hosting and check its identity,
 * its parameters and their defaults, and that its notes go out on channel one. They also cover how
 * bypass, re-preparing, a Key Mode switch and a MIDI panic end the notes already sent, and that
 * state documents which are not well-formed or break the reader's rules are refused without
 * changing the instrument. Tests that process blocks call enableAllBuses and prepareToPlay first
 * and releaseResources at the end. process copies the input MIDI and returns what the plug-in left
 * in that buffer.
 */
#include "host/Vst3Bundle.h"
#include "presets/DocumentReader.h"
#include "support/DocumentPieces.h"
#include "support/ExpectedParameters.h"
#include "support/MidiPanic.h"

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
    // Sorting first makes the check independent of the order in which the wrapper adds the two
    // parameters.
    juce::StringArray added{params[49]->getName(100), params[50]->getName(100)};
    added.sort(true);
    EXPECT_EQ(added.joinIntoString(","), "Bypass,Program");

    struct Expected
    {
        int index;
        const char* name;
        float normalisedDefault;
    };
    // Defaults are written as raw value over range span: Root's 2/11 is about 0.1818, and Master's
    // 100/127 is about 0.7874.
    const Expected checks[] = {
        {0, "LFO Rate", 40.0f / 127.0f}, {2, "DCO Range", 0.5f},          {11, "VCF Freq", 90.0f / 127.0f},
        {25, "Root", 2.0f / 11.0f},      {27, "Key Mode", 1.0f},          {30, "Transpose", 0.5f},
        {33, "Strum", 2.0f / 9.0f},      {48, "Master", 100.0f / 127.0f},
    };
    for (const auto& c : checks)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(params[c.index]->getName(100), c.name);
        // Both the current value and the reported default are checked, so a freshly loaded
        // instance must sit at its defaults.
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
    // With Key Mode off, each key passes through as a single note rather than a strummed chord.
    keyMode->setValueNotifyingHost(0.0f);

    juce::AudioBuffer<float> audio(2, 512);
    process({}, audio);

    juce::MidiBuffer notes;
    // The notes go in on channel 4; the loop at the end expects all three to come out on channel
    // 1.
    notes.addEvent(juce::MidiMessage::noteOn(4, 60, (juce::uint8)100), 10);
    notes.addEvent(juce::MidiMessage::noteOn(4, 67, (juce::uint8)80), 20);
    notes.addEvent(juce::MidiMessage::noteOff(4, 60), 300);
    const auto out = process(notes, audio);

    std::vector<juce::MidiMessage> sent;
    for (const auto m : out)
        sent.push_back(m.getMessage());
    // Exactly the three input notes come out, in sample order: nothing is added and the note-off
    // is not dropped.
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

namespace
{
// The notes a block sent out, as "on 62" and "off 62" texts, with anything not on channel 1 marked.
std::vector<std::string> notesOf(const juce::MidiBuffer& midi)
{
    std::vector<std::string> out;
    for (const auto m : midi)
    {
        const auto message = m.getMessage();
        std::string text = message.isNoteOn() ? "on " : message.isNoteOff() ? "off " : "other ";
        text += std::to_string(message.getNoteNumber());
        // A note on channel 1 reads plainly, as "on 62", so any other channel shows up in a
        // comparison.
        if (message.getChannel() != 1)
            text += " channel " + std::to_string(message.getChannel());
        out.push_back(text);
    }
    return out;
}

bool isSilent(const juce::AudioBuffer<float>& audio)
{
    // Takes the peak over every channel and sample; only exact digital silence counts.
    return audio.getMagnitude(0, audio.getNumSamples()) == 0.0f;
}

// The plug-in prepared and playing, with key 62 held until its chord has been strummed.
struct HeldChordInBundle : Vst3Bundle
{
    // Sends key 62 at sample 0 on the given channel, then runs 30 empty blocks so the strummed
    // chord can finish. Returns every note sent, in order. The audio buffer is 512 samples long,
    // matching the prepared block size.
    std::vector<std::string> holdChord(int channel)
    {
        instance->enableAllBuses();
        instance->prepareToPlay(48000.0, 512);
        juce::MidiBuffer chord;
        chord.addEvent(juce::MidiMessage::noteOn(channel, 62, (juce::uint8)100), 0);
        std::vector<std::string> played = notesOf(process(chord, audio));
        for (int i = 0; i < 30; ++i)
            for (const auto& n : notesOf(process({}, audio)))
                played.push_back(n);
        return played;
    }

    juce::AudioBuffer<float> audio{2, 512};
};
} // namespace

TEST_F(HeldChordInBundle, BypassEndsTheSoundingChordOnChannelOneAndPassesNothingThrough)
{
    // The key goes in on channel 5, and the chord comes out without a channel mark, so on channel
    // 1.
    EXPECT_EQ(holdChord(5), (std::vector<std::string>{"on 62", "on 65", "on 69", "on 81"}));
    auto* bypass = instance->getBypassParameter();
    ASSERT_NE(bypass, nullptr);

    // The first bypassed block ends the sounding chord and stays silent; the new key 60 is neither
    // played nor passed on.
    bypass->setValueNotifyingHost(1.0f);
    juce::MidiBuffer meanwhile;
    meanwhile.addEvent(juce::MidiMessage::noteOn(5, 60, (juce::uint8)90), 10);
    EXPECT_EQ(notesOf(process(meanwhile, audio)),
              (std::vector<std::string>{"off 62", "off 65", "off 69", "off 81"}));
    EXPECT_TRUE(isSilent(audio));
    // Once the chord has ended, a second bypassed block sends nothing at all.
    EXPECT_TRUE(notesOf(process(meanwhile, audio)).empty());

    bypass->setValueNotifyingHost(0.0f);
    juce::MidiBuffer releases;
    releases.addEvent(juce::MidiMessage::noteOff(5, 62), 0);
    releases.addEvent(juce::MidiMessage::noteOff(5, 60), 1);
    // The release of 62, whose notes bypass already ended, and of 60, which never sounded, produce
    // nothing after bypass is lifted.
    EXPECT_TRUE(notesOf(process(releases, audio)).empty());
    EXPECT_TRUE(isSilent(audio));

    instance->releaseResources();
}

TEST_F(Vst3Bundle, ReprepareEndsTheNotesAlreadyOut)
{
    instance->enableAllBuses();
    instance->prepareToPlay(48000.0, 512);
    juce::AudioBuffer<float> audio(2, 512);
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 62, (juce::uint8)100), 0);
    EXPECT_EQ(notesOf(process(note, audio)), (std::vector<std::string>{"on 62"}));

    instance->releaseResources();
    // Re-preparing at another rate and block size makes the first block send the note-off for the
    // note held before. The new buffer matches the 256-sample size.
    instance->prepareToPlay(44100.0, 256);
    juce::AudioBuffer<float> smaller(2, 256);
    EXPECT_EQ(notesOf(process({}, smaller)), (std::vector<std::string>{"off 62"}));

    instance->releaseResources();
}

TEST_F(HeldChordInBundle, KeyModeSwitchEndsTheSoundingChordAtOnce)
{
    EXPECT_EQ(holdChord(3).size(), 4u);
    auto* keyMode = parameterNamed("Key Mode");
    ASSERT_NE(keyMode, nullptr);
    // The switch ends the chord in the next block, with no input needed.
    keyMode->setValueNotifyingHost(0.0f);
    EXPECT_EQ(notesOf(process({}, audio)),
              (std::vector<std::string>{"off 62", "off 65", "off 69", "off 81"}));

    juce::MidiBuffer release;
    release.addEvent(juce::MidiMessage::noteOff(3, 62), 0);
    // The key's later release finds nothing left to end, so it sends nothing.
    EXPECT_TRUE(notesOf(process(release, audio)).empty());

    instance->releaseResources();
}

// Host states that are no well-formed XML, a '&' that starts no reference among them (which the
// framework's reader took seconds over), are refused, leaving the state as it was; a long comment
// is well-formed and reads.
TEST_F(Vst3Bundle, StatesThatAreNotWellFormedAreRefusedAndALongCommentReads)
{
    auto* cutoff = parameterNamed("VCF Freq");
    ASSERT_NE(cutoff, nullptr);
    // Every refused state must leave the cutoff at this value.
    cutoff->setValueNotifyingHost(33.0f / 127.0f);

    std::string spaced;
    // 80000 ampersands, each followed by a space, so none of them starts a reference.
    for (int i = 0; i < 80000; ++i)
        spaced += "& ";
    const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";
    // Three documents that are not well-formed: a run of bare ampersands, spaced ampersands, and
    // one attribute given twice.
    for (const auto& text :
         {"<PARAMS>" + std::string(160000, '&') + param + "</PARAMS>",
          "<PARAMS>" + spaced + param + "</PARAMS>",
          std::string("<PARAMS><PARAM id=\"vcf_freq\" value=\"12.0\" value=\"13.0\"/></PARAMS>")})
    {
        setComponentState(stateBlockOf(text));
        EXPECT_NEAR(cutoff->getValue(), 33.0f / 127.0f, 1e-6);
    }

    // The long comment is well-formed, so the document reads: the raw value 12.0 becomes 12/127
    // normalised, the same scale as the 33/127 set above.
    setComponentState(stateBlockOf("<PARAMS><!--" + std::string(160000, 'c') + "-->" + param + "</PARAMS>"));
    EXPECT_NEAR(cutoff->getValue(), 12.0f / 127.0f, 1e-6);
}

// Host states that break one of the reader's rules are refused whole: the instrument keeps its
// state, and saves it as before. Among them the documents of the issue that brought the reader
// in, which the framework's reader took seconds and gigabytes over, or crashed the host with:
// entities declared in a document type, elements nested 50,000 deep, a block of a claimed size.
TEST_F(Vst3Bundle, StatesThatBreakTheReadersRulesAreRefusedWhole)
{
    auto* cutoff = parameterNamed("VCF Freq");
    ASSERT_NE(cutoff, nullptr);
    cutoff->setValueNotifyingHost(33.0f / 127.0f);
    // Refused states must also leave the saved state byte for byte as it was.
    const auto before = componentStateOf(*instance);

    const std::string param = "<PARAM id=\"vcf_freq\" value=\"12.0\"/>";
    // Declares entity e in a document type, repeats the reference count times, and closes with the
    // cutoff's PARAM. It passes 1 << 20 (1,048,576) to filledWithComment as its size.
    const auto entityReferences = [&](const std::string& entity, const std::string& reference, int count)
    {
        return filledWithComment("<!DOCTYPE PARAMS [<!ENTITY e \"" + entity + "\">]><PARAMS>" +
                                     repeated(reference, count),
                                 param + "</PARAMS>", 1 << 20);
    };
    // Entity expansions, deep nesting, too many elements, and base64 attributes claiming a huge or
    // a negative size. Each has the cutoff's PARAM, which must not be applied.
    const std::string states[] = {
        entityReferences(repeated("\xf0\x9f\x98\x80", 25000), "&e;", 14960),
        entityReferences(std::string(100000, 'x'), "&e;", 4000),
        entityReferences(std::string(65536, 'x'), "<![CDATA[]]>&e;", 31136),
        filledWithComment(entityOfEmptyElements(1000) + "<PARAMS>" + repeated("&e;", 4059),
                          param + "</PARAMS>", 1 << 18),
        repeated("<a>", 50000) + param + repeated("</a>", 50000),
        "<PARAMS>" + repeated("<a>", 253) + repeated("<b/>", 60000) + repeated("</a>", 253) + "</PARAMS>",
        "<PARAMS>" + repeated("<b/>", maxDocumentElements) + param + "</PARAMS>",
        "<PARAMS><X base64:b=\"100000000.\"/>" + param + "</PARAMS>",
        "<PARAMS><X base64:b=\"-1.\"/>" + param + "</PARAMS>",
    };
    for (const auto& text : states)
    {
        setComponentState(stateBlockOf(text));
        EXPECT_NEAR(cutoff->getValue(), 33.0f / 127.0f, 1e-6);
        EXPECT_EQ(componentStateOf(*instance), before);
    }
}

// A panic's note-offs that find no note to end are let go as they arrive: the note played in the
// next block sounds in it, at the sample the host gave it.
TEST_F(Vst3Bundle, ANoteAfterAPanicSoundsInItsOwnBlock)
{
    instance->enableAllBuses();
    instance->prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> audio(2, 256);
    auto* keyMode = parameterNamed("Key Mode");
    auto* mono = parameterNamed("Mono (lead voicing)");
    ASSERT_NE(keyMode, nullptr);
    ASSERT_NE(mono, nullptr);
    // Key Mode off, so the held key and the later note each pass through as a single note.
    keyMode->setValueNotifyingHost(0.0f);

    for (const bool monoOn : {false, true})
    {
        SCOPED_TRACE(monoOn ? "mono" : "direct");
        mono->setValueNotifyingHost(monoOn ? 1.0f : 0.0f);
        juce::MidiBuffer held;
        held.addEvent(juce::MidiMessage::noteOn(1, 64, (juce::uint8)100), 0);
        // Key 64 is held before the panic, so the panic has exactly one note to end.
        process(held, audio);

        // The panic spread over the whole block yields only the note-off for 64; its note-offs for
        // notes that are not sounding send nothing.
        EXPECT_EQ(notesOf(process(spreadOver(256, midiPanic()), audio)),
                  (std::vector<std::string>{"off 64"}));
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100), 10);
        const auto out = process(note, audio);
        // The note after the panic comes out alone, at sample 10 of its own block, not delayed
        // into a later one.
        ASSERT_EQ(out.getNumEvents(), 1);
        const auto sent = *out.begin();
        EXPECT_TRUE(sent.getMessage().isNoteOn());
        EXPECT_EQ(sent.getMessage().getNoteNumber(), 60);
        EXPECT_EQ(sent.samplePosition, 10);

        juce::MidiBuffer let;
        let.addEvent(juce::MidiMessage::noteOff(1, 60), 0);
        // Releases 60 so the next mode's pass starts with no note held.
        process(let, audio);
    }
    instance->releaseResources();
}
