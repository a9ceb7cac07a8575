/*
 * Tests buildChord, which turns a played note and a ChordSettings value into a Chord holding its
 * clamped notes, root, scale degree, name and modifier label. They also test layoutStrumplate,
 * which fills twelve plate zones from a chord in either scale or chord mode. A table of cases
 * built from small settings helpers runs as one parameterised test. Separate tests sweep every
 * root, scale index and note for the MIDI range, and check the plate at both ends of the range and
 * the largest chord, name and label.
 */
#include "engine/ChordEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each modifier as a one-bit mask at the bit position the engine names, so cases can combine them
// with |.
constexpr uint32_t BASS = 1u << bassBit, SIXTH = 1u << sixthBit, SEVENTH = 1u << seventhBit,
                   ELEVENTH = 1u << eleventhBit, NINTH = 1u << ninthBit, MAJ = 1u << majBit,
                   SUS2 = 1u << sus2Bit, MIN = 1u << minBit, M7B5 = 1u << m7b5Bit, SUS4 = 1u << sus4Bit,
                   FIFTH = 1u << fifthBit, DIM = 1u << dimBit;

// Settings for a key given as root pitch class and scale index, with an optional modifier mask;
// every other field keeps its ChordSettings default.
ChordSettings key(int32_t root, int32_t scale, uint32_t modifiers = 0)
{
    ChordSettings s;
    s.keyRoot = root;
    s.scaleIndex = scale;
    s.modifiers = modifiers;
    return s;
}

// C major: root 0, scale index 0.
ChordSettings cMajor(uint32_t modifiers = 0)
{
    return key(0, 0, modifiers);
}

// With key mode off, the cases below show a plain played note and a minor seventh where key mode
// gives the diatonic one.
ChordSettings withKeyModeOff(ChordSettings s)
{
    s.keyMode = false;
    return s;
}

// Sets the voicing fields that cases vary; the transpose argument is stored as noteOffset.
ChordSettings withVoicing(ChordSettings s, int32_t spread, int32_t invert, bool smooth = false,
                          int32_t transpose = 0)
{
    s.spread = spread;
    s.invert = invert;
    s.smooth = smooth;
    s.noteOffset = transpose;
    return s;
}

// One expected buildChord result: the played note and settings in, then the notes, root, degree,
// name and label it must give; what is printed when it fails.
struct ChordCase
{
    const char* what;
    int32_t note;
    ChordSettings settings;
    ChordNotes notes;
    int32_t rootNote;
    int32_t degree;
    const char* name;
    const char* label;
};

// The default voicing adds the fifth an octave up, so C gives 60 64 67 79. A snapped root may lie
// outside 0..127 (-1, 128) while the notes are still clamped into that range.
const ChordCase chordCases[] = {
    {"C major triad, default voicing", 60, cMajor(), {60, 64, 67, 79}, 60, 0, "C", "IN KEY"},
    {"second degree is minor", 62, cMajor(), {62, 65, 69, 81}, 62, 1, "Dm", "IN KEY"},
    {"seventh degree is diminished", 71, cMajor(), {71, 74, 77, 89}, 71, 6, "Bdim", "IN KEY"},
    {"diminished with its seventh becomes m7b5",
     71,
     cMajor(SEVENTH),
     {71, 74, 77, 81, 89},
     71,
     6,
     "Bm7b5",
     "7"},
    {"61 snaps down to C on the tie", 61, cMajor(), {60, 64, 67, 79}, 60, 0, "C", "IN KEY"},
    {"66 snaps down to F on the tie", 66, cMajor(), {65, 69, 72, 84}, 65, 3, "F", "IN KEY"},
    {"D major note 0 snaps to B below", 0, key(2, 0), {0, 2, 6, 18}, -1, 5, "Bm", "IN KEY"},
    {"A harmonic minor 127 snaps to G# above",
     127,
     key(9, 7),
     {127, 127, 127, 127},
     128,
     6,
     "G#dim",
     "IN KEY"},
    {"MAJ+MIN+7 is 7#9 with no further seventh",
     60,
     cMajor(MAJ | MIN | SEVENTH),
     {60, 64, 70, 75, 82},
     60,
     0,
     "C7#9",
     "7+MAJ+MIN"},
    {"7#9 with the ninth",
     60,
     cMajor(MAJ | MIN | SEVENTH | NINTH),
     {60, 64, 70, 74, 75, 82},
     60,
     0,
     "C7#99",
     "7+9+MAJ+MIN"},
    {"MAJ+SUS4 is augmented",
     60,
     withVoicing(cMajor(MAJ | SUS4), 0, 0),
     {60, 64, 68},
     60,
     0,
     "Caug",
     "MAJ+SUS4"},
    {"DIM+SUS4 is the power chord", 60, cMajor(DIM | SUS4), {60, 67, 72, 84}, 60, 0, "C5", "SUS4+DIM"},
    {"MIN+SUS4 spreads R+5, copies R+7",
     60,
     cMajor(MIN | SUS4),
     {60, 63, 65, 67, 77},
     60,
     0,
     "Cmadd4",
     "MIN+SUS4"},
    {"the 5 key alone", 64, withVoicing(cMajor(FIFTH), 0, 0), {64, 71, 76}, 64, 2, "E5", "5"},
    {"M7B5 key", 60, withVoicing(cMajor(M7B5), 0, 0), {60, 63, 66, 70}, 60, 0, "Cm7b5", "M7B5"},
    {"SUS2 key", 60, withVoicing(cMajor(SUS2), 0, 0), {60, 62, 67}, 60, 0, "Csus2", "SUS2"},
    {"MIN key on a major degree", 60, withVoicing(cMajor(MIN), 0, 0), {60, 63, 67}, 60, 0, "Cm", "MIN"},
    {"sixth", 60, withVoicing(cMajor(SIXTH), 0, 0), {60, 64, 67, 69}, 60, 0, "C6", "6"},
    {"diatonic seventh on C is major",
     60,
     cMajor(MAJ | SEVENTH),
     {60, 64, 67, 71, 79},
     60,
     0,
     "Cmaj7",
     "7+MAJ"},
    {"key mode off: the seventh is minor",
     60,
     withKeyModeOff(cMajor(MAJ | SEVENTH)),
     {60, 64, 67, 70, 79},
     60,
     0,
     "C7",
     "7+MAJ"},
    {"DIM with a major seventh is dim7",
     60,
     cMajor(DIM | SEVENTH),
     {60, 63, 66, 71, 78},
     60,
     0,
     "Cdim7",
     "7+DIM"},
    {"label in bit order, Dm7", 62, cMajor(MIN | SEVENTH), {62, 65, 69, 72, 81}, 62, 1, "Dm7", "7+MIN"},
    {"add9 without the seventh", 60, withVoicing(cMajor(NINTH), 0, 0), {60, 64, 67, 74}, 60, 0, "Cadd9", "9"},
    {"sus4 with the eleventh",
     66,
     withVoicing(key(7, 0, SUS4 | ELEVENTH), 0, 0),
     {66, 71, 73, 83},
     66,
     6,
     "F#sus4add11",
     "11+SUS4"},
    {"key mode off, no type: the played note an octave up",
     60,
     withKeyModeOff(cMajor()),
     {72},
     60,
     0,
     "C",
     "NOTE"},
    {"key mode off: extensions and bass do nothing but label",
     61,
     withKeyModeOff(cMajor(BASS | NINTH)),
     {73},
     60,
     0,
     "C#",
     "BASS+9"},
    {"key mode off: invert -2 and transpose",
     61,
     withKeyModeOff(withVoicing(cMajor(), 2, -2, false, 3)),
     {40},
     60,
     0,
     "C#",
     "NOTE"},
    {"smooth folds into 60..71 under the bass",
     60,
     withVoicing(cMajor(BASS | SEVENTH | NINTH), 2, 1, true),
     {48, 60, 62, 64, 67, 71},
     60,
     0,
     "Cmaj79",
     "BASS+7+9"},
    {"smooth with invert -5 folds into 48..59",
     67,
     withVoicing(cMajor(), 5, -5, true),
     {50, 55, 59},
     67,
     4,
     "G",
     "IN KEY"},
    {"bass below the voiced chord",
     60,
     withVoicing(cMajor(BASS), 0, 0),
     {48, 60, 64, 67},
     60,
     0,
     "C",
     "BASS"},
    {"transpose clamps to repeated 127s",
     108,
     withVoicing(cMajor(), 2, 1, false, 12),
     {120, 124, 127, 127},
     108,
     0,
     "C",
     "IN KEY"},
    {"spread 4 triples the root",
     60,
     withVoicing(cMajor(), 4, 0),
     {48, 55, 60, 67, 76, 84},
     60,
     0,
     "C",
     "IN KEY"},
    {"spread and invert beyond their ranges are clamped",
     60,
     withVoicing(cMajor(), 9, 9),
     {79, 84, 88, 91},
     60,
     0,
     "C",
     "IN KEY"},
    {"high modifier bits are ignored", 60, cMajor(0xfffff000u), {60, 64, 67, 79}, 60, 0, "C", "IN KEY"},
};

class BuildChordCases : public ::testing::TestWithParam<ChordCase>
{
};
} // namespace

TEST_P(BuildChordCases, BuildsTheExpectedChord)
{
    const auto& c = GetParam();
    // Each field is compared on its own, so a failure names the field that differs along with the
    // case.
    const Chord chord = buildChord(c.note, c.settings);
    EXPECT_EQ(chord.notes, c.notes) << c.what;
    EXPECT_EQ(chord.rootNote, c.rootNote) << c.what;
    EXPECT_EQ(chord.degree, c.degree) << c.what;
    EXPECT_EQ(chord.name, c.name) << c.what;
    EXPECT_EQ(chord.label, c.label) << c.what;
}

INSTANTIATE_TEST_SUITE_P(ChordEngine, BuildChordCases, ::testing::ValuesIn(chordCases));

// Two calls with equal settings give equal chords: the first call leaves nothing behind that
// changes the second.
TEST(ChordEngine, BuildDependsOnlyOnItsArguments)
{
    const auto settings = cMajor(MIN | SEVENTH | BASS);
    const Chord first = buildChord(64, settings);
    const Chord second = buildChord(64, settings);
    EXPECT_EQ(first.notes, second.notes);
    EXPECT_EQ(first.name, second.name);
    EXPECT_EQ(first.label, second.label);
}

TEST(ChordEngine, EveryNoteOfEveryKeyStaysInTheMidiRange)
{
    // Loops over scale indices 0..8, roots 0..11 and every MIDI note. Each chord is built first
    // with the widest spread and invert and transpose +12, then with invert -5 and transpose -12,
    // so both ends of the clamp are reached.
    for (int32_t scale = 0; scale < 9; ++scale)
        for (int32_t root = 0; root < 12; ++root)
            for (int32_t note = 0; note < 128; ++note)
            {
                auto s = withVoicing(key(root, scale, BASS | SEVENTH | NINTH | ELEVENTH), 5, 5, false, 12);
                for (const auto n : buildChord(note, s).notes)
                    ASSERT_TRUE(n >= 0 && n <= 127)
                        << "root " << root << " scale " << scale << " note " << note;
                s.noteOffset = -12;
                s.invert = -5;
                for (const auto n : buildChord(note, s).notes)
                    ASSERT_TRUE(n >= 0 && n <= 127)
                        << "root " << root << " scale " << scale << " note " << note;
            }
}

namespace
{
// Lets layoutStrumplate fill a twelve-entry array and returns it as a vector for comparison.
std::vector<int32_t> plateOf(const Chord& chord, const ChordSettings& s, bool scaleMode)
{
    int32_t out[12];
    layoutStrumplate(chord, s, scaleMode, out);
    return {out, out + 12};
}
} // namespace

TEST(ChordEngine, StrumplateInScaleModeWalksTheScaleFromTheRoot)
{
    const auto s = withVoicing(cMajor(), 0, 0);
    // Scale mode lists the C major scale upward from the root 60, one note per zone.
    EXPECT_EQ(plateOf(buildChord(60, s), s, true),
              (std::vector<int32_t>{60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79}));
}

TEST(ChordEngine, StrumplateInChordModeWalksTheChordTones)
{
    const auto s = withVoicing(cMajor(), 0, 0);
    const Chord chord = buildChord(60, s);
    ASSERT_EQ(chord.notes, (ChordNotes{60, 64, 67}));
    // Chord mode repeats the triad's pitches octave by octave: 60 64 67, then 72 76 79, and so on.
    EXPECT_EQ(plateOf(chord, s, false),
              (std::vector<int32_t>{60, 64, 67, 72, 76, 79, 84, 88, 91, 96, 100, 103}));
}

TEST(ChordEngine, StrumplateRepeatsItsLastNoteAbove120)
{
    const auto plain = withVoicing(key(2, 0), 0, 0);
    const Chord triad = buildChord(110, plain);
    ASSERT_EQ(triad.notes, (ChordNotes{110, 114, 117}));
    // From root 110 the next D would be 122, above 120, so the last tone 117 fills the remaining
    // zones.
    EXPECT_EQ(plateOf(triad, plain, false),
              (std::vector<int32_t>{110, 114, 117, 117, 117, 117, 117, 117, 117, 117, 117, 117}));

    // The default voicing doubles the fifth, clamped to 127: G joins the plate.
    const auto voiced = key(2, 0);
    const Chord doubled = buildChord(110, voiced);
    ASSERT_EQ(doubled.notes, (ChordNotes{110, 114, 117, 127}));
    // The clamped 127 is a G, so it enters the first octave at 115, between 114 and 117, before
    // 117 repeats.
    EXPECT_EQ(plateOf(doubled, voiced, false),
              (std::vector<int32_t>{110, 114, 115, 117, 117, 117, 117, 117, 117, 117, 117, 117}));
}

TEST(ChordEngine, StrumplateRaisesALowRootInto36To47)
{
    const auto s = withVoicing(cMajor(), 0, 0);
    const Chord chord = buildChord(24, s);
    // Root 24 is raised by octaves into 36..47, here to 36, and the plate builds upward from
    // there.
    EXPECT_EQ(plateOf(chord, s, false),
              (std::vector<int32_t>{36, 40, 43, 48, 52, 55, 60, 64, 67, 72, 76, 79}));

    const Chord lowest = buildChord(0, key(2, 0)); // root -1
    // For the lowest D major chord, whose root is -1, the plate starts at 48.
    EXPECT_EQ(plateOf(lowest, key(2, 0), false).front(), 48);
}

TEST(ChordEngine, StrumplateOfAChordWithoutNotesUsesTheRootPitchClass)
{
    const Chord empty; // root 60, as before any chord was played
    // With no notes only the root's pitch class is stacked by octaves, and 120 repeats once the
    // next octave would pass it.
    EXPECT_EQ(plateOf(empty, ChordSettings{}, false),
              (std::vector<int32_t>{60, 72, 84, 96, 108, 120, 120, 120, 120, 120, 120, 120}));
}

TEST(ChordEngine, StrumplateAboveThePlateStillPlaysTheChord)
{
    // Root 128: no note from the root up to 120 exists, yet every zone must play a real note.
    const auto s = key(9, 7);
    // Both layouts give 127 in every zone.
    const Chord chord = buildChord(127, s);
    ASSERT_EQ(chord.rootNote, 128);
    for (const auto scaleMode : {false, true})
        for (const auto n : plateOf(chord, s, scaleMode))
            EXPECT_EQ(n, 127);
}

namespace
{
// The largest chord: a four-tone type (MIN and SUS4 make madd4) with the sixth, seventh, ninth
// and eleventh, the widest spreads and the bass note. Key mode off keeps every tone apart and
// invert 0 moves none onto another, so nothing collapses; at the ends of the MIDI range the
// clamp repeats 0 or 127 but keeps every entry.
struct LargestChordCase
{
    int32_t note;
    int32_t spread;
    ChordNotes notes;
    const char* name;
};

// At note 0 the lowest tones clamp to repeated 0s, and at 127 the upper tones clamp to 127s. Every
// row still fills all twelve entries.
const LargestChordCase largestChords[] = {
    {0, 4, {0, 0, 0, 0, 5, 7, 9, 10, 14, 15, 17, 24}, "Cmadd4679add11"},
    {0, 5, {0, 0, 0, 5, 7, 9, 10, 14, 15, 17, 24, 29}, "Cmadd4679add11"},
    {127, 4, {103, 115, 120, 127, 127, 127, 127, 127, 127, 127, 127, 127}, "Gmadd4679add11"},
    {127, 5, {103, 115, 127, 127, 127, 127, 127, 127, 127, 127, 127, 127}, "Gmadd4679add11"},
};
} // namespace

TEST(ChordEngine, TheLargestChordFillsTheRecordAtBothEndsOfTheMidiRange)
{
    // MIN and SUS4 together, plus every extension and the bass.
    const uint32_t everyExtension = BASS | SIXTH | SEVENTH | NINTH | ELEVENTH | MIN | SUS4;
    for (const auto& c : largestChords)
    {
        const auto s = withKeyModeOff(withVoicing(cMajor(everyExtension), c.spread, 0));
        const Chord chord = buildChord(c.note, s);
        EXPECT_EQ(chord.notes, c.notes) << "note " << c.note << " spread " << c.spread;
        // Exactly maxChordNotes entries, so the largest chord fills the notes record without
        // dropping any.
        EXPECT_EQ(chord.notes.size(), maxChordNotes);
        EXPECT_EQ(chord.name, c.name);
    }
}

TEST(ChordEngine, TheLongestNameAndLabelAreKeptWhole)
{
    // C# in C# major: madd4 with the diatonic major seventh and every extension.
    const Chord longest = buildChord(61, key(1, 0, BASS | SIXTH | SEVENTH | NINTH | ELEVENTH | MIN | SUS4));
    // The name keeps every part, with nothing cut off.
    EXPECT_EQ(longest.name, "C#madd46maj79add11");

    // 0xfff turns on all twelve modifiers named above, as the label's twelve parts show.
    const Chord everyModifier = buildChord(60, cMajor(0xfffu));
    EXPECT_EQ(everyModifier.label, "BASS+6+7+11+9+MAJ+SUS2+MIN+M7B5+SUS4+5+DIM");
    // This label's length equals maxChordLabelLength, so the longest label still fits whole.
    EXPECT_EQ(everyModifier.label.size(), maxChordLabelLength);
}
