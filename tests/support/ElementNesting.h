#pragma once

#include <juce_core/juce_core.h>

// Elements inside one another in a parsed tree, the root counted (text is no element): what
// the state reader's guard measures on the reader's way through the text.
inline int elementNesting(const juce::XmlElement& element)
{
    int deepest = 0;
    for (auto* child : element.getChildIterator())
        if (!child->isTextElement())
            deepest = juce::jmax(deepest, elementNesting(*child));
    return deepest + 1;
}
