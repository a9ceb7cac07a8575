#pragma once

#include <cstdint>

// The framework's XML reader does more than one pass's work on some texts: it searches to the
// end of the text again and again, copies a growing attribute value at every reference in it,
// looks names up in its pool and in a type declaration. The guard counts that work, in steps of
// about one character, and refuses a text whose count passes this budget, linear in its length:
// reading it would take time that grows faster than the text. Real documents spend a few steps
// a byte at most.
inline constexpr int64_t readingWorkPerByte = 32;
// Room for the declared entities of a small document.
inline constexpr int64_t readingWorkAllowance = int64_t(1) << 20;

constexpr int64_t readingWorkBudget(int64_t textBytes)
{
    return readingWorkAllowance + readingWorkPerByte * textBytes;
}

// The steps counted so far against a text's budget.
class ReadingWork
{
public:
    explicit ReadingWork(int64_t budgetSteps) : budget(budgetSteps) {}

    void charge(int64_t steps) { spent += steps; }
    bool exceeded() const { return spent > budget; }
    int64_t total() const { return spent; }

private:
    int64_t budget;
    int64_t spent = 0;
};
