#pragma once

// A line that does no taping writes a default fabric into its record as a
// placeholder, named after that fabric's element number: two writes of the
// same line differ in that name. Comparisons of written records fix it.

#include "Simulation/Base/KqVariantMap.h"

namespace QuilvanixTest {

// The line record with the placeholder's name fixed (a taping line's own
// fabric is left alone).
Quilvane::KqVariantMap WithFixedTapingPlaceholder(const Quilvane::KqVariantMap& lineRecord);
// The shape record with the placeholder of every line of "listLine" fixed.
Quilvane::KqVariantMap WithFixedTapingPlaceholders(const Quilvane::KqVariantMap& shapeRecord);

} // namespace QuilvanixTest
