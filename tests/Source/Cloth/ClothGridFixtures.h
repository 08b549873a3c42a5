#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

namespace QuilvanixTest {

// An nx × ny grid of cells of the given size; the rest shape in the x-y
// plane, the 3D vertex of rest point (u, v) at place(u, v).
inline std::unique_ptr<Quilvane::Pattern> MakeGrid(int nx, int ny, float cell,
                                                   const std::function<Quilvane::vec3(float, float)>& place)
{
    std::vector<Quilvane::vec2> rest;
    std::vector<Quilvane::vec3> spatial;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const float u = cell * static_cast<float>(i);
            const float v = cell * static_cast<float>(j);
            rest.emplace_back(u, v);
            spatial.push_back(place(u, v));
        }
    }
    return MakeMeshPattern(rest, GridTriangles(nx, ny), spatial);
}

// An nx × ny grid of 10 mm cells from (ox, 0), flat at height z; its rest
// shape is the same grid in the x-y plane.
inline std::unique_ptr<Quilvane::Pattern> MakeFlatGrid(int nx, int ny, float ox, float z = 0.0f)
{
    std::vector<Quilvane::vec2> rest;
    std::vector<Quilvane::vec3> spatial;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            rest.emplace_back(ox + 10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j));
            spatial.emplace_back(ox + 10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j), z);
        }
    }
    return MakeMeshPattern(rest, GridTriangles(nx, ny), spatial);
}

// Sewing from the vertices va of a to vb of b, not yet draped.
inline std::unique_ptr<Quilvane::SeamLinePairGroup> MakeSeam(Quilvane::Pattern* a, std::vector<unsigned int> va,
                                                             Quilvane::Pattern* b, std::vector<unsigned int> vb)
{
    auto group = MakeDrapedSeam(a, std::move(va), b, std::move(vb));
    group->SetDraped(false);
    return group;
}

} // namespace QuilvanixTest
