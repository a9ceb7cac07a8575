#include "presets/PresetFileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Closes the descriptor on every way out.
struct Descriptor
{
    explicit Descriptor(int value) : fd(value) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int fd;
};

// Reads a regular file to its end, starting from the size it reported. The size is only a
// first guess: a file may grow while it is read, and some report none at all. One byte past
// the limit is the most ever read; false for a read error or a file past the limit.
bool readToEnd(int fd, size_t reportedSize, juce::MemoryBlock& bytes)
{
    size_t capacity = juce::jmin(juce::jmax(reportedSize + 1, (size_t)4096), maxPresetFileBytes + 1);
    bytes.setSize(capacity);
    size_t size = 0;
    for (;;)
    {
        if (size == capacity)
        {
            if (capacity > maxPresetFileBytes)
                return false;
            capacity = juce::jmin(capacity * 2, maxPresetFileBytes + 1);
            bytes.setSize(capacity);
        }
        const auto got = ::read(fd, static_cast<char*>(bytes.getData()) + size, capacity - size);
        if (got == 0)
            break;
        // A file that would make the reader wait (EAGAIN) does not read.
        if (got < 0 && errno != EINTR)
            return false;
        if (got > 0)
            size += (size_t)got;
    }
    bytes.setSize(size);
    return true;
}
} // namespace

bool readPresetFileBytes(const juce::File& file, juce::MemoryBlock& bytes)
{
    bytes.reset();

    // The framework's file stream opens with a blocking open() and reads to the end: a pipe
    // would wait for a writer for ever, a device may never end. Without blocking, opening a
    // pipe or a terminal returns at once, and the type of what was opened (links followed)
    // is checked on the descriptor itself, so the path cannot change in between.
    const Descriptor in(
        ::open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (in.fd < 0)
        return false;

    struct stat info;
    if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        (juce::uint64)info.st_size > maxPresetFileBytes)
        return false;

    if (readToEnd(in.fd, (size_t)info.st_size, bytes))
        return true;
    bytes.reset();
    return false;
}
