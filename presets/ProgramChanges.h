#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class TK88Processor;

// The name hosts see for a program number: the preset's file name without extension,
// the empty text for a negative number, "-" at or beyond the end of the list.
juce::String programNameAt(const juce::Array<juce::File>& presets, int index);

// The program load of the message thread's update: takes the program waiting in pendingProgram,
// if any, and loads it from the library that scanLibrary lists (the preset folder's, in the
// update); passed in so that a test can hold the scan open while a host asks for programs.
void loadPendingProgram(TK88Processor& processor,
                        const std::function<juce::Array<juce::File>()>& scanLibrary);
