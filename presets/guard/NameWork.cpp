/*
 * Counts the steps of the framework's sorted pool of names: a binary search for each name, plus
 * the pool's size when a name is new. Each element's attributes add their count times their
 * distinct names. Call element() before its attributes and endOfAttributes() after them.
 */
#include "presets/guard/NameWork.h"

namespace
{
int64_t bitWidth(uint64_t n)
{
    int64_t width = 0;
    for (; n != 0; n >>= 1)
        ++width;
    return width;
}
} // namespace

int64_t NameWork::pooled(std::string_view name, int& index)
{
    const auto length = (int64_t)name.size() + 1;
    const auto poolSize = (int64_t)names.size();
    // A 4-byte name in a pool of 6 names: 5 × (1 + 3) = 20 steps.
    int64_t steps = length * (1 + bitWidth((uint64_t)poolSize));

    if (const auto known = indexOf.find(name); known != indexOf.end())
    {
        index = known->second;
        return steps;
    }
    index = (int)names.size();
    // The deque keeps each stored string in place, so the string_view keys of indexOf stay valid
    // as names are added.
    indexOf.emplace(names.emplace_back(name), index);
    lastElementOf.push_back(-1);
    return steps + poolSize;
}

int64_t NameWork::element(std::string_view name)
{
    ++elementNumber;
    attributes = 0;
    distinctAttributes = 0;
    int index = 0;
    return pooled(name, index);
}

int64_t NameWork::attribute(std::string_view name)
{
    int index = 0;
    const auto steps = pooled(name, index);
    ++attributes;
    // A name repeated within one element counts once among the distinct attributes.
    if (lastElementOf[(size_t)index] != elementNumber)
    {
        lastElementOf[(size_t)index] = elementNumber;
        ++distinctAttributes;
    }
    return steps;
}

int64_t NameWork::endOfAttributes()
{
    // Three attributes with two distinct names: 3 × 2 = 6 steps.
    const auto steps = attributes * distinctAttributes;
    attributes = 0;
    distinctAttributes = 0;
    return steps;
}
