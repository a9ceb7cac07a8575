#include "presets/DocumentReader.h"

#include "engine/Parameters.h"

#include <expat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
// The names the state writes into every document: counted from the start, so that what it
// writes never holds more names than the document it applied.
const char* const stateNames[] = {"PARAMS", "PARAM", "id", "value", "ui_scale", "latchpk"};
// Attributes the state gives the root of every document it writes.
const char* const stateRootAttributes[] = {"ui_scale", "latchpk"};

constexpr std::string_view blockPrefix = "base64:";

// The character's UTF-8 bytes, as the framework encodes them.
void appendUtf8(std::string& out, uint32_t c)
{
    char bytes[4];
    juce::CharPointer_UTF8 end(bytes);
    end.write((juce::juce_wchar)c);
    out.append(bytes, (size_t)(end.getAddress() - bytes));
}

// An attribute's value as written between its quotes, with its references resolved and nothing
// else changed. The parser has checked it: only the predefined and numeric references remain.
std::string resolvedReferences(std::string_view raw)
{
    std::string value;
    value.reserve(raw.size());
    for (size_t i = 0; i < raw.size();)
    {
        if (raw[i] != '&')
        {
            value += raw[i++];
            continue;
        }
        const auto end = raw.find(';', i);
        const auto name = raw.substr(i + 1, end - i - 1);
        i = end + 1;
        if (name[0] == '#')
        {
            const bool hex = name.size() > 1 && name[1] == 'x';
            uint32_t c = 0;
            for (const char digit : name.substr(hex ? 2 : 1))
                c = hex ? c * 16 +
                              (uint32_t)juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar)digit)
                        : c * 10 + (uint32_t)(digit - '0');
            appendUtf8(value, c);
        }
        else
        {
            value += name == "lt"     ? '<'
                     : name == "gt"   ? '>'
                     : name == "amp"  ? '&'
                     : name == "apos" ? '\''
                                      : '"';
        }
    }
    return value;
}

// Counts the bytes the framework's writer writes, and keeps none of them.
class ByteCount : public juce::OutputStream
{
public:
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return bytes; }
    bool write(const void*, size_t count) override
    {
        bytes += (juce::int64)count;
        return true;
    }
    bool writeRepeatedByte(juce::uint8, size_t count) override
    {
        bytes += (juce::int64)count;
        return true;
    }

    juce::int64 bytes = 0;
};

juce::int64 writtenBytes(const juce::XmlElement& element, const juce::XmlElement::TextFormat& format)
{
    ByteCount count;
    element.writeTo(count, format);
    return count.bytes;
}

// The instrument's parameter ids, in the ascending order in which the state appends a child for
// each one a document does not name.
const std::vector<juce::String>& parameterIds()
{
    static const auto ids = []
    {
        std::vector<juce::String> sorted;
        for (const auto& parameter : createParameterList())
            sorted.push_back(parameter->paramID);
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.compare(b) < 0; });
        return sorted;
    }();
    return ids;
}

// The children of a document's root that name a parameter, and the parameters none names.
struct ParameterChildren
{
    std::vector<juce::XmlElement*> naming;
    std::vector<juce::String> unnamed;
};

ParameterChildren parameterChildrenOf(const juce::XmlElement& root)
{
    const juce::Identifier id{"id"};
    ParameterChildren found;
    std::vector<bool> named(parameterIds().size());
    const auto& ids = parameterIds();
    for (auto* child : root.getChildIterator())
    {
        const auto name = child->getStringAttribute(id);
        const auto at = std::lower_bound(ids.begin(), ids.end(), name,
                                         [](const auto& a, const auto& b) { return a.compare(b) < 0; });
        if (at != ids.end() && *at == name)
        {
            found.naming.push_back(child);
            named[(size_t)(at - ids.begin())] = true;
        }
    }
    for (size_t i = 0; i < ids.size(); ++i)
        if (!named[i])
            found.unnamed.push_back(ids[i]);
    return found;
}

// The largest preset file that the document, or a state applied from it, can ever write: the
// document with the state's own parts at their longest. A child that names a parameter keeps its
// value text, or is given a number of at most five characters (the value it binds, the value it
// lacks, a performance value pinned, a number it misread); a parameter no child names gets a child
// of its own; the root carries the scale and the latches. Those parts are put in place for the
// measurement, each text only ever made longer, and taken out again: as this bound never grows
// from one written form to the next, what the state writes is read again.
juce::int64 longestWrittenState(juce::XmlElement& root, const ParameterChildren& parameters)
{
    const juce::Identifier id{"id"}, value{"value"};
    struct Change
    {
        juce::XmlElement* element;
        juce::Identifier name;
        std::optional<juce::String> was;
    };
    std::vector<Change> changes;
    const auto set = [&](juce::XmlElement& element, const juce::Identifier& name, const juce::String& text)
    {
        changes.push_back({&element, name,
                           element.hasAttribute(name.toString())
                               ? std::optional<juce::String>(element.getStringAttribute(name))
                               : std::nullopt});
        element.setAttribute(name, text);
    };
    // Each text as long as it is, or as the longest the state may write in its place; spaces, which
    // are written as they are, make up the length. A long document holds few distinct short
    // values: each is padded once.
    const auto padded = [](const juce::String& text, int length)
    { return text + juce::String::repeatedString(" ", juce::jmax(0, length - text.length())); };
    std::unordered_map<juce::String, juce::String> paddedValues;
    const auto longestValue = [&](const juce::String& text)
    {
        auto& longest = paddedValues[text];
        if (longest.isEmpty())
            longest = padded(text, 5);
        return longest;
    };

    changes.reserve(parameters.naming.size() + 2);
    for (auto* child : parameters.naming)
        if (const bool has = child->hasAttribute("value");
            !has || child->getStringAttribute(value).length() < 5)
            set(*child, value, longestValue(has ? child->getStringAttribute(value) : juce::String()));
    std::vector<juce::XmlElement*> added;
    for (const auto& parameter : parameters.unnamed)
    {
        // First, as the framework appends by walking every child: the size is the same.
        added.push_back(new juce::XmlElement("PARAM"));
        root.prependChildElement(added.back());
        added.back()->setAttribute(id, parameter);
        added.back()->setAttribute(value, longestValue({}));
    }
    // The scale ("200" at most) and twelve latches of at most 11 characters each, between commas.
    set(root, "ui_scale", padded(root.getStringAttribute("ui_scale"), 3));
    set(root, "latchpk", padded(root.getStringAttribute("latchpk"), 12 * 11 + 11));

    const auto bytes = writtenBytes(root, juce::XmlElement::TextFormat());

    for (auto child = added.rbegin(); child != added.rend(); ++child)
        root.removeChildElement(*child, true);
    for (auto change = changes.rbegin(); change != changes.rend(); ++change)
    {
        if (change->was)
            change->element->setAttribute(change->name, *change->was);
        else
            change->element->removeAttribute(change->name);
    }
    return bytes;
}

// Builds the element of a document from the parser's events.
class ElementBuilder
{
public:
    ElementBuilder(const char* utf8, size_t size) : text(utf8, size), parser(XML_ParserCreate("UTF-8"))
    {
        for (const char* name : stateNames)
            nameOf(name);
    }

    ~ElementBuilder()
    {
        if (parser != nullptr)
            XML_ParserFree(parser);
    }

    ElementBuilder(const ElementBuilder&) = delete;
    ElementBuilder& operator=(const ElementBuilder&) = delete;

    DocumentReading read()
    {
        if (parser == nullptr)
            return {};
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, startElement, endElement);
        XML_SetStartDoctypeDeclHandler(parser, startDocumentType);

        // The whole text in one call: expat 2.5 takes time growing faster than a long token when
        // that token comes in many pieces.
        const auto status = XML_Parse(parser, text.data(), (int)text.size(), XML_TRUE);
        if (verdict == DocumentVerdict::read && (status != XML_STATUS_OK || root == nullptr))
            verdict = DocumentVerdict::notWellFormed;
        if (verdict != DocumentVerdict::read)
            return {nullptr, verdict};

        // The state adds a child for each parameter the document does not name.
        const auto parameters = parameterChildrenOf(*root);
        if (elements + parameters.unnamed.size() > (size_t)maxDocumentElements)
            return {nullptr, DocumentVerdict::tooManyElements};

        const auto singleLine = writtenBytes(*root, juce::XmlElement::TextFormat().singleLine());
        const auto longest = longestWrittenState(*root, parameters);
        if (longest > maxPresetFormBytes((int64_t)text.size(), singleLine) ||
            longest > (juce::int64)maxDocumentTextBytes)
            return {nullptr, DocumentVerdict::writtenTooLarge};
        return {std::move(root), DocumentVerdict::read};
    }

private:
    static void XMLCALL startElement(void* data, const XML_Char* tag, const XML_Char** attributes)
    {
        static_cast<ElementBuilder*>(data)->open(tag, attributes);
    }

    static void XMLCALL endElement(void* data, const XML_Char*)
    {
        static_cast<ElementBuilder*>(data)->close();
    }

    static void XMLCALL startDocumentType(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        static_cast<ElementBuilder*>(data)->refuse(DocumentVerdict::documentType);
    }

    void refuse(DocumentVerdict why)
    {
        if (verdict == DocumentVerdict::read)
        {
            verdict = why;
            XML_StopParser(parser, XML_FALSE);
        }
    }

    // The framework's name for a name of the document, stored once per document.
    const juce::Identifier* nameOf(const char* name)
    {
        const std::string_view key(name);
        if (const auto found = names.find(key); found != names.end())
            return &found->second;
        if (names.size() >= (size_t)maxDistinctNames)
        {
            refuse(DocumentVerdict::tooManyNames);
            return nullptr;
        }
        juce::Identifier identifier(juce::String::fromUTF8(name, (int)key.size()));
        // The key is the pooled name's own text, which lives as long as the identifier.
        const std::string_view stored(identifier.toString().toRawUTF8(), key.size());
        return &names.emplace(stored, identifier).first->second;
    }

    // A value's text. The short ones are kept for the document, shared by every attribute that
    // holds the same text: a long document holds few distinct ones.
    juce::String textOf(std::string_view value)
    {
        if (value.size() > 16)
            return juce::String::fromUTF8(value.data(), (int)value.size());
        if (const auto found = shortValues.find(value); found != shortValues.end())
            return found->second;
        auto made = juce::String::fromUTF8(value.data(), (int)value.size());
        if (shortValues.size() < 4096)
            shortValues.emplace(std::string_view(made.toRawUTF8(), value.size()), made);
        return made;
    }

    void open(const XML_Char* tag, const XML_Char** attributes)
    {
        if (verdict != DocumentVerdict::read)
            return;
        if ((int)openElements.size() >= maxDocumentNesting)
            return refuse(DocumentVerdict::tooDeep);
        if (++elements > (size_t)maxDocumentElements)
            return refuse(DocumentVerdict::tooManyElements);

        int count = 0;
        while (attributes[2 * count] != nullptr)
            ++count;
        // The state may give these their attribute as it writes them.
        if (openElements.empty())
            for (const char* name : stateRootAttributes)
                count += hasAttribute(attributes, name) ? 0 : 1;
        if (openElements.size() == 1 && hasAttribute(attributes, "id"))
            count += hasAttribute(attributes, "value") ? 0 : 1;
        if (count > maxAttributesPerElement)
            return refuse(DocumentVerdict::tooManyAttributes);

        const auto* name = nameOf(tag);
        if (name == nullptr)
            return;
        auto element = std::make_unique<juce::XmlElement>(*name);

        valuesAsWritten(attributes);
        for (size_t i = 0; attributes[2 * i] != nullptr; ++i)
        {
            const auto* attributeName = nameOf(attributes[2 * i]);
            if (attributeName == nullptr)
                return;
            const auto value = values[i];
            if (!blockFitsItsValue(attributes[2 * i], value))
                return refuse(DocumentVerdict::blockTooLarge);
            element->setAttribute(*attributeName, textOf(value));
        }

        openElements.push_back({std::move(element), children.size()});
    }

    void close()
    {
        if (verdict != DocumentVerdict::read || openElements.empty())
            return;
        auto [element, firstChild] = std::move(openElements.back());
        openElements.pop_back();

        // The framework appends a child by walking all the children before it; prepending, the last
        // child first, takes no walk.
        for (auto i = children.size(); i > firstChild; --i)
            element->prependChildElement(children[i - 1].release());
        children.resize(firstChild);

        if (openElements.empty())
            root = std::move(element);
        else
            children.push_back(std::move(element));
    }

    static bool hasAttribute(const XML_Char** attributes, std::string_view name)
    {
        for (size_t i = 0; attributes[i] != nullptr; i += 2)
            if (name == attributes[i])
                return true;
        return false;
    }

    // The attributes' values as the framework's own reader reads them: a tab or a line end
    // written inside a value is kept, where XML makes a space of it. Such values are taken again
    // from the start tag's text, whose quotes only ever stand around values.
    const std::vector<std::string_view>& valuesAsWritten(const XML_Char** attributes)
    {
        values.clear();
        for (size_t i = 1; attributes[i - 1] != nullptr; i += 2)
            values.emplace_back(attributes[i]);

        const auto tagText =
            text.substr((size_t)XML_GetCurrentByteIndex(parser), (size_t)XML_GetCurrentByteCount(parser));
        if (tagText.find_first_of("\t\n\r") == std::string_view::npos)
            return values;

        resolved.clear();
        resolved.reserve(values.size());
        size_t at = 0;
        for (auto& value : values)
        {
            const auto start = tagText.find_first_of("\"'", at) + 1;
            const auto end = tagText.find(tagText[start - 1], start);
            at = end + 1;
            const auto raw = tagText.substr(start, end - start);
            if (raw.find_first_of("\t\n\r") != std::string_view::npos)
                value = resolved.emplace_back(resolvedReferences(raw));
        }
        return values;
    }

    // The tree decodes a "base64:" value with a '.' into a block of the size written before the
    // '.', whatever follows it, and writes the whole block back: a short value may stand for
    // gigabytes, and a negative size for more than there is.
    static bool blockFitsItsValue(std::string_view name, std::string_view value)
    {
        const auto dot = value.find('.');
        if (name.substr(0, blockPrefix.size()) != blockPrefix || dot == std::string_view::npos)
            return true;
        const auto size = (int64_t)juce::String::fromUTF8(value.data(), (int)dot).getIntValue();
        const int64_t writtenSize = juce::String(size).length() + 1 + (8 * size + 5) / 6;
        return size >= 0 && writtenSize <= (int64_t)value.size();
    }

    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        size_t firstChild; // where its children start in `children`
    };

    const std::string_view text;
    XML_Parser parser;
    DocumentVerdict verdict = DocumentVerdict::read;
    size_t elements = 0;
    std::unordered_map<std::string_view, juce::Identifier> names;
    std::unordered_map<std::string_view, juce::String> shortValues;
    std::vector<OpenElement> openElements;
    std::vector<std::unique_ptr<juce::XmlElement>> children; // of the open elements, in order
    std::vector<std::string_view> values;
    std::vector<std::string> resolved;
    std::unique_ptr<juce::XmlElement> root;
};
} // namespace

int64_t longestPresetFileBytes(juce::XmlElement& root)
{
    return longestWrittenState(root, parameterChildrenOf(root));
}

DocumentReading readDocument(const juce::String& text)
{
    const auto size = text.getNumBytesAsUTF8();
    if (size > maxDocumentTextBytes)
        return {nullptr, DocumentVerdict::tooLong};

    // The pool keeps the names of documents read before until it is cleared, only now and then:
    // cleared here, it holds no more than the state's names and this document's.
    juce::StringPool::getGlobalPool().garbageCollect();
    return ElementBuilder(text.toRawUTF8(), size).read();
}

std::unique_ptr<juce::XmlElement> parseDocumentText(const juce::String& text)
{
    return readDocument(text).element;
}
