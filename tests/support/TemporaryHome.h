#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

// Points HOME at a fresh empty folder for as long as it lives, so that the factory install of
// a processor constructed meanwhile writes there; the previous HOME comes back afterwards.
// Set it up before any thread of the test starts: the environment is not thread-safe.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (const char* home = std::getenv("HOME"))
            previous = home;
        hadHome = std::getenv("HOME") != nullptr;
        std::string pattern = "/tmp/talvik-test-home-XXXXXX";
        if (char* made = mkdtemp(pattern.data()))
            folder = made;
        setenv("HOME", folder.c_str(), 1);
    }

    ~TemporaryHome()
    {
        if (hadHome)
            setenv("HOME", previous.c_str(), 1);
        else
            unsetenv("HOME");
        if (!folder.empty())
            juce::File(folder).deleteRecursively();
    }

    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

private:
    bool hadHome = false;
    std::string previous;
    std::string folder;
};
