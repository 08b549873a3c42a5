#pragma once

// Patterns with straight bottom edges and seam groups sewn along them, the
// fixture of the seam tests.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace QuilvanixTest {

// A pattern whose outline runs along y = 0 through the given x positions,
// then closes over a band 50 mm high: line k of the outline runs from
// edge[k] to edge[k + 1] along the bottom.
std::unique_ptr<Quilvane::Pattern> MakeEdgePattern(const std::vector<float>& edge);

// A thick line over the whole of outline line k, forwards.
Quilvane::ThickParametricLine* WholeLine(Quilvane::Shape2D& pattern, size_t k);

// Side 0: the first lines0 bottom lines of a; side 1: those of b. The caller
// owns the group.
Quilvane::SeamLinePairGroup* SewLines(Quilvane::Shape2D& a, size_t lines0, Quilvane::Shape2D& b, size_t lines1);

// Mirror partners: the patterns and their outline lines one by one, both
// sewn symmetrically.
void MirrorPatterns(Quilvane::Pattern& a, Quilvane::Pattern& b);

// Patterns take the library's fabric when they are made.
class WithFabric : public ::testing::Test {
protected:
    void SetUp() override;
};

} // namespace QuilvanixTest
