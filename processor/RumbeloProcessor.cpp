#include "RumbeloProcessor.h"

// Temporary scaffold so the build layout can be checked; replaced by the real processor.
RumbeloProcessor::RumbeloProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "RUMBELO", createLayout())
{
}
RumbeloProcessor::~RumbeloProcessor() = default;
const juce::String RumbeloProcessor::getName() const { return "Rumbelos Haven"; }
void RumbeloProcessor::prepareToPlay (double, int) {}
void RumbeloProcessor::releaseResources() {}
void RumbeloProcessor::processBlock (juce::AudioBuffer<float>& b, juce::MidiBuffer& m) { b.clear(); m.clear(); }
double RumbeloProcessor::getTailLengthSeconds() const { return 3.0; }
bool RumbeloProcessor::acceptsMidi() const { return true; }
bool RumbeloProcessor::producesMidi() const { return false; }
juce::AudioProcessorEditor* RumbeloProcessor::createEditor() { return new juce::GenericAudioProcessorEditor (*this); }
bool RumbeloProcessor::hasEditor() const { return true; }
bool RumbeloProcessor::isBusesLayoutSupported (const BusesLayout&) const { return true; }
juce::AudioProcessorValueTreeState::ParameterLayout RumbeloProcessor::createLayout() { return {}; }
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new RumbeloProcessor(); }
