#include "RumbeloProcessor.h"

// Temporary scaffold; replaced by the real pad and kit operations and the random sound.
void RumbeloProcessor::applyPadSound (int, const drum::PadSound&) {}
void RumbeloProcessor::setSelectedPad (int) {}
int RumbeloProcessor::getCurrentKit() const { return 0; }
void RumbeloProcessor::loadKit (int) {}
void RumbeloProcessor::resetPadToKit (int) {}
void RumbeloProcessor::randomisePad (int) {}
