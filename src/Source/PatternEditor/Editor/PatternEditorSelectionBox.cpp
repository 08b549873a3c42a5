// The selection box follows the selection; and what hangs on outline lines
// that a merge is about to change.
#include <algorithm>
#include <cmath>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// A refit smaller than this on screen would only make the box jitter.
constexpr float kRefitTolerancePixels = 2.0f;

// Thick-line kinds of the shape lists that dependents are looked up in.
constexpr int32_t kTopstitchDependent = 3;
constexpr int32_t kPuckeringDependent = 4;
constexpr int32_t kTrimLineDependent = 5;
constexpr int32_t kZipperTapeDependent = 6;
// Records of this kind name a seam group in place of a line. CollectLineDependents writes them
// last, for groups that no line-end record has covered.
constexpr int32_t kWholeGroupDependent = 8;

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool IsSelectedPoint(const Point* point)
{
    return point && point->IsSelected();
}

// The thick lines of the list kind on the shape and each of its instance
// copies, each followed by its symmetric twin.
void CollectThickLineEnds(std::vector<PatternEditor::LineDependent>& out, int32_t kind,
                          const std::vector<Shape2D*>& ring, const std::vector<Line*>& lines)
{
    for (Shape2D* member : ring) {
        // Any kind other than kTopstitchDependent reads the puckering list, so a further kind
        // needs its own case here or its records would describe the wrong lines.
        const ThickParametricLineList& list =
            kind == kTopstitchDependent ? member->GetDecorStitches() : member->GetOuterPuckering();
        for (ThickParametricLine* line : list) {
            if (!line)
                continue;
            AppendLineEndRecords(out, kind, line, nullptr, lines);
            if (ThickParametricLine* twin = GetSymmetryTwin<ThickParametricLine>(line, false))
                AppendLineEndRecords(out, kind, twin, nullptr, lines);
        }
    }
}

// Widens each outline line to the lines linked with it before asking the group, so a group sewn on
// a linked copy counts too. The search ends at the first hit, and an empty list gives false.
bool CoversAnyLinkedLine(const SeamLinePairGroup& group, const std::vector<Line*>& lines)
{
    for (Line* line : lines) {
        std::vector<Line*> linked;
        GetLinkedPrimitives<Line>(line, true, true, linked);
        if (std::any_of(linked.begin(), linked.end(), [&](const Line* l) { return group.UsesOutlineLine(l); }))
            return true;
    }
    return false;
}

} // namespace

// Fits the box and then puts both of its points back on the centre, which drops any place they had
// before. A box from (0, 0) to (100, 40) gets both points at (50, 20).
void PatternEditor::FitSelectionBox(const std::vector<Shape2D*>& shapes)
{
    BoundingRectangle::FitShapes(selectionBox, shapes, IsTransformPointAndLine());
    const vec2 centre((selectionBox.GetMin().x + selectionBox.GetMax().x) * 0.5f,
                      (selectionBox.GetMin().y + selectionBox.GetMax().y) * 0.5f);
    selectionBox.SetPointA(centre);
    selectionBox.SetPointB(centre);
}

void PatternEditor::RefreshSelectionBox()
{
    std::vector<Shape2D*> shapes;
    CollectSelectedShapes(shapes, false);
    // Null entries and curved patterns leave the list before the fit, so they cannot stretch the
    // box. A selection of nothing else reaches FitSelectionBox as an empty list.
    std::erase_if(shapes, [](const Shape2D* shape) { return !shape || shape->IsCurvedPattern(); });
    FitSelectionBox(shapes);
}

// Measures both selections in local boxes and touches the real selection box only when they differ
// enough. On the early return the box keeps its two points where they were, whereas a refit
// centres them again.
void PatternEditor::RefitSelectionBoxAfterReselect(const std::vector<Shape2D*>& before,
                                                   const std::vector<Shape2D*>& after)
{
    BoundingRectangle boxes[2];
    const std::vector<Shape2D*>* lists[2] = {&before, &after};
    for (int k = 0; k < 2; ++k) {
        // Bounds are refreshed for the shapes of both lists ahead of the fit, so that the two
        // boxes are compared on equally fresh measurements.
        for (Shape2D* shape : *lists[k]) {
            if (shape)
                shape->RefreshBounds(true, false);
        }
        BoundingRectangle::FitShapes(boxes[k], *lists[k], IsTransformPointAndLine());
    }
    // The tolerance is set in pixels but the corners are in millimetres. With a pixel of 0.5 mm it
    // comes to 1 mm, and a shift beyond that in either corner is enough to refit.
    const float tolerance = PixelsToMillimetres(kRefitTolerancePixels);
    if (Distance(boxes[0].GetMin(), boxes[1].GetMin()) <= tolerance &&
        Distance(boxes[0].GetMax(), boxes[1].GetMax()) <= tolerance)
        return;
    FitSelectionBox(after);
    selectionBox.SetKeepPointBOnA(false);
}

void PatternEditor::CollectSelectedEndLineDependents(std::vector<LineDependent>& out, Shape2D* shape)
{
    if (!shape)
        return;
    std::vector<Line*> lines;
    for (Line* line : shape->GetLineList()) {
        // One selected end is enough, so a selected corner brings in both outline lines that meet
        // there.
        if (line && (IsSelectedPoint(line->GetStartPoint()) || IsSelectedPoint(line->GetEndPoint())))
            lines.push_back(line);
    }
    CollectLineDependents(out, shape, lines);
}

// Appends to out without clearing it, in a fixed order: seam line ends, topstitches, puckering,
// zipper tapes, bindings, then whole groups. The seam step must run first because it fills
// withEnds, which the last loop reads.
void PatternEditor::CollectLineDependents(std::vector<LineDependent>& out, Shape2D* shape,
                                          const std::vector<Line*>& lines)
{
    if (!shape || lines.empty())
        return;

    SeamLinePairGroupList groups(false);
    CollectAllSeamGroups(groups);
    std::vector<SeamLinePairGroup*> withEnds;
    groups.CollectLineEndsOnLines(out, lines, withEnds);

    std::vector<Shape2D*> ring;
    GetInstanceTwins<Shape2D>(shape, ring);
    CollectThickLineEnds(out, kTopstitchDependent, ring, lines);
    CollectThickLineEnds(out, kPuckeringDependent, ring, lines);

    // Pipings keep no lines of their own. A zipper's tape lines lie on the
    // shape itself; a binding's may lie on any linked copy of it.
    for (Zipper* zipper : GetKindItems<Zipper>()) {
        // The null test sits in the loop condition, so a null zipper simply has no sides to visit.
        for (int side = 0; zipper && side < Zipper::kSideCount; ++side) {
            for (ThickParametricLine* line : zipper->GetTapeLine(side)) {
                if (line && line->GetShape() == shape)
                    AppendLineEndRecords(out, kZipperTapeDependent, line, nullptr, lines);
            }
        }
    }
    for (Binding* binding : GetBindings()) {
        if (!binding)
            continue;
        for (ThickParametricLine* line : binding->GetLines()) {
            if (line && IsLinkedPrimitive<Shape2D>(line->GetShape(), shape))
                AppendLineEndRecords(out, kTrimLineDependent, line, nullptr, lines);
        }
    }

    for (SeamLinePairGroup* group : groups) {
        // A group whose line ends were already recorded is skipped here; otherwise the same sewing
        // would be listed both by its ends and as a whole.
        if (!group || std::find(withEnds.begin(), withEnds.end(), group) != withEnds.end())
            continue;
        if (CoversAnyLinkedLine(*group, lines))
            out.push_back({kWholeGroupDependent, nullptr, group, nullptr, 0.0f, true});
    }
}

} // namespace Quilvane
