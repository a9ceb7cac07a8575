#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The framework's XML reader and the state tree walk elements recursively; a document
// nested deeper than this is refused rather than risk the stack of a host's thread. The
// reader expands declared entities recursively too, and the same bound holds for them.
inline constexpr int maxDocumentNesting = 256;

// The reading work (characters built, declaration tokens searched) that the reader may
// spend on a document's declared entities. The reader's expansion can grow without end;
// far beyond any document the instrument meets, the guard stops following it here.
inline constexpr int64_t maxEntityWork = int64_t(1) << 26;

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
    // replacement loop find the same reference again, or one past maxEntityWork or the text's
    // reading budget (ReadingWork.h).
    endlessEntity,
    // A hexadecimal character reference cut off by the end of its text: the reader steps over
    // the terminating zero and reads on behind the text. Also where that text is the name of
    // an unknown reference that the reader reads again as elements ("&<a>&#x41;").
    readsPastEnd,
    // Elements, or declared entities inside one another, nested deeper than
    // maxDocumentNesting.
    tooDeep,
    // More work than the text's budget (ReadingWork.h): the reader would take time that grows
    // faster than the text. A reference without a ';' after it in a long text, which the reader
    // searches for to the end at every one; a comment left open where attributes stand, searched
    // for at every attribute; an attribute value copied whole at each of many references.
    tooMuchWork
};

// The reader's path through a text, followed as the reader follows it: its header,
// document type, the root element with its attributes, children, comments, character data,
// processing instructions and references, and the text of a reference the reader reads
// again as elements. Markup the reader skips or reads as plain text is never a fault there:
// a comment or character data holding "?>", "<!ENTITY" or "&", an instruction outside the
// root, anything after the root.
struct ReaderPath
{
    ReaderFault fault = ReaderFault::none;
    int deepestNesting = 0; // elements inside one another, the root counted, as far as it went
    int64_t work = 0;       // the reader's work beyond one pass, in steps, as far as it went
};

ReaderPath followXmlReader(const juce::String& text);

// True when the framework's XML reader may be given this text: its path has no fault.
bool isSafeForXmlReader(const juce::String& text);
