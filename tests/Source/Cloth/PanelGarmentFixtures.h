#pragma once

// A garment of two flat grid panels, a front and a back, sewn (not yet
// draped) at both sides and on the outer parts of their top rows, as the
// drape tests and the draping benchmark put it round a body.

#include <memory>
#include <vector>

#include "Source/PatternEditor/Garment/ClothItems.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

namespace QuilvanixTest {

// An nx × ny grid of cells of the given size; its rest shape from the
// origin, its 3D vertex of rest point (u, v) at corner + (u, v, 0).
inline std::unique_ptr<Quilvane::Pattern> MakePanel(int nx, int ny, float cell, const Quilvane::vec3& corner)
{
    std::vector<Quilvane::vec2> rest;
    std::vector<Quilvane::vec3> spatial;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const float u = cell * static_cast<float>(i), v = cell * static_cast<float>(j);
            rest.emplace_back(u, v);
            spatial.push_back(corner + Quilvane::vec3(u, v, 0.0f));
        }
    }
    return MakeMeshPattern(rest, GridTriangles(nx, ny), spatial);
}

struct PanelGarment {
    std::unique_ptr<Quilvane::Pattern> front;
    std::unique_ptr<Quilvane::Pattern> back;
    std::vector<std::unique_ptr<Quilvane::SeamLinePairGroup>> seams;

    // The patterns and seam groups, for a cloth controller.
    Quilvane::ClothItems Items() const
    {
        Quilvane::ClothItems items;
        items.GetPatterns().push_back(front.get());
        items.GetPatterns().push_back(back.get());
        for (const auto& seam : seams)
            items.GetSeamLinePairGroups().push_back(seam.get());
        return items;
    }
};

// The panels at z = ±gap, their lower left corners at (x, y); sewn column
// to column at both sides, and on the shoulders the first and the last
// `shoulder` points of the top rows.
inline PanelGarment MakePanelGarment(int nx, int ny, float cell, float x, float y, float gap, int shoulder)
{
    PanelGarment garment;
    garment.front = MakePanel(nx, ny, cell, Quilvane::vec3(x, y, gap));
    garment.back = MakePanel(nx, ny, cell, Quilvane::vec3(x, y, -gap));
    std::vector<unsigned int> left, right, shoulderL, shoulderR;
    for (int j = 0; j < ny; ++j) {
        left.push_back(static_cast<unsigned int>(j * nx));
        right.push_back(static_cast<unsigned int>(j * nx + nx - 1));
    }
    for (int i = 0; i < shoulder; ++i) {
        shoulderL.push_back(static_cast<unsigned int>((ny - 1) * nx + i));
        shoulderR.push_back(static_cast<unsigned int>((ny - 1) * nx + nx - 1 - i));
    }
    for (const auto* side : {&left, &right, &shoulderL, &shoulderR}) {
        auto group = MakeDrapedSeam(garment.front.get(), *side, garment.back.get(), *side);
        group->SetDraped(false);
        garment.seams.push_back(std::move(group));
    }
    return garment;
}

} // namespace QuilvanixTest
