#pragma once

#include "engine/TK88Processor.h"
#include "presets/DocumentReader.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <array>
#include <string>
#include <vector>

// Documents kept from earlier versions of the instrument, read by the tests. The folder
// is named by the build as an absolute path, so that a test finds it from any directory.
inline juce::File fixtureFile(const char* name)
{
    return juce::File(TALVIK_TEST_FIXTURES).getChildFile(name);
}

// A folder of its own inside the test's temporary home.
inline juce::File freshFolder(const juce::String& name)
{
    auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(name);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

inline juce::File writeText(const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText(text, false, false, nullptr);
    return file;
}

inline juce::File writeBytes(const juce::File& file, const std::string& bytes)
{
    // The framework deletes the file when it is to be replaced by no bytes at all.
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    file.create();
    file.appendData(bytes.data(), bytes.size());
    return file;
}

inline float plainValue(TK88Processor& processor, juce::StringRef id)
{
    return processor.paramRaw(id);
}

inline std::array<uint32_t, 12> masksOf(TK88Processor& processor)
{
    std::array<uint32_t, 12> masks{};
    for (size_t i = 0; i < masks.size(); ++i)
        masks[i] = processor.latchMasks[i].load();
    return masks;
}

inline juce::MemoryBlock fileBytes(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

// A state unlike the defaults in every part: float, int, choice and bool parameters, the
// scale, and masks with the top bit set (written as negative numbers).
inline void setDistinctState(TK88Processor& processor)
{
    setPlain(processor, "vcf_freq", 12.0f);
    setPlain(processor, "transpose", -7.0f);
    setPlain(processor, "key_scale", 6.0f);
    setPlain(processor, "wave_pulse", 1.0f);
    setPlain(processor, "key_host", 1.0f);
    processor.uiScalePercent = 175;
    for (size_t i = 0; i < 12; ++i)
        processor.latchMasks[i] = (uint32_t)(i * 257u) | (i == 3 ? 0x80000000u : 0u);
}

inline std::vector<std::string> childIds(const juce::XmlElement& document)
{
    std::vector<std::string> ids;
    for (auto* child : document.getChildIterator())
        ids.push_back(child->getStringAttribute("id").toStdString());
    return ids;
}

inline std::vector<std::string> attributeNames(const juce::XmlElement& element)
{
    std::vector<std::string> names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.push_back(element.getAttributeName(i).toStdString());
    return names;
}

// The "value" text of the child naming a parameter, or "<none>".
inline std::string valueTextOf(const juce::XmlElement& document, const char* id)
{
    for (auto* child : document.getChildIterator())
        if (child->getStringAttribute("id") == id)
            return child->getStringAttribute("value", "<none>").toStdString();
    return "<none>";
}

// A test's document, read as every document from outside is read.
inline std::unique_ptr<juce::XmlElement> xml(const char* text)
{
    auto document = parseDocumentText(juce::String::fromUTF8(text));
    EXPECT_NE(document, nullptr) << text;
    return document;
}

// Every parameter's plain value, in host order.
inline std::vector<float> allPlainValues(TK88Processor& processor)
{
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back(processor.paramRaw(dynamic_cast<juce::RangedAudioParameter*>(p)->paramID));
    return values;
}
