#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// What a document costs the instrument, end to end: the reading of its text, the state tree it
// becomes, the host state and the preset file written from that tree, and the reading of those
// two written forms when they are loaded again. The guard counts the work in units of a few
// kinds and prices each unit in picoseconds of the development machine's time.

// Where the work is done.
enum class WorkStage
{
    reading, // a text read: the guard's walk and the framework's reader
    tree,    // the state tree built from the element, applied, and dropped when replaced
    writing, // a host state and a preset file written from the tree
    count
};

enum class WorkUnit
{
    textByte,        // a byte read in one pass, or of a reference's text read again as elements
    searchedByte,    // a byte of a search that finds nothing, times the length of what is sought
    copiedByte,      // a byte copied because a value or a block of text it stood in grew
    append,          // one piece appended to an attribute's value: an allocation of its own
    reference,       // a reference resolved into a text of its own
    characterByte,   // a byte of character data, gathered a character at a time
    nameStep,        // a step of storing or finding a name in the framework's pool of names
    newName,         // a name not met before in the document, stored
    element,         // an element made: by the reader, as a tree node, by the writer
    elementLevel,    // an element times its depth: a node's subtree is visited whenever it is
                     // hung into a parent or taken out of one
    attribute,       // an attribute made, stored, copied or written
    attributeLookup, // a step of finding an attribute among those its element already holds
    textElement,     // a block of character data kept as an element of its own
    entityStep,      // a step of the reader's work with the document type's declared entities
    rootChild,       // a child of the root: looked up as a parameter, carried, pinned, filled
    idChild,         // a child of the root with an "id", which may bind it to a parameter
    writtenByte,     // a byte written out
    escapedByte,     // a byte of an attribute's value, written a character at a time
    binaryByte,      // a byte of a "base64:" attribute's block: allocated, decoded, copied, encoded
    count
};

inline constexpr size_t workStages = (size_t)WorkStage::count;
inline constexpr size_t workUnits = (size_t)WorkUnit::count;

using WorkCounts = std::array<std::array<int64_t, workUnits>, workStages>;

// The price of one unit of work in each stage, in picoseconds (DocumentWork.cpp).
extern const int64_t workPrices[workStages][workUnits];

inline int64_t picosecondsPer(WorkStage stage, WorkUnit unit)
{
    return workPrices[(size_t)stage][(size_t)unit];
}

// The time the instrument may spend on a document whose text has this many bytes: 50 ms, and
// 200 ms per megabyte of text. Work linear in the text with a small constant stays far inside
// it; work that grows faster than the text passes it.
int64_t documentBudgetPicoseconds(int64_t textBytes);

// The work counted for a document. One round of it: the text read, its tree built and applied,
// the host state and the preset file written, and each of those read and applied again (and
// every tree dropped when the next replaces it). The written forms hold the same tree, so they
// share its building and writing; only their reading differs from the document's.
class DocumentWork
{
public:
    explicit DocumentWork(int64_t textBytes);

    // Work on the document's own text, read once.
    void chargeReading(WorkUnit unit, int64_t count) { add(WorkStage::reading, unit, count, true, 1, 0); }
    // Work on the text of a written form, each time it is read: once for each of the document's
    // two forms; a written form loaded on its own is read once, and its own two forms, the same
    // text again, once each.
    void chargeWrittenReading(WorkUnit unit, int64_t count)
    {
        add(WorkStage::reading, unit, count, false, 2, 3);
    }
    // Work on the tree, each time it is built from one of those texts.
    void chargeTree(WorkUnit unit, int64_t count) { add(WorkStage::tree, unit, count, true, 3, 3); }
    // Work of writing the tree, for both written forms together.
    void chargeWriting(WorkUnit unit, int64_t count) { add(WorkStage::writing, unit, count, true, 1, 1); }

    // The round of the document, in picoseconds.
    int64_t total() const { return documentTotal; }
    // The round of its written form, loaded as a document in turn.
    int64_t writtenTotal() const { return writtenFormTotal; }
    int64_t budget() const { return documentBudget; }
    bool exceeded() const { return documentTotal > documentBudget; }

    // The units counted, per stage: the document's own reading, and the reading of a written form.
    const WorkCounts& documentCounts() const { return counts; }
    const WorkCounts& writtenFormCounts() const { return writtenCounts; }

private:
    // Totals are held below this, whatever a text makes the counts: far past any budget.
    static constexpr int64_t maxTotal = int64_t(1) << 61;

    static int64_t priced(int64_t count, int64_t price, int64_t times)
    {
        if (count <= 0 || price == 0 || times == 0)
            return 0;
        const int64_t perUnit = price * times;
        return count > maxTotal / perUnit ? maxTotal : count * perUnit;
    }

    static void accumulate(int64_t& total, int64_t amount)
    {
        total = amount > maxTotal - total ? maxTotal : total + amount;
    }

    void add(WorkStage stage, WorkUnit unit, int64_t count, bool ownReading, int64_t documentTimes,
             int64_t writtenTimes)
    {
        if (count <= 0)
            return;
        auto& row = ownReading || stage != WorkStage::reading ? counts : writtenCounts;
        accumulate(row[(size_t)stage][(size_t)unit], count);
        const auto price = picosecondsPer(stage, unit);
        accumulate(documentTotal, priced(count, price, documentTimes));
        accumulate(writtenFormTotal, priced(count, price, writtenTimes));
    }

    int64_t documentBudget;
    int64_t documentTotal = 0;
    int64_t writtenFormTotal = 0;
    WorkCounts counts{};
    WorkCounts writtenCounts{};
};
