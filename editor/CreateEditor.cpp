/*
 * Creates the processor's editor, a new TK88Editor bound to this processor.
 */
#include "editor/TK88Editor.h"
#include "engine/TK88Processor.h"

juce::AudioProcessorEditor* TK88Processor::createEditor()
{
    return new TK88Editor(*this);
}
