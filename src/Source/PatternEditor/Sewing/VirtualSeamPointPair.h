#pragma once

// The pair lives with its points.
#include "Source/PatternEditor/Sewing/VirtualSeamPoint.h"
