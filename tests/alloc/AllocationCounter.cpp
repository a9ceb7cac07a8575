/*
 * Replaces the whole malloc family and every global operator new and delete so that each call
 * passes through note, which counts it in this thread's tally only while a CountingScope is alive
 * on the thread. The C++ forms funnel into malloc, alignedAllocation or free, so each is noted
 * once at that level. note takes a backtrace: calls passing through the framework's async posting
 * are tallied apart, and the first few others keep their stack for describeCountedCalls, which
 * names frames through the symbol table or dladdr. A CountingScope must be built first, since it
 * warms the unwinder and loads the symbols.
 */
#include "alloc/AllocationCounter.h"

#include "alloc/SymbolTable.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// glibc's own allocator, which the replacements below pass every call on to.
extern "C"
{
    void* __libc_malloc(size_t);
    void* __libc_calloc(size_t, size_t);
    void* __libc_realloc(void*, size_t);
    void __libc_free(void*);
    void* __libc_memalign(size_t, size_t);
    void* __libc_valloc(size_t);
    void* __libc_pvalloc(size_t);
}

namespace
{
// Only the first six counted calls after a reset keep their stack; later ones are still counted.
constexpr int keptStacks = 6;
constexpr int stackDepth = 24;

// Per thread and trivially constructed, so that reaching it never allocates itself.
struct ThreadCounter
{
    bool counting;
    bool inside; // the counter's own work is never counted
    AllocationTally tally;
    // How many of the kept stacks are filled, from 0 to keptStacks; a reset sets it back to 0.
    int stacksKept;
    bool stackIsFree[keptStacks];
    int depths[keptStacks];
    void* stacks[keptStacks][stackDepth];
};
// Zero-initialised per thread, so a new thread starts with counting off and an empty tally.
thread_local ThreadCounter counter;

// The framework posts an async update through its message queue, which allocates a slot
// on Linux: the one allocation that the instrument cannot avoid, known by its entry point.
constexpr const char* asyncPostingSymbol = "_ZN4juce12AsyncUpdater18triggerAsyncUpdateEv";
// Stays empty until the first CountingScope loads the symbols.
symbols::Range asyncPosting;

// Frame 0 lies inside note itself, so the search starts at frame 1; with a depth of 10, frames 1
// to 9 are checked.
bool insideAsyncPosting(void* const* frames, int depth)
{
    // A return address may lie just past its caller's end: look one byte back.
    for (int i = 1; i < depth; ++i)
        if (asyncPosting.contains(static_cast<char*>(frames[i]) - 1))
            return true;
    return false;
}

void note(bool isFree, size_t bytes = 0)
{
    auto& c = counter;
    // The inside flag makes any allocation made by backtrace or the bookkeeping return here at
    // once instead of recursing.
    if (!c.counting || c.inside)
        return;
    c.inside = true;
    void* frames[stackDepth];
    const int depth = backtrace(frames, stackDepth);
    if (insideAsyncPosting(frames, depth))
    {
        // Posts add neither bytes nor a kept stack.
        ++c.tally.asyncPosts;
    }
    else
    {
        ++(isFree ? c.tally.frees : c.tally.allocations);
        // Frees pass 0 bytes, so the byte total grows only with allocations.
        c.tally.bytes += (int64_t)bytes;
        if (c.stacksKept < keptStacks)
        {
            const int k = c.stacksKept++;
            c.stackIsFree[k] = isFree;
            c.depths[k] = depth;
            // depth never exceeds stackDepth, so the copy fits the row.
            std::memcpy(c.stacks[k], frames, sizeof(void*) * (size_t)depth);
        }
    }
    c.inside = false;
}

// Calls __libc_memalign directly rather than memalign, so an aligned request is noted exactly
// once.
void* alignedAllocation(size_t alignment, size_t size)
{
    note(false, size);
    return __libc_memalign(alignment, size);
}

// A zero-byte request becomes one byte so that operator new returns a distinct non-null pointer;
// the replaced malloc notes it, and a null result becomes std::bad_alloc.
void* newOrThrow(size_t size)
{
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* alignedNewOrThrow(size_t size, std::align_val_t alignment)
{
    if (void* p = alignedAllocation((size_t)alignment, size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// Looks one byte back, like insideAsyncPosting, and tries the program's own symbols before the
// shared libraries'; "?" when neither knows the address.
std::string symbolAt(void* address)
{
    void* const code = static_cast<char*>(address) - 1;
    auto name = symbols::nameAt(code);
    if (name != "?")
        return name;

    // Outside the program: the shared libraries name their exported functions.
    Dl_info info{};
    if (dladdr(code, &info) == 0 || info.dli_sname == nullptr)
        return name;
    int status = 0;
    // The demangled buffer comes from malloc and is freed once copied; when demangling fails, the
    // raw exported name is kept.
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    name = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
    std::free(demangled);
    return name;
}
} // namespace

CountingScope::CountingScope()
{
    // The unwinder loads its library on first use and the symbols are read once: both
    // allocate, so they happen before counting starts.
    void* frames[2];
    // The first backtrace loads the unwinder, which allocates; doing it here keeps that out of the
    // count.
    backtrace(frames, 2);
    if (asyncPosting.begin == nullptr)
    {
        symbols::load();
        asyncPosting = symbols::rangeOf(asyncPostingSymbol);
    }
    // Counting is a flag, not a depth: destroying any scope stops counting on this thread, even
    // inside another scope.
    counter.counting = true;
}

CountingScope::~CountingScope()
{
    counter.counting = false;
}

AllocationTally allocationTally()
{
    return counter.tally;
}

// Leaves the counting flag as it is; only the tally and the kept stacks are cleared.
void resetAllocationTally()
{
    counter.tally = {};
    counter.stacksKept = 0;
}

std::string describeCountedCalls()
{
    std::string text;
    for (int k = 0; k < counter.stacksKept; ++k)
    {
        text += counter.stackIsFree[k] ? "free from:\n" : "allocation from:\n";
        // Starts at frame 1 to skip note's own frame.
        for (int i = 1; i < counter.depths[k]; ++i)
            text += "    " + symbolAt(counter.stacks[k][i]) + "\n";
    }
    return text;
}

extern "C"
{
    void* malloc(size_t size)
    {
        note(false, size);
        return __libc_malloc(size);
    }

    void* calloc(size_t count, size_t size)
    {
        note(false, count * size);
        return __libc_calloc(count, size);
    }

    void* realloc(void* p, size_t size)
    {
        // Counted as an allocation whatever the new size, growing or shrinking.
        note(false, size);
        return __libc_realloc(p, size);
    }

    void* reallocarray(void* p, size_t count, size_t size)
    {
        size_t total = 0;
        // An overflowing product fails with ENOMEM, as reallocarray does; otherwise the replaced
        // realloc notes the call once.
        if (__builtin_mul_overflow(count, size, &total))
        {
            errno = ENOMEM;
            return nullptr;
        }
        return realloc(p, total);
    }

    void free(void* p)
    {
        // Freeing null gives nothing back, so it is not counted.
        if (p != nullptr)
            note(true);
        __libc_free(p);
    }

    void* memalign(size_t alignment, size_t size)
    {
        return alignedAllocation(alignment, size);
    }

    void* aligned_alloc(size_t alignment, size_t size)
    {
        return alignedAllocation(alignment, size);
    }

    int posix_memalign(void** result, size_t alignment, size_t size)
    {
        // The alignment must be a power of two of at least a pointer's size: on a 64-bit build, 16
        // passes while 4 and 24 return EINVAL without noting anything, and *result is left
        // untouched.
        if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
            return EINVAL;
        void* p = alignedAllocation(alignment, size);
        if (p == nullptr)
            return ENOMEM;
        *result = p;
        return 0;
    }

    void* valloc(size_t size)
    {
        // Noted with the size asked for, not the page-rounded size glibc hands out.
        note(false, size);
        return __libc_valloc(size);
    }

    void* pvalloc(size_t size)
    {
        note(false, size);
        return __libc_pvalloc(size);
    }
}

void* operator new(size_t size)
{
    return newOrThrow(size);
}

void* operator new[](size_t size)
{
    return newOrThrow(size);
}

// The nothrow forms return null on failure instead of throwing.
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(size_t size, std::align_val_t alignment)
{
    return alignedNewOrThrow(size, alignment);
}

void* operator new[](size_t size, std::align_val_t alignment)
{
    return alignedNewOrThrow(size, alignment);
}

void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return alignedAllocation((size_t)alignment, size == 0 ? 1 : size);
}

void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return alignedAllocation((size_t)alignment, size == 0 ? 1 : size);
}

// Every delete form ends in the replaced free; size and alignment are ignored because glibc's free
// also takes blocks from __libc_memalign.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
