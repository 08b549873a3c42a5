/*
 * Gathers selected shapes into ShapePointLine snapshots for moves and other transforms, and
 * answers two geometric questions about a selection. Both collectors refresh the child indices,
 * walk the pattern list and append to the caller's vector through SnapshotOf, without moving any
 * geometry themselves. They treat a wholly selected pattern as one entry and otherwise go down to
 * its selected inner shapes. Whether the button tool is current comes from a callback installed
 * from outside, and it decides which shapes a move may take.
 */
#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Both hooks are shared by every editor instance and may stay null; the callers then get false, as
// if the button tool were not current and had declined the request.
PatternEditor::EditButtonToolQuery editButtonToolQuery = nullptr;
PatternEditor::EditButtonToolRequest editButtonToolRequest = nullptr;

// A snapshot of what a move of the shape takes along: the whole shape when
// it is wholly selected, else its selected points and lines.
ShapePointLine SnapshotOf(Shape2D* shape, unsigned int kind, const vec2& offset, void* slot)
{
    PointList points(false);
    LineList lines(false);
    for (Point* point : ShapePointLine::CollectSelectedPoints(shape))
        points.push_back(point);
    for (Line* line : shape->GetLineList())
        if (line && line->IsSelected())
            lines.push_back(line);
    return ShapePointLine(shape, points, PointList(false), PointList(false), PointList(false), lines,
                          std::vector<uint64_t>{0}, offset, slot, static_cast<int32_t>(kind));
}

} // namespace

void PatternEditor::SetEditButtonToolQuery(EditButtonToolQuery query)
{
    editButtonToolQuery = query;
}

bool PatternEditor::IsEditButtonToolCurrent()
{
    return editButtonToolQuery && editButtonToolQuery();
}

void PatternEditor::SetEditButtonToolRequest(EditButtonToolRequest request)
{
    editButtonToolRequest = request;
}

bool PatternEditor::AskEditButtonTool(EditButtonToolCall call)
{
    return editButtonToolRequest && editButtonToolRequest(call);
}

// Appends one snapshot per movable shape to out, which is not cleared first. It also changes the
// selection, since patterns the current tool may not move are deselected on the way.
void PatternEditor::TransformSelectedPatterns(unsigned int kind, std::vector<ShapePointLine>& out, const vec2& offset,
                                              int /*mode*/, void* slot)
{
    UpdateChildIndices(0);
    const bool buttonTool = IsEditButtonToolCurrent();
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        if (pattern->IsSelected()) {
            // The button tool moves buttons only, and nothing else moves
            // buttons or binding strips.
            const bool excluded =
                buttonTool ? !pattern->IsButtonHead() : pattern->IsButtonHead() || pattern->IsBindingPattern();
            if (excluded) {
                pattern->Deselect();
                pattern->ClearSelecting();
            } else {
                out.push_back(SnapshotOf(pattern, kind, offset, slot));
            }
        }
        // Inner shapes of a wholly selected pattern get no entry of their own, since they would
        // otherwise be listed both with the pattern and separately.
        if (pattern->IsWhollySelected(true))
            continue;
        auto takeInner = [&](Shape2D* inner) {
            // With the button tool current this lets through button holes alone; with any other
            // tool it lets through everything except button holes.
            if (!inner || !inner->IsSelected() || inner->IsButtonHole() != buttonTool)
                return;
            // For kind 0 a print texture must be wholly selected to be taken; a partial selection
            // of its points or lines is skipped.
            if (kind == 0 && inner->GetType() == PrintTexture::kElementType && !inner->IsWhollySelected(false) &&
                !inner->IsButtonHole())
                return;
            out.push_back(SnapshotOf(inner, kind, offset, slot));
        };
        for (Shape2D* inner : pattern->listInnerShape)
            takeInner(inner);
        for (PrintTexture* print : pattern->listPrintTexture)
            takeInner(print);
    }
}

void PatternEditor::CollectTransformRecords(int mode, std::vector<ShapePointLine>& out, const vec2& pivot,
                                            int /*option*/, void* extra, bool skipTwins)
{
    UpdateChildIndices(0);
    PatternList& patterns = GetPatterns();
    patterns.RenumberSelfIndex();
    // Marks list positions already handled, so that with skipTwins a symmetric pair yields one
    // record, made for whichever pattern comes first. With A at 0 and its selected twin B at 3,
    // recording A sets done[3] and B is passed over.
    std::vector<bool> done(patterns.size(), false);
    auto record = [&](Shape2D* shape) {
        ShapePointLine entry = SnapshotOf(shape, static_cast<unsigned int>(mode), vec2(0.0f, 0.0f), extra);
        entry.pivot = pivot;
        out.push_back(std::move(entry));
    };
    for (size_t i = 0; i < patterns.size(); ++i) {
        Shape2D* pattern = patterns[i];
        if (!pattern || (skipTwins && done[i]))
            continue;
        done[i] = true;
        if (!pattern->IsWhollySelected(true)) {
            for (Transformer* child : pattern->GetChildren())
                if (auto* shape = dynamic_cast<Shape2D*>(child); shape && shape->IsSelected())
                    record(shape);
            continue;
        }
        if (Shape2D* twin = GetSymmetryTwin<Shape2D>(pattern, false); skipTwins && twin && twin->IsSelected()) {
            const auto at = std::find(patterns.begin(), patterns.end(), twin);
            if (at != patterns.end())
                done[static_cast<size_t>(at - patterns.begin())] = true;
        }
        record(pattern);
    }
}

// Splits the selected outline lines into two groups and returns true when both are non-empty. The
// output lists are appended to and may be partly filled on false, so use them only after true.
bool PatternEditor::GetSelectedLineRuns(Shape2D* first, Shape2D* second, std::vector<Line*>& firstLines,
                                        std::vector<Line*>& secondLines) const
{
    if (!first || !second)
        return false;
    if (first != second) {
        for (Line* line : first->GetSelectedOutlineLines())
            firstLines.push_back(line);
        for (Line* line : second->GetSelectedOutlineLines())
            secondLines.push_back(line);
        return !firstLines.empty() && !secondLines.empty();
    }
    // Walk the outline once from its first selected line; a run ends at an
    // unselected line.
    const std::vector<Line*> selectedLines = first->GetSelectedOutlineLines();
    auto isSelected = [&selectedLines](const Line* line) {
        return line && std::find(selectedLines.begin(), selectedLines.end(), line) != selectedLines.end();
    };
    const LineList& outline = first->GetLineList();
    const size_t count = outline.size();
    size_t start = count;
    for (size_t i = 0; i < count && start == count; ++i)
        if (isSelected(outline[i]))
            start = i;
    if (start == count)
        return false;
    std::vector<Line*>* runs[2] = {&firstLines, &secondLines};
    int run = 0;
    bool inRun = true;
    for (size_t k = 0; k < count; ++k) {
        Line* line = outline[(start + k) % count];
        const bool selected = isSelected(line);
        // The run index rises when a selected line follows an unselected one. With six lines and
        // 1, 2 and 4 selected, the walk starts at 1, puts 1 and 2 in the first run and 4 in the
        // second; a third run would fail.
        if (selected && !inRun && ++run > 1)
            return false;
        inRun = selected;
        if (selected)
            runs[run]->push_back(line);
    }
    return !firstLines.empty() && !secondLines.empty();
}

// Gives the angle in degrees, from -90 to 90, between two undirected axes, so reversing either
// vector does not matter. Both arguments are normalized in place, which the caller sees.
float PatternEditor::SignedAxisAngle(vec2& a, vec2& b)
{
    Vec2Normalize(a);
    Vec2Normalize(b);
    // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
    const float dot = std::clamp(a.x * b.x + a.y * b.y, -1.0f, 1.0f);
    float theta = std::acos(dot) * 180.0f / 3.1415927f;
    // Folds obtuse angles onto the nearer direction of the axis. For b 120 degrees
    // counterclockwise from a, 120 becomes -60 and the sign flip below makes it 60; for b at 30
    // degrees the result is -30.
    if (theta > 90.0f)
        theta = -(180.0f - theta);
    // The z component of (a, 0) × (b, 0).
    if (a.x * b.y - a.y * b.x > 0.0f)
        theta = -theta;
    return theta;
}

std::vector<ShapePointLine>& PatternEditor::CopyRotationSnapshots(std::vector<ShapePointLine>& out) const
{
    out = rotationSnapshots;
    return out;
}

} // namespace Quilvane
