// Bending wings of the simulation mesh: across the interior edges of the
// simulated patterns and across the sewn segments of draped seams.

#include <map>

#include <QDebug>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/HashTable.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// Builds the bending wings, each made of two triangles on a common hinge edge plus the tip vertex
// of either one, and writes line and fold settings into the solver arrays. BuildBendingWings
// counts the wings, then fills them in the same order: pattern edges first, seam segments after.
// FillBendingWing turns pattern-local triangles and points into solver indices through
// listPattern. The two Apply methods work on arrays that already exist, finding springs, edges and
// wings through hash tables. Lines, shapes and seam pairs remember plain indices, so the numbering
// must not shift once it is handed out.
constexpr const char* kSource = "Source/Cloth/ClothControllerSolverSetup";

// A pattern whose own cloth takes part in the bending: active and not a
// button hung on a mesh triangle.
bool TakesPartInBending(const Pattern* pattern)
{
    return pattern && pattern->IsActive() && !IsButtonLikeElement(pattern);
}

// The simulation edge of (a, b) in the pattern's welded edge table, with the
// triangles along it; false when the pattern has no such edge.
bool FindSimulationEdge(const Pattern& pattern, uint32_t a, uint32_t b, const std::vector<uint32_t>*& triangles)
{
    // The table is keyed by weld representatives, so either copy of a welded point leads to the
    // same edge.
    ElementInfo edge;
    if (!pattern.edgeTableSim.Find(pattern.GetWeldRepresentative(a), pattern.GetWeldRepresentative(b), edge))
        return false;
    // An edge without triangles is treated as missing, which lets callers take the front triangle
    // without a further test.
    if (edge.uiIndex >= pattern.arrEdgeTrianglesSim.size() || pattern.arrEdgeTrianglesSim[edge.uiIndex].empty())
        return false;
    // Points into the pattern's own array, so it holds only as long as that array is not changed.
    triangles = &pattern.arrEdgeTrianglesSim[edge.uiIndex];
    return true;
}

// Reads three consecutive indices, so triangle 4 uses entries 12, 13 and 14. The results are
// pattern-local point numbers, and they stay unset when the call returns false.
bool Corners(const Pattern& pattern, uint32_t triangle, uint32_t (&corners)[3])
{
    const uint32_t* indices = pattern.GetTriangleIndices();
    if (!indices || triangle >= pattern.GetTriangleCount3D())
        return false;
    for (int k = 0; k < 3; ++k)
        corners[k] = indices[3 * triangle + k];
    return true;
}

// The two corners that triangles t and u share (by weld representative),
// as corners of t.
bool SharedCorners(const Pattern& pattern, uint32_t t, uint32_t u, uint32_t& v, uint32_t& w)
{
    uint32_t a[3];
    uint32_t b[3];
    if (!Corners(pattern, t, a) || !Corners(pattern, u, b))
        return false;
    uint32_t shared[3];
    int count = 0;
    for (uint32_t x : a) {
        for (uint32_t y : b) {
            if (pattern.GetWeldRepresentative(x) == pattern.GetWeldRepresentative(y)) {
                // Stores t's own corner rather than the representative. The break lets each corner
                // of t count once, so shared cannot overflow. For t = (5, 6, 7) and u = (7, 6, 9),
                // without welds, the result is 6 and 7.
                shared[count++] = x;
                break;
            }
        }
        if (count == 3)
            break;
    }
    // One common corner gives no hinge, and three mean both triangles lie on the same points, so
    // neither can form a wing.
    if (count != 2)
        return false;
    v = shared[0];
    w = shared[1];
    return true;
}

// A seam-line pair whose segments get wings: in an active, draped group,
// welded (not left open by the arrangement), not an offset seam, both sides
// on patterns of the list of which at least one takes part.
bool SeamPairTakesPart(const SeamLinePairGroup& group, const SeamLinePair& pair, const PatternList& patterns)
{
    if (!group.IsActive() || !group.IsDraped() || pair.IsSkipped() || pair.bOffsetOnBoundary)
        return false;
    Pattern* a = pair.GetSide1().GetPattern();
    Pattern* b = pair.GetSide2().GetPattern();
    if (!a || !b || patterns.IndexOf(a) < 0 || patterns.IndexOf(b) < 0)
        return false;
    return TakesPartInBending(a) || TakesPartInBending(b);
}

// Every marked segment k (flag bit k + 1) of the line whose two points have
// solver vertices that the table joins by an element: visit(k, element).
template <typename Visit>
void ForEachMappedLineSegment(const PatternList& patterns, int patternIndex, Line& line, const HashTable& table,
                              Visit visit)
{
    const std::vector<uint32_t>& points = line.GetMeshPointIndices();
    const std::vector<bool>& flags = line.GetMeshEdgeFlags();
    // Written as k + 1 < size because size() - 1 would wrap around on an empty line.
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        // A segment's flag sits at its end point: for points 10, 11, 12 with flags 1, 0, 1 only
        // the segment from 11 to 12 is visited. A flag list that is too short leaves the remaining
        // segments unmarked.
        if (k + 1 >= flags.size() || !flags[k + 1])
            continue;
        const int a = patterns.FindVertexIndex({patternIndex, static_cast<int>(points[k])});
        const int b = patterns.FindVertexIndex({patternIndex, static_cast<int>(points[k + 1])});
        ElementInfo element;
        // A negative index means the point has no solver vertex; such a segment is passed over
        // silently.
        if (a >= 0 && b >= 0 && table.Find(static_cast<uint32_t>(a), static_cast<uint32_t>(b), element))
            visit(k, element.uiIndex);
    }
}

} // namespace

// Translates both triangles and both hinge edges into solver indices, then checks that they really
// meet along one edge. Each PLIndex is a pattern index followed by a number local to that pattern.
// The wing is written only after the last check, so a false result leaves it as the caller made
// it.
bool ClothController::FillBendingWing(BendingWing& wing, const PLIndex& triangle0, const PLIndex& triangle1,
                                      const PLIndex& hinge0a, const PLIndex& hinge0b, const PLIndex& hinge1a,
                                      const PLIndex& hinge1b) const
{
    const bool samePattern0 = triangle0.first == hinge0a.first && triangle0.first == hinge0b.first;
    const bool samePattern1 = triangle1.first == hinge1a.first && triangle1.first == hinge1b.first;
    // Local numbers mean something only within their own pattern, so a hinge end from another
    // pattern would be looked up in the wrong mesh.
    kqAssert(samePattern0 && samePattern1, kSource, __LINE__);
    if (!samePattern0 || !samePattern1)
        return false;
    const int g0 = listPattern.FindTriangleIndex(triangle0);
    const int g1 = listPattern.FindTriangleIndex(triangle1);
    if (g0 < 0 || g1 < 0)
        return false;
    const Pattern* pattern0 = GetPatternAt(triangle0.first);
    const Pattern* pattern1 = GetPatternAt(triangle1.first);
    uint32_t c0[3];
    uint32_t c1[3];
    if (!pattern0 || !pattern1 || !Corners(*pattern0, static_cast<uint32_t>(triangle0.second), c0) ||
        !Corners(*pattern1, static_cast<uint32_t>(triangle1.second), c1))
        return false;

    // Global corners of both triangles, and the global hinge ends.
    int g[2][3];
    for (int k = 0; k < 3; ++k) {
        g[0][k] = listPattern.FindVertexIndex({triangle0.first, static_cast<int>(c0[k])});
        g[1][k] = listPattern.FindVertexIndex({triangle1.first, static_cast<int>(c1[k])});
        if (g[0][k] < 0 || g[1][k] < 0)
            return false;
    }
    const int h0a = listPattern.FindVertexIndex(hinge0a);
    const int h0b = listPattern.FindVertexIndex(hinge0b);
    const int h1a = listPattern.FindVertexIndex(hinge1a);
    const int h1b = listPattern.FindVertexIndex(hinge1b);
    // Two ends that fall on one solver vertex leave no axis to bend about.
    if (h0a < 0 || h0b < 0 || h1a < 0 || h1b < 0 || h0a == h0b)
        return false;

    // Corner slot k of side s whose side (k, k + 1) is the hinge; the tip is
    // the corner after it.
    const auto hingeSlot = [&g](int s, int a, int b) {
        // Either direction matches. With corners (4, 7, 9) and the hinge 9 to 4, slot 2 matches
        // because the side after the last corner wraps to the first; the tip is then slot (2 + 2)
        // % 3 = 1, vertex 7.
        for (int k = 0; k < 3; ++k) {
            const int u = g[s][k];
            const int w = g[s][(k + 1) % 3];
            if ((u == a && w == b) || (u == b && w == a))
                return k;
        }
        return -1;
    };
    const int k0 = hingeSlot(0, h0a, h0b);
    if (k0 < 0)
        return false;
    // The hinge in side 1's winding: it runs from h2 to h1 there.
    const int h1 = g[0][(k0 + 1) % 3];
    const int h2 = g[0][k0];
    // Both sides must hinge on the same solver edge (a draped seam's sides
    // are welded into one).
    const bool sameHinge = (h1a == h1 && h1b == h2) || (h1a == h2 && h1b == h1);
    // sameHinge compares only the ends the caller named; this search also proves that the second
    // triangle has that edge among its sides.
    const int k1 = hingeSlot(1, h1, h2);
    if (!sameHinge || k1 < 0)
        return false;
    wing = BendingWing();
    wing.uiTriangle0 = static_cast<uint32_t>(g0);
    wing.uiTriangle1 = static_cast<uint32_t>(g1);
    wing.uiHingeVertex0 = static_cast<uint32_t>(h1);
    wing.uiHingeVertex1 = static_cast<uint32_t>(h2);
    // Triangles (4, 7, 9) and (7, 4, 12) on hinge 4-7 give k0 = 0, h2 = 4, h1 = 7 and k1 = 0, so
    // the tips are 9 and 12. The second triangle starts the hinge at 7, which is not h2, so bFlip
    // is false; with corners (4, 7, 12) it would be true.
    wing.uiTipVertex0 = static_cast<uint32_t>(g[0][(k0 + 2) % 3]);
    wing.uiTipVertex1 = static_cast<uint32_t>(g[1][(k1 + 2) % 3]);
    // Same winding about the hinge: side 2 also runs from h2 to h1.
    wing.bFlip = g[1][k1] == h2;
    return true;
}

// Works in two passes that must apply the same tests in the same order, or the count and the
// filled slots drift apart. Besides returning the wings, it renews the list of inert wings, the
// map of kept rest angles and the wing range held by seam pairs of active, draped groups.
std::vector<BendingWing> ClothController::BuildBendingWings()
{
    // Both collections hold wing numbers, which mean nothing once the array is numbered anew.
    arrInertWing.clear();
    mapKeptRestAngleWings.clear();
    const int patternCount = GetPatternCount();

    // Count first, so the array is made once at its size.
    size_t count = 0;
    for (int c = 0; c < patternCount; ++c) {
        const Pattern* pattern = GetPatternAt(c);
        if (!TakesPartInBending(pattern))
            continue;
        for (const std::vector<uint32_t>& triangles : pattern->arrEdgeTrianglesSim) {
            // An edge with m triangles gives m - 1 wings, each joining neighbours in the list:
            // three triangles give the wings 0-1 and 1-2. A border edge with one triangle gives
            // none.
            if (triangles.size() >= 2)
                count += triangles.size() - 1;
        }
    }
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group || !group->IsActive() || !group->IsDraped())
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair || !SeamPairTakesPart(*group, *pair, listPattern))
                continue;
            const Pattern* a = pair->GetSide1().GetPattern();
            const Pattern* b = pair->GetSide2().GetPattern();
            const std::vector<unsigned int>& side1 = pair->GetSide1().GetMeshVertices();
            const std::vector<unsigned int>& side2 = pair->GetSide2().GetMeshVertices();
            // A pair whose sides hold different numbers of points is not
            // sewn, so it hinges no cloth either.
            const size_t points = pair->GetSewnPointCount();
            // Each wing belongs to a segment between consecutive sewn points, so 5 points offer at
            // most 4. Zero points give no pass at all.
            for (size_t j = 0; j + 1 < points; ++j) {
                const std::vector<uint32_t>* ta = nullptr;
                const std::vector<uint32_t>* tb = nullptr;
                // A segment counts only if both sides have a simulation edge there. The filling
                // pass repeats this test, so a change to one needs the same change in the other.
                if (FindSimulationEdge(*a, side1[j], side1[j + 1], ta) &&
                    FindSimulationEdge(*b, side2[j], side2[j + 1], tb))
                    ++count;
            }
        }
    }

    // Every wing is value-initialised, so one left unfilled holds no stray
    // indices; it keeps its number (the seam and curved-pattern wing lists
    // count on it) and is made inert once the solver has it.
    std::vector<BendingWing> wings(count);
    uint32_t n = 0;
    // Must be called exactly once for each counted slot, filled or not. If slot 1 of three fails,
    // arrInertWing holds 1 and n still ends at 3.
    const auto place = [&](bool filled) {
        if (!filled)
            arrInertWing.push_back(n);
        ++n;
    };

    // The test of n against count, repeated in the inner loops, keeps wings[n] inside the array
    // even if the passes disagree.
    for (int c = 0; c < patternCount && n < count; ++c) {
        Pattern* pattern = GetPatternAt(c);
        if (!TakesPartInBending(pattern))
            continue;
        std::vector<uint32_t>* kept = nullptr;
        // The pointer stays valid while later patterns are added, because std::map does not move
        // its elements on insertion.
        if (pattern->IsCurvedPattern() && pattern->GetKeepRestAngle())
            kept = &mapKeptRestAngleWings[pattern];
        for (const std::vector<uint32_t>& triangles : pattern->arrEdgeTrianglesSim) {
            for (size_t i = 0; i + 1 < triangles.size() && n < count; ++i) {
                const uint32_t t = triangles[i];
                const uint32_t u = triangles[i + 1];
                uint32_t v = 0;
                uint32_t w = 0;
                const bool shared = SharedCorners(*pattern, t, u, v, w);
                kqAssert(shared, kSource, __LINE__);
                const PLIndex hv{c, static_cast<int>(v)};
                const PLIndex hw{c, static_cast<int>(w)};
                // The same two points serve as hinge for both triangles, since both lie in pattern
                // c. When no shared edge was found, v and w are still 0, and the short circuit
                // keeps them from being used.
                const bool filled = shared && FillBendingWing(wings[n], {c, static_cast<int>(t)},
                                                              {c, static_cast<int>(u)}, hv, hw, hv, hw);
                // Has to come before place, which advances n to the next slot.
                if (kept)
                    kept->push_back(n);
                place(filled);
            }
        }
    }

    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group || !group->IsActive() || !group->IsDraped())
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            // Cleared before the test below, so a pair that no longer takes part does not keep the
            // wing range of an earlier build.
            pair->BindSeamWings(-1, 0);
            if (!SeamPairTakesPart(*group, *pair, listPattern))
                continue;
            const Pattern* a = pair->GetSide1().GetPattern();
            const Pattern* b = pair->GetSide2().GetPattern();
            const int ia = listPattern.IndexOf(a);
            const int ib = listPattern.IndexOf(b);
            const std::vector<unsigned int>& side1 = pair->GetSide1().GetMeshVertices();
            const std::vector<unsigned int>& side2 = pair->GetSide2().GetMeshVertices();
            const size_t points = pair->GetSewnPointCount();
            // The wings of one pair are numbered without gaps, so a start and a count describe
            // them: first = 120 and made = 4 stand for wings 120 to 123. As segments without an
            // edge are passed over, the i-th wing need not belong to the i-th segment.
            const uint32_t first = n;
            uint32_t made = 0;
            for (size_t j = 0; j + 1 < points && n < count; ++j) {
                const std::vector<uint32_t>* ta = nullptr;
                const std::vector<uint32_t>* tb = nullptr;
                if (!FindSimulationEdge(*a, side1[j], side1[j + 1], ta) ||
                    !FindSimulationEdge(*b, side2[j], side2[j + 1], tb))
                    continue;
                // Only the first triangle on each side's edge is joined across the seam, giving
                // one wing per segment.
                const bool filled =
                    FillBendingWing(wings[n], {ia, static_cast<int>(ta->front())}, {ib, static_cast<int>(tb->front())},
                                    {ia, static_cast<int>(side1[j])}, {ia, static_cast<int>(side1[j + 1])},
                                    {ib, static_cast<int>(side2[j])}, {ib, static_cast<int>(side2[j + 1])});
                place(filled);
                // Counts unfilled wings too, because they occupy a number in the pair's range.
                ++made;
            }
            pair->BindSeamWings(static_cast<int32_t>(first), made);
        }
    }
    kqAssert(n == count, kSource, __LINE__);
    if (!arrInertWing.empty())
        qCInfo(lcModel) << "ClothController::BuildBendingWings:" << arrInertWing.size()
                        << "wings have no solver triangles and stay inert";
    return wings;
}

// Sets the rest length of each spring lying under a marked line segment and notes the spring's
// index on that line. Outlines are handled before inner shapes, so a spring under both keeps the
// value of the inner shape's line.
void ClothController::ApplyLineRestLengths()
{
    if (!HasSimulationMesh())
        return;
    // The cloth's edge springs by their two vertices.
    HashTable edges;
    edges.SetBucketCount(std::max<uint32_t>(1, static_cast<uint32_t>(arrSpring.size())));
    for (uint32_t s = 0; s < arrSpring.size(); ++s) {
        const DeforQuilvaneSpring& spring = arrSpring[s];
        // Other kinds of spring are left out, so a line segment can only find an edge of the cloth
        // mesh.
        if (spring.iType == kSpringMeshEdge)
            edges.Insert(spring.uiVertexA, spring.uiVertexB, s);
    }
    for (int a = 0; a < GetPatternCount(); ++a) {
        Pattern* pattern = GetPatternAt(a);
        if (!pattern)
            continue;
        const auto applyTo = [&](Line* line) {
            if (!line)
                return;
            // Cleared before the early return, so a line on an inactive pattern does not keep
            // indices from a former spring array.
            line->GetSpringIndices().clear();
            const std::vector<uint32_t>& points = line->GetMeshPointIndices();
            if (!pattern->IsActive() || points.size() < 2)
                return;
            // With a ratio of 0.8, a segment 10 long in the pattern rests at 8. A line that is no
            // rubber band uses 1, which puts the spring back to its full pattern length.
            const float ratio = line->IsRubberBand() ? line->GetRubberBandRatio() : 1.0f;
            ForEachMappedLineSegment(listPattern, a, *line, edges, [&](size_t k, uint32_t e) {
                KQ_ASSERT(e < arrSpring.size());
                if (e >= arrSpring.size())
                    return;
                line->GetSpringIndices().push_back(e);
                // Measured in the flat pattern, so stretch in the current 3D shape does not enter
                // the rest length.
                const vec2 p = pattern->GetMesh2DPosition(static_cast<int>(points[k]));
                const vec2 q = pattern->GetMesh2DPosition(static_cast<int>(points[k + 1]));
                arrSpring[e].fRestLength = Vec2Distance(p, q) * ratio;
            });
        };
        for (Line* line : pattern->GetLineList())
            applyTo(line);
        for (Shape2D* shape : pattern->listInnerShape) {
            if (!shape)
                continue;
            for (Line* line : shape->GetLineList())
                applyTo(line);
        }
    }
}

// Gives the wings along inner shape lines the stiffness scale and rest angle of their shape. The
// path runs from a line segment to the interactive edge, then to that edge's triangles, and from
// pairs of those to a wing.
void ClothController::ApplyFoldLinesToBendingWings()
{
    if (!HasSimulationMesh() || arrBendingWing.empty())
        return;
    HashTable wings;
    wings.SetBucketCount(static_cast<uint32_t>(arrBendingWing.size()));
    for (uint32_t w = 0; w < arrBendingWing.size(); ++w) {
        const BendingWing& wing = arrBendingWing[w];
        // Where several wings name the same two triangles, the first keeps the entry.
        if (!wings.Contains(wing.uiTriangle0, wing.uiTriangle1))
            wings.Insert(wing.uiTriangle0, wing.uiTriangle1, w);
    }
    HashTable edges;
    edges.SetBucketCount(std::max<uint32_t>(1, static_cast<uint32_t>(arrInteractiveEdge.size())));
    for (uint32_t e = 0; e < arrInteractiveEdge.size(); ++e)
        edges.Insert(arrInteractiveEdge[e].uiVertex0, arrInteractiveEdge[e].uiVertex1, e);
    std::map<int, int> trianglePattern;
    // Reverses the index map, from solver triangle to the pattern that owns it.
    for (const auto& [key, g] : listPattern.GetTriangleIndexMap())
        trianglePattern[g] = key.first;

    for (int l = 0; l < GetPatternCount(); ++l) {
        Pattern* pattern = GetPatternAt(l);
        if (!pattern)
            continue;
        for (Shape2D* shape : pattern->listInnerShape) {
            if (!shape)
                continue;
            std::vector<uint32_t>& listed = shape->GetBendingWingIndices();
            // Emptied before the hole and activity tests, so a shape that is passed over lists no
            // wings.
            listed.clear();
            if (!pattern->IsActive() || shape->IsHole())
                continue;
            for (Line* line : shape->GetLineList()) {
                if (!line)
                    continue;
                ForEachMappedLineSegment(listPattern, l, *line, edges, [&](size_t, uint32_t e) {
                    // Only this pattern's triangles: after seam merging an
                    // edge may also border another pattern's cloth.
                    std::vector<uint32_t> own;
                    for (uint32_t t : arrInteractiveEdge[e].arrTriangle) {
                        const auto found = trianglePattern.find(static_cast<int>(t));
                        if (found != trianglePattern.end() && found->second == l)
                            own.push_back(t);
                    }
                    // Tries every pair, since not all triangles on an edge need share a wing. Of
                    // three triangles, BuildBendingWings joins only neighbours in its list, so one
                    // pair finds nothing and is skipped.
                    for (size_t i = 0; i < own.size(); ++i) {
                        for (size_t j = i + 1; j < own.size(); ++j) {
                            ElementInfo wing;
                            if (!wings.Find(own[i], own[j], wing))
                                continue;
                            listed.push_back(wing.uiIndex);
                            // The values are assigned, not accumulated: where the lines of two
                            // shapes reach the same wing, both shapes list it and the one handled
                            // later sets its scale and rest angle.
                            arrBendingWing[wing.uiIndex].fStiffnessScale = shape->GetInnerBKScale();
                            arrBendingWing[wing.uiIndex].fRestSineHalfAngle = shape->GetInnerRestSineAngle();
                        }
                    }
                });
            }
        }
    }
}

} // namespace Quilvane
