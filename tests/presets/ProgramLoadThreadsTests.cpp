#include "presets/DocumentsFolder.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetTestSupport.h"
#include "presets/ProgramChanges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// A program load scans the whole library before it reads the preset, which with a large library
// takes long. A host that asks for programs meanwhile, on a thread of its own, must still end on
// its last request.

namespace
{
// The library's scan, held open where a test can make requests during it.
struct HeldScan
{
    std::atomic<bool> begun{false};
    std::atomic<bool> released{false};

    juce::Array<juce::File> operator()()
    {
        begun.store(true);
        while (!released.load())
            std::this_thread::yield();
        return listPresets(userPresetFolder());
    }

    void awaitBegun() const
    {
        while (!begun.load())
            std::this_thread::yield();
    }
};

struct RequestsDuringTheScanCase
{
    const char* name;
    std::vector<int> requests; // made by the host while the load of program 5 scans
    int endProgram;
    int loads;
};
} // namespace

TEST(ProgramLoadThreads, RequestsMadeWhileTheLibraryIsScannedEndOnTheLast)
{
    const RequestsDuringTheScanCase cases[] = {
        {"the program being replaced, 0", {0}, 0, 2},
        {"the program being loaded, 5", {5}, 5, 1},
        {"another, 6", {6}, 6, 2},
        {"7, then the program being loaded, 5", {7, 5}, 5, 1},
        {"0, then the program being loaded, 5", {0, 5}, 5, 1},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TK88Processor processor;
        const auto library = listPresets(userPresetFolder());
        processor.setCurrentProgram(5);
        ASSERT_EQ(processor.pendingProgram.load(), 5);

        HeldScan scan;
        std::thread host(
            [&]
            {
                scan.awaitBegun();
                for (int program : c.requests)
                    processor.setCurrentProgram(program);
                scan.released.store(true);
            });
        loadPendingProgram(processor, std::ref(scan));
        host.join();
        processor.handleUpdateNowIfNeeded();

        EXPECT_EQ(processor.getCurrentProgram(), c.endProgram);
        EXPECT_EQ(processor.pendingProgram.load(), -1);
        EXPECT_EQ(processor.programRevision.load(), c.loads);
        EXPECT_EQ(processor.currentProgramName, library[c.endProgram].getFileNameWithoutExtension());
    }
}
