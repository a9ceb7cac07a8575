#include "engine/PerformanceParameters.h"
#include "engine/PlayedPerformanceSettings.h"
#include "engine/TK88Processor.h"
#include "presets/DocumentAttributes.h"
#include "presets/DocumentText.h"
#include "presets/ParameterSetting.h"
#include "presets/StateBlock.h"
#include "presets/StateTree.h"

std::unique_ptr<juce::XmlElement> TK88Processor::createStateXml()
{
    const juce::ScopedLock turn(stateLock);
    auto state = parameters.copyState();
    fillParameterValuesAsRead(state, parameters, finiteValues);

    auto document = state.createXml();
    if (document == nullptr)
        return nullptr;

    LatchMasks masks{};
    for (size_t i = 0; i < masks.size(); ++i)
        masks[i] = latchMasks[i].load();

    document->setAttribute("ui_scale", uiScalePercent.load());
    document->setAttribute("latchpk", latchMaskText(masks));
    return document;
}

void TK88Processor::applyStateXml(const juce::XmlElement& document)
{
    applyDocument(document, nullptr);
}

void TK88Processor::applyPresetKeepingPerformance(const juce::XmlElement& document)
{
    const juce::ScopedLock turn(stateLock);
    // Begun before the kept values are read: a host change to one of them meanwhile is given
    // back once they are put back.
    ParameterChangeLog::Apply apply(parameterChanges);
    std::vector<juce::RangedAudioParameter*> performance;
    {
        // The performance settings and the latches are never replaced, not even for a moment: a
        // block played meanwhile would take a passing mode change for a real one and cut the
        // chords. It hears the host's changes to them only, and none of the load's own writes.
        PlayedPerformanceSettings::Load load(playedPerformance);
        float kept[std::size(performanceParameterIds)];
        for (size_t i = 0; i < std::size(performanceParameterIds); ++i)
        {
            kept[i] = paramRaw(performanceParameterIds[i]);
            performance.push_back(parameters.getParameter(performanceParameterIds[i]));
        }

        applyDocument(document, kept);

        for (size_t i = 0; i < std::size(performanceParameterIds); ++i)
            setPlainValueNotifyingHost(parameters, performanceParameterIds[i], kept[i]);
        apply.giveBackLaterChanges(performance);
    }
    // A host change that the load overwrote before its news came, late in the load, reached the
    // played value but not the parameter: given back once more, now that both are one again.
    apply.giveBackLaterChanges(performance);

    uiRevision.fetch_add(1);
}

void TK88Processor::applyDocument(const juce::XmlElement& document, const float* keptPerformance)
{
    auto tree = stateTreeOfDocument(document);
    if (!tree.isValid())
        return;

    replaceUnreadableValues(tree, parameters);
    if (keptPerformance != nullptr)
        pinParameterValues(tree, parameters, performanceParameterIds, keptPerformance,
                           std::size(performanceParameterIds));

    const juce::ScopedLock turn(stateLock);
    ParameterChangeLog::Apply apply(parameterChanges);
    const auto carried = appendMissingParameterChildren(tree, parameters, finiteValues);
    parameters.replaceState(tree);
    // A host change that came after the carried values were read must not be undone by them.
    apply.giveBackLaterChanges(carried);

    uiScalePercent.store(uiScaleFromDocument(document, uiScalePercent.load()));

    if (keptPerformance == nullptr)
        if (const auto masks = latchMasksFromText(document.getStringAttribute("latchpk")))
            for (size_t i = 0; i < masks->size(); ++i)
                latchMasks[i].exchange((*masks)[i]);

    uiRevision.fetch_add(1);
}

void TK88Processor::getStateInformation(juce::MemoryBlock& destData)
{
    if (auto document = createStateXml())
        writeStateBlock(*document, destData);
}

void TK88Processor::setStateInformation(const void* data, int sizeInBytes)
{
    juce::String text;
    if (!readStateBlockText(data, sizeInBytes, text))
        return;

    if (auto document = parseDocumentText(text))
        applyStateXml(*document);
}
