// Any bytes as a document's text, the guard against the framework's XML reader itself.
// - A text the guard lets through is read here, in this process: the fuzzer's time limit and
//   the sanitizers catch a reader that hangs, recurses or reads past the end, and the element
//   it makes must be exactly as deep as the guard found.
// - A text the guard refuses is read in a child process, where the reader may hang, crash or
//   read past the end (the address sanitizer ends it there) without harm. The child has a
//   bound of CPU time far beyond any reading of a text of the fuzzer's length. An element
//   made within it shows a wrong refusal, unless the refusal was for nesting and the element
//   is nested deeper than the guard allows.
// - A text refused for what it would cost (past its budget, or written too large, see
//   guard/DocumentWork.h) may well be read, slowly: such a refusal is not checked against the
//   reader. Its other side is: a text the guard lets through must be read within the fuzzer's
//   time limit, which the long inputs of the fuzz run (tests/fuzz/run-fuzzers.sh) turn into a
//   test of time linear in the length.
#include "presets/DocumentText.h"
#include "presets/guard/ParserGuard.h"
#include "tests/support/ElementNesting.h"

#include <juce_core/juce_core.h>

#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
constexpr int cpuMilliseconds = 50;

enum ChildResult
{
    noElement = 40,
    element = 41,
    deepElement = 42
};

[[noreturn]] void readInChild(const juce::String& text)
{
    // A fault here belongs to the reader, not to this fuzzer: no crash report, no artifact.
    __sanitizer_set_death_callback(nullptr);
    if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0)
        dup2(quiet, STDERR_FILENO);
    for (int s : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGALRM, SIGVTALRM})
        std::signal(s, SIG_DFL);
    itimerval cpu{};
    cpu.it_value.tv_usec = cpuMilliseconds * 1000;
    setitimer(ITIMER_VIRTUAL, &cpu, nullptr);
    alarm(5); // should the reader wait rather than work

    // The bytes between the text's terminating zero and the end of its allocation are made
    // non-zero, so that a reader stepping over the end reads on into the sanitizer's red zone
    // rather than stopping unseen at a zero that happens to follow.
    if (text.isNotEmpty())
        for (auto* p = const_cast<char*>(text.toRawUTF8()) + text.getNumBytesAsUTF8() + 1;
             !__asan_address_is_poisoned(p); ++p)
            *p = 'x';

    const auto document = juce::parseXML(text);
    if (document == nullptr)
        _exit(noElement);
    _exit(elementNesting(*document) > maxDocumentNesting ? deepElement : element);
}

// How the reader fares with the text in a child process; -1 when it did not end by itself.
int readElsewhere(const juce::String& text)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        std::abort();
    if (child == 0)
        readInChild(text);

    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void report(const char* what, const juce::String& text, ReaderFault fault)
{
    std::fprintf(stderr, "reader guard: %s (fault %d) for:\n%s\n", what, (int)fault, text.toRawUTF8());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = textOfPresetFileBytes(data, size);
    const auto path = followXmlReader(text);

    if (path.fault == ReaderFault::none)
    {
        if (const auto document = juce::parseXML(text))
            if (elementNesting(*document) != path.deepestNesting)
                report("nesting counted wrong", text, path.fault);
        return 0;
    }

    if (path.work > path.budget || path.fault == ReaderFault::tooLargeWhenWritten ||
        path.fault == ReaderFault::tooMuchWork)
        return 0;

    const int result = readElsewhere(text);
    if (result == element)
        report("refused a text the reader reads", text, path.fault);
    if (result == deepElement && path.fault != ReaderFault::tooDeep)
        report("refused a deep text for something else", text, path.fault);
    return 0;
}
