#pragma once

// Two separate cloth triangles one above the other, for the contact passes
// tested on records filled by hand: triangle 0 (vertices 0, 1, 2) lies in
// the plane y = 0, triangle 1 (vertices 3, 4, 5) 1 mm above it, shifted so
// that vertex 3 lies over the inside of triangle 0.

#include <cstdint>

#include "Simulation/DeforQuilvane.h"
#include "tests/Simulation/ClothSheetFixture.h"

namespace Quilvane::Testing {

struct TwoTriangles {
    DeforQuilvane solver;

    explicit TwoTriangles(float gap = 1.0f)
    {
        const float positions[] = {0, 0, 0, 0, 0, 10, 10, 0, 0, 2, gap, 2, 2, gap, 12, 12, gap, 2};
        const uint32_t triangles[] = {0, 1, 2, 3, 4, 5};
        DeforQuilvaneProperty p = QuietParameters();
        p.bUseLayer = false;
        EXPECT_TRUE(solver.SetupCloth(6, 6, positions, 0, nullptr, 2, 2, triangles, nullptr, nullptr, {}, 0, nullptr,
                                      nullptr, 0, nullptr, nullptr, nullptr, {}, {}, {}, {}, {}, p, 1));
        solver.fAirDamping = 0.0f;
    }

    // The edge joining vertices a and b.
    uint32_t Edge(uint32_t a, uint32_t b) const
    {
        for (uint32_t e = 0; e < solver.uiEdgeCount; ++e) {
            const InteractiveEdge& edge = solver.arrInteractiveEdge[e];
            if ((edge.uiVertex0 == a && edge.uiVertex1 == b) || (edge.uiVertex0 == b && edge.uiVertex1 == a))
                return e;
        }
        ADD_FAILURE() << "no edge " << a << "-" << b;
        return 0;
    }

    // Vertex 3 against triangle 0 at the given weights and normal.
    VertexTriangleProximity& AddVertexProximity(float w0, float w1, float w2, const vec3& normal, float distance = 1.0f,
                                                float thickness = 3.0f)
    {
        VertexTriangleProximity p;
        p.uiTriangle = 0;
        p.fWeight[0] = w0;
        p.fWeight[1] = w1;
        p.fWeight[2] = w2;
        p.vNormal = normal;
        p.fDistance = distance;
        p.fThickness = thickness;
        solver.arrInteractiveVertex[3].arrTriangleProximity.push_back(p);
        return solver.arrInteractiveVertex[3].arrTriangleProximity.back();
    }

    // Edge 3–4 against edge 0–1 at the given parameters and normal.
    EdgeEdgeProximity& AddEdgeProximity(float s, float t, const vec3& normal, float distance = 1.0f,
                                        float thickness = 3.0f)
    {
        EdgeEdgeProximity p;
        p.uiEdge = Edge(0, 1);
        p.fParam0 = s;
        p.fParam1 = t;
        p.vNormal = normal;
        p.fDistance = distance;
        p.fThickness = thickness;
        const uint32_t own = Edge(3, 4);
        solver.arrInteractiveEdge[own].arrEdgeProximity.push_back(p);
        return solver.arrInteractiveEdge[own].arrEdgeProximity.back();
    }

    // The contact springs the last pass added (after the tack springs).
    std::vector<DeforQuilvaneSpring> ContactSprings() const
    {
        return std::vector<DeforQuilvaneSpring>(solver.arrExtraSpring.begin() + solver.uiBaseExtraSpringCount,
                                                solver.arrExtraSpring.begin() + solver.uiExtraSpringCount);
    }

    void ZeroForces()
    {
        for (vec3& f : solver.arrRhs)
            f = vec3(0.0f, 0.0f, 0.0f);
    }
};

} // namespace Quilvane::Testing
