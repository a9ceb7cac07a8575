#include "editor/TK88Editor.h"
#include "engine/TK88Processor.h"
#include "presets/ParameterSetting.h"
#include "support/TemporaryHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>

// How much of a core the panel costs its message thread with the editor open in a window as
// the standalone program shows it and the mouse still: idle at each UI size, and while a held
// chord plays through the arpeggiator. The processor runs blocks on a thread of its own at
// real-time pace, as an audio device drives it. Run it under a virtual display that holds the
// window at 200 %, with the seconds of each run (default 5):
//   xvfb-run -a --server-args="-screen 0 2048x1536x24" build/tools/panel-cost/talvik_panel_cost 5

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
// The window is mapped, the text cache filled and the arpeggiator running before the clock starts.
constexpr int settleMs = 1500;

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// The panel, counting the paints the window asks of it.
class CountingEditor : public TK88Editor
{
public:
    using TK88Editor::TK88Editor;

    void paint(juce::Graphics& g) override
    {
        ++paints;
        TK88Editor::paint(g);
    }

    int paints = 0;
};

// The standalone's window: its title bar over a holder that takes the scaled editor's size.
class PanelWindow : public juce::DocumentWindow
{
public:
    explicit PanelWindow(TK88Processor& processor)
        : juce::DocumentWindow("TALVIK-88", juce::Colours::black, minimiseButton | closeButton)
    {
        setTitleBarButtonsRequired(minimiseButton | closeButton, false);
        editor = std::make_unique<CountingEditor>(processor);
        holder.addAndMakeVisible(*editor);
        const auto scaled = holder.getLocalArea(editor.get(), editor->getLocalBounds());
        holder.setSize(scaled.getWidth(), scaled.getHeight());
        setContentNonOwned(&holder, true);
        centreWithSize(getWidth(), getHeight());
        setVisible(true);
    }

    ~PanelWindow() override
    {
        clearContentComponent();
        editor.reset();
    }

    void closeButtonPressed() override {}

    juce::Component holder;
    std::unique_ptr<CountingEditor> editor;
};

// Plays the processor as an audio device would: one block every block's length of time.
class PacedPlayer
{
public:
    PacedPlayer(TK88Processor& p, bool holdChord) : processor(p)
    {
        processor.prepareToPlay(sampleRate, blockSize);
        thread = std::thread([this, holdChord] { run(holdChord); });
    }

    ~PacedPlayer()
    {
        running = false;
        thread.join();
        processor.releaseResources();
    }

    double cpuSeconds() const { return cpu.load(); }
    // The notes the processor has sent out so far: the arpeggiator's steps while it plays.
    int notesOut() const { return notes.load(); }

private:
    void run(bool holdChord)
    {
        juce::AudioBuffer<float> buffer(2, blockSize);
        juce::MidiBuffer midi;
        if (holdChord)
            midi.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100), 0);
        const auto blockTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(blockSize / sampleRate));
        auto due = std::chrono::steady_clock::now();
        while (running)
        {
            processor.processBlock(buffer, midi);
            for (const auto event : midi)
                notes += event.getMessage().isNoteOn() ? 1 : 0;
            midi.clear();
            cpu = threadCpuSeconds();
            due += blockTime;
            std::this_thread::sleep_until(due);
        }
    }

    TK88Processor& processor;
    std::atomic<bool> running{true};
    std::atomic<double> cpu{0.0};
    std::atomic<int> notes{0};
    std::thread thread;
};

// One run: a fresh instrument at one UI size, idle or playing, its window open.
struct Run
{
    Run(int percent, bool playing) : processor(std::make_unique<TK88Processor>())
    {
        processor->uiScalePercent = percent;
        if (playing)
            setPlainValueNotifyingHost(processor->parameters, "arp", 1.0f);
        player = std::make_unique<PacedPlayer>(*processor, playing);
        window = std::make_unique<PanelWindow>(*processor);
    }

    ~Run()
    {
        window.reset();
        player.reset();
    }

    void start()
    {
        wall0 = std::chrono::steady_clock::now();
        cpu0 = threadCpuSeconds();
        audio0 = player->cpuSeconds();
        paints0 = window->editor->paints;
        notes0 = player->notesOut();
    }

    void print(int percent, bool playing) const
    {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        std::printf("%3d %%  %-8s  message %6.2f %%  paints %5.1f/s  audio %5.2f %%  notes out %4.1f/s\n",
                    percent, playing ? "playing" : "idle", 100.0 * (threadCpuSeconds() - cpu0) / wall,
                    (window->editor->paints - paints0) / wall, 100.0 * (player->cpuSeconds() - audio0) / wall,
                    (player->notesOut() - notes0) / wall);
        std::fflush(stdout);
    }

    std::unique_ptr<TK88Processor> processor;
    std::unique_ptr<PacedPlayer> player;
    std::unique_ptr<PanelWindow> window;
    std::chrono::steady_clock::time_point wall0;
    double cpu0 = 0.0, audio0 = 0.0;
    int paints0 = 0, notes0 = 0;
};

// The runs one after another, timed from the application's own message loop as the
// standalone program turns it: the loop sleeps until something is due.
class Measurements : private juce::Timer
{
public:
    explicit Measurements(double secondsPerRun) : seconds(secondsPerRun)
    {
        std::printf("message thread's share of a core, %.1f s per run (audio thread beside it)\n", seconds);
        open();
    }

private:
    static constexpr int sizes[] = {50, 100, 150, 200};
    static constexpr int numRuns = 8; // idle at each size, then playing at each

    int percent() const { return sizes[index % 4]; }
    bool playing() const { return index >= 4; }

    void open()
    {
        run = std::make_unique<Run>(percent(), playing());
        measuring = false;
        startTimer(settleMs);
    }

    void timerCallback() override
    {
        if (!measuring)
        {
            run->start();
            measuring = true;
            startTimer((int)(seconds * 1000.0));
            return;
        }
        run->print(percent(), playing());
        run.reset();
        if (++index < numRuns)
            return open();
        stopTimer();
        juce::JUCEApplicationBase::quit();
    }

    const double seconds;
    int index = 0;
    bool measuring = false;
    std::unique_ptr<Run> run;
};

class PanelCostApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "talvik_panel_cost"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String& commandLine) override
    {
        measurements = std::make_unique<Measurements>(
            commandLine.trim().isEmpty() ? 5.0 : commandLine.trim().getDoubleValue());
    }

    void shutdown() override { measurements.reset(); }

private:
    std::unique_ptr<Measurements> measurements;
};
} // namespace

JUCE_CREATE_APPLICATION_DEFINE(PanelCostApp)

int main(int argc, char* argv[])
{
    // The processor installs its factory banks into the home's Documents folder: a home of its own.
    TemporaryHome home;
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main(argc, (const char**)argv);
}
