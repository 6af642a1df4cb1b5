#include "RumbeloProcessor.h"

// Temporary scaffold; replaced by the real programs and saved state.
int RumbeloProcessor::getNumPrograms() { return 5; }
int RumbeloProcessor::getCurrentProgram() { return 0; }
void RumbeloProcessor::setCurrentProgram (int) {}
const juce::String RumbeloProcessor::getProgramName (int) { return {}; }
void RumbeloProcessor::changeProgramName (int, const juce::String&) {}
void RumbeloProcessor::getStateInformation (juce::MemoryBlock&) {}
void RumbeloProcessor::setStateInformation (const void*, int) {}
