#pragma once

#include "presets/DocumentReader.h"

#include <juce_core/juce_core.h>

#include <memory>

// UTF-8 bytes as text, up to the first zero byte. The framework steps through its text by
// the lead byte of each character, so a malformed sequence would lead it past the end: a
// byte that starts no proper UTF-8 sequence (F8 to FF start none) is read as the Latin-1
// character of its value.
// A sequence longer than its character needs reads as that character, as the framework reads
// it, and is stored in its shortest form.
juce::String textOfUtf8Bytes(const char* data, size_t size);

// The text of a preset file's bytes, decoded as the framework decodes the text of a file:
// nothing for two bytes or less, UTF-16 after its byte-order mark (a surrogate pair is one
// character, a lone half the character of its value), otherwise UTF-8 with an optional
// byte-order mark (bytes that are no UTF-8 read as Windows-1252). Overlong sequences are
// stored in their shortest form, as in textOfUtf8Bytes.
juce::String textOfPresetFileBytes(const void* data, size_t size);

// The document of a preset file, or nothing when it is missing, unreadable, refused by the
// reader (DocumentReader.h), or no regular file of a preset's size (see PresetFileBytes.h).
std::unique_ptr<juce::XmlElement> readPresetFile(const juce::File& file);

// The preset file form: header, an empty line, two-space indentation, attributes wrapped
// past 60 bytes, CR LF line ends and a final line break.
juce::String presetFileText(const juce::XmlElement& document);

// Writes the preset file form through a temporary file beside the target, which is then
// moved over it; false when that failed.
bool writePresetFile(const juce::XmlElement& document, const juce::File& file);
