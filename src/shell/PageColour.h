#pragma once
#include "records/Codes.h"

// The background of the pages and of the windows they open, a grey green (colourOf for a
// QColor).
constexpr unsigned PageColour = rgbValue(219, 226, 224);
