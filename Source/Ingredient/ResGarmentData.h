#pragma once

// The garment resolution sets live with the pattern geometry.
#include "Source/PatternEditor/ResGarmentData.h"
