/*
 * Reads each factory preset from the packed archive the way the instrument reads a preset file,
 * plays it through the audition helper, and compares its level with the rest of the bank. All
 * levels are gathered first so that the bank's median RMS can be computed. A summary line with the
 * quietest, loudest and highest-peak presets is printed. Each preset must then give finite output,
 * an RMS within 12 dB of the median, and a peak no higher than full scale.
 */
#include "presets/DocumentText.h"
#include "support/FactoryArchive.h"
#include "support/PresetAudition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// Every factory preset, played, sounds: a held C minor chord neither drops out of the bank's
// common level nor clips the output.
namespace
{
// The window is symmetric: with a median of -20 dB, presets from -32 to -8 dB RMS pass.
constexpr double levelWindowDb = 12.0; // from the bank's median RMS, either way
constexpr double fullScale = 1.0;

struct Played
{
    juce::String path;
    audition::Level level;
};

// Takes the vector by value, so sorting leaves the caller's order alone. An even count averages
// the two middle values: {1, 2, 3, 4} gives 2.5.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}
} // namespace

TEST(FactoryBankLevels, EveryPresetPlaysAHeldChordNearTheBankLevelWithoutClipping)
{
    const auto entries = factory::readArchive();
    ASSERT_EQ(entries.size(), 299u);

    std::vector<Played> played;
    for (const auto& entry : entries)
    {
        // Read as the instrument reads a preset file, once the banks are unpacked.
        const auto document =
            parseDocumentText(textOfPresetFileBytes(entry.bytes.getData(), entry.bytes.getSize()));
        ASSERT_NE(document, nullptr) << entry.path;
        played.push_back({entry.path, audition::auditionLevel(*document)});
    }

    std::vector<double> levels;
    for (const auto& p : played)
        levels.push_back(p.level.rmsDb);
    const double median = medianOf(levels);

    // These extremes only feed the printed summary; the assertions below check every preset.
    const auto [quietest, loudest] =
        std::minmax_element(played.begin(), played.end(),
                            [](const Played& a, const Played& b) { return a.level.rmsDb < b.level.rmsDb; });
    const auto hottest =
        std::max_element(played.begin(), played.end(),
                         [](const Played& a, const Played& b) { return a.level.peak < b.level.peak; });
    std::printf("bank median %.1f dB RMS; quietest %s %+.1f dB, loudest %s %+.1f dB, highest peak %s %.3f\n",
                median, quietest->path.toRawUTF8(), quietest->level.rmsDb - median, loudest->path.toRawUTF8(),
                loudest->level.rmsDb - median, hottest->path.toRawUTF8(), hottest->level.peak);

    for (const auto& p : played)
    {
        const auto& level = p.level;
        const auto described =
            p.path + juce::String::formatted(": RMS %.1f dB (%+.1f dB from the median %.1f dB), "
                                             "peak %.3f",
                                             level.rmsDb, level.rmsDb - median, median, level.peak);
        EXPECT_TRUE(level.finite) << described;
        EXPECT_LE(std::abs(level.rmsDb - median), levelWindowDb) << described;
        EXPECT_LE(level.peak, fullScale) << described;
    }
}
