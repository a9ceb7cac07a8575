#pragma once

#include <utility>

// Stable in-place insertion sort: the queues are short and nearly sorted, and
// std::stable_sort may allocate a buffer, which the audio thread must not do.
template <typename T, typename Key> void stableSortBy(T* first, T* last, Key key)
{
    for (T* i = first + 1; i < last; ++i)
    {
        T item = std::move(*i);
        T* j = i;
        while (j > first && key(*(j - 1)) > key(item))
        {
            *j = std::move(*(j - 1));
            --j;
        }
        *j = std::move(item);
    }
}
