#pragma once

#include <juce_core/juce_core.h>

// Elements inside one another in a read tree, the root counted (text is no element): what the
// reader bounds by maxDocumentNesting.
inline int elementNesting(const juce::XmlElement& element)
{
    int deepest = 0;
    for (auto* child : element.getChildIterator())
        if (!child->isTextElement())
            deepest = juce::jmax(deepest, elementNesting(*child));
    return deepest + 1;
}
