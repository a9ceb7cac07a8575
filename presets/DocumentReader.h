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

// Elements, the root and those the state adds counted: a real document holds 52. Every element
// becomes a node in each of the framework's trees and written forms, some hundreds of bytes and a
// microsecond or two in every step: this many keep each step near a tenth of a second and under a
// hundred megabytes, whatever the text.
inline constexpr int maxDocumentElements = 65536;

// The attributes of one element, counted with those the state may give it as it writes it (the
// root's scale and latches, a parameter's value). The framework finds an attribute by walking
// those before it, as it builds the element, the tree and each written form: an element costs the
// square of their number.
inline constexpr int maxAttributesPerElement = 256;

// Distinct tag and attribute names in a document, the instrument's own among them. Each new name
// goes into the framework's one sorted pool of names, moving every name after it.
inline constexpr int maxDistinctNames = 1024;

// What the state and the writer add to any document, whatever its size: the header, the line
// ends, the parameters it does not name, the scale and the latches.
inline constexpr int64_t writtenFormSlack = 4 * 1024;

// The bytes the longest preset file the state can ever write from a document may hold (that is
// larger than its host state): six for each byte of the document (a quote in a value is written
// "&quot;") and of its single-line form, whose preset file indents each element by its depth and
// wraps long lines of attributes under its tag. Counted on the single-line form too, which the
// state keeps, so that what it writes passes this bound again; and at most maxDocumentTextBytes,
// so that it is read again.
constexpr int64_t maxPresetFormBytes(int64_t textBytes, int64_t singleLineBytes)
{
    return 6 * (textBytes < singleLineBytes ? textBytes : singleLineBytes) + writtenFormSlack;
}

enum class DocumentVerdict
{
    read,
    tooLong,           // more than maxDocumentTextBytes
    notWellFormed,     // expat's refusal: no XML, or a reference to an undeclared entity
    documentType,      // a document type declaration
    tooDeep,           // more than maxDocumentNesting
    tooManyElements,   // more than maxDocumentElements
    tooManyAttributes, // more than maxAttributesPerElement on one element
    tooManyNames,      // more than maxDistinctNames
    blockTooLarge,     // a "base64:" value whose block would be written longer than the value
    writtenTooLarge    // a preset file written from it could pass maxPresetFormBytes, or be too long to read
};

struct DocumentReading
{
    std::unique_ptr<juce::XmlElement> element; // nothing unless the verdict is read
    DocumentVerdict verdict = DocumentVerdict::notWellFormed;
};

DocumentReading readDocument(const juce::String& text);

// The bytes of the longest preset file this element, or a state applied from it, can write,
// whatever the parameters do, as the reader bounds it. The element is left as it was.
int64_t longestPresetFileBytes(juce::XmlElement& root);

// The document's element, or nothing when the text is refused.
std::unique_ptr<juce::XmlElement> parseDocumentText(const juce::String& text);
