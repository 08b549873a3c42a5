#pragma once

// A small pattern for the tests of points, lists, anchors and parametric
// lines: a Shape2D with a polygon outline and a triangle mesh, answering the
// pattern queries through IPatternPiece. Shapes own their points and lines;
// tests own the patterns (std::unique_ptr), never the Library.

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternDynamicsProperties.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace QuilvanixTest {

// Dynamics that keep the collision thickness handed to them, as a pattern does.
class StoringDynamics : public Quilvane::PatternDynamicsProperties {
public:
    void SetAdditionalCollisionThickness(float value) override { fAdditionalCollisionThickness = value; }
};

class TestPattern : public Quilvane::Shape2D, public Quilvane::IPatternPiece {
public:
    TestPattern()
    {
        SetType(15);
        SetOwnerPattern(this);
    }

    // Outline corners in order, one straight line each; closed when asked.
    void BuildPolygon(const std::vector<Quilvane::vec2>& corners, bool closed)
    {
        std::vector<Quilvane::Point*> points;
        for (const Quilvane::vec2& c : corners)
            points.push_back(AppendOutlinePoint(new Quilvane::Point(c, false)));
        const size_t n = points.size();
        const size_t lines = closed ? n : n - 1;
        for (size_t i = 0; i < lines; ++i)
            AppendOutlineLine(new Quilvane::Line(points[i], points[(i + 1) % n], false, Quilvane::ElementOrigin()));
        GetPointList().UpdatePointIndices();
        RefreshLines();
    }

    // One triangle per entry, over 2D positions (pattern-window
    // coordinates) and 3D positions of the same vertices.
    void SetMesh(const std::vector<Quilvane::vec2>& flat, const std::vector<Quilvane::vec3>& spatial,
                 const std::vector<std::array<int, 3>>& triangles)
    {
        mesh2D = flat;
        mesh3D = spatial;
        tris = triangles;
    }

    Quilvane::Shape2D* GetPatternShape() override { return this; }
    unsigned int GetSelfIndex() const override { return selfIndex; }
    void SetSelfIndex(unsigned int index) override { selfIndex = index; }
    int GetTriangleCount() const override { return static_cast<int>(tris.size()); }
    int GetMesh2DTriangleCount() const override { return static_cast<int>(tris.size()); }
    bool GetTriangleVertices(int triangle, int (&v)[3]) const override
    {
        if (triangle < 0 || triangle >= static_cast<int>(tris.size()))
            return false;
        for (int i = 0; i < 3; ++i)
            v[i] = tris[static_cast<size_t>(triangle)][static_cast<size_t>(i)];
        return true;
    }
    int GetMesh2DVertexCount() const override { return static_cast<int>(mesh2D.size()); }
    Quilvane::vec2 GetMesh2DPosition(int vertex) const override { return mesh2D[static_cast<size_t>(vertex)]; }
    int GetMesh3DVertexCount() const override { return static_cast<int>(mesh3D.size()); }
    Quilvane::vec3 GetMesh3DPosition(int vertex) const override { return mesh3D[static_cast<size_t>(vertex)]; }
    void LocateWithHint(const Quilvane::vec2& p, int& triangle, Quilvane::vec3& abc) const override
    {
        for (int t = 0; t < GetTriangleCount(); ++t) {
            const auto& tri = tris[static_cast<size_t>(t)];
            const Quilvane::vec2 a = mesh2D[static_cast<size_t>(tri[0])];
            const Quilvane::vec2 b = mesh2D[static_cast<size_t>(tri[1])];
            const Quilvane::vec2 c = mesh2D[static_cast<size_t>(tri[2])];
            const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
            if (std::fabs(det) < 1e-12f)
                continue;
            const float wa = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / det;
            const float wb = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / det;
            const float wc = 1.0f - wa - wb;
            if (wa >= -1e-6f && wb >= -1e-6f && wc >= -1e-6f) {
                triangle = t;
                abc = Quilvane::vec3(wa, wb, wc);
                return;
            }
        }
        triangle = -1;
    }
    bool IsRenderMeshFlagged() const override { return renderMeshFlag; }
    Quilvane::PatternDynamicsProperties& GetDynamicsProperties() override { return dynamics; }
    float GetEdgeLength() const override { return edgeLength; }
    void SetEdgeLength(float value) override { edgeLength = value < 0.8f ? 0.8f : value; }
    QString GetGradingTableName() const override { return gradingTable; }

    unsigned int selfIndex = 0;
    std::vector<Quilvane::vec2> mesh2D;
    std::vector<Quilvane::vec3> mesh3D;
    std::vector<std::array<int, 3>> tris;
    bool renderMeshFlag = true;
    StoringDynamics dynamics;
    float edgeLength = 10.0f;
    QString gradingTable;
};

// A pattern with the unit-square-like mesh of two triangles over the
// rectangle (0, 0)–(w, h), flat in 3D at z = 0 (the normal is +z).
inline std::unique_ptr<TestPattern> MakeRectanglePattern(float w, float h)
{
    auto pattern = std::make_unique<TestPattern>();
    pattern->BuildPolygon({{0, 0}, {w, 0}, {w, h}, {0, h}}, true);
    pattern->SetMesh({{0, 0}, {w, 0}, {w, h}, {0, h}}, {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}},
                     {{0, 1, 2}, {0, 2, 3}});
    return pattern;
}

} // namespace QuilvanixTest
