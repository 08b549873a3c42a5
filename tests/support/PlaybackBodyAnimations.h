#pragma once

// The deformable-body animations an import left on the playback controller,
// for the tests of avatar and point cache imports.

#include <vector>

#include "Source/Ingredient/Animation/DeformableBodyAnimation.h"

namespace QuilvanixTest {

// In the controller's order; empty without a playback controller.
std::vector<Quilvane::DeformableBodyAnimation*> PlaybackBodyAnimations();

} // namespace QuilvanixTest
