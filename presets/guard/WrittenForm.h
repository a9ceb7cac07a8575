#pragma once

#include <juce_core/juce_core.h>

// True when the document, applied and written back as a state or preset, gives a text the
// guard lets through in turn. The writer spells out characters the reader took as they stood:
// every quote, '<', '&' and non-ASCII character of a value becomes a reference, and the reader
// copies the whole value again at each one. So a value that read in one pass can write as one
// that reads in time growing with its square; and the written text no longer holds the
// comments and declarations whose length gave the document its budget. Such a document is
// refused before it is applied, or the next reading of the saved state would lose it.
bool readsBackWhenWritten(const juce::XmlElement& document);

// The bytes of an attribute's value as the framework's writer writes it: "&amp;", "&quot;",
// "&gt;" and "&lt;", and as its number ("&#233;") any other character it does not write as it is.
int64_t writtenBytesOf(const juce::String& value);
