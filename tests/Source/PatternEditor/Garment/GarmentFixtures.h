#pragma once

// Building blocks of test garments, shared by the pattern tests and the
// benchmarks (so no test framework here): a Library ready for new patterns,
// patterns with a mesh given directly, grid meshes and draped seams.

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace QuilvanixTest {

// The corners of an axis-aligned rectangle, counter-clockwise from (x0, y0).
inline std::vector<Quilvane::vec2> Rect(float x0, float y0, float x1, float y1)
{
    using Quilvane::vec2;
    return {vec2(x0, y0), vec2(x1, y0), vec2(x1, y1), vec2(x0, y1)};
}

// Puts a shape into the pattern as an inner shape the pattern owns.
inline Quilvane::Shape2D* AddInner(Quilvane::Pattern& pattern, Quilvane::Shape2D* shape)
{
    pattern.listInnerShape.push_back(shape);
    pattern.listInnerShapeOwned.push_back(shape);
    pattern.listInnerShapeOwned.SetOwnsItems(true);
    pattern.AddChild(shape);
    return shape;
}

// A closed polygon (every corner of kind 0) as an inner shape or a hole.
inline Quilvane::Shape2D* AddInner(Quilvane::Pattern& pattern, const std::vector<Quilvane::vec2>& corners,
                                   bool hole = false)
{
    return AddInner(pattern, new Quilvane::Shape2D(corners, &pattern, true, hole, false));
}

// Gives the Library one colourway and one fabric, which a new pattern takes.
inline void AddTestFabric()
{
    Quilvane::Library* library = Quilvane::Library::GetInstance();
    library->InitPlugIns(0);
    library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway"), QImage(), 0);
    auto fabric = std::make_shared<Quilvane::Fabric>();
    fabric->SetFabricName(QStringLiteral("Fabric"));
    library->AddFabric(fabric, false, false);
}

// A pattern whose 2D mesh is the given one and whose 3D positions are the
// flat positions at z = 0 unless given; the 3D mesh uses the 2D triangles.
inline std::unique_ptr<Quilvane::Pattern> MakeMeshPattern(const std::vector<Quilvane::vec2>& rest,
                                                          const std::vector<uint32_t>& triangles,
                                                          std::vector<Quilvane::vec3> positions = {})
{
    auto pattern = std::make_unique<Quilvane::Pattern>();
    static_cast<Quilvane::Mesh2D&>(*pattern) = Quilvane::Mesh2D(rest, triangles);
    if (positions.empty()) {
        for (const Quilvane::vec2& p : rest)
            positions.emplace_back(p.x, p.y, 0.0f);
    }
    pattern->SetPositions(std::move(positions));
    return pattern;
}

// The triangles of an nx × ny vertex grid whose vertex (i, j) is j·nx + i:
// two counter-clockwise triangles per cell, split along the diagonal from
// the cell's lower left.
inline std::vector<uint32_t> GridTriangles(int nx, int ny)
{
    std::vector<uint32_t> triangles;
    if (nx < 2 || ny < 2)
        return triangles;
    triangles.reserve(6 * static_cast<size_t>(nx - 1) * static_cast<size_t>(ny - 1));
    for (int j = 0; j + 1 < ny; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            const auto v = static_cast<uint32_t>(j * nx + i);
            const auto w = static_cast<uint32_t>(nx);
            triangles.insert(triangles.end(), {v, v + 1, v + w + 1, v, v + w + 1, v + w});
        }
    }
    return triangles;
}

// A pattern on an n × n vertex grid with the given spacing, vertex (i, j)
// at (spacing·i, spacing·j) numbered j·n + i, flat in 3D.
inline std::unique_ptr<Quilvane::Pattern> MakeGridPattern(int n, float spacing)
{
    std::vector<Quilvane::vec2> rest;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i)
            rest.emplace_back(spacing * static_cast<float>(i), spacing * static_cast<float>(j));
    }
    return MakeMeshPattern(rest, GridTriangles(n, n));
}

// A draped seam sewing the given vertices of a to those of b, position by
// position.
inline std::unique_ptr<Quilvane::SeamLinePairGroup> MakeDrapedSeam(Quilvane::Pattern* a, std::vector<unsigned int> va,
                                                                   Quilvane::Pattern* b, std::vector<unsigned int> vb)
{
    auto group = std::make_unique<Quilvane::SeamLinePairGroup>();
    group->SetDraped(true);
    group->AddSeamLinePair(
        new Quilvane::SeamLinePair(Quilvane::SeamLine(a, std::move(va)), Quilvane::SeamLine(b, std::move(vb))));
    return group;
}

} // namespace QuilvanixTest
