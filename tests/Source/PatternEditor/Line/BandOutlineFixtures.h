#pragma once

// A thick line on the 100 × 100 square pattern and a band of it whose edge
// chain the band-outline tests lay by hand (pattern space).

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/support/SquarePattern.h"

namespace QuilvanixTest {

// The square's lines: 0 bottom (0,0)→(100,0), 1 right, 2 top, 3 left.
class BandOutlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Quilvane::Library::GetInstance()->AddFabric(std::make_shared<Quilvane::Fabric>(), false, false);
        pattern = std::make_unique<Quilvane::Pattern>(kSquare);
    }
    void TearDown() override
    {
        region.reset();
        line.reset();
        pattern.reset();
    }

    // Another pattern in place of the square (band and line go first).
    void ReplacePattern(const std::vector<Quilvane::vec2>& corners)
    {
        region.reset();
        line.reset();
        pattern = std::make_unique<Quilvane::Pattern>(corners);
    }

    Quilvane::Line* Outline(size_t i) const { return pattern->GetLineList()[i]; }

    // A line of the type from ratio s on line a to ratio e on line b,
    // forward, and a band of the kind on it (not rebuilt).
    Quilvane::ThickRegion& MakeBand(Quilvane::ThickRegionKind kind, size_t a = 0, size_t b = 0, float s = 0.0f,
                                    float e = 1.0f, int type = 3)
    {
        region.reset();
        line = std::make_unique<Quilvane::ThickParametricLine>(pattern.get(), Outline(a), Outline(b), s, e, type);
        region = std::make_unique<Quilvane::ThickRegion>(line.get(), int64_t(0), kind, 0, false);
        return *region;
    }

    // Appends one edge per pair of points, with the normal given.
    static void AddEdge(Quilvane::ThickRegion& band, const Quilvane::vec2& a, const Quilvane::vec2& b,
                        const Quilvane::vec2& normal, Quilvane::Line* outline = nullptr)
    {
        auto& vertices = band.GetVertices();
        const int32_t ia = Quilvane::ThickRegion::FindOrAddVertex(a, vertices)->index;
        const int32_t ib = Quilvane::ThickRegion::FindOrAddVertex(b, vertices)->index;
        band.GetEdges().push_back(new Quilvane::ThickRegionEdge(ia, ib, normal, outline));
    }

    static std::vector<Quilvane::ThickRegionEdge*> Edges(const Quilvane::ThickRegion& band)
    {
        return {band.GetEdges().begin(), band.GetEdges().end()};
    }
    static Quilvane::vec2 Start(const Quilvane::ThickRegion& band, const Quilvane::ThickRegionEdge* edge)
    {
        return band.GetVertices()[edge->startIndex]->position;
    }
    static Quilvane::vec2 End(const Quilvane::ThickRegion& band, const Quilvane::ThickRegionEdge* edge)
    {
        return band.GetVertices()[edge->endIndex]->position;
    }
    // The chain's points from the first start through every end.
    static std::vector<Quilvane::vec2> ChainPoints(const Quilvane::ThickRegion& band)
    {
        std::vector<Quilvane::vec2> out;
        for (const Quilvane::ThickRegionEdge* edge : band.GetEdges()) {
            if (out.empty())
                out.push_back(Start(band, edge));
            out.push_back(End(band, edge));
        }
        return out;
    }

    std::unique_ptr<Quilvane::Pattern> pattern;
    std::unique_ptr<Quilvane::ThickParametricLine> line;
    std::unique_ptr<Quilvane::ThickRegion> region;
};

// Point by point within the tolerance.
inline void ExpectPoints(const std::vector<Quilvane::vec2>& actual, const std::vector<Quilvane::vec2>& expected,
                         float tolerance = 1e-5f)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << i;
    }
}

// Source polyline of a builder: edges and points the test owns.
struct SourcePolyline {
    Quilvane::ThickRegionEdgeList edges;
    Quilvane::ThickRegionVertexList points;

    SourcePolyline(const std::vector<Quilvane::vec2>& chain, const Quilvane::vec2& normal = Quilvane::vec2(0, 0))
    {
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            const int32_t a = Quilvane::ThickRegion::FindOrAddVertex(chain[i], points)->index;
            const int32_t b = Quilvane::ThickRegion::FindOrAddVertex(chain[i + 1], points)->index;
            edges.push_back(new Quilvane::ThickRegionEdge(a, b, normal, nullptr));
        }
    }
    ~SourcePolyline()
    {
        for (Quilvane::ThickRegionEdge* edge : edges)
            delete edge;
        for (Quilvane::ThickRegionVertex* point : points)
            delete point;
    }
    std::vector<Quilvane::vec2> Normals() const
    {
        std::vector<Quilvane::vec2> out;
        for (const Quilvane::ThickRegionEdge* edge : edges)
            out.push_back(edge->normal);
        return out;
    }
};

} // namespace QuilvanixTest
