/*
 * Builds simple patterns and sews them for the seam tests. Each outline gets its bottom corners
 * first, so bottom lines can be addressed by index from 0, and the sewing helpers take such
 * indices unchecked. Seams are made either as one pair spanning runs of lines or from separate
 * whole lines per side.
 */
#include "support/SewnPatterns.h"

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"

namespace QuilvanixTest {

using namespace Quilvane;

std::unique_ptr<Pattern> MakeEdgePattern(const std::vector<float>& edge)
{
    std::vector<vec2> corners;
    for (float x : edge)
        corners.emplace_back(x, 0.0f);
    corners.emplace_back(edge.back(), 50.0f);
    corners.emplace_back(edge.front(), 50.0f);
    return std::make_unique<Pattern>(corners);
}

ThickParametricLine* WholeLine(Shape2D& pattern, size_t k)
{
    auto* line = new ThickParametricLine();
    Line* outline = pattern.GetLineList()[k];
    line->Initialize(&pattern, outline, outline, 0.0f, 1.0f, true);
    return line;
}

std::unique_ptr<SeamLinePairGroup> SewRuns(Pattern& a, size_t first0, size_t last0, Pattern& b, size_t first1,
                                           size_t last1, bool forward1, float start0, const vec3& color)
{
    auto group = std::make_unique<SeamLinePairGroup>();
    SeamLine m;
    SeamLine l;
    m.Setup(&a, color, a.GetLineList()[first0], a.GetLineList()[last0], start0, 1.0f, true);
    // Running backwards swaps both the end lines and the parameters, so the side starts at the end
    // of last1 and finishes at the start of first1.
    if (forward1)
        l.Setup(&b, color, b.GetLineList()[first1], b.GetLineList()[last1], 0.0f, 1.0f, true);
    else
        l.Setup(&b, color, b.GetLineList()[last1], b.GetLineList()[first1], 1.0f, 0.0f, false);
    group->AddSeamLinePair(new SeamLinePair(m, l));
    return group;
}

SeamLinePairGroup* SewLines(Shape2D& a, size_t lines0, Shape2D& b, size_t lines1)
{
    auto* group = new SeamLinePairGroup();
    for (size_t k = 0; k < lines0; ++k)
        group->AddSideLine(WholeLine(a, k), 0, false);
    for (size_t k = 0; k < lines1; ++k)
        group->AddSideLine(WholeLine(b, k), 1, false);
    return group;
}

void MirrorPatterns(Pattern& a, Pattern& b)
{
    a.Symmetry::SetPartner(&b);
    // Lines pair up by equal index, so b needs at least as many lines as a.
    for (size_t i = 0; i < a.GetLineList().size(); ++i)
        a.GetLineList()[i]->SetPartner(b.GetLineList()[i]);
    a.bSymmetricSewing = true;
    b.bSymmetricSewing = true;
}

void WithFabric::SetUp()
{
    auto fabric = std::make_shared<Fabric>();
    Library::GetInstance()->AddFabric(fabric, false, false);
}

} // namespace QuilvanixTest
