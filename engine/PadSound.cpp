#include "PadSound.h"
