#pragma once

#include <cstdint>
#include <string>

// This test binary replaces the global allocator: every form of operator new and delete and
// the whole malloc family pass through a counter. Only calls made on a thread while it holds
// a CountingScope are counted; the tally belongs to that thread.
struct AllocationTally
{
    int allocations = 0; // heap allocations and reallocations the audio thread must not make
    int frees = 0;       // memory given back, which takes the allocator's locks as well
    int asyncPosts = 0;  // calls made inside the framework's async-update posting, counted apart
    int64_t bytes = 0;   // the bytes those allocations and reallocations asked for
};

class CountingScope
{
public:
    CountingScope();
    ~CountingScope();
    CountingScope(const CountingScope&) = delete;
    CountingScope& operator=(const CountingScope&) = delete;
};

// This thread's tally since the last reset; a reset also forgets the recorded call stacks.
AllocationTally allocationTally();
void resetAllocationTally();

// Where the first few counted calls came from, one demangled call stack each. Read it
// outside a counting scope: describing allocates.
std::string describeCountedCalls();
