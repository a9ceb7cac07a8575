#include "engine/TK88Processor.h"
#include "presets/DocumentAttributes.h"
#include "presets/DocumentText.h"
#include "presets/ParameterSetting.h"
#include "presets/PerformanceParameters.h"
#include "presets/StateBlock.h"
#include "presets/StateTree.h"

std::unique_ptr<juce::XmlElement> TK88Processor::createStateXml()
{
    auto state = parameters.copyState();
    fillMissingParameterValues(state, parameters);

    auto document = state.createXml();
    if (document == nullptr)
        return nullptr;

    LatchMasks masks{};
    for (size_t i = 0; i < masks.size(); ++i)
        masks[i] = latchMasks[i].load();

    document->setAttribute("ui_scale", uiScalePercent);
    document->setAttribute("latchpk", latchMaskText(masks));
    return document;
}

namespace
{
// A document as the tree that replaces the parameter state, made safe for the framework's
// reading; an invalid tree when the document gives none.
juce::ValueTree stateTreeOf(const juce::XmlElement& document, juce::AudioProcessorValueTreeState& parameters)
{
    auto tree = juce::ValueTree::fromXml(document);
    if (tree.isValid())
    {
        keepFirstOfRepeatedProperties(tree);
        replaceUnreadableValues(tree, parameters);
        appendMissingParameterChildren(tree, parameters);
    }
    return tree;
}
} // namespace

void TK88Processor::applyStateXml(const juce::XmlElement& document)
{
    auto tree = stateTreeOf(document, parameters);
    if (!tree.isValid())
        return;

    parameters.replaceState(tree);
    uiScalePercent = uiScaleFromDocument(document, uiScalePercent);

    if (const auto masks = latchMasksFromText(document.getStringAttribute("latchpk")))
        for (size_t i = 0; i < masks->size(); ++i)
            latchMasks[i].exchange((*masks)[i]);

    uiRevision.fetch_add(1);
}

void TK88Processor::applyPresetKeepingPerformance(const juce::XmlElement& document)
{
    constexpr size_t count = std::size(performanceParameterIds);
    float kept[count];
    for (size_t i = 0; i < count; ++i)
        kept[i] = paramRaw(performanceParameterIds[i]);

    // The performance settings and the latches are never replaced, not even for a moment: a
    // block played meanwhile would take a passing mode change for a real one and cut the chords.
    auto tree = stateTreeOf(document, parameters);
    if (tree.isValid())
    {
        pinParameterValues(tree, parameters, performanceParameterIds, kept, count);
        parameters.replaceState(tree);
        uiScalePercent = uiScaleFromDocument(document, uiScalePercent);
        uiRevision.fetch_add(1);
    }

    for (size_t i = 0; i < count; ++i)
        setPlainValueNotifyingHost(parameters, performanceParameterIds[i], kept[i]);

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
