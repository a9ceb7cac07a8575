#pragma once

#include "presets/guard/DocumentWork.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// The framework's XML reader and the state tree walk elements recursively; a document
// nested deeper than this is refused rather than risk the stack of a host's thread. The
// reader expands declared entities recursively too, and the same bound holds for them.
inline constexpr int maxDocumentNesting = 256;

// What the framework's XML reader would do wrong with a text.
enum class ReaderFault
{
    none,
    // Text right after a processing instruction inside an element: the reader skips the
    // instruction, finds the text, steps back to the instruction to read the text as such,
    // skips it again, and never ends.
    endlessInstruction,
    // A declared entity that the reader expands without end: one that names itself (the
    // reader recurses until the stack is gone), one whose value makes the reader's
    // replacement loop find the same reference again, or one whose expansions take the
    // document past its budget (DocumentWork.h).
    endlessEntity,
    // A hexadecimal character reference cut off by the end of its text: the reader steps over
    // the terminating zero and reads on behind the text. Also where that text is the name of
    // an unknown reference that the reader reads again as elements ("&<a>&#x41;").
    readsPastEnd,
    // Elements, or declared entities inside one another, nested deeper than
    // maxDocumentNesting.
    tooDeep,
    // More work than the text's budget (DocumentWork.h), counted through the whole round of
    // the document: its reading, its tree, its written forms and their reading. The reader, the
    // tree or the writer would take time that grows faster than the text: a reference without a
    // ';' after it in a long text, which the reader searches for to the end at every one; a
    // comment left open where attributes stand, searched for at every attribute; an attribute
    // value copied whole at each of many references; elements nested deep, whose subtrees the
    // tree visits at every level; elements a declared entity brings in again and again. Also a
    // written form whose own round would pass its own budget: it would not load again.
    tooMuchWork,
    // A host state or preset file written from the document would be more than six times its
    // text, beyond what the state always carries (maxWrittenBytes): elements that a declared
    // entity brings in at every reference, elements nested so deep that the preset file's
    // indentation outgrows them, a short "base64:" attribute that stands for a long block.
    tooLargeWhenWritten
};

// The reader's path through a text, followed as the reader follows it: its header,
// document type, the root element with its attributes, children, comments, character data,
// processing instructions and references, and the text of a reference the reader reads
// again as elements. Markup the reader skips or reads as plain text is never a fault there:
// a comment or character data holding "?>", "<!ENTITY" or "&", an instruction outside the
// root, anything after the root. On the way it counts what each element and attribute costs
// the instrument after the reader, and what the state made of them writes.
struct ReaderPath
{
    ReaderFault fault = ReaderFault::none;
    int deepestNesting = 0; // elements inside one another, the root counted, as far as it went

    // As far as the walk went: the round of the document and of its written form, in
    // picoseconds, and the document's budget (DocumentWork.h).
    int64_t work = 0;
    int64_t writtenWork = 0;
    int64_t budget = 0;
    // The host state and the preset file the state applied from the document writes, at most.
    int64_t stateBytes = 0;
    int64_t presetBytes = 0;

    WorkCounts counts{};
    WorkCounts writtenCounts{};
};

// How far the walk goes: up to the first fault, or for the work past the budget, through the
// whole text, to count all of it (for the benches that measure what the counts stand for).
enum class GuardWalk
{
    toFault,
    whole
};

ReaderPath followXmlReader(const juce::String& text, GuardWalk extent = GuardWalk::toFault);

// True when the framework's XML reader may be given this text and the instrument may apply what
// it reads: its path has no fault.
bool isSafeForXmlReader(const juce::String& text);
