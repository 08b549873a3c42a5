#pragma once

// The 100 × 100 mm square pattern of the pattern tests.

#include <vector>

#include "Source/PatternEditor/Pattern/Pattern.h"

namespace QuilvanixTest {

inline const std::vector<Quilvane::vec2> kSquare = {Quilvane::vec2(0, 0), Quilvane::vec2(100, 0),
                                                    Quilvane::vec2(100, 100), Quilvane::vec2(0, 100)};

// The square meshed in two triangles, lifted to z = 5.
inline void GiveSquareMesh(Quilvane::Pattern& pattern)
{
    using Quilvane::vec2;
    using Quilvane::vec3;
    static_cast<Quilvane::Mesh2D&>(pattern) =
        Quilvane::Mesh2D({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)}, {0, 1, 2, 0, 2, 3});
    pattern.SetPositions({vec3(0, 0, 5), vec3(100, 0, 5), vec3(100, 100, 5), vec3(0, 100, 5)});
}

} // namespace QuilvanixTest
