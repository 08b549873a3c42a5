#pragma once

#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"

namespace QuilvanixTest {

// The record of "PhysicalPropertyRecord/full.map": every field, curve and
// test series away from its default.
Quilvane::PatternPhysicalProperty PhysicalRecordCorpusSample();

} // namespace QuilvanixTest
