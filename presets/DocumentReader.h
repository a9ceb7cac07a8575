#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>

// Reads a state or preset document from its text with expat, a parser made for text from
// outside, in the standard safe form: a well-formed XML document without a document type
// declaration, so that no entity is ever declared or expanded, with only the five predefined and
// numeric character references. The element is built from the parser's events, without
// recursion; text content is dropped, as the state tree drops it. The header, line ends,
// indentation and root tag are not checked. The limits below keep what the framework does with
// the element afterwards (the state tree, its copies, the pool of names, the writer, the next
// reading of what it writes) linear in the text.

// The longest text read, in UTF-8 bytes, as for a preset file: a real document holds 2 to 3 KB.
inline constexpr size_t maxDocumentTextBytes = 4 * 1024 * 1024;

// Elements inside one another, the root counted. The framework's tree, its copies, its writer and
// an element's destruction recurse once per level, on a host's thread whose stack is unknown; the
// instrument writes two.
inline constexpr int maxDocumentNesting = 32;

// The attributes of one element (the root's counted with the scale and latches it is written
// with). The framework finds an attribute by walking those before it, as it builds the element,
// the tree and each written form: an element costs the square of their number.
inline constexpr int maxAttributesPerElement = 256;

// Distinct tag and attribute names in a document, the instrument's own among them. Each new name
// goes into the framework's one sorted pool of names, moving every name after it.
inline constexpr int maxDistinctNames = 1024;

// What the state writes beyond the document it applied, at most: its 49 parameters, the scale and
// the latches.
inline constexpr int64_t stateWrittenBytes = 3 * 1024;

// What the writer adds to any element, whatever its size: the header and the line ends.
inline constexpr int64_t writtenFormSlack = 1024;

// The bytes the preset file written from a document may hold: six for each byte of the document
// (a quote in a value is written "&quot;") and of the state's own single-line form, whose preset
// file indents each element by its depth and wraps long lines of attributes under its tag. Never
// more than is read again, with what the state adds.
constexpr int64_t maxPresetFormBytes(int64_t textBytes, int64_t singleLineBytes)
{
    const int64_t ratio = 6 * (textBytes < singleLineBytes ? textBytes : singleLineBytes) + writtenFormSlack;
    const int64_t readable = (int64_t)maxDocumentTextBytes - stateWrittenBytes;
    return ratio < readable ? ratio : readable;
}

enum class DocumentVerdict
{
    read,
    tooLong,           // more than maxDocumentTextBytes
    notWellFormed,     // expat's refusal: no XML, or a reference to an undeclared entity
    documentType,      // a document type declaration
    tooDeep,           // more than maxDocumentNesting
    tooManyAttributes, // more than maxAttributesPerElement on one element
    tooManyNames,      // more than maxDistinctNames
    blockTooLarge,     // a "base64:" value whose block would be written longer than the value
    writtenTooLarge    // a preset file written from it would pass maxPresetFormBytes
};

struct DocumentReading
{
    std::unique_ptr<juce::XmlElement> element; // nothing unless the verdict is read
    DocumentVerdict verdict = DocumentVerdict::notWellFormed;
};

DocumentReading readDocument(const juce::String& text);

// The document's element, or nothing when the text is refused.
std::unique_ptr<juce::XmlElement> parseDocumentText(const juce::String& text);
