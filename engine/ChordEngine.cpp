#include "engine/ChordEngine.h"

#include "engine/ChordTables.h"

#include <algorithm>
#include <cstdlib>

namespace
{
enum class ChordType
{
    sevenSharpNine,
    augmented,
    power,
    minorAddFour,
    halfDiminished,
    diminished,
    minor,
    major,
    susFour,
    susTwo,
    scaleChord,
};

struct TypeRow
{
    uint32_t bits; // every one of these must be held
    ChordType type;
    int32_t tones[4];
    int32_t toneCount;
    const char* nameText;
};

constexpr uint32_t bit(int b)
{
    return 1u << b;
}

// The chord type picked by the held modifiers: the first matching row wins.
constexpr TypeRow chordTypes[] = {
    {bit(majBit) | bit(minBit) | bit(seventhBit), ChordType::sevenSharpNine, {0, 4, 10, 15}, 4, "7#9"},
    {bit(majBit) | bit(sus4Bit), ChordType::augmented, {0, 4, 8, 0}, 3, "aug"},
    {bit(dimBit) | bit(sus4Bit), ChordType::power, {0, 7, 12, 0}, 3, "5"},
    {bit(minBit) | bit(sus4Bit), ChordType::minorAddFour, {0, 3, 5, 7}, 4, "madd4"},
    {bit(fifthBit), ChordType::power, {0, 7, 12, 0}, 3, "5"},
    {bit(m7b5Bit), ChordType::halfDiminished, {0, 3, 6, 10}, 4, "m7b5"},
    {bit(dimBit), ChordType::diminished, {0, 3, 6, 0}, 3, "dim"},
    {bit(minBit), ChordType::minor, {0, 3, 7, 0}, 3, "m"},
    {bit(majBit), ChordType::major, {0, 4, 7, 0}, 3, ""},
    {bit(sus4Bit), ChordType::susFour, {0, 5, 7, 0}, 3, "sus4"},
    {bit(sus2Bit), ChordType::susTwo, {0, 2, 7, 0}, 3, "sus2"},
};

constexpr size_t textLength(const char* text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// The chord record's storage must hold the largest chord these tables build: the longest tone
// list (a type's tones or the scale triad, then one tone per extension: sixth, seventh, ninth,
// eleventh), its first three tones multiplied by the widest spread, and the bass note.
constexpr size_t largestChord()
{
    int32_t tones = 3;
    for (const auto& row : chordTypes)
        tones = std::max(tones, row.toneCount);
    tones += 4;
    int32_t widest = 0;
    for (const auto& row : spreadTable)
        widest = std::max(widest, row[3] + row[7] + row[11]);
    return (size_t)(widest + tones - 3 + 1);
}
static_assert(largestChord() == maxChordNotes);

// A root name, the longest type text and every extension text: more than one chord can carry.
constexpr size_t longestName()
{
    size_t root = 0;
    for (const auto* n : noteNames)
        root = std::max(root, textLength(n));
    size_t type = textLength("dim");
    for (const auto& row : chordTypes)
        type = std::max(type, textLength(row.nameText));
    return root + type + textLength("6") + textLength("maj7") + textLength("add9") + textLength("add11");
}
static_assert(longestName() == maxChordNameLength);

constexpr size_t longestLabel()
{
    size_t length = 0;
    for (const auto* n : modifierNames)
        length += textLength(n) + 1;
    return length - 1;
}
static_assert(longestLabel() == maxChordLabelLength);

int32_t pitchClassOf(int32_t note)
{
    return ((note % 12) + 12) % 12;
}

void sortUnique(ChordNotes& notes)
{
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
}

// The degree of the scale nearest to a pitch class above the key root; ties go to the lower degree.
int32_t nearestDegree(const int32_t* row, int32_t rel)
{
    int32_t best = 0;
    int32_t bestDistance = 13;
    for (int32_t i = 0; i < 7; ++i)
    {
        const int32_t d = std::abs(row[i] - rel);
        const int32_t distance = std::min(d, 12 - d);
        if (distance == 0)
            return i;
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Each of the first three tones becomes one copy per octave offset of its group.
ChordNotes applySpread(const ChordNotes& tones, int32_t spread)
{
    const int32_t* row = spreadTable[std::clamp(spread, 0, 5)];
    ChordNotes spreadNotes;
    for (size_t i = 0; i < tones.size(); ++i)
    {
        if (i < 3)
        {
            const int32_t* group = row + 4 * i;
            for (int32_t c = 0; c < group[3]; ++c)
                spreadNotes.push_back(tones[i] + group[c] * 12);
        }
        else
        {
            spreadNotes.push_back(tones[i]);
        }
    }
    sortUnique(spreadNotes);
    return spreadNotes;
}

// Inversions: each step raises the lowest note (or lowers the highest) by an octave.
void invertChord(ChordNotes& notes, int32_t invert)
{
    const int32_t v = std::clamp(invert, -5, 5);
    for (int32_t step = 0; step < std::abs(v); ++step)
    {
        if (notes.empty())
            return;
        if (v > 0)
            notes.front() += 12;
        else
            notes.back() -= 12;
        sortUnique(notes);
    }
}

// The fixed register: every note folds into the octave starting at low.
void foldIntoRegister(ChordNotes& notes, int32_t invert)
{
    const int32_t low = std::clamp(invert, -5, 5) * 2 + 58;
    for (auto& n : notes)
        n = (((n - low) % 12) + 12) % 12 + low;
    sortUnique(notes);
}

ChordLabel labelFor(uint32_t mask, bool keyMode)
{
    ChordLabel label;
    for (int b = 0; b < 12; ++b)
    {
        if ((mask & bit(b)) == 0)
            continue;
        if (!label.empty())
            label += "+";
        label += modifierNames[b];
    }
    if (label.empty())
        label = keyMode ? "IN KEY" : "NOTE";
    return label;
}
} // namespace

Chord buildChord(int32_t note, const ChordSettings& s)
{
    Chord chord;
    const int32_t* row = scaleIntervals[s.scaleIndex];
    const uint32_t mask = s.modifiers;
    const auto has = [mask](int b) { return (mask & bit(b)) != 0; };
    const auto interval = [row](int32_t k) { return row[k % 7] + 12 * (k / 7); };

    const TypeRow* typeRow = nullptr;
    for (const auto& candidate : chordTypes)
    {
        if ((mask & candidate.bits) == candidate.bits)
        {
            typeRow = &candidate;
            break;
        }
    }

    // The root: the played note when it is in the scale, else the nearest scale note.
    const int32_t rel = (note % 12 - s.keyRoot + 12) % 12;
    const int32_t degree = nearestDegree(row, rel);
    const int32_t snap = row[degree];
    int32_t cand = (note / 12) * 12 + (s.keyRoot + snap) % 12;
    if (cand - note > 6)
        cand -= 12;
    else if (note - cand > 6)
        cand += 12;
    const int32_t root = cand;
    const int32_t base = cand - snap;
    chord.rootNote = root;
    chord.degree = degree;

    // The scale's own triad on this degree.
    const int32_t third = base + interval(degree + 2);
    const int32_t fifth = base + interval(degree + 4);
    const int32_t t = third - root;
    const int32_t f = fifth - root;
    ChordType quality = ChordType::major;
    const char* qualityText = "";
    if (t == 4 && f == 8)
    {
        quality = ChordType::augmented;
        qualityText = "aug";
    }
    else if (t == 3 && f == 7)
    {
        quality = ChordType::minor;
        qualityText = "m";
    }
    else if (t == 3 && f == 6)
    {
        quality = ChordType::diminished;
        qualityText = "dim";
    }

    const bool singleNote = typeRow == nullptr && !s.keyMode;
    ChordNotes notes;
    ChordName nameText;

    if (singleNote)
    {
        notes.push_back(note);
    }
    else
    {
        ChordType type = quality;
        if (typeRow == nullptr)
        {
            notes = ChordNotes{root, third, fifth};
            nameText = qualityText;
        }
        else
        {
            type = typeRow->type;
            for (int32_t i = 0; i < typeRow->toneCount; ++i)
                notes.push_back(root + typeRow->tones[i]);
            nameText = typeRow->nameText;
        }

        if (has(sixthBit))
        {
            notes.push_back(root + 9);
            nameText += "6";
        }
        if (has(seventhBit) && type != ChordType::sevenSharpNine && type != ChordType::halfDiminished)
        {
            const int32_t seventh = s.keyMode ? base + interval(degree + 6) : root + 10;
            notes.push_back(seventh);
            if (type == ChordType::diminished)
                nameText = seventh - root == 10 ? "m7b5" : "dim7";
            else
                nameText += seventh - root == 11 ? "maj7" : "7";
        }
        if (has(ninthBit))
        {
            notes.push_back(s.keyMode ? base + interval(degree + 8) : root + 14);
            nameText += has(seventhBit) ? "9" : "add9";
        }
        if (has(eleventhBit))
        {
            notes.push_back(s.keyMode ? base + interval(degree + 10) : root + 17);
            nameText += "add11";
        }
    }

    if (singleNote)
        sortUnique(notes);
    else
        notes = applySpread(notes, s.spread);

    if (s.smooth && !singleNote)
        foldIntoRegister(notes, s.invert);
    else
        invertChord(notes, s.invert);

    if (has(bassBit) && !singleNote)
        notes.insert(notes.begin(), (notes.empty() ? root : std::min(root, notes.front())) - 12);

    // Transposed notes that leave the MIDI range stay, clamped, as repeated entries.
    for (auto& n : notes)
        n = std::clamp(n + s.noteOffset, 0, 127);
    chord.notes = notes;

    chord.name = noteNames[singleNote ? note % 12 : pitchClassOf(root)];
    chord.name += nameText.c_str();
    chord.label = labelFor(mask & 0xfffu, s.keyMode);
    return chord;
}

void layoutStrumplate(const Chord& chord, const ChordSettings& s, bool scaleMode, int32_t out[12])
{
    bool inSet[12] = {};
    bool any = false;
    if (scaleMode)
    {
        for (int32_t i = 0; i < 7; ++i)
            inSet[(scaleIntervals[s.scaleIndex][i] + s.keyRoot) % 12] = true;
        any = true;
    }
    else
    {
        for (const auto n : chord.notes)
            inSet[pitchClassOf(n)] = any = true;
    }
    if (!any)
        inSet[pitchClassOf(chord.rootNote)] = true;

    int32_t start = chord.rootNote;
    if (start < 36)
        start += 12 * ((47 - start) / 12);

    int written = 0;
    for (int32_t n = start; written < 12 && n <= 120; ++n)
        if (inSet[pitchClassOf(n)])
            out[written++] = n;

    if (written == 0)
    {
        // Nothing of the chord lies between its root and the top of the plate: every zone
        // plays the chord's highest note instead of falling silent or leaving the MIDI range.
        int32_t fallback = std::clamp(start, 0, 120);
        if (!chord.notes.empty())
            fallback = *std::max_element(chord.notes.begin(), chord.notes.end());
        out[written++] = fallback;
    }
    for (; written < 12; ++written)
        out[written] = out[written - 1];
}
