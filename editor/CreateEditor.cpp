#include "engine/TK88Processor.h"

juce::AudioProcessorEditor* TK88Processor::createEditor()
{
    return new juce::GenericAudioProcessorEditor(*this);
}
