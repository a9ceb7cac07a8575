/*
 * Checks the packed factory preset archive in four ways: its zip layout, read straight from the
 * raw central directory; the file names' code scheme and their case-ignoring order within each of
 * the two banks; and each file's exact text form, parameter order, value ranges and uniqueness.
 * The archive is unpacked once per suite into a shared vector. The tests index that vector by
 * position: entries before 171 belong to the Talvik bank and the rest to the Classic bank.
 */
#include "BinaryData.h"
#include "engine/TK88Processor.h"
#include "support/FactoryArchive.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>
#include <regex>
#include <set>
#include <vector>

namespace
{
using factory::Entry;
using factory::titleOf;

const juce::String talvikFolder = "Talvik Factory/";
const juce::String classicFolder = "Classic Factory/";
const juce::String extension = ".tk88preset";

struct CentralRecord
{
    int method = -1;
    juce::String name;
};

// Assembles the bytes little-endian by starting at the highest address; the bytes 50 4B 05 06 give
// 0x06054b50.
uint32_t readLittle(const uint8_t* p, int size)
{
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The archive's own directory, read byte by byte: the framework's reader does not
// show how an entry is stored or whether the archive has a comment.
std::vector<CentralRecord> readCentralDirectory(int& commentLength)
{
    auto* data = reinterpret_cast<const uint8_t*>(BinaryData::presets_zip);
    const int size = BinaryData::presets_zipSize;
    std::vector<CentralRecord> records;
    // The end-of-central-directory record is at least 22 bytes long. The search therefore starts
    // 22 bytes before the end and walks backward to its signature, which lets an archive comment
    // sit after it.
    int end = size - 22;
    while (end >= 0 && readLittle(data + end, 4) != 0x06054b50)
        --end;
    if (end < 0)
        return records;
    // In that record, offset 20 holds the comment length, offset 10 the total entry count and
    // offset 16 where the central directory starts.
    commentLength = (int)readLittle(data + end + 20, 2);
    const int count = (int)readLittle(data + end + 10, 2);
    int at = (int)readLittle(data + end + 16, 4);
    // Each central header has 46 fixed bytes. Reading stops at the recorded count, at a header
    // that would run past the data, or at a missing 0x02014b50 signature.
    for (int i = 0; i < count && at + 46 <= size && readLittle(data + at, 4) == 0x02014b50; ++i)
    {
        CentralRecord record;
        // Offset 10 holds the compression method, 28 the name length, 30 the extra-field length
        // and 32 the comment length. The next header follows the name, extra field and comment.
        record.method = (int)readLittle(data + at + 10, 2);
        const int nameLength = (int)readLittle(data + at + 28, 2);
        record.name = juce::String::fromUTF8(reinterpret_cast<const char*>(data + at + 46), nameLength);
        records.push_back(record);
        at += 46 + nameLength + (int)readLittle(data + at + 30, 2) + (int)readLittle(data + at + 32, 2);
    }
    return records;
}

// The 48 parameters of a factory file in their order: every parameter but "arp",
// with "mono" after the strum-plate settings rather than in its place in the layout.
const char* const factoryOrder[] = {
    "lfo_rate", "lfo_delay", "range",     "dco_lfo",  "dco_pwm",  "pwm_src",    "wave_pulse", "wave_saw",
    "dco_sub",  "dco_noise", "hpf",       "vcf_freq", "vcf_res",  "vcf_env",    "vcf_pol",    "vcf_lfo",
    "vcf_kybd", "vca_mode",  "vca_level", "env_a",    "env_d",    "env_s",      "env_r",      "porta",
    "chorus",   "key_root",  "key_scale", "key_on",   "key_host", "transpose",  "spread",     "invert",
    "strum",    "smooth",    "sync",      "mod_oct",  "ext_mode", "plate_hold", "plate_mode", "mono",
    "satch",    "del_time",  "del_fb",    "del_mix",  "rev_time", "rev_size",   "rev_mix",    "master"};

struct ParameterRange
{
    juce::String id;
    float low = 0.0f, high = 0.0f;
};

// Each file parameter with the range the instrument gives it.
std::vector<ParameterRange> presetParameters()
{
    // A fresh processor supplies the ranges, keyed by parameter ID; parameters that are not ranged
    // are left out.
    TK88Processor processor;
    std::map<juce::String, juce::NormalisableRange<float>> ranges;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter))
            ranges[ranged->paramID] = ranged->getNormalisableRange();

    std::vector<ParameterRange> result;
    // The result follows factoryOrder. An ID the processor lacks is dropped, so the size assertion
    // of 48 catches a missing parameter.
    for (const char* id : factoryOrder)
        if (auto found = ranges.find(id); found != ranges.end())
            result.push_back({id, found->second.start, found->second.end});
    return result;
}

class FactoryBank : public ::testing::Test
{
protected:
    // The archive is unpacked once for the whole suite; the heap vector is freed in
    // TearDownTestSuite.
    static void SetUpTestSuite() { entries = new std::vector<Entry>(factory::readArchive()); }
    static void TearDownTestSuite()
    {
        delete entries;
        entries = nullptr;
    }
    static std::vector<Entry>* entries;
};

std::vector<Entry>* FactoryBank::entries = nullptr;
} // namespace

TEST_F(FactoryBank, HoldsTwoBanksOfDeflatedFilesWithoutFoldersOrComment)
{
    // 299 entries: 171 in the Talvik bank, then 128 in the Classic bank.
    ASSERT_EQ(entries->size(), 299u);
    for (size_t i = 0; i < entries->size(); ++i)
    {
        const auto& path = (*entries)[i].path;
        EXPECT_TRUE(path.startsWith(i < 171 ? talvikFolder : classicFolder)) << i << " " << path;
        EXPECT_TRUE(path.endsWith(extension)) << path;
        EXPECT_FALSE(path.endsWith("/")) << path;
        // After the first slash no other slash may follow, so each file sits exactly one folder
        // deep.
        EXPECT_EQ(path.fromFirstOccurrenceOf("/", false, false).indexOfChar('/'), -1) << path;
    }

    int commentLength = -1;
    const auto records = readCentralDirectory(commentLength);
    EXPECT_EQ(commentLength, 0);
    ASSERT_EQ(records.size(), 299u);
    for (size_t i = 0; i < records.size(); ++i)
    {
        // Method 8 is deflate. The central directory must also list the names in the same order as
        // the unpacked entries.
        EXPECT_EQ(records[i].method, 8) << records[i].name; // deflated
        EXPECT_EQ(records[i].name, (*entries)[i].path);
    }
}

TEST_F(FactoryBank, NamesFollowTheSchemeAndTheCaseIgnoringOrder)
{
    // A code is A or B, a dash and two digits from 1 to 8, giving 128 possible codes. The group
    // captures the title after the space.
    const std::regex coded("^[AB]-[1-8][1-8] (.+)$");
    std::map<std::string, int> codeUses;
    int titleOnly = 0, codedClassics = 0;
    juce::String previous;
    for (size_t i = 0; i < entries->size(); ++i)
    {
        const auto title = titleOf((*entries)[i].path);
        const auto name = title.toStdString();
        std::smatch match;
        const bool hasCode = std::regex_match(name, match, coded);
        if (i < 171)
        {
            if (hasCode)
                ++codeUses[name.substr(0, 4)];
            else
                ++titleOnly;
        }
        else if (hasCode)
            ++codedClassics;

        // Safe as a file name on Windows and Linux.
        EXPECT_FALSE(title.containsAnyOf("/\\:*?\"<>|")) << name;
        EXPECT_EQ(title, title.trim()) << name;
        EXPECT_FALSE(title.startsWithChar('.') || title.endsWithChar('.')) << name;
        EXPECT_FALSE(title.isEmpty());

        // Within a bank: ascending by file name with letter case ignored, so also unique that way.
        const auto key = title.toUpperCase() + extension.toUpperCase();
        // The first entry of each bank is not compared, because the order restarts in the Classic
        // bank.
        if (i != 0 && i != 171)
        {
            EXPECT_LT(previous.compare(key), 0) << previous << " before " << key;
        }
        previous = key;
    }

    // The expected counts fit together: 108 distinct codes plus 57 used a second time make 165
    // coded titles. These and the 6 title-only names make up the 171 Talvik files.
    int twice = 0, more = 0, coded165 = 0;
    for (const auto& [code, uses] : codeUses)
    {
        coded165 += uses;
        twice += uses == 2;
        more += uses > 2;
    }
    EXPECT_EQ(coded165, 165);
    EXPECT_EQ(codeUses.size(), 108u);
    EXPECT_EQ(twice, 57);
    EXPECT_EQ(more, 0);
    EXPECT_EQ(titleOnly, 6);
    EXPECT_EQ(codedClassics, 0);
}

TEST_F(FactoryBank, EveryFileIsInTheFactoryFormWithWholeValuesInRange)
{
    const auto parameters = presetParameters();
    ASSERT_EQ(parameters.size(), 48u);
    // Matches one decimal digit only, for example "30.0" or "-12.0".
    const std::regex oneDecimal("^-?[0-9]+\\.[0-9]$");
    // The factory form: LF line ends, no blank line after the declaration, and a latched attribute
    // on the root.
    const juce::String header =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMS ui_scale=\"100\" latched=\"0\">\n";

    std::set<std::vector<int>> sounds;
    for (const auto& entry : *entries)
    {
        SCOPED_TRACE(entry.path.toStdString());
        const auto text = entry.bytes.toString();
        EXPECT_TRUE(text.startsWith(header));
        EXPECT_TRUE(text.endsWith("</PARAMS>\n"));
        EXPECT_FALSE(text.containsChar('\r'));
        EXPECT_FALSE(text.contains("\n\n"));

        const auto xml = juce::parseXML(text);
        ASSERT_NE(xml, nullptr);
        EXPECT_TRUE(xml->hasTagName("PARAMS"));
        EXPECT_EQ(xml->getNumAttributes(), 2);
        EXPECT_EQ(xml->getStringAttribute("ui_scale"), "100");
        EXPECT_EQ(xml->getStringAttribute("latched"), "0");
        ASSERT_EQ(xml->getNumChildElements(), 48);

        std::vector<int> values;
        for (int i = 0; i < 48; ++i)
        {
            const auto* child = xml->getChildElement(i);
            const auto& wanted = parameters[(size_t)i];
            EXPECT_TRUE(child->hasTagName("PARAM"));
            EXPECT_EQ(child->getStringAttribute("id"), wanted.id);
            const auto valueText = child->getStringAttribute("value");
            EXPECT_TRUE(std::regex_match(valueText.toStdString(), oneDecimal)) << valueText;
            const double value = valueText.getDoubleValue();
            // Values must be whole numbers inside the range the instrument gives that parameter.
            EXPECT_EQ(value, std::round(value)) << wanted.id;
            EXPECT_GE(value, wanted.low) << wanted.id;
            EXPECT_LE(value, wanted.high) << wanted.id;
            values.push_back((int)std::lround(value));
        }
        // Each preset's 48 rounded values form a key; set insertion fails when two files hold the
        // same sound.
        EXPECT_TRUE(sounds.insert(values).second) << "another preset has the same 48 values";
    }
}
