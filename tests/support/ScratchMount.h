#pragma once

#include <juce_core/juce_core.h>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>

// A filesystem of a test's own on a folder inside its temporary home: a small tmpfs that fills
// up, or the folder bound read-only onto itself. Tests run as root, and root writes into any
// folder whatever its permission bits say, so only a mount makes "full" or "read-only" real.
// The mounts live in a mount namespace of the test thread's own: nothing outside the process
// sees them, and none outlives it. Where the machine allows no mount, failure() says why.
class ScratchMount
{
public:
    // A tmpfs of the given size ("200k", "8m") over the folder, which must exist.
    static ScratchMount smallDisk(const juce::File& folder, const char* size)
    {
        ScratchMount m(folder);
        const auto options = std::string("size=") + size + ",mode=755";
        if (m.enterPrivateNamespace() &&
            m.check(::mount("tmpfs", m.path.c_str(), "tmpfs", 0, options.c_str()), "mounting a tmpfs"))
            m.mounted = true;
        return m;
    }

    // The folder, as it is, bound onto itself read-only.
    static ScratchMount readOnly(const juce::File& folder)
    {
        ScratchMount m(folder);
        if (!m.enterPrivateNamespace() ||
            !m.check(::mount(m.path.c_str(), m.path.c_str(), nullptr, MS_BIND, nullptr),
                     "binding the folder"))
            return m;
        m.mounted = true;
        m.check(::mount(nullptr, m.path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
                "making the binding read-only");
        return m;
    }

    ScratchMount(ScratchMount&& other) noexcept
        : path(std::move(other.path)), mounted(other.mounted), why(std::move(other.why))
    {
        other.mounted = false;
    }
    ScratchMount& operator=(ScratchMount&&) = delete;

    ~ScratchMount() { unmount(); }

    // Empty when the mount is in place.
    const std::string& failure() const { return why; }

    // Gives a tmpfs another size; what it holds stays.
    bool resize(const char* size)
    {
        const auto options = std::string("size=") + size;
        return check(::mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT, options.c_str()),
                     "resizing the tmpfs");
    }

    void unmount()
    {
        if (mounted)
            ::umount2(path.c_str(), MNT_DETACH);
        mounted = false;
    }

private:
    explicit ScratchMount(const juce::File& folder) : path(folder.getFullPathName().toStdString()) {}

    bool check(int result, const char* what)
    {
        if (result == 0)
            return true;
        if (why.empty())
            why = std::string(what) + " failed: " + std::strerror(errno);
        unmount();
        return false;
    }

    // Once per process: a namespace of the calling thread's own, whose mounts do not reach
    // the machine's.
    bool enterPrivateNamespace()
    {
        static const std::string failed = []
        {
            if (::unshare(CLONE_NEWNS) != 0)
                return std::string("a mount namespace of its own is refused: ") + std::strerror(errno);
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string("keeping mounts private is refused: ") + std::strerror(errno);
            return std::string();
        }();
        why = failed;
        return failed.empty();
    }

    std::string path;
    bool mounted = false;
    std::string why;
};
