// Geometric services of the editor that the 2D and 3D tools call while they
// run: the pair of patterns a Match Up works on and the sewn neighbourhood
// of a pattern, the cut-line shapes of the cut-line tools. None of them
// records undo.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"
#include "Source/PatternEditor/Shape/CutLineShape.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternEditorGeometry";
// Points closer than this count as one.
constexpr float kMergeDistance = 0.55f;

// Steps through the GetNext links until they lead back to the pattern or end in null. The pattern
// itself is not compared, so asking whether it is in its own ring gives false.
bool InInstanceRing(const Shape2D* pattern, const Shape2D* other)
{
    const Instance* member = pattern->GetNext();
    while (member && member != pattern) {
        if (member == other)
            return true;
        member = member->GetNext();
    }
    return false;
}

Shape2D* OwnerPatternOf(const SeamLine& seam)
{
    return seam.GetPattern();
}

} // namespace

// Sorts the selected patterns into two slots: pair[0] takes the one with a picked line or point,
// pair[1] the one without. Only a true result means that both slots are filled. A false result can
// still leave one set, as when a single pattern with a picked line is selected, so callers must
// test the result before using the pair.
bool PatternEditor::FindMatchUpPair(Shape2D* (&pair)[2]) const
{
    pair[0] = nullptr;
    pair[1] = nullptr;
    const PatternList& patterns = GetPatterns();
    if (patterns.empty())
        return false;
    // One wholly selected pattern anywhere in the list rules out a match, so this pass runs before
    // either slot is filled.
    for (Shape2D* pattern : patterns) {
        if (pattern && pattern->IsWhollySelected(false))
            return false;
    }
    int selected = 0;
    for (Shape2D* pattern : patterns) {
        if (!pattern || !pattern->IsSelected())
            continue;
        if (++selected > 2)
            return false;
        // The slot is bound by reference so that one test covers both roles. If two selected
        // patterns each have a picked line, the second finds pair[0] taken and the search fails.
        Shape2D*& slot = pattern->GetPickedLine() || pattern->GetPickedPoint() ? pair[0] : pair[1];
        if (slot)
            return false;
        slot = pattern;
    }
    if (!pair[0])
        return false;
    // A pattern is not matched with its own partner or with another member of its instance ring;
    // here both slots are cleared again.
    if (pair[1] && (pair[0]->GetPartner() == pair[1] || InInstanceRing(pair[0], pair[1]))) {
        pair[0] = nullptr;
        pair[1] = nullptr;
        return false;
    }
    return pair[1] != nullptr;
}

// Gathers the patterns reachable through seams, directly or through others, by a breadth-first
// search, and appends them to out with the starting pattern first. With A sewn to B and B to C,
// starting at A gives A, B, C. What out already holds is neither cleared nor checked for
// duplicates.
void PatternEditor::CollectSewnPatterns(Shape2D* shape, std::vector<Shape2D*>& out) const
{
    Shape2D* start = shape ? shape->GetOwnerPattern() : nullptr;
    if (!start)
        return;
    const PatternList& patterns = GetPatterns();
    // Serves both as the queue and as the record of what was seen. The duplicate test in visit is
    // what ends the search when seams form a loop, or join a pattern to itself.
    std::vector<Shape2D*> visited{start};
    const auto visit = [&](Shape2D* pattern) {
        if (!pattern || std::find(visited.begin(), visited.end(), pattern) != visited.end())
            return;
        kqAssert(std::find(patterns.begin(), patterns.end(), pattern) != patterns.end(), kSource, __LINE__);
        visited.push_back(pattern);
    };
    // Goes by index because visit appends to the vector during the loop, which could invalidate
    // iterators; the size is read again on each turn.
    for (size_t next = 0; next < visited.size(); ++next) {
        Shape2D* current = visited[next];
        for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
            if (!group)
                continue;
            for (SeamLinePair* seam : group->GetSeamLinePairs()) {
                if (!seam)
                    continue;
                Shape2D* a = OwnerPatternOf(seam->GetSide1());
                Shape2D* b = OwnerPatternOf(seam->GetSide2());
                if (a == current)
                    visit(b);
                if (b == current)
                    visit(a);
            }
        }
    }
    out.insert(out.end(), visited.begin(), visited.end());
}

// Gives the world-space move that would bring the picked point onto its neighbour, and moves
// nothing itself. The offset is written only when the result is true.
bool PatternEditor::SnapPickedPointToNeighbour(vec2& offset) const
{
    constexpr int kBezierHandleKind = 3;
    const Shape2D* current = GetCurrentShape();
    if (!current || !current->GetPickedPoint() || current->GetPickedPoint()->GetKind() != kBezierHandleKind)
        return false;
    // The first working shape linked to the current one decides the outcome; later ones are not
    // tried.
    for (Shape2D* copy : workingShapes) {
        if (!copy || copy->GetLinkedShape() != current)
            continue;
        Point* picked = copy->GetPickedPoint();
        Point* neighbour = nullptr;
        float distance = 0.0f;
        if (!picked || !copy->GetNeighbourPoint(picked, neighbour, distance))
            return false;
        const mat3 world = copy->GetWorldMatrix();
        const vec2 p = LineDetail::Map2D(world, picked->GetPosition2D());
        const vec2 n = LineDetail::Map2D(world, neighbour->GetPosition2D());
        const vec2 d{n.x - p.x, n.y - p.y};
        // The reach is ten pixels converted to millimetres, but never below kMergeDistance, so
        // zooming in cannot shrink it to nothing. A picked point at (10, 5) and a neighbour at
        // (10.3, 5.4) are 0.5 apart, which is always within reach, and give the offset (0.3, 0.4).
        if (std::hypot(d.x, d.y) >= std::max(kMergeDistance, PixelsToMillimetres(10.0f)))
            return false;
        offset = d;
        return true;
    }
    return false;
}

// Follows an edge line by line from start, crossing to the sewn shape wherever the next outline
// line carries a seam. The start line is always appended, whatever the limit. The walk ends when
// no next line or matching point is found, when a line repeats, or when the length would pass the
// limit.
void PatternEditor::WalkLinesAcrossSeams(Shape2D* shape, Line* start, bool forward, float lineLength, float limit,
                                         std::vector<Line*>& out) const
{
    if (!shape || !start)
        return;
    // Marks where this walk's own lines begin, so that lines the caller already had in out do not
    // count as repeats.
    const size_t first = out.size();
    out.push_back(start);
    float walked = lineLength;
    Line* line = start;
    while (true) {
        const LineList& outline = shape->GetLineList();
        Line* next = forward ? outline.GetNextLine(line) : outline.GetPreviousLine(line);
        if (!next)
            return;
        std::vector<SeamLinePair*> pairs;
        std::vector<int> sides;
        CollectSeamPairsOnLine(shape, next, forward, !forward, pairs, sides);
        if (!pairs.empty()) {
            // The seam leaves the joint from one of its ends; the other side's
            // same end is where the edge goes on.
            const SeamLine& here = pairs.front()->GetSide(sides.front());
            // Sides are numbered 0 and 1, so 1 minus this side is the opposite one.
            const SeamLine& there = pairs.front()->GetSide(1 - sides.front());
            const Point* joint = forward ? line->GetEndPoint() : line->GetStartPoint();
            const vec2 a = here.GetStartPosition();
            const vec2& j = joint->GetPosition2D();
            const bool atSeamStart = std::hypot(a.x - j.x, a.y - j.y) < kMergeDistance;
            Shape2D* other = there.GetShape();
            if (!other)
                return;
            const vec2 p = atSeamStart ? there.GetStartPosition() : there.GetEndPosition();
            const Point* vertex = nullptr;
            // Looks for an outline point of the other shape at the seam's end. If several lie
            // within the merge distance the last one wins; if none does, the walk stops there.
            for (const Point* point : other->GetPointList()) {
                const vec2& q = point->GetPosition2D();
                if (std::hypot(q.x - p.x, q.y - p.y) < kMergeDistance)
                    vertex = point;
            }
            if (!vertex)
                return;
            const LineList& otherOutline = other->GetLineList();
            Line* leaving = otherOutline.FindLineStartingAt(vertex);
            Line* arriving = otherOutline.FindLineEndingAt(vertex);
            std::vector<SeamLinePair*> onLeaving;
            std::vector<int> leavingSides;
            CollectSeamPairsOnLine(other, leaving, true, false, onLeaving, leavingSides);
            const bool seamLeaves = std::find(onLeaving.begin(), onLeaving.end(), pairs.front()) != onLeaving.end();
            // At the vertex one line belongs to the seam and the other continues the edge. If the
            // seam lies on the line that starts there, the edge goes on along the line that ends
            // there, which is followed from end to start, so the direction becomes backward.
            next = seamLeaves ? arriving : leaving;
            forward = !seamLeaves;
            shape = other;
            if (!next)
                return;
        }
        if (std::find(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), next) != out.end())
            return;
        // Measured with the matrix of the shape the line lies on, which a crossing has just
        // replaced. With a limit of 100, lines of 40 and 35 are kept, and a further 30 makes 105,
        // so that line is left out and the walk ends.
        walked += next->GetLength(shape->GetWorldMatrix());
        if (walked > limit)
            return;
        out.push_back(next);
        line = next;
    }
}

// Lists the whole edge through one outline line, in order, by walking both ways from it and
// joining the two walks. The result is appended to out; a null shape or an index out of range
// gives false and leaves out alone.
bool PatternEditor::CollectChainAcrossSeams(Shape2D* shape, int lineIndex, std::vector<Line*>& out) const
{
    if (!shape || lineIndex < 0 || static_cast<size_t>(lineIndex) >= shape->GetLineList().size())
        return false;
    std::vector<Shape2D*> sewn;
    CollectSewnPatterns(shape, sewn);
    vec3 low{FLT_MAX, FLT_MAX, FLT_MAX};
    vec3 high{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (Shape2D* member : sewn) {
        auto* pattern = dynamic_cast<Pattern*>(member);
        for (int v = 0; pattern && v < pattern->GetMesh3DVertexCount(); ++v) {
            const vec3 p = pattern->GetMesh3DPosition(v);
            low = vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
    }
    // The diagonal of the box round the 3D meshes of all the sewn patterns limits each walk: a box
    // of 300 by 400 by 0 allows 500. Without any mesh vertex, low stays above high and the limit
    // is 0, so a walk stops at the first line that adds length.
    const float limit = low.x <= high.x ? std::hypot(high.x - low.x, high.y - low.y, high.z - low.z) : 0.0f;
    Line* line = shape->GetLineList()[static_cast<size_t>(lineIndex)];
    const float length = line->GetLength(shape->GetWorldMatrix());
    std::vector<Line*> backward;
    std::vector<Line*> onward;
    WalkLinesAcrossSeams(shape, line, false, length, limit, backward);
    WalkLinesAcrossSeams(shape, line, true, length, limit, onward);
    const size_t before = out.size();
    // Both walks begin with the picked line, so the backward one is reversed and the onward one is
    // read from its second entry. Backward L, K, J and onward L, M, N give J, K, L, M, N.
    out.insert(out.end(), backward.rbegin(), backward.rend());
    // Round a closed edge both walks meet; each line is listed once.
    for (size_t i = 1; i < onward.size(); ++i)
        if (std::find(backward.begin(), backward.end(), onward[i]) == backward.end())
            out.push_back(onward[i]);
    return out.size() > before;
}

// Kind 1 takes the editor's own cut-line shapes and kind 2 those of the current avatar. Any other
// kind, or no current avatar, adds nothing. The pointers appended are the ones the lists hold, not
// copies, so callers must not free them as their own.
void PatternEditor::CollectCutLineShapesOfKind(std::vector<CutLineShape*>& out, int kind)
{
    const CutLineShapeList* shapes = nullptr;
    if (kind == 1) {
        shapes = &GetCutLineShapes();
    } else if (kind == 2) {
        const AvatarManagerBase* avatars = Library::GetInstance()->GetAvatar();
        if (auto* avatar = avatars ? dynamic_cast<AvatarRoot*>(avatars->GetCurrentAvatarRoot()) : nullptr)
            shapes = &avatar->GetCutLineShapes();
    }
    if (!shapes)
        return;
    for (CutLineShape* shape : *shapes)
        if (shape)
            out.push_back(shape);
}

} // namespace Quilvane
