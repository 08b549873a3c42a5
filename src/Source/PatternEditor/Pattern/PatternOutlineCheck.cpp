// The outline and hole validity check of a pattern: the one test that
// decides whether a pattern can be meshed, sewn and simulated.

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include "Simulation/Base/PlaneGeometry.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Mesh/Triangulator.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternOutlineCheck";

// The source text is the lookup key in the "Pattern" context, so rewording a message also loses
// its existing translation.
QString Tr(const char* text)
{
    return QCoreApplication::translate("Pattern", text);
}

// Does nothing when show is false, which lets the same tests run silently with the same result.
void Report(bool show, const char* text)
{
    if (show)
        ShowMessageBox(Tr(text));
}

// The members of the pattern's instance ring, the pattern first, appended
// unless already listed.
void AppendInstanceRing(Pattern* pattern, std::vector<Pattern*>& out)
{
    // The loop tests at its end so that a pattern with no neighbour is still listed. It stops at a
    // null link or on coming back to the start. A member that is not a Pattern ends the walk, and
    // those gathered so far stay in the list.
    Instance* member = pattern;
    do {
        Pattern* memberPattern = dynamic_cast<Pattern*>(member);
        kqAssert(memberPattern != nullptr, kSource, __LINE__);
        if (!memberPattern)
            return;
        if (std::find(out.begin(), out.end(), memberPattern) == out.end())
            out.push_back(memberPattern);
        member = member->GetNext();
    } while (member && member != pattern);
}

// The symmetric twin of the pattern, looked for through every member of its
// instance ring.
Pattern* FindSymmetricTwin(Pattern* pattern)
{
    std::vector<Pattern*> ring;
    AppendInstanceRing(pattern, ring);
    // The first member with a Pattern as partner decides. Casting a null partner gives null, so
    // members without one are passed over.
    for (Pattern* member : ring) {
        if (Pattern* twin = dynamic_cast<Pattern*>(member->GetPartner()))
            return twin;
    }
    return nullptr;
}

// A nearly straight outline line of the pattern and one of the hole come
// within 0.1 of each other at an end point (world coordinates). Curved
// lines are left to the crossing test.
bool HoleTouchesOutline(const Shape2D& pattern, const Shape2D& hole)
{
    constexpr float kNear = 0.1f;
    // Pattern and hole each have their own matrix, so their points can be compared only after
    // mapping both to world coordinates.
    const mat3 patternWorld = pattern.GetWorldMatrix();
    const mat3 holeWorld = hole.GetWorldMatrix();
    for (const Line* a : pattern.GetLineList()) {
        if (!a->GetStartPoint() || !a->GetEndPoint() || !a->IsNearlyStraight())
            continue;
        const vec2 a0 = ShapeDetail::Map2D(patternWorld, a->GetStartPoint()->GetPosition2D());
        const vec2 a1 = ShapeDetail::Map2D(patternWorld, a->GetEndPoint()->GetPosition2D());
        for (const Line* b : hole.GetLineList()) {
            if (!b->GetStartPoint() || !b->GetEndPoint() || !b->IsNearlyStraight())
                continue;
            const vec2 b0 = ShapeDetail::Map2D(holeWorld, b->GetStartPoint()->GetPosition2D());
            const vec2 b1 = ShapeDetail::Map2D(holeWorld, b->GetEndPoint()->GetPosition2D());
            // Two segments that do not cross are closest at an end point of one of them, so four
            // point-to-segment distances suffice. A hole corner 0.05 from an outline line counts
            // as touching; exactly 0.1 does not. Segments that cross at their middles can pass
            // here and are caught by CheckOutlineIntersection.
            if (PointSegmentDistance2D(a0, a1, b0) < kNear || PointSegmentDistance2D(a0, a1, b1) < kNear ||
                PointSegmentDistance2D(b0, b1, a0) < kNear || PointSegmentDistance2D(b0, b1, a1) < kNear)
                return true;
        }
    }
    return false;
}

std::vector<Shape2D*> HolesOf(const Pattern& pattern)
{
    std::vector<Shape2D*> holes;
    for (Shape2D* inner : pattern.listInnerShape) {
        if (inner && inner->IsHole())
            holes.push_back(inner);
    }
    return holes;
}

// The tests of one pattern in order; the first failure shows its message.
bool CheckOnePattern(Pattern& pattern, bool bShowMessage)
{
    // A damaged garment file can bring a pattern without outline lines: it
    // has no outline to be valid.
    if (pattern.GetLineList().empty()) {
        qCWarning(lcModel, "Pattern %u has no outline lines: its outline is invalid", pattern.GetSelfIndex());
        return false;
    }
    // Passing false holds back the message with the point numbers, so the user sees just the
    // general one below.
    if (pattern.HasTooShortLine(false)) {
        Report(bShowMessage, "Points are too close together. Please move or delete a point.");
        return false;
    }
    if (pattern.HasCloseLinesOrPoints()) {
        Report(bShowMessage,
               "Lines or points are too close together. Please move the points further away from each other.");
        return false;
    }
    const std::vector<Shape2D*> holes = HolesOf(pattern);
    for (size_t i = 0; i < holes.size(); ++i) {
        // Starting at i + 1 tests each pair once: three holes make three pairs.
        for (size_t j = i + 1; j < holes.size(); ++j) {
            // Disjointness is asked from both sides, and a single no rejects the pair.
            if (!holes[i]->IsDisjointFrom(holes[j]) || !holes[j]->IsDisjointFrom(holes[i])) {
                Report(bShowMessage, "Holes cannot overlap.");
                return false;
            }
        }
    }
    for (Shape2D* hole : holes) {
        // A hole fails when it lies wholly apart from the pattern, and also when it shares a point
        // with the outline.
        if (pattern.IsDisjointFrom(hole) || pattern.SharesOutlinePoint(hole)) {
            Report(bShowMessage, "Holes must be placed within a Pattern.");
            return false;
        }
    }
    for (PrintTexture* print : pattern.listPrintTexture) {
        // Unlike the hole test, a print fails only when both directions call it disjoint, so one
        // that hangs over the outline is accepted.
        if (print && pattern.IsDisjointFrom(print) && print->IsDisjointFrom(&pattern)) {
            Report(bShowMessage, "Please click within a Pattern.");
            return false;
        }
    }
    return pattern.CheckOutlineIntersection(bShowMessage);
}

} // namespace

// Checks this pattern with all its instances and, on request, the symmetric twin with its own.
// AppendInstanceRing skips patterns already listed, so none is tested twice where the rings
// overlap. The first failure ends the loop, which limits the user to one message for each call.
bool Pattern::IsOutlineValid(bool bShowMessage, bool bIncludeSymmetric)
{
    std::vector<Pattern*> patterns;
    AppendInstanceRing(this, patterns);
    if (bIncludeSymmetric) {
        if (Pattern* twin = FindSymmetricTwin(this))
            AppendInstanceRing(twin, patterns);
    }
    kqAssert(!patterns.empty() && patterns.front() == this, kSource, __LINE__);
    for (Pattern* pattern : patterns) {
        if (!CheckOnePattern(*pattern, bShowMessage))
            return false;
    }
    return true;
}

// The editor's usual form: with messages, the symmetric twin included.
bool Pattern::IsOutlineValid()
{
    return IsOutlineValid(true, true);
}

// Looks at the outline first and then at the inner shapes, stopping at the first collapsed line.
// The index counts within the line list of the shape where it was found, so owner has to change
// along with it.
bool Pattern::HasTooShortLine(bool bReport)
{
    const Shape2D* owner = this;
    unsigned int index = 0;
    bool found = GetLineList().FindCollapsedLine(index);
    if (!found) {
        for (Shape2D* inner : listInnerShape) {
            if (inner && inner->GetLineList().FindCollapsedLine(index)) {
                owner = inner;
                found = true;
                break;
            }
        }
    }
    if (!found)
        return false;
    if (bReport) {
        const Line* line = owner->GetLineList()[index];
        const PointList& points = owner->GetPointList();
        // The point numbers are positions in the owning shape's point list, which for an inner
        // shape are not those of the pattern outline.
        ReportCrossedPoints(uiSelfIndex, points.IndexOf(line->GetStartPoint()), points.IndexOf(line->GetEndPoint()));
    }
    return true;
}

// Fold-backs are looked for in the outline and in each inner shape. Close points and nearness to
// the outline are tested for holes only, so other inner shapes may lie near or on the outline.
bool Pattern::HasCloseLinesOrPoints()
{
    if (HasCloseOutlinePoints() || HasFoldBackBetweenLines())
        return true;
    for (Shape2D* inner : listInnerShape) {
        if (inner && inner->HasFoldBackBetweenLines())
            return true;
    }
    for (Shape2D* hole : HolesOf(*this)) {
        if (hole->HasCloseOutlinePoints() || HoleTouchesOutline(*this, *hole))
            return true;
    }
    return false;
}

// Triangulates the outline graph as a test and keeps nothing of the result, so the pattern's mesh
// is not changed. It builds its own points and segments and does not need the laid segment graph.
bool Pattern::CheckOutlineIntersection(bool bShowMessage)
{
    unsigned int pointTotal = 0;
    unsigned int segmentTotal = 0;
    CountSegmentGraph(pointTotal, segmentTotal, true);
    std::vector<double> points(2 * static_cast<size_t>(pointTotal));
    std::vector<int> segments(2 * static_cast<size_t>(segmentTotal));
    unsigned int pointCount = 0;
    unsigned int segmentCount = 0;
    // Counting and filling take the same last argument so that the arrays sized by the first fit
    // the second.
    FillSegmentGraph(pointCount, segmentCount, points.data(), segments.data(), true);
    kqAssert(pointCount == pointTotal && segmentCount == segmentTotal, kSource, __LINE__);

    std::vector<double> holes = ShapeDetail::HoleInteriorPoints(listInnerShape);
    TriangulateIO in;
    TriangulateIO out;
    ShapeDetail::SetGraphInput(in, points.data(), static_cast<int>(pointCount), segments.data(), nullptr,
                               static_cast<int>(segmentCount), holes);
    InitTriangulateIO(out);
    // A point the triangulation had to add lies where outlines cross; a
    // failed triangulation counts as crossing too.
    const bool triangulated = Triangulator::Triangulate("pzYY", in, out);
    // The switches set no area or angle limit, so there is no other call for extra points. A
    // square with a square hole goes in with 8 points and comes out with 8; a four-point outline
    // that crosses itself once comes out with 5 and is rejected.
    const bool clean = triangulated && out.numberofpoints == in.numberofpoints;
    FreeTriangulateIO(out);
    if (!clean)
        Report(bShowMessage, "Pattern outlines and/or holes are intersecting.");
    return clean;
}

void Pattern::ReportCrossedPoints(unsigned int patternNumber, unsigned int pointA, unsigned int pointB)
{
    // Pattern 2 with points 3 and 4 reads "(Pattern: 2, Points: 3 and 4)" before translation.
    // Passing all values to one arg call fills the places together, so a percent sign in a
    // translated word is not taken for another place.
    const QString detail = Tr("(%1 %2, %3 %4 and %5)")
                               .arg(Tr("Pattern:"), QString::number(patternNumber), Tr("Points:"),
                                    QString::number(pointA), QString::number(pointB));
    ShowMessageBox(Tr("Two continuous points are crossed. Please remove a point.") + detail);
}

} // namespace Quilvane
