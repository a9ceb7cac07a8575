#include "engine/SignalMeasure.h"
#include "host/RawVst3Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Whatever value a host sends a parameter, as a double may hold it, through the built bundle and
// both ways a host sends one: once the value is gone, the instrument plays as before.

namespace
{
enum class Path
{
    queue,      // a point in the process call's parameter queue
    controller, // IEditController::setParamNormalized with the transport stopped
};

constexpr int32_t block = 512;
constexpr int16_t chordKey = 62;
// Long enough to even out the chorus's sweep and the voices' drift to within a dB or so.
constexpr int measuredBlocks = 24;
constexpr double toleranceDb = 2.0;

struct Take
{
    bool finite = true;
    double levelDb = -300.0;
};

// One instance, played row after row (a fresh one only after a row that failed, so that each
// failure is a row's own). Each row starts from a fresh activation, holds a chord while the value
// arrives, gives the parameter its earlier value back and strikes the chord anew: no re-activation
// comes between the value and the chord that is measured.
class ParameterValues : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(load()); }

    bool load()
    {
        host = std::make_unique<RawVst3Host>(TALVIK_VST3_BUNDLE);
        if (!host->loaded())
            return false;
        // A close chord, with no octave in it to beat against the drift: a steadier level.
        host->setParamNormalized(host->parameterId("Spread").value_or(0), 0.0);
        return true;
    }

    void play(const std::vector<RawVst3Host::Note>& notes = {},
              const std::vector<RawVst3Host::ParameterChange>& changes = {})
    {
        host->process(block, changes, notes);
        for (int32_t i = 0; i < block; ++i)
            for (int c = 0; c < 2; ++c)
            {
                take.finite = take.finite && std::isfinite(host->output(c)[i]);
                measured.push_back(host->output(c)[i]);
            }
    }

    void send(Path path, RawVst3Host::ParamID id, double value,
              const std::vector<RawVst3Host::Note>& notes = {})
    {
        if (path == Path::queue)
        {
            play(notes, {{id, value}});
            return;
        }
        host->setParamNormalized(id, value);
        play(notes);
    }

    // The row of this value for this parameter; without one it sends none (the usual take).
    Take row(Path path, std::optional<RawVst3Host::ParamID> id = std::nullopt, double value = 0.0,
             double earlier = 0.0)
    {
        take = {};
        host->stopProcessing();
        host->startProcessing(48000.0, block);

        play({{0, chordKey, true}});
        for (int i = 0; i < 3; ++i)
            play();
        if (id)
            send(path, *id, value);
        for (int i = 0; i < 3; ++i)
            play();
        if (id)
            send(path, *id, earlier, {{0, chordKey, false}});
        else
            play({{0, chordKey, false}});

        play({{0, chordKey, true}});
        measured.clear();
        for (int i = 0; i < measuredBlocks; ++i)
            play();
        take.levelDb = measure::toDb(measure::rms(measured));
        play({{0, chordKey, false}});
        return take;
    }

    std::unique_ptr<RawVst3Host> host;
    Take take;
    std::vector<double> measured; // both channels
};

std::string nameOf(double value)
{
    return std::isnan(value) ? "NaN" : value > 0 ? "+inf" : "-inf";
}
} // namespace

TEST_F(ParameterValues, NoValueOfAnyKindLeavesTheOutputNonFiniteOrItsChordAwayFromItsLevel)
{
    double usualDb = 0.0;
    constexpr int usualTakes = 4;
    for (int i = 0; i < usualTakes; ++i)
    {
        const auto usual = row(Path::queue);
        ASSERT_TRUE(usual.finite);
        usualDb += usual.levelDb / usualTakes;
    }
    ASSERT_GT(usualDb, -30.0);

    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    const auto parameters = host->parameters();
    for (const auto& p : parameters)
    {
        // The program parameter loads presets: another matter, with tests of its own.
        if ((p.flags & Steinberg::Vst::ParameterInfo::kIsProgramChange) != 0)
            continue;
        const double earlier = host->getParamNormalized(p.id);
        for (const auto path : {Path::queue, Path::controller})
            for (const double value : values)
            {
                SCOPED_TRACE(p.title + " = " + nameOf(value) +
                             (path == Path::queue ? " in the queue" : " by the controller"));
                const auto t = row(path, p.id, value, earlier);
                EXPECT_TRUE(t.finite);
                EXPECT_NEAR(t.levelDb, usualDb, toleranceDb);
                if (!t.finite || std::abs(t.levelDb - usualDb) > toleranceDb)
                    ASSERT_TRUE(load());
            }
    }
}
