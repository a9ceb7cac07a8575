// The factory bank's level meter: plays every preset file it is given as the level test
// does (a held C minor chord for two seconds) and prints one line per preset:
//
//     <RMS dB> <peak> <DC> <path>        (tab-separated)
//
// build.py runs it over the files it is about to write. With --wav DIR it also writes
// each render as a WAV file, to listen to or to look at.

#include "presets/DocumentText.h"
#include "tests/support/PresetAudition.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
void addPresets(const juce::File& item, juce::Array<juce::File>& files)
{
    if (item.isDirectory())
    {
        auto found = item.findChildFiles(juce::File::findFiles, false, "*.tk88preset");
        found.sort();
        files.addArray(found);
    }
    else
        files.add(item);
}

bool writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream = file.createOutputStream();
    if (stream == nullptr)
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer{
        wav.createWriterFor(stream.get(), audition::sampleRate, 2, 24, {}, 0)};
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}

// Plays every preset named on the command line; 0 when all were read and written.
int measureAll(int argc, char** argv)
{
    juce::Array<juce::File> files;
    juce::File wavFolder;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg(argv[i]);
        if (arg == "--wav" && i + 1 < argc)
            wavFolder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[++i]);
        else
            addPresets(juce::File::getCurrentWorkingDirectory().getChildFile(arg), files);
    }
    if (files.isEmpty())
    {
        std::fprintf(stderr, "usage: talvik_bank_meter [--wav FOLDER] PRESET-FILE-OR-FOLDER...\n");
        return 2;
    }
    if (wavFolder != juce::File())
        wavFolder.createDirectory();

    int failures = 0;
    for (const auto& file : files)
    {
        const auto document = readPresetFile(file);
        if (document == nullptr)
        {
            std::fprintf(stderr, "cannot read %s\n", file.getFullPathName().toRawUTF8());
            ++failures;
            continue;
        }
        const auto audio = audition::playHeldChord(*document);
        const auto level = audition::measureLevel(audio);
        std::printf("%.2f\t%.4f\t%.5f\t%s\n", level.finite ? level.rmsDb : 999.0,
                    level.finite ? level.peak : 999.0, level.dc, file.getFullPathName().toRawUTF8());
        std::fflush(stdout);
        if (wavFolder != juce::File() &&
            !writeWav(wavFolder.getChildFile(file.getFileNameWithoutExtension() + ".wav"), audio))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    // Every processor installs the factory banks into the home folder: give it a temporary one.
    std::string pattern = "/tmp/talvik-meter-home-XXXXXX";
    juce::File home;
    if (char* made = mkdtemp(pattern.data()))
    {
        setenv("HOME", made, 1);
        home = juce::File(made);
    }
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    const int result = measureAll(argc, argv);
    if (home != juce::File())
        home.deleteRecursively();
    return result;
}
