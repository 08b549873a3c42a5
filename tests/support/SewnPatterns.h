#pragma once

// Patterns with straight bottom edges and seam groups sewn along them, the
// fixture of the seam tests.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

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

// One pair: side 0 over lines first0..last0 of a from start0 to the end,
// forwards; side 1 over lines first1..last1 of b, whole, forwards or (not
// forward1) from last1 back to first1. The caller owns the group.
std::unique_ptr<Quilvane::SeamLinePairGroup> SewRuns(Quilvane::Pattern& a, size_t first0, size_t last0,
                                                     Quilvane::Pattern& b, size_t first1, size_t last1,
                                                     bool forward1 = true, float start0 = 0.0f,
                                                     const Quilvane::vec3& color = Quilvane::vec3(1.0f, 0.0f, 0.0f));

// Mirror partners: the patterns and their outline lines one by one, both
// sewn symmetrically.
void MirrorPatterns(Quilvane::Pattern& a, Quilvane::Pattern& b);

// Patterns take the library's fabric when they are made.
class WithFabric : public ::testing::Test {
protected:
    void SetUp() override;
};

} // namespace QuilvanixTest
