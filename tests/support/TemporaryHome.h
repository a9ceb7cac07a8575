#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

// A fresh, empty home folder for as long as it lives: HOME points at it, and the
// environment is as it was again afterwards. Constructing a processor unpacks the
// factory banks into the home's Documents folder, and the Documents folder itself is
// named by the home's ~/.config/user-dirs.dirs, so whatever one user of the home
// writes there must not be seen by the next.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/talvik-home-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort(); // a test that falls back to the real home could write into it
        path = pattern;

        if (const char* home = std::getenv("HOME"))
            previousHome = std::string(home);
        setenv("HOME", path.c_str(), 1);
    }

    ~TemporaryHome()
    {
        if (previousHome)
            setenv("HOME", previousHome->c_str(), 1);
        else
            unsetenv("HOME");
        juce::File(path).deleteRecursively();
    }

    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    juce::File folder() const { return juce::File(path); }

private:
    std::string path;
    std::optional<std::string> previousHome;
};
