/*
 * Gives tests a small pattern whose flat mesh and 3D positions already agree, so they get a
 * surface without meshing or simulating.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

namespace QuilvanixTest {

// A 20 × 20 mm pattern with a 3 × 3 grid mesh (10 mm cells) lifted to
// z = 5.
inline std::unique_ptr<Quilvane::Pattern> LiftedSquare()
{
    auto pattern = std::make_unique<Quilvane::Pattern>(Rect(0.0f, 0.0f, 20.0f, 20.0f));
    std::vector<Quilvane::vec2> rest;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i)
            rest.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j));
    }
    // Assigning through the base reference replaces just the Mesh2D part of the pattern. The
    // positions below follow the order of rest, so one corner index means the same point in both.
    static_cast<Quilvane::Mesh2D&>(*pattern) = Quilvane::Mesh2D(rest, GridTriangles(3, 3));
    std::vector<Quilvane::vec3> positions;
    for (const Quilvane::vec2& p : rest)
        positions.emplace_back(p.x, p.y, 5.0f);
    pattern->SetPositions(std::move(positions));
    return pattern;
}

} // namespace QuilvanixTest
