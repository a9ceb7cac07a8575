#pragma once

#include <juce_core/juce_core.h>

// The framework's XML reader and the state tree walk elements recursively; a document
// nested deeper than this is refused rather than risk the stack of a host's thread.
inline constexpr int maxDocumentNesting = 256;

// True when the framework's XML reader may be given this text. Refused are texts that
// would make the reader crash, hang or read past the end of the text:
// - an entity declaration ("<!ENTITY", any case): the reader expands entities recursively,
//   and one entity naming itself never ends;
// - a reference spelt with markup ("&<"): the reader parses its name as elements again;
// - a hexadecimal character reference cut off by the end of the text: the reader steps
//   over the terminating zero;
// - text right after a processing instruction ("<?...?>x"): inside an element the reader
//   returns to the instruction again and again and never ends;
// - element nesting deeper than maxDocumentNesting.
bool isSafeForXmlReader(const juce::String& text);

// The deepest element nesting the reader could reach in a text that uses only simple
// markup: elements with quoted attributes, end tags, comments, processing instructions,
// character data sections and the standard or numeric references, as the instrument itself
// writes them. -1 when the text uses anything else, so that the count never falls short of
// the reader's.
int simpleMarkupNestingDepth(const juce::String& text);
