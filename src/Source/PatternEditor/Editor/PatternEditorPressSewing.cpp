// The press in the sewing modes: segment sewing picks whole segments side by
// side, free sewing lays each line from two presses along the outline, Edit
// Sewing picks a seam line of the garment.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include <QtCore/qnamespace.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr float kSewingPickPixels = 18.0f;
constexpr float kSeamSnapPixels = 10.0f;
constexpr float kSeamPickPixels = 6.0f;

namespace Cursor {
constexpr int kSegmentSewing = 20;
constexpr int kSegmentSewingOneToMany = 133;
constexpr int kFreeSewing = 21;
constexpr int kFreeSewingOneToMany = 134;
constexpr int kEditSewing = 22;
} // namespace Cursor

bool IsModularDesign()
{
    return Library::GetInstance()->GetPlayMode() == PlayModeModularDesign;
}

Shape2D* SegmentPick(PatternEditor& editor, const vec2& position, float pixels)
{
    return editor.Pick(position, Editor2D::PixelsToMillimetres(pixels), false, Shape2D::kPickLines,
                       Editor2D::GetActive2DCamera(), false);
}

// The nearer of the two ends of a seam line on the shape, when nearer than
// best: its line and ratio.
void SnapToSeamEnds(const ThickParametricLine& seam, const Shape2D* shape, const vec2& position, float& best,
                    Line*& line, float& ratio)
{
    if (seam.GetShape() != shape)
        return;
    const std::pair<Line*, float> ends[2] = {{seam.GetStartLine(), seam.GetStartRatio()},
                                             {seam.GetEndLine(), seam.GetEndRatio()}};
    for (const auto& [endLine, endRatio] : ends) {
        if (!endLine)
            continue;
        const float distance = Vec2Distance(endLine->EvaluateAt(endRatio), position);
        if (distance <= best) {
            best = distance;
            line = endLine;
            ratio = endRatio;
        }
    }
}

void SnapToGroups(SeamLinePairGroupList& groups, const Shape2D* shape, const vec2& position, float& best, Line*& line,
                  float& ratio)
{
    for (SeamLinePairGroup* group : groups) {
        for (int side = 0; group && side < 2; ++side) {
            for (const ThickParametricLine* seam : group->GetSideLines(side)) {
                if (seam)
                    SnapToSeamEnds(*seam, shape, position, best, line, ratio);
            }
        }
    }
}

// The side line of the group on the shape that runs over outline
// parameter u; null for none.
ThickParametricLine* FindSideLineAt(SeamLinePairGroup& group, int side, const Shape2D* shape, float u)
{
    for (ThickParametricLine* line : group.GetSideLines(side)) {
        if (line && line->GetShape() == shape && line->ContainsOutlineParameter(u, true, false))
            return line;
    }
    return nullptr;
}

} // namespace

bool PatternEditor::IsSewingGroupConsistent(SeamLinePairGroup& group)
{
    return !group.AnySeamLineMarked() && group.AreAllSideLinesValid(false) && !group.SidesOverlap();
}

void PatternEditor::CompleteSegmentSewing()
{
    if (!sewingInProgress || !IsSewingGroupConsistent(*sewingInProgress))
        ShowDisproportionMessage();
    else
        AddFinishedSewing(*sewingInProgress);
    ResetPressTool();
}

void PatternEditor::PressSegmentSewing(int16_t mode, int& cursor)
{
    const bool oneToMany = mode == EditModeSegmentSewingMN;
    cursor = oneToMany ? Cursor::kSegmentSewingOneToMany : Cursor::kSegmentSewing;
    Shape2D* hovered = GetHoveredShape();
    if (!hovered || !hovered->IsEditableShape())
        return;
    if (oneToMany && IsModularDesign() && dynamic_cast<PatternBlock*>(hovered)) {
        hoverState.shape = nullptr;
        return;
    }
    if (!sewingInProgress)
        sewingInProgress = std::make_unique<SeamLinePairGroup>();

    // The move handler has fitted the current side's last line to the
    // hovered segment; a press takes it. Shift keeps the side open for
    // another segment (1:N always does).
    const bool additive = IsModifierHeld(Qt::ShiftModifier);
    bool advanced = false;
    if (!oneToMany && (sewingStage == 0 || !additive)) {
        ++sewingStage;
        advanced = true;
    }
    hoverState.shape = nullptr;
    SetDrawingInProgress(true);

    if ((additive && !advanced) || oneToMany) {
        if (sewingStage < 2) {
            const int side = static_cast<int>(sewingStage);
            ThickParametricLine* line = sewingInProgress->GetLastLineOfSide(side);
            if (!line || !line->IsValid(false)) {
                ResetPressTool();
                return;
            }
            sewingInProgress->AddSideLine(new ThickParametricLine(), side, false);
            return;
        }
    }
    if (sewingStage == 2)
        CompleteSegmentSewing();
}

void PatternEditor::SnapToHoveredSegment(float tolerance, bool /*flag*/)
{
    Shape2D* shape = GetHoveredShape();
    Line* hoveredLine = shape ? shape->GetPickedLine() : nullptr;
    if (!hoveredLine || !shape->IsEditableShape() || sewingStage >= 2)
        return;
    const int side = static_cast<int>(sewingStage);
    SeamLinePairGroup& group = GetSewingGroup();
    ThickParametricLine* line = group.GetSide(side).empty() ? nullptr : group.GetLastLineOfSide(side);
    if (!line) {
        line = new ThickParametricLine();
        group.AddSideLine(line, side, false);
    }

    // Onto the nearest end of a seam line already on the shape.
    Line* snapLine = hoveredLine;
    float ratio = shape->GetPickedLineParam();
    const vec2 position = hoveredLine->EvaluateAt(ratio);
    float best = tolerance;
    SnapToGroups(GetSeamLinePairGroups(), shape, position, best, snapLine, ratio);
    if (IsModularDesign())
        SnapToGroups(GetPatternBlocks().GetBlockConnections(), shape, position, best, snapLine, ratio);
    for (int other = 0; other < 2; ++other) {
        for (const ThickParametricLine* seam : group.GetSideLines(other)) {
            if (seam && seam != line)
                SnapToSeamEnds(*seam, shape, position, best, snapLine, ratio);
        }
    }

    const bool started = GetGhostPoints().size() % 2 == 1;
    if (!started || line->GetShape() != shape || !line->GetStartLine()) {
        line->Set(shape, snapLine, snapLine, ratio, ratio, true, false);
        return;
    }
    // The end follows the pointer; the line runs the shorter way round from
    // its start.
    const float from = line->GetStartLine()->ToOutlineParameter(line->GetStartRatio());
    const float to = snapLine->ToOutlineParameter(ratio);
    float forward = to - from;
    if (forward < 0.0f)
        forward += 1.0f;
    line->Set(shape, line->GetStartLine(), snapLine, line->GetStartRatio(), ratio, forward <= 0.5f, false);
    if (side == 1)
        MatchFirstSideLength(group, *line, best);
}

void PatternEditor::MatchFirstSideLength(SeamLinePairGroup& group, ThickParametricLine& line, float tolerance)
{
    const float outline = line.GetShape() ? line.GetShape()->GetLineList().GetLength() : 0.0f;
    if (outline <= 0.0f)
        return;
    float others = 0.0f;
    for (const ThickParametricLine* other : group.GetSideLines(1)) {
        if (other && other != &line)
            others += other->GetLength(false);
    }
    const float missing = group.GetSideLength(0, false, false) - others - line.GetLength(false);
    if (std::abs(missing) > tolerance)
        return;
    // The end moves on along the line's own direction.
    const float delta = missing / outline;
    line.MoveEnds(false, true, line.GetDirection() ? delta : -delta, false);
}

bool PatternEditor::FreeSewingStep(bool /*oneToMany*/, bool /*flag*/)
{
    // Shift keeps a side open in both forms: 1:N differs only in its cursor
    // and its block rule.
    return AdvanceSewingTool(false, false);
}

void PatternEditor::PressFreeSewing(int16_t mode, const vec2& position, int& cursor)
{
    const bool oneToMany = mode == EditModeFreeSewingMN;
    cursor = oneToMany ? Cursor::kFreeSewingOneToMany : Cursor::kFreeSewing;
    const bool modular = IsModularDesign();
    const bool started = GetGhostPoints().size() % 2 == 1;
    if (started && sewingStage < 2) {
        // The end of a started line stays on the shape its start is on.
        if (!modular || GetHoveredShape()) {
            const float tolerance = PixelsToMillimetres(kSewingPickPixels);
            Shape2D* hit = nullptr;
            if (sewingInProgress) {
                for (ThickParametricLine* line : sewingInProgress->GetSideLines(static_cast<int>(sewingStage))) {
                    Shape2D* shape = line ? line->GetShape() : nullptr;
                    if (shape && shape->PickPointOrLine(position, tolerance, Shape2D::kPickLines, GetActive2DCamera()))
                        hit = shape;
                }
            }
            // In the modular design a block has no rule of its own for the
            // reference position: the block template has no seam rules.
            if (!modular || hit)
                hoverState.shape = hit;
        }
    } else {
        hoverState.shape = SegmentPick(*this, position, kSewingPickPixels);
        if (modular && oneToMany && dynamic_cast<PatternBlock*>(GetHoveredShape()))
            hoverState.shape = nullptr;
    }

    Shape2D* hovered = GetHoveredShape();
    if (!hovered || !hovered->IsEditableShape())
        return;
    SetDrawingInProgress(true);
    SnapToHoveredSegment(PixelsToMillimetresAtLeast(kSeamSnapPixels), false);
    AddGhostPoint(position);
    FreeSewingStep(oneToMany, false);
}

void PatternEditor::PressEditSewing(const vec2& position, const vec2& screenPoint, int& cursor)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    cursor = Cursor::kEditSewing;
    const bool additive = IsModifierHeld(Qt::ShiftModifier);

    Shape2D* shape = SegmentPick(*this, position, kSewingPickPixels);
    pickedShape = shape;
    hoverState.shape = shape;
    if (!additive)
        library->ClearSelection();

    if (shape && shape->GetPickedLine()) {
        const float u = shape->GetPickedLine()->ToOutlineParameter(shape->GetPickedLineParam());
        // The modular template's own seam lines are tried first once its
        // seam pick exists; the garment's are the ones picked here.
        if (PickSeamPair(GetSeamLinePairGroups(), shape, position, PixelsToMillimetres(kSeamPickPixels), screenPoint,
                         false)) {
            SeamLinePairGroup* group = GetPickedSeamGroup();
            ThickParametricLine* line = FindSideLineAt(*group, GetPickedSeamSide(), shape, u);
            if (additive && group->IsSelected()) {
                if (line)
                    line->Deselect();
                else
                    group->Deselect();
            } else if (line) {
                line->Select();
            } else {
                group->Select();
            }
            SetBoxSelecting(false);
        }
    } else if (!shape) {
        pickedSeamLinePairGroup = nullptr;
        StartRubberBand(position);
    }
    RecordRegionSelection(before, true);
}

} // namespace Quilvane
