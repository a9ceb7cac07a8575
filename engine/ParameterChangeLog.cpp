/*
 * Packs each parameter's logged changes into one 64-bit atomic, with the change count in the high
 * half and the float's bits in the low half. Listener threads bump the count with a
 * compare-exchange. An Apply snapshots every count when it begins. giveBackLaterChanges then
 * re-sets each carried parameter whose count has moved since, using the newest logged value.
 */
#include "engine/ParameterChangeLog.h"

#include <cstring>

namespace
{
uint32_t countOf(uint64_t change)
{
    return (uint32_t)(change >> 32);
}

float valueOf(uint64_t change)
{
    const auto bits = (uint32_t)change;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The count wraps through unsigned arithmetic; count 7 with a new value of 0.5 becomes count 8
// with the bits of 0.5.
uint64_t nextChange(uint64_t previous, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return ((uint64_t)(countOf(previous) + 1u) << 32) | bits;
}
} // namespace

// The array is value-initialised, so every parameter starts at count 0; the listeners are added
// only once it exists.
ParameterChangeLog::ParameterChangeLog(juce::AudioProcessor& processor)
    : parameters(processor.getParameters()),
      lastChanges(std::make_unique<std::atomic<uint64_t>[]>((size_t)parameters.size()))
{
    for (auto* p : parameters)
        p->addListener(this);
}

ParameterChangeLog::~ParameterChangeLog()
{
    for (auto* p : parameters)
        p->removeListener(this);
}

void ParameterChangeLog::parameterValueChanged(int parameterIndex, float newValue)
{
    // Under the parameter's listener lock, before the processor's played performance settings
    // hear this change (see TK88Processor.h).
    if (juce::Thread::getCurrentThreadId() == applyingThread.load() ||
        !juce::isPositiveAndBelow(parameterIndex, parameters.size()))
        return;

    // Reached only for changes made on other threads and for indices inside the array.
    auto& slot = lastChanges[(size_t)parameterIndex];
    auto previous = slot.load();
    // On failure, compare_exchange_weak reloads previous, so each concurrent change raises the
    // count exactly once.
    while (!slot.compare_exchange_weak(previous, nextChange(previous, newValue)))
    {
    }
}

// The old applying thread is saved here and restored by the destructor.
ParameterChangeLog::Apply::Apply(ParameterChangeLog& changeLog)
    : log(changeLog), previousThread(changeLog.applyingThread.exchange(juce::Thread::getCurrentThreadId()))
{
    countsGivenBack.resize((size_t)log.parameters.size());
    for (size_t i = 0; i < countsGivenBack.size(); ++i)
        countsGivenBack[i] = countOf(log.lastChanges[i].load());
}

ParameterChangeLog::Apply::~Apply()
{
    log.applyingThread.store(previousThread);
}

void ParameterChangeLog::Apply::giveBackLaterChanges(const std::vector<juce::RangedAudioParameter*>& carried)
{
    for (auto* parameter : carried)
    {
        const auto i = (size_t)parameter->getParameterIndex();
        // Each pass takes the newest change; one that lands meanwhile takes another pass.
        auto& count = countsGivenBack[i];
        for (auto change = log.lastChanges[i].load(); countOf(change) != count;
             change = log.lastChanges[i].load())
        {
            count = countOf(change);
            // Set only when the value differs, which spares a needless host notification; this
            // thread's own change is not logged while the apply lasts.
            if (parameter->getValue() != valueOf(change))
                parameter->setValueNotifyingHost(valueOf(change));
        }
    }
}
