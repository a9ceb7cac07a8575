/*
 * Prices what the framework's XML reader spends on a text. Terminators finds each terminator's
 * last place once, so a search starting past it fails at once, and failedSearchBytes prices that
 * failed scan. TextGrowth follows the reader's stream and sums the bytes each growth copies.
 */
#include "presets/guard/ReaderCosts.h"

#include <cstring>

namespace
{
// Found from the end by the needle's last character.
const char* lastPlaceOf(const char* needle, const char* start, const char* end)
{
    const size_t length = std::strlen(needle);
    for (auto* from = end; from > start;)
    {
        // Searches backwards in [start, from) for the needle's last character, then checks that
        // the whole needle ends there.
        auto* last = static_cast<const char*>(memrchr(start, needle[length - 1], (size_t)(from - start)));
        if (last == nullptr)
            return nullptr;
        if ((size_t)(last - start) >= length - 1 && std::memcmp(last + 1 - length, needle, length) == 0)
            return last + 1 - length;
        from = last;
    }
    return nullptr;
}
} // namespace

int64_t bytesOfCharacter(uint32_t code)
{
    return code == 0 ? 0 : (int64_t)juce::CharPointer_UTF8::getBytesRequiredFor((juce::juce_wchar)code);
}

Terminators::Terminators(const juce::String& text)
{
    const char* const start = text.toRawUTF8();
    end = start + std::strlen(start);
    for (auto& [needle, last] : lastOf)
        last = lastPlaceOf(needle, start, end);
}

int Terminators::find(juce::String::CharPointerType p, const char* needle) const
{
    // A needle that never appears, or whose last place lies before p, cannot be found from p.
    for (const auto& [candidate, last] : lastOf)
        if (std::strcmp(candidate, needle) == 0 && (last == nullptr || p.getAddress() > last))
            return -1;
    return p.indexOf(juce::CharPointer_ASCII(needle));
}

int64_t Terminators::failedSearchBytes(juce::String::CharPointerType p, const char* needle) const
{
    return (int64_t)(end - p.getAddress()) * (int64_t)std::strlen(needle);
}

int64_t TextGrowth::append(int64_t bytes)
{
    // The stream grows when a byte would fill it.
    int64_t copied = 0;
    const int64_t end = size + bytes;
    while (end >= capacity)
    {
        copied += capacity;
        // Grows by half, at most 1 MiB, plus 32, rounded down to a multiple of 32: 256 becomes
        // 416.
        capacity = (capacity + juce::jmin(capacity / 2, (int64_t)1 << 20) + 32) & ~(int64_t)31;
    }
    size = end;
    return copied;
}
