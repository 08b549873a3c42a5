// Merging two patterns into one along a stretch of their outlines, named by
// selected outline runs or by the 1:1 sewing between the two.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReChangeInstance.h"
#include "Source/PatternEditor/UnRe/UnReChangeSymmetry.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

constexpr int kEditSewingMode = 11;
constexpr float kHalfTurn = 3.1415927f;
// Applies both to outline parameters, which run from 0 to 1 once round the outline, and to ratios
// along a single line.
constexpr float kEndTolerance = 1e-5f;
const char* const kInvalidSelection = "Invalid selection. Patterns cannot be merged";

QString Tr(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

std::vector<SelectedElement> CaptureSelection()
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    return selection;
}

// Clears the selection, selects the elements and records the change.
template <typename E>
void ReselectInto(PatternEditor* editor, const std::vector<E*>& elements, UnReMultipleOperations* record,
                  bool onlyWhenChanged)
{
    std::vector<SelectedElement> before = CaptureSelection();
    Library::GetInstance()->ClearSelection();
    for (E* element : elements)
        if (element)
            element->SelectUnlessLinkedSelected();
    // With onlyWhenChanged a selection that ends as it began leaves no entry; the elements are
    // reselected either way.
    std::vector<SelectedElement> after = CaptureSelection();
    if (!onlyWhenChanged || !IsSameSelection(before, after))
        record->Add(std::make_unique<UnReSelection>(editor, std::move(before), std::move(after)));
}

Pattern* PartnerOf(const Shape2D* shape)
{
    return shape ? dynamic_cast<Pattern*>(shape->GetPartner()) : nullptr;
}

bool GroupTouches(SeamLinePairGroup& group, const Shape2D* shape)
{
    for (int side = 0; side < 2; ++side)
        for (ThickParametricLine* line : group.GetSideLines(side))
            if (line && shape && line->GetShape() == shape)
                return true;
    return false;
}

// The lower end of a seam line along the outline is its start when it runs
// forward, its end otherwise.
void SeamEnd(const ParametricLine& seam, bool upper, float& parameter, Line*& line, float& ratio)
{
    // For a forward seam, upper false gives true != false, so its start is read, and upper true
    // reads its end; a backward seam swaps the two.
    const bool atStart = seam.GetDirection() != upper;
    parameter = atStart ? seam.GetStartOutlineParameter(false) : seam.GetEndOutlineParameter(false);
    line = atStart ? seam.GetStartLine() : seam.GetEndLine();
    ratio = atStart ? seam.GetStartRatio() : seam.GetEndRatio();
}

// Angle of a unit vector in degrees, from 0 up to but excluding 360, turning from +x towards +y.
// acos alone covers half a turn, so the signs pick the quadrant: (0, 1) gives 180 - 90 = 90 and
// (0, -1) gives 180 + 90 = 270.
float DirectionAngle(const vec2& d)
{
    const float toDegrees = 180.0f / kHalfTurn;
    float a;
    if (d.x > 0.0f && d.y > 0.0f)
        a = std::acos(d.x) * toDegrees;
    else if (d.x > 0.0f)
        a = 360.0f - std::acos(d.x) * toDegrees;
    else if (d.y > 0.0f)
        a = 180.0f - std::acos(std::clamp(-d.x, -1.0f, 1.0f)) * toDegrees;
    else
        a = 180.0f + std::acos(std::clamp(-d.x, -1.0f, 1.0f)) * toDegrees;
    // (1, 0) comes out as 360 - 0 and is folded back to 0. The negated test also catches NaN,
    // which acos gives when rounding pushes d.x just above 1; that direction is 0 degrees too.
    if (!(a >= 0.0f && a < 360.0f))
        a = 0.0f;
    return a;
}

vec2 UnitOrX(const vec2& d)
{
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Coinciding points have no direction; the x axis stands in and a division by zero is avoided.
    if (length <= 1e-5f)
        return vec2(1.0f, 0.0f);
    return vec2(d.x / length, d.y / length);
}

vec2 Apply(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// The kept chain of a source: its outline lines from the end of the range
// round to its start. False when the range leaves nothing to keep or the
// outline is not one closed chain.
bool SplitOutline(const Shape2D& source, float start, float end, std::vector<Line*>& kept)
{
    kept.clear();
    const LineList& lines = source.GetLineList();
    if (lines.empty())
        return false;
    // w marks where the merge range starts and g where it ends, so the kept part runs from g
    // forwards to w.
    float w = start;
    float g = end;
    // A range across the outline's start has an end above 1: 0.8 to 1.2 makes g 0.2.
    if (g > 1.0f)
        g -= 1.0f;
    // s is sought among line starts, where the outline's own start reads 0, not 1.
    if (std::fabs(g - 1.0f) < kEndTolerance)
        g = 0.0f;
    // r is sought among line ends, so a range starting at 0 has to be looked for at 1, where the
    // last line ends.
    if (std::fabs(w) < kEndTolerance)
        w = 1.0f;
    Line* s = nullptr;
    Line* r = nullptr;
    float bestS = 10.0f;
    float bestR = 10.0f;
    // Taking the nearest match absorbs rounding. If four lines meet at 0, 0.25, 0.5 and 0.75 and
    // the range is 0.25 to 0.5, s is the line starting at 0.5 and r the one ending at 0.25,
    // leaving three lines to keep.
    for (Line* line : lines) {
        if (!line)
            continue;
        const float ds = std::fabs(line->ToOutlineParameter(0.0f) - g);
        if (ds < bestS) {
            bestS = ds;
            s = line;
        }
        const float dr = std::fabs(line->ToOutlineParameter(1.0f) - w);
        if (dr < bestR) {
            bestR = dr;
            r = line;
        }
    }
    if (!s || !r)
        return false;
    Point* p = s->GetStartPoint();
    Point* c = r->GetEndPoint();
    // P = C: the range covers no outline point, so nothing would be kept.
    if (!p || !c || p == c)
        return false;
    const Point* at = p;
    // guard allows at most one step per line, so an outline that never reaches c fails instead of
    // looping for ever.
    for (size_t guard = 0; at != c; ++guard) {
        Line* line = lines.FindLineStartingAt(at);
        if (!line || guard >= lines.size())
            return false;
        kept.push_back(line);
        at = line->GetEndPoint();
    }
    // The merge range must lead back from C to P as well.
    for (size_t guard = 0; at != p; ++guard) {
        Line* line = lines.FindLineStartingAt(at);
        if (!line || guard >= lines.size())
            return false;
        at = line->GetEndPoint();
    }
    return !kept.empty();
}

// Carries over the control points only; the end points are left to the caller, who lists them once
// for both neighbouring segments. A line walked backwards needs its controls in reverse.
ShapeOutlineSegment SegmentOf(const Line& line, const mat3& toMerged, bool reversed)
{
    ShapeOutlineSegment segment;
    const PointList& controls = line.GetControlPoints();
    for (const Point* control : controls)
        if (control)
            segment.controlPoints.push_back(Apply(toMerged, control->GetPosition2D()));
    if (reversed)
        std::reverse(segment.controlPoints.begin(), segment.controlPoints.end());
    // A segment without control points is type 0 whatever the line says, and one with them is at
    // least 1.
    segment.type = segment.controlPoints.empty() ? 0 : std::max(1, line.GetType());
    return segment;
}

} // namespace

ParametricLine* PatternEditor::GetPickedSeamLine() const
{
    // The line given to a merge may have been deleted since: it counts only
    // while the garment's sewing still holds it (compared, never read).
    if (pickedSeamLine) {
        for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
            if (!group)
                continue;
            for (int side = 0; side < 2; ++side) {
                const ThickParametricLineList& lines = group->GetSideLines(side);
                if (std::find(lines.begin(), lines.end(), pickedSeamLine) != lines.end())
                    return pickedSeamLine;
            }
        }
    }
    if (pickedSeamPair)
        return &pickedSeamPair->GetSide(pickedSeamSide);
    return nullptr;
}

// Merges by selected outline runs. pattern becomes the first of the two, the one that stays in
// place and lends its settings to the result.
void PatternEditor::MergePatterns(Shape2D* pattern)
{
    pickedShape = pattern;
    bool bySeamLine = false;
    DoMergePatterns(bySeamLine);
}

void PatternEditor::MergeAlongPick()
{
    MergePatterns(pickedShape);
}

// Merges by sewing: the pattern holding seamLine is the one that stays in place. Both picks are
// stored because later steps read them from the editor.
void PatternEditor::MergePatternsBySeamLine(SeamLinePairGroup* group, ParametricLine* seamLine)
{
    pickedSeamLinePairGroup = group;
    pickedSeamLine = seamLine;
    bool bySeamLine = true;
    DoMergePatterns(bySeamLine);
}

// Runs the merge's own check and drops what it collects, so an answer here agrees with what
// DoMergePatterns will accept.
PatternEditor::MergeSelectionState PatternEditor::GetMergeSelectionState(bool bySeamLine)
{
    Shape2D* first = nullptr;
    Shape2D* second = nullptr;
    float ranges[4];
    SeamLineList seams0;
    SeamLineList seams1;
    return CheckMergeSelection(first, second, ranges, seams0, seams1, bySeamLine);
}

// Settles which two patterns merge and along which stretch. ranges[0] and [1] are the start and
// end on the first, ranges[2] and [3] on the second, as outline parameters; an end may exceed 1
// when the stretch crosses the outline's start. The seam lists are filled only for a merge by
// sewing. A result other than kMergeable leaves the shapes null, the ranges zero and the lists
// empty.
PatternEditor::MergeSelectionState PatternEditor::CheckMergeSelection(Shape2D*& first, Shape2D*& second,
                                                                      float ranges[4], SeamLineList& seams0,
                                                                      SeamLineList& seams1, bool bySeamLine)
{
    first = nullptr;
    second = nullptr;
    std::fill(ranges, ranges + 4, 0.0f);
    seams0.clear();
    seams1.clear();

    if (bySeamLine) {
        ParametricLine* seamLine = GetPickedSeamLine();
        if (!seamLine)
            return kMergeNotApplicable;
        std::vector<Shape2D*> shapes;
        // Null shapes go in as well and are turned away by the type test below.
        auto insert = [&shapes](Shape2D* shape) {
            if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
                shapes.push_back(shape);
        };
        for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
            if (!group || !group->IsSelected())
                continue;
            // A selected M:N group is refused here. Unselected ones on the same patterns are
            // turned into 1:1 sewing later, in DoMergePatterns.
            if (group->IsManyToMany())
                return kMergeNotApplicable;
            for (SeamLinePair* pair : group->GetSeamLinePairs()) {
                if (!pair)
                    continue;
                insert(pair->GetSide(0).GetShape());
                insert(pair->GetSide(1).GetShape());
            }
        }
        for (Shape2D* shape : shapes)
            if (!shape || shape->GetType() != Pattern::kElementType)
                return kMergeNotApplicable;
        Shape2D* holder = seamLine->GetShape();
        // Sewing within one pattern gives one shape and sewing across three gives three; both are
        // refused, as is a picked line on neither of the two.
        if (shapes.size() != 2 || std::find(shapes.begin(), shapes.end(), holder) == shapes.end())
            return kMergeInvalid;
        Shape2D* p0 = holder;
        Shape2D* p1 = shapes[0] == holder ? shapes[1] : shapes[0];
        // Lines are sorted by the pattern they lie on, not by side, because either pattern may be
        // side 0 of a group.
        for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
            if (!group || !group->IsSelected())
                continue;
            for (int side = 0; side < 2; ++side) {
                for (ThickParametricLine* line : group->GetSideLines(side)) {
                    if (line && line->GetShape() == p0)
                        seams0.push_back(line);
                    else if (line && line->GetShape() == p1)
                        seams1.push_back(line);
                }
            }
        }
        if (!seams0.SortIntoChain(ranges[0], ranges[1]) || !seams1.SortIntoChain(ranges[2], ranges[3])) {
            seams0.clear();
            seams1.clear();
            std::fill(ranges, ranges + 4, 0.0f);
            return kMergeInvalid;
        }
        first = p0;
        second = p1;
        return kMergeable;
    }

    if (!pickedShape)
        return kMergeNotApplicable;
    std::vector<Transformer*> transformers;
    CollectSelectedTransformers(transformers);
    for (Transformer* transformer : transformers) {
        auto* pattern = dynamic_cast<Pattern*>(transformer);
        if (pattern && (pattern->IsTrimKind() || pattern->GetOwnTriangleCount() > 0))
            return kMergeNotApplicable;
    }
    std::vector<Shape2D*> selected;
    for (Shape2D* pattern : GetPatterns()) {
        if (!pattern || !pattern->IsSelected())
            continue;
        if (selected.size() == 2)
            return kMergeInvalid;
        selected.push_back(pattern);
    }
    bool linked = false;
    if (selected.size() == 1) {
        Pattern* partner = PartnerOf(selected[0]);
        if (!partner)
            return kMergeInvalid;
        selected.push_back(partner);
        linked = true;
    } else if (selected.size() != 2) {
        return kMergeInvalid;
    }
    // The picked pattern has to come first. If it is neither of the two, the swap does not help
    // and the next test refuses.
    if (selected[0] != pickedShape)
        std::swap(selected[0], selected[1]);
    if (selected[0] != pickedShape)
        return kMergeInvalid;
    float found[4];
    for (int k = 0; k < 2; ++k) {
        const Shape2D* pattern = selected[static_cast<size_t>(k)];
        const LineList& lines = pattern->GetLineList();
        const int n = static_cast<int>(lines.size());
        int i = -1;
        int d = -1;
        pattern->GetSelectedOutlineRun(i, d, linked);
        // d counts the lines after the first, so with four lines a d of 3 covers the whole
        // outline. At least one line must remain to be kept.
        if (i < 0 || d < 0 || d >= n - 1)
            return kMergeInvalid;
        float start = lines[static_cast<size_t>(i)]->ToOutlineParameter(0.0f);
        float end = lines[static_cast<size_t>((i + d) % n)]->ToOutlineParameter(1.0f);
        // A run over the outline's start is unrolled: from 0.75 round to 0.25 becomes 0.75 to
        // 1.25.
        if (start >= end)
            end += 1.0f;
        found[2 * k] = start;
        found[2 * k + 1] = end;
    }
    std::copy(found, found + 4, ranges);
    first = selected[0];
    second = selected[1];
    return kMergeable;
}

// Puts points on the outlines where the sewn stretches begin and end, since SplitOutline cuts only
// at existing points. The result is true also when nothing needed splitting; on false, splits
// already made are left for the caller to undo through the record.
bool PatternEditor::SplitOutlineAtSewnRangeEnds(Shape2D* first, Shape2D* second, float ranges[4], SeamLineList& seams0,
                                                SeamLineList& seams1, UnReMultipleOperations* record)
{
    if (GetEditMode() != kEditSewingMode)
        return true;
    if (!pickedSeamLinePairGroup || !record)
        return false;
    // The picks and the selected groups are noted before the splits, and put back once the
    // outlines have changed.
    SeamLinePairGroup* savedGroup = pickedSeamLinePairGroup;
    ParametricLine* savedLine = pickedSeamLine;
    std::vector<SeamLinePairGroup*> selectedGroups;
    for (SeamLinePairGroup* group : GetSeamLinePairGroups())
        if (group && group->IsSelected())
            selectedGroups.push_back(group);

    bool inserted = false;
    Shape2D* patterns[2] = {first, second};
    SeamLineList* seams[2] = {&seams0, &seams1};
    for (int k = 0; k < 2; ++k) {
        if (seams[k]->empty())
            return false;
        for (int end = 0; end < 2; ++end) {
            const ThickParametricLine* seam = end == 0 ? seams[k]->front() : seams[k]->back();
            float e = 0.0f;
            Line* line = nullptr;
            float ratio = 0.0f;
            SeamEnd(*seam, end == 1, e, line, ratio);
            if (!line || ratio <= kEndTolerance || ratio >= 1.0f - kEndTolerance)
                continue;
            // Only a straight line keeps its shape when split in two.
            if (!line->GetControlPoints().empty())
                return false;
            SplitLineAt(patterns[k], line, ratio, *record);
            inserted = true;
        }
    }
    if (inserted) {
        ReselectInto(this, selectedGroups, record, false);
        pickedSeamLinePairGroup = savedGroup;
        pickedSeamLine = savedLine;
        // Splitting has changed the outlines, so the ranges are read afresh from the seams; line
        // and ratio only fill the argument list.
        for (int k = 0; k < 2; ++k) {
            Line* line = nullptr;
            float ratio = 0.0f;
            SeamEnd(*seams[k]->front(), false, ranges[2 * k], line, ratio);
            SeamEnd(*seams[k]->back(), true, ranges[2 * k + 1], line, ratio);
            if (ranges[2 * k] >= ranges[2 * k + 1])
                ranges[2 * k + 1] += 1.0f;
        }
    }
    return true;
}

void PatternEditor::UnlinkSymmetryAndInstances(Shape2D* first, Shape2D* second, UnReMultipleOperations* record)
{
    if (!record)
        return;
    SymmetryPairVector removed;
    if (PartnerOf(first))
        static_cast<Symmetry*>(first)->Unlink(removed);
    Pattern* partner1 = PartnerOf(second);
    // Two patterns that are each other's partner share one link, which the first call has dealt
    // with.
    if (partner1 && partner1 != first)
        static_cast<Symmetry*>(second)->Unlink(removed);
    record->Add(std::make_unique<UnReChangeSymmetry>(this, SymmetryPairVector(), removed));
    for (Shape2D* shape : {first, second}) {
        auto* instance = static_cast<Instance*>(shape);
        if (!shape || !instance->IsLinked())
            continue;
        auto change = std::make_unique<UnReChangeInstance>(this, instance);
        instance->Unlink(false);
        record->Add(std::move(change));
    }
}

// Rotates and shifts, without scaling, so that the segment a1-b1 falls on a0-b0 with their
// midpoints together. Taking a0 (0, 0), b0 (2, 0), a1 (5, 0), b1 (7, 0) and equal orientation, the
// turn is 180 degrees and the shift 7 along x, which sends a1 to (2, 0) and b1 to (0, 0).
mat3 PatternEditor::ComputeMergeTransform(const vec2& a0, const vec2& b0, const vec2& a1, const vec2& b1,
                                          bool sameOrientation)
{
    const vec2 d0 = UnitOrX(vec2(b0.x - a0.x, b0.y - a0.y));
    const vec2 d1 = UnitOrX(vec2(b1.x - a1.x, b1.y - a1.y));
    float angle = DirectionAngle(d0) - DirectionAngle(d1);
    if (angle < 0.0f)
        angle += 360.0f;
    angle *= kHalfTurn / 180.0f;
    // Two outlines running the same way round meet head to tail, so a1 has to land on b0; the
    // extra half turn does that. Otherwise a1 lands on a0.
    if (sameOrientation)
        angle += kHalfTurn;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const vec2 m1((a1.x + b1.x) * 0.5f, (a1.y + b1.y) * 0.5f);
    const vec2 m0((a0.x + b0.x) * 0.5f, (a0.y + b0.y) * 0.5f);
    mat3 m = Mat3Identity();
    m[0] = c;
    m[1] = s;
    m[3] = -s;
    m[4] = c;
    // The shift moves the turned midpoint m1 onto m0, so a length of 4 laid on one of 2 overhangs
    // by 1 at each end.
    m[6] = m0.x - (c * m1.x - s * m1.y);
    m[7] = m0.y - (s * m1.x + c * m1.y);
    return m;
}

// Makes the joined pattern, adds it with the internal shapes of both sources, then deletes the
// sources, all through the record. first stays where it is and second is laid against it. On null
// the caller has to undo the record.
Pattern* PatternEditor::BuildMergedPattern(Shape2D* first, Shape2D* second, const float ranges[4],
                                           UnReMultipleOperations* record)
{
    auto* source0 = dynamic_cast<Pattern*>(first);
    auto* source1 = dynamic_cast<Pattern*>(second);
    if (!source0 || !source1 || source0 == source1 || !record)
        return nullptr;
    std::vector<Line*> kept0;
    std::vector<Line*> kept1;
    if (!SplitOutline(*source0, ranges[0], ranges[1], kept0) || !SplitOutline(*source1, ranges[2], ranges[3], kept1)) {
        ShowMessageBox(QString::fromLatin1(kInvalidSelection));
        return nullptr;
    }

    const mat3 world0 = source0->GetWorldMatrix();
    const mat3 world1 = source1->GetWorldMatrix();
    const vec2 a0 = Apply(world0, kept0.front()->GetStartPoint()->GetPosition2D());
    const vec2 b0 = Apply(world0, kept0.back()->GetEndPoint()->GetPosition2D());
    const vec2 a1 = Apply(world1, kept1.front()->GetStartPoint()->GetPosition2D());
    const vec2 b1 = Apply(world1, kept1.back()->GetEndPoint()->GetPosition2D());
    // Decides both the extra half turn and the direction in which source 1's chain is walked.
    const bool same = source1->IsOutlineOrientedWorld() == source0->IsOutlineOrientedWorld();
    const mat3 merge = ComputeMergeTransform(a0, b0, a1, b1, same);
    // Source 1's positions in source 0's frame. The ends of its kept chain
    // are taken as source 0's ends, which fits edges of unequal length
    // about the second edge's midpoint and leaves the first edge as it is.
    const mat3 toMerged = Mat3Multiply(Mat3Inverse(world0), Mat3Multiply(merge, world1));

    ShapeOutline outline;
    outline.closed = true;
    for (const Line* line : kept0) {
        outline.points.push_back(line->GetStartPoint()->GetPosition2D());
        outline.segments.push_back(SegmentOf(*line, Mat3Identity(), false));
    }
    outline.points.push_back(kept0.back()->GetEndPoint()->GetPosition2D());
    // The ends of source 1's chain are not added, as source 0's stand for them. Two chains of
    // three lines give 4 + 2 = 6 points for 3 + 3 = 6 segments, as a closed outline needs.
    const size_t m = kept1.size();
    if (same) {
        for (size_t k = 0; k < m; ++k) {
            if (k + 1 < m)
                outline.points.push_back(Apply(toMerged, kept1[k]->GetEndPoint()->GetPosition2D()));
            outline.segments.push_back(SegmentOf(*kept1[k], toMerged, false));
        }
    } else {
        // With opposite orientations b1 lies on b0, so the chain is walked back from its end to
        // its start. The loop tests k before lowering it, which lets an unsigned index reach 0 and
        // stop.
        for (size_t k = m; k-- > 0;) {
            if (k > 0)
                outline.points.push_back(Apply(toMerged, kept1[k]->GetStartPoint()->GetPosition2D()));
            outline.segments.push_back(SegmentOf(*kept1[k], toMerged, true));
        }
    }

    // Source 0's settings and fabric; its mesh does not fit the joined
    // outline and is left out, to be made again when the pattern meshes.
    auto merged = std::make_unique<Pattern>(outline, source0);
    merged->CopyMeshesFrom(nullptr);
    merged->SetLocalMatrix(source0->GetLocalMatrix());
    merged->bSymmetricSewing = source0->bSymmetricSewing;
    // A failed outline is freed on return, since merged still owns it and nothing has been added
    // to the garment.
    if (merged->GetLineList().size() < 3 || !merged->IsOutlineValid(false, false) ||
        !merged->CheckOutlineIntersection(false)) {
        ShowMessageBox(Tr("Patterns cannot be merged. Please check for any overlaps between the Patterns."));
        return nullptr;
    }

    Pattern* result = merged.release();
    ClothItems items;
    items.GetPatterns().push_back(result);
    AddClothItems(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                  PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), false, record);

    // The internal shapes of both sources come along, source 1's laid
    // where its pattern joins; their sewing stays with the sources.
    Shape2DList carried(false);
    for (Pattern* source : {source0, source1}) {
        // Source 0 has not moved, so its shapes keep their world matrix; source 1's go through the
        // merge first.
        const mat3 toWorld = source == source1 ? merge : Mat3Identity();
        for (Shape2D* shape : source->listInnerShape) {
            if (!shape || shape->GetLineList().empty())
                continue;
            auto* copy = new Shape2D(result, shape->GetLineList(), Mat3Multiply(toWorld, shape->GetWorldMatrix()));
            copy->SetHole(shape->IsHole());
            carried.push_back(copy);
        }
    }
    if (!carried.empty())
        AddInternalShapes(result, carried, false, record);

    // Deletion takes a list of selected elements, so the sources are selected for it. They go last
    // because their outlines and internal shapes are read up to this point.
    std::vector<SelectedElement> before = CaptureSelection();
    Library::GetInstance()->ClearSelection();
    source0->SelectUnlessLinkedSelected();
    source1->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> after = CaptureSelection();
    record->Add(std::make_unique<UnReSelection>(this, std::move(before), after));
    DeleteClothItems(ClothItems(*this), after, record);
    return result;
}

bool PatternEditor::LinkMergedTwins(Pattern* merged, Pattern* twin, UnReMultipleOperations* record)
{
    // Both come from the same local outline data through the symmetric
    // links, so their points and lines pair one by one.
    if (!merged || !twin || merged == twin || merged->GetLineList().size() != twin->GetLineList().size() ||
        merged->GetPointList().size() != twin->GetPointList().size())
        return false;
    // Points and lines are paired by index; the count test above keeps both loops within the lists
    // of either pattern.
    SymmetryPairVector made;
    made.emplace_back(merged, twin);
    for (size_t k = 0; k < merged->GetPointList().size(); ++k)
        made.emplace_back(merged->GetPointList()[k], twin->GetPointList()[k]);
    for (size_t k = 0; k < merged->GetLineList().size(); ++k)
        made.emplace_back(merged->GetLineList()[k], twin->GetLineList()[k]);
    made.LinkAll();
    twin->bSymmetricSewing = merged->bSymmetricSewing;
    record->Add(std::make_unique<UnReChangeSymmetry>(this, made, SymmetryPairVector()));
    return true;
}

// One undo record covers the whole merge: check the selection, look up the symmetric counterparts,
// turn M:N sewing into 1:1, split and unlink, build the merged pattern, then build the partners'
// one and pair the two. Several steps alter the selection or the picks that later ones read, which
// is why both are saved and restored in between. A failure after the first check undoes the whole
// record.
void PatternEditor::DoMergePatterns(bool& bySeamLine)
{
    Shape2D* first = nullptr;
    Shape2D* second = nullptr;
    float ranges[4];
    SeamLineList seams0;
    SeamLineList seams1;
    if (CheckMergeSelection(first, second, ranges, seams0, seams1, bySeamLine) != kMergeable) {
        ShowMessageBox(QString::fromLatin1(kInvalidSelection));
        return;
    }
    const bool anyInstance = static_cast<Instance*>(first)->IsLinked() || static_cast<Instance*>(second)->IsLinked();
    Pattern* partner0 = PartnerOf(first);
    Pattern* partner1 = PartnerOf(second);
    const bool anySymmetric = partner0 || partner1;
    // Two patterns whose partners sew symmetrically: the partners are
    // merged the same way and the two results paired again.
    bool bothSymmetric = partner0 && partner1 && partner0->bSymmetricSewing && partner1->bSymmetricSewing &&
                         partner0 != second && partner1 != first;
    std::vector<Element*> twinElements;
    Shape2D* twinShape = nullptr;
    SeamLinePairGroup* twinGroup = nullptr;
    ParametricLine* twinSeamLine = nullptr;
    if (bothSymmetric && bySeamLine) {
        twinGroup =
            dynamic_cast<SeamLinePairGroup*>(pickedSeamLinePairGroup ? pickedSeamLinePairGroup->GetPartner() : nullptr);
        ParametricLine* seamLine = GetPickedSeamLine();
        twinSeamLine = dynamic_cast<ParametricLine*>(seamLine ? seamLine->GetPartner() : nullptr);
        // Without a counterpart the merge still goes ahead, but for the chosen patterns alone.
        if (!twinGroup || !twinSeamLine)
            bothSymmetric = false;
        for (SeamLinePairGroup* group : GetSeamLinePairGroups())
            if (group && group->IsSelected())
                if (auto* twin = dynamic_cast<SeamLinePairGroup*>(group->GetPartner()))
                    twinElements.push_back(twin);
    } else if (bothSymmetric) {
        twinShape = GetSymmetryTwin<Shape2D>(pickedShape, false);
        // The partner pass needs its own selection, so the counterpart of each selected outline
        // line is collected while the links still exist.
        for (Shape2D* shape : {first, second})
            for (Line* line : shape->GetLineList())
                if (line && line->IsSelected())
                    if (Line* twin = GetSymmetryTwin<Line>(line, false))
                        twinElements.push_back(twin);
        if (!twinShape)
            bothSymmetric = false;
    }

    auto record = std::make_unique<UnReMultipleOperations>(this, Tr("Merge"));
    SeamLinePairGroup* savedGroup = pickedSeamLinePairGroup;
    ParametricLine* savedLine = pickedSeamLine;

    // M:N sewing on the patterns and their partners becomes 1:1 sewing.
    std::vector<SeamLinePairGroup*> manyToMany;
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (!group || !group->IsManyToMany())
            continue;
        // The partners' sewing counts too; a null partner is passed over, and the break lists a
        // group once even if it touches several of the patterns.
        for (const Shape2D* shape : {static_cast<const Shape2D*>(first), static_cast<const Shape2D*>(second),
                                     static_cast<const Shape2D*>(partner0), static_cast<const Shape2D*>(partner1)}) {
            if (shape && GroupTouches(*group, shape)) {
                manyToMany.push_back(group);
                break;
            }
        }
    }
    // The conversion works on selected groups, so what the user selected is set aside here and
    // applied again afterwards.
    const std::vector<SelectedElement> userSelection = CaptureSelection();
    if (!manyToMany.empty()) {
        ReselectInto(this, manyToMany, record.get(), true);
        if (!GetSeamLinePairGroups().UnlinkSelectedManyToMany(record.get(), true)) {
            UndoAndDiscard(record.release());
            pickedSeamLinePairGroup = savedGroup;
            pickedSeamLine = savedLine;
            return;
        }
        // The outline runs of the selection kind are read again below.
        std::vector<SelectedElement> now = CaptureSelection();
        Library::GetInstance()->ClearSelection();
        for (const SelectedElement& element : userSelection)
            element.ApplyToElement();
        std::vector<SelectedElement> restored = CaptureSelection();
        if (!IsSameSelection(now, restored))
            record->Add(std::make_unique<UnReSelection>(this, std::move(now), std::move(restored)));
    }
    pickedSeamLinePairGroup = savedGroup;
    pickedSeamLine = savedLine;

    // The order matters for the partners. When both sides are merged, lines are split while the
    // symmetric links still hold; the partner pass does not split again, and LinkMergedTwins needs
    // equal counts of points and lines. Otherwise existing links are cut before any line is split.
    if (bothSymmetric || (!anySymmetric && !anyInstance)) {
        if (!SplitOutlineAtSewnRangeEnds(first, second, ranges, seams0, seams1, record.get())) {
            UndoAndDiscard(record.release());
            return;
        }
        UnlinkSymmetryAndInstances(first, second, record.get());
    } else {
        UnlinkSymmetryAndInstances(first, second, record.get());
        if (!SplitOutlineAtSewnRangeEnds(first, second, ranges, seams0, seams1, record.get())) {
            UndoAndDiscard(record.release());
            return;
        }
    }

    Pattern* merged = BuildMergedPattern(first, second, ranges, record.get());
    if (!merged) {
        UndoAndDiscard(record.release());
        return;
    }
    if (bothSymmetric) {
        // The first pass has deleted its sources, so selection and pick are moved to the
        // counterparts, ready for the same check to run on them.
        ReselectInto(this, twinElements, record.get(), false);
        if (bySeamLine) {
            pickedSeamLinePairGroup = twinGroup;
            pickedSeamLine = twinSeamLine;
        } else {
            pickedShape = twinShape;
        }
        if (CheckMergeSelection(first, second, ranges, seams0, seams1, bySeamLine) != kMergeable) {
            ShowMessageBox(QString::fromLatin1(kInvalidSelection));
            UndoAndDiscard(record.release());
            return;
        }
        Pattern* twin = BuildMergedPattern(first, second, ranges, record.get());
        if (!twin) {
            UndoAndDiscard(record.release());
            return;
        }
        if (!LinkMergedTwins(merged, twin, record.get())) {
            ShowMessageBox(Tr("Symmetry cannot be applied to individual Patterns."));
            UndoAndDiscard(record.release());
            return;
        }
    } else if (pickedShape == first || pickedShape == second) {
        // Both sources have been deleted, so a pick on one of them must not survive.
        pickedShape = nullptr;
    }
    ReselectInto(this, std::vector<Pattern*>{merged}, record.get(), true);
    AddUndo(record.release());
}

} // namespace Quilvane
