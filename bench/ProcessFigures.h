#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>

// Times and memory of the steps of one process, for the state benches.
namespace processFigures
{
inline double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:").
inline int64_t statusKilobytes(const char* field)
{
    int64_t kilobytes = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r"))
    {
        char line[256];
        const auto length = std::strlen(field);
        while (std::fgets(line, sizeof line, status) != nullptr)
            if (std::strncmp(line, field, length) == 0)
                kilobytes = std::atoll(line + length);
        std::fclose(status);
    }
    return kilobytes;
}

// Gives the allocator's free memory back and starts the peak anew: the resident kilobytes from
// which the next peak counts.
inline int64_t startPeak()
{
    malloc_trim(0);
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w"))
    {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    return statusKilobytes("VmRSS:");
}

// The kilobytes the process took at its peak beyond what it held at startPeak().
inline int64_t peakKilobytesSince(int64_t resident)
{
    return statusKilobytes("VmHWM:") - resident;
}
} // namespace processFigures
