#pragma once

#include <atomic>
#include <thread>

// Where the threads of a race test meet, by what each has done and never by the clock, so that
// the race is run however the machine schedules them.

// Holds each thread that arrives until all have: past it, every one of them is running.
class StartLine
{
public:
    explicit StartLine(int threads) : waiting(threads) {}

    void arriveAndWait()
    {
        waiting.fetch_sub(1);
        while (waiting.load() > 0)
            std::this_thread::yield();
    }

private:
    std::atomic<int> waiting;
};

// Counts the rounds one thread does over and over (blocks played, presets loaded, copies
// taken), so that another thread can wait for rounds that begin after a point of its own.
class Rounds
{
public:
    template <typename Work> void run(Work&& work)
    {
        begun.fetch_add(1);
        work();
        ended.fetch_add(1);
    }

    // Returns once `count` rounds that began after this call have ended, or, given a flag, once
    // that is set. The rounds' thread must go on until then.
    void awaitFromNow(int count = 1, const std::atomic<bool>* unless = nullptr) const
    {
        const int last = begun.load() + count;
        while (ended.load() < last && (unless == nullptr || !unless->load()))
            std::this_thread::yield();
    }

    // The rounds ended so far.
    int count() const { return ended.load(); }

private:
    std::atomic<int> begun{0};
    std::atomic<int> ended{0};
};
