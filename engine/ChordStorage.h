#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ostream>

// The most notes one chord holds: eight tones (a four-tone chord type with the sixth,
// seventh, ninth and eleventh), of which the first three become six under the widest
// spread, and the bass note: 6 + 5 + 1. The chord engine checks its tables against it.
inline constexpr size_t maxChordNotes = 12;

// The longest name: a sharp root, "madd4", "6", "maj7", "add9" and "add11" (more than any
// one chord can carry at once). The longest label: all twelve modifiers joined by "+".
inline constexpr size_t maxChordNameLength = 21;
inline constexpr size_t maxChordLabelLength = 42;

// A chord's notes in playing order, kept inside the record: copying, publishing or holding
// a chord never touches the heap, so the audio thread may do all three.
class ChordNotes
{
public:
    using value_type = int32_t;
    using size_type = size_t;
    using iterator = int32_t*;
    using const_iterator = const int32_t*;

    ChordNotes() = default;
    ChordNotes(std::initializer_list<int32_t> list)
    {
        for (const auto n : list)
            push_back(n);
    }

    static constexpr size_t capacity() { return maxChordNotes; }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }

    iterator begin() { return notes; }
    iterator end() { return notes + count; }
    const_iterator begin() const { return notes; }
    const_iterator end() const { return notes + count; }

    int32_t& operator[](size_t i) { return notes[i]; }
    int32_t operator[](size_t i) const { return notes[i]; }
    int32_t& front() { return notes[0]; }
    int32_t& back() { return notes[count - 1]; }
    int32_t front() const { return notes[0]; }
    int32_t back() const { return notes[count - 1]; }

    // The chord engine never builds more than the capacity; a note beyond it is dropped.
    void push_back(int32_t note)
    {
        if (count < maxChordNotes)
            notes[count++] = note;
    }

    void insert(const_iterator position, int32_t note)
    {
        if (count == maxChordNotes)
            return;
        const auto at = (size_t)(position - notes);
        std::copy_backward(notes + at, notes + count, notes + count + 1);
        notes[at] = note;
        ++count;
    }

    void erase(const_iterator first, const_iterator last)
    {
        const auto from = (size_t)(first - notes);
        const auto to = (size_t)(last - notes);
        std::copy(notes + to, notes + count, notes + from);
        count -= to - from;
    }

    void clear() { count = 0; }

    friend bool operator==(const ChordNotes& a, const ChordNotes& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator!=(const ChordNotes& a, const ChordNotes& b) { return !(a == b); }

private:
    int32_t notes[maxChordNotes] = {};
    size_t count = 0;
};

// A short text kept inside the record, cut at its capacity: a chord's name or label.
template <size_t Capacity> class ChordText
{
public:
    ChordText() = default;
    ChordText(const char* text) { append(text); }

    ChordText& operator=(const char* text)
    {
        clear();
        append(text);
        return *this;
    }

    ChordText& operator+=(const char* text)
    {
        append(text);
        return *this;
    }

    void append(const char* text)
    {
        while (*text != 0 && length < Capacity)
            chars[length++] = *text++;
        chars[length] = 0;
    }

    void clear()
    {
        length = 0;
        chars[0] = 0;
    }

    const char* c_str() const { return chars; }
    size_t size() const { return length; }
    bool empty() const { return length == 0; }

    friend bool operator==(const ChordText& a, const char* b) { return std::strcmp(a.chars, b) == 0; }
    friend bool operator!=(const ChordText& a, const char* b) { return !(a == b); }
    friend bool operator==(const ChordText& a, const ChordText& b) { return a == b.chars; }
    friend bool operator!=(const ChordText& a, const ChordText& b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& os, const ChordText& t) { return os << t.chars; }

private:
    char chars[Capacity + 1] = {};
    size_t length = 0;
};

using ChordName = ChordText<maxChordNameLength>;
using ChordLabel = ChordText<maxChordLabelLength>;
