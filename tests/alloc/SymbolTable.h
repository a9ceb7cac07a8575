#pragma once

#include <cstddef>
#include <string>

// The functions of this test program by name and address, read from its own symbol table.
// The instrument and the framework are linked in with hidden visibility, so the dynamic
// loader cannot name them; the program file's full table can.
namespace symbols
{
// Reads the table; call it once before any lookup, outside a counting scope (it allocates).
void load();

// The address range of the function with this mangled name, or an empty range.
struct Range
{
    const char* begin = nullptr;
    const char* end = nullptr;
    bool contains(const void* address) const { return address >= begin && address < end; }
};
Range rangeOf(const char* mangledName);

// The demangled name of the function holding this code address, or "?".
std::string nameAt(const void* address);
} // namespace symbols
