#pragma once

// Two patterns sewn along their bottom edges, for the tests of the seam's
// stitch pairs and their saved forms.

#include <memory>
#include <vector>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace QuilvanixTest {

// A pattern whose outline runs along y = 0 through the given x positions,
// then closes over a band 50 mm high: line k of the outline runs from
// edge[k] to edge[k + 1].
inline std::unique_ptr<Quilvane::Pattern> MakeEdgePattern(const std::vector<float>& edge)
{
    std::vector<Quilvane::vec2> corners;
    for (float x : edge)
        corners.emplace_back(x, 0.0f);
    corners.emplace_back(edge.back(), 50.0f);
    corners.emplace_back(edge.front(), 50.0f);
    return std::make_unique<Quilvane::Pattern>(corners);
}

// A thick line over the whole of outline line k, forwards.
inline Quilvane::ThickParametricLine* WholeOutlineLine(Quilvane::Pattern& pattern, size_t k)
{
    auto* line = new Quilvane::ThickParametricLine();
    Quilvane::Line* outline = pattern.GetLineList()[k];
    line->Initialize(&pattern, outline, outline, 0.0f, 1.0f, true);
    return line;
}

// Side 0: the first lines0 bottom lines of a; side 1: the first lines1 of
// b. The pattern list holds a then b, self indices 0 and 1.
struct SewnEdges {
    SewnEdges(const std::vector<float>& edge0, size_t lines0, const std::vector<float>& edge1, size_t lines1)
        : a(MakeEdgePattern(edge0))
        , b(MakeEdgePattern(edge1))
        , group(std::make_unique<Quilvane::SeamLinePairGroup>())
    {
        for (size_t k = 0; k < lines0; ++k)
            group->AddSideLine(WholeOutlineLine(*a, k), 0, false);
        for (size_t k = 0; k < lines1; ++k)
            group->AddSideLine(WholeOutlineLine(*b, k), 1, false);
        patterns.push_back(a.get());
        patterns.push_back(b.get());
        patterns.RenumberSelfIndex();
    }

    std::unique_ptr<Quilvane::Pattern> a;
    std::unique_ptr<Quilvane::Pattern> b;
    Quilvane::PatternList patterns{false};
    std::unique_ptr<Quilvane::SeamLinePairGroup> group;
};

} // namespace QuilvanixTest
