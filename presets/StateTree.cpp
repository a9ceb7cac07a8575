#include "presets/StateTree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};

// The parameter a child of the state tree binds to, looked up by its "id" as the
// framework's parameter state looks it up.
juce::RangedAudioParameter* parameterNamedBy(const juce::ValueTree& child,
                                             juce::AudioProcessorValueTreeState& parameters)
{
    return parameters.getParameter(child.getProperty(idProperty).toString());
}
} // namespace

std::vector<juce::RangedAudioParameter*>
appendMissingParameterChildren(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters,
                               const FiniteParameterValues& values)
{
    std::set<juce::String> named;
    for (const auto& child : tree)
        if (auto* parameter = parameterNamedBy(child, parameters))
            named.insert(parameter->paramID);

    std::vector<juce::RangedAudioParameter*> missing;
    for (auto* p : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p))
            if (named.count(ranged->paramID) == 0)
                missing.push_back(ranged);

    // The framework appends its own children in this order: ascending code points.
    std::sort(missing.begin(), missing.end(),
              [](const auto* a, const auto* b) { return a->paramID.compare(b->paramID) < 0; });

    for (const auto* parameter : missing)
    {
        juce::ValueTree child{"PARAM"};
        child.setProperty(idProperty, parameter->paramID, nullptr);
        child.setProperty(valueProperty, values.plainValue(parameter->paramID), nullptr);
        tree.appendChild(child, nullptr);
    }
    return missing;
}

void pinParameterValues(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters,
                        const char* const* ids, const float* values, size_t count)
{
    for (auto child : tree)
    {
        auto* parameter = parameterNamedBy(child, parameters);
        if (parameter == nullptr)
            continue;
        for (size_t i = 0; i < count; ++i)
        {
            // Read as the parameter state reads it: a missing value would mean the default.
            if (parameter->paramID == ids[i] &&
                (!child.hasProperty(valueProperty) || (float)child[valueProperty] != values[i]))
                child.setProperty(valueProperty, values[i], nullptr);
        }
    }
}

void fillParameterValuesAsRead(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters,
                               const FiniteParameterValues& values)
{
    for (auto child : tree)
        if (auto* parameter = parameterNamedBy(child, parameters))
        {
            const float read = values.plainValue(parameter->paramID);
            // Read as the parameter state reads it: the text of an unchanged value is kept.
            if (!child.hasProperty(valueProperty) || !((float)child[valueProperty] == read))
                child.setProperty(valueProperty, read, nullptr);
        }
}

namespace
{
// Names are pooled: one address per name. `seen` is kept from one call to the next, so that the
// test of a child allocates nothing.
bool hasRepeatedProperties(const juce::ValueTree& tree, std::vector<const void*>& seen)
{
    if (tree.getNumProperties() < 2)
        return false;
    seen.clear();
    for (int i = 0; i < tree.getNumProperties(); ++i)
        seen.push_back(tree.getPropertyName(i).getCharPointer().getAddress());
    std::sort(seen.begin(), seen.end());
    return std::adjacent_find(seen.begin(), seen.end()) != seen.end();
}

// The child made again from its element with the first of each repeated property only, and
// the children already made of it.
juce::ValueTree withoutRepeats(juce::ValueTree child, const juce::XmlElement& element)
{
    juce::NamedValueSet properties;
    properties.setFromXmlAttributes(element);

    juce::ValueTree firsts(child.getType());
    std::unordered_set<const void*> seen;
    for (int i = 0; i < properties.size(); ++i)
        if (seen.insert(properties.getName(i).getCharPointer().getAddress()).second)
            firsts.setProperty(properties.getName(i), properties.getValueAt(i), nullptr);

    std::vector<juce::ValueTree> grandchildren(child.begin(), child.end());
    child.removeAllChildren(nullptr);
    for (const auto& grandchild : grandchildren)
        firsts.appendChild(grandchild, nullptr);
    return firsts;
}
} // namespace

juce::ValueTree stateTreeOfDocument(const juce::XmlElement& document)
{
    auto tree = juce::ValueTree::fromXml(document);
    if (!tree.isValid())
        return tree;

    std::vector<const void*> seen;
    const auto repeats = [&](const juce::ValueTree& child) { return hasRepeatedProperties(child, seen); };
    if (std::none_of(tree.begin(), tree.end(), repeats))
        return tree;

    // The framework makes one child of every element but text, in order. Each is taken off
    // (the last first, which costs nothing) and put back, made again where it repeats a name.
    std::vector<juce::ValueTree> children(tree.begin(), tree.end());
    tree.removeAllChildren(nullptr);
    size_t next = 0;
    for (auto* element : document.getChildIterator())
    {
        if (element->isTextElement() || next == children.size())
            continue;
        auto child = children[next++];
        tree.appendChild(repeats(child) ? withoutRepeats(child, *element) : child, nullptr);
    }
    return tree;
}

std::optional<double> limitOfOverlongExponent(const juce::String& text)
{
    // The reader's grammar: white space, a sign, digits with one point, 'e', a sign, digits.
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = (*p == '-');
    if (*p == '-' || *p == '+')
        ++p;

    bool digits = false;
    bool nonZero = false;
    for (bool point = false;; ++p)
    {
        if (*p >= '0' && *p <= '9')
        {
            digits = true;
            nonZero = nonZero || *p != '0';
        }
        else if (*p == '.' && !point)
        {
            point = true;
        }
        else
        {
            break;
        }
    }
    if (!digits || (*p != 'e' && *p != 'E'))
        return std::nullopt;

    ++p;
    const bool negativeExponent = (*p == '-');
    if (*p == '-' || *p == '+')
        ++p;
    while (*p == '0')
        ++p;

    int exponentDigits = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        ++exponentDigits;
    if (exponentDigits <= 9)
        return std::nullopt;

    if (!nonZero || negativeExponent)
        return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

void replaceUnreadableValues(juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : tree)
    {
        if (parameterNamedBy(child, parameters) == nullptr || !child[valueProperty].isString())
            continue;

        if (const auto limit = limitOfOverlongExponent(child[valueProperty].toString()))
            child.setProperty(valueProperty, *limit, nullptr);
        else if (std::isnan((float)child[valueProperty]))
            child.setProperty(valueProperty, 0.0, nullptr);
    }
}
