#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// The largest preset file that is read. A real one holds a few kilobytes; the limit only
// keeps a runaway file from filling the memory.
inline constexpr size_t maxPresetFileBytes = 4 * 1024 * 1024;

// Reads a preset file's bytes without ever waiting: only a regular file (through any links)
// of at most maxPresetFileBytes reads. A missing file, a folder, a pipe, a socket, a device or
// a larger file gives false and leaves the bytes empty.
bool readPresetFileBytes(const juce::File& file, juce::MemoryBlock& bytes);
