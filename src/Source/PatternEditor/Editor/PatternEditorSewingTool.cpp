// The steps of the segment, free and pleat sewing tools, which build one seam
// group side by side from clicks, and the end of an Edit Sewing drag.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReTranslateParametricLines.h"

namespace Quilvane {

namespace {

// How near the typed length's point must lie to the picked pattern.
constexpr float kLengthPickPixels = 18.0f;

void ShowUnsewableMessage()
{
    ShowMessageBox(QCoreApplication::translate(
        "PatternEditor", "The difference between the Sewing Lines is disproportionately large or there is an unusual "
                         "overlapping of Sewing Lines."));
}

// The result is a plain ParametricLine even when the source is a ThickParametricLine. It is a
// separate object, so later changes to the source line's ends do not reach it.
std::unique_ptr<ParametricLine> CopyOf(const ParametricLine& line)
{
    auto copy = std::make_unique<ParametricLine>();
    copy->CopyFrom(line, false);
    return copy;
}

} // namespace

// Creates the group on first use, with one blank line on side 0, so that the first step finds a
// last line on that side to check.
SeamLinePairGroup& PatternEditor::GetSewingGroup()
{
    if (!sewingInProgress) {
        sewingInProgress = std::make_unique<SeamLinePairGroup>();
        sewingInProgress->AddSideLine(new ThickParametricLine(), 0, false);
    }
    return *sewingInProgress;
}

void PatternEditor::ResetSewingTool()
{
    Reset();
    ClearGhostPoints();
    ClearGhostPointTypes();
}

// A refused line, null included, shows the message and resets the tool. After false the caller has
// to return at once and leave the group under construction alone.
bool PatternEditor::CheckSewingLine(ThickParametricLine* line)
{
    if (line && pressFlag)
        line->SetPicked(true);
    if (line && line->IsValid(false))
        return true;
    ShowUnsewableMessage();
    ResetSewingTool();
    return false;
}

// Takes one step of the tool after a click. Stages 0 and 1 build the two sides and stage 2 means
// both are done. True also covers sewing that is still incomplete; false means that a line or the
// whole sewing was refused and the tool was reset. Plainly, two ghost points move stage 0 to 1 and
// four move stage 1 to 2, which finishes the group.
bool PatternEditor::AdvanceSewingTool(bool addLine, bool pleats)
{
    const size_t ghosts = GetGhostPoints().size();
    bool complete = false;
    if (ghosts % 2 == 1 || sewingStage > 1) {
        // A click that leaves an odd count is half of a line: no step yet.
        complete = sewingStage == 2;
    } else {
        SeamLinePairGroup& group = GetSewingGroup();
        if (!CheckSewingLine(group.GetLastLineOfSide(static_cast<int>(sewingStage))))
            return false;
        // Adding a line keeps the stage, so the next clicks extend the same side. Shift does this
        // on the second side only; the first side needs addLine.
        if (addLine || (sewingStage == 1 && IsModifierHeld(Qt::ShiftModifier)))
            group.AddSideLine(new ThickParametricLine(), static_cast<int>(sewingStage), false);
        else
            ++sewingStage;
        pendingSewingLine = nullptr;
        complete = sewingStage == 2;
    }
    // Pleat sewing goes on at four ghost points even if the stage has not reached 2, since
    // BuildPleatSewingGroups asks for exactly four.
    if (!complete && (!pleats || ghosts < 4))
        return true;

    SeamLinePairGroup& group = GetSewingGroup();
    if (!CheckSewingLine(group.GetLastLineOfSide(1)))
        return false;
    // The check above looks at the last line of side 1 alone. This one covers all lines of both
    // sides before anything is built from them.
    if (!group.AreAllSideLinesValid(false)) {
        ShowUnsewableMessage();
        ResetSewingTool();
        return false;
    }

    if (pleats) {
        if (!BuildPleatSewingGroups()) {
            ShowUnsewableMessage();
            ResetSewingTool();
            return false;
        }
        // Added, the garment holds the groups; refused, they are ours.
        const bool added = AddSeamLines(pleatGroups, true, nullptr);
        pleatGroups.Clear(!added);
        ResetSewingTool();
        return true;
    }

    // AddFinishedSewing works on a copy, so the reset that follows cannot disturb sewing the
    // garment has taken over.
    AddFinishedSewing(group);
    ResetSewingTool();
    return true;
}

namespace {

// A line over part of the outline from one line of it to another.
ThickParametricLine* NewSideLine(Shape2D* shape, Line* start, Line* end, float from, float to, bool direction)
{
    auto* line = new ThickParametricLine();
    line->Set(shape, start, end, from, to, direction, false);
    return line;
}

// Two outline lines sewn from the vertex they share outwards, the first
// line against the outline's way when forward.
void FoldLines(SeamLinePairGroup& group, Shape2D* shape, Line* first, Line* second, bool forward)
{
    // Going forward, the first line runs from 1 to 0 and the second from 0 to 1; otherwise it is 0
    // to 1 and 1 to 0. In both cases the two sides start at the shared vertex and their directions
    // are opposite.
    group.AddSideLine(NewSideLine(shape, first, first, forward ? 1.0f : 0.0f, forward ? 0.0f : 1.0f, !forward), 0,
                      false);
    group.AddSideLine(NewSideLine(shape, second, second, forward ? 0.0f : 1.0f, forward ? 1.0f : 0.0f, forward), 1,
                      false);
}

void FinishPleatGroup(SeamLinePairGroup& group, bool onBoundary)
{
    group.SetColor(Library::GetInstance()->NextPaletteColor(true));
    group.bOffsetOnBoundary = onBoundary;
    // Comes last, so that the colour and the boundary setting are already on the group when its
    // properties go to the pairs.
    group.ApplyPropertyToPairs();
}

} // namespace

// Turns each line of side 1 into three groups: two that fold neighbouring outline lines together
// and one that joins the first fold line to side 0. Two lines make six groups, plus a twin for
// each group that has one. The result stays in pleatGroups for AdvanceSewingTool to add; on
// failure that list is left empty.
bool PatternEditor::BuildPleatSewingGroups()
{
    pleatGroups.Clear(true);
    SetCurrentShape(nullptr);
    if (GetGhostPoints().size() != 4 || !sewingInProgress)
        return false;
    SeamLinePairGroup& group = *sewingInProgress;
    const ParametricLineGroup& side0 = group.GetSide(0);
    const ParametricLineGroup& side1 = group.GetSide(1);
    if (side0.empty() || side1.empty() || !side0[0] || !side1[0])
        return false;
    SeamLinePairList& pairs = group.GetSeamLinePairs();
    Shape2D* a = side0[0]->GetShape();
    Shape2D* b = side1[0]->GetShape();
    // Pair i is read together with line i of side 1 below, so the two counts have to agree.
    if (pairs.size() != side1.size() || !a || !b)
        return false;
    const bool forward = side1[0]->GetDirection();
    const LineList& outline = b->GetLineList();

    auto fail = [this] {
        pleatGroups.Clear(true);
        return false;
    };
    for (size_t i = 0; i < side1.size(); ++i) {
        const ThickParametricLine* pleat = side1[i];
        Line* startLine = pleat ? pleat->GetStartLine() : nullptr;
        if (!startLine || !pairs[i])
            return fail();
        // The walk needs a vertex to start from: a start ratio of practically 0 means the line's
        // start point, any other value its end point.
        const Point* point =
            std::fabs(pleat->GetStartRatio()) < 0.00001f ? startLine->GetStartPoint() : startLine->GetEndPoint();
        // Three distinct lines: a short closed outline must not come round
        // to the first again, nor an open one run past its end.
        Line* folds[3] = {};
        for (Line*& fold : folds) {
            fold = forward ? outline.FindLineStartingAt(point) : outline.FindLineEndingAt(point);
            // The line just found is already stored in folds through the reference, so a count of
            // 1 is the line itself and 2 means it has come round again.
            if (!fold || std::count(std::begin(folds), std::end(folds), fold) > 1)
                return fail();
            point = forward ? fold->GetEndPoint() : fold->GetStartPoint();
        }

        auto* first = new SeamLinePairGroup();
        auto* second = new SeamLinePairGroup();
        auto* joining = new SeamLinePairGroup();
        // The groups enter pleatGroups before they are filled, so if a later line fails, clearing
        // the list also disposes of those built earlier.
        pleatGroups.push_back(first);
        pleatGroups.push_back(second);
        pleatGroups.push_back(joining);
        FoldLines(*first, b, folds[0], folds[1], forward);
        FoldLines(*second, b, folds[1], folds[2], forward);
        // The joining group takes its range on side 0's shape from the matching pair, so each
        // pleat is sewn to its own stretch and not to the whole of side 0.
        const SeamLine& sewn = pairs[i]->GetSide1();
        joining->AddSideLine(NewSideLine(a, sewn.GetStartLine(), sewn.GetEndLine(), sewn.GetStartRatio(),
                                         sewn.GetEndRatio(), sewn.GetDirection()),
                             0, false);
        joining->AddSideLine(NewSideLine(b, folds[0], folds[0], forward ? 0.0f : 1.0f, forward ? 1.0f : 0.0f, forward),
                             1, false);
        FinishPleatGroup(*first, true);
        FinishPleatGroup(*second, true);
        FinishPleatGroup(*joining, false);
        joining->SetColor(Library::GetInstance()->NextPaletteColor(true));
    }
    // The count is fixed before the loop because twins are appended to the same list; reading the
    // size anew would make twins of the twins.
    const size_t built = pleatGroups.size();
    for (size_t k = 0; k < built; ++k) {
        if (SeamLinePairGroup* twin = pleatGroups[k]->CreateSymmetricTwin())
            pleatGroups.push_back(twin);
    }
    return true;
}

void PatternEditor::BeginEditSewing(SeamLinePairGroup* group, ThickParametricLine* line, int end)
{
    editedSeamGroup = group;
    editedSewingLine = line;
    // The press on the line's end picked its shape.
    pickedShape = line ? line->GetShape() : nullptr;
    draggedEnd = end;
    // The copy must be taken before the drag moves anything. It serves as the before state of the
    // undo record and as the source for RestoreEditedSewingLine.
    savedSewingLine = line ? CopyOf(*line) : nullptr;
    // Escape during the drag puts the line back.
    SetModifiedSeamLine(line);
}

void PatternEditor::RestoreEditedSewingLine()
{
    if (editedSewingLine && savedSewingLine)
        editedSewingLine->CopyFrom(*savedSewingLine, true);
}

// Closes the drag by recording it or taking it back. False means there was nothing to finish or
// the line was invalid; true means the drag was dealt with, which includes an overlap that was
// undone without a step.
bool PatternEditor::FinishEditSewing(const vec2& drag)
{
    if (!editedSeamGroup || !editedSewingLine || (drag.x == 0.0f && drag.y == 0.0f))
        return false;
    if (!savedSewingLine || !savedSewingLine->GetShape())
        return false;

    std::vector<UnReTranslateParametricLines::LineState> states;
    states.push_back({editedSewingLine, CopyOf(*savedSewingLine), CopyOf(*editedSewingLine)});
    if (auto* twin = dynamic_cast<ParametricLine*>(editedSewingLine->GetPartner())) {
        // No copy of the twin was saved at the press, so its before state is derived by mirroring
        // the saved line. If that fails, the twin is left out of the states.
        auto mirrored = std::make_unique<ParametricLine>();
        if (mirrored->MirrorFrom(*savedSewingLine))
            states.push_back({twin, std::move(mirrored), CopyOf(*twin)});
    }

    // The drag ends here whatever follows: a later Escape must not take
    // back a recorded step.
    SetModifiedSeamLine(nullptr);
    // On an overlap the line goes back without a message and the tool stays as it is; an invalid
    // line below also brings the message and a reset.
    if (HasOverlappingSewingLines(GetSeamLinePairGroups(), true)) {
        RestoreEditedSewingLine();
        return true;
    }
    if (!editedSewingLine->IsValid(false)) {
        ShowUnsewableMessage();
        RestoreEditedSewingLine();
        ResetSewingTool();
        return false;
    }

    SeamLinePairGroupList groups(false);
    groups.push_back(editedSeamGroup);
    if (SeamLinePairGroup* twinGroup = editedSeamGroup->GetTwin())
        groups.push_back(twinGroup);
    editedSeamGroup->RefreshStitchPairs(true, true);
    const QString text = QCoreApplication::translate("PatternEditor", "Edit Sewing");
    auto edit = std::make_unique<UnReTranslateParametricLines>(this, text, groups, std::move(states));
    if (Library::GetInstance()->GetPlayMode() != PlayModeModularDesign) {
        AddUndo(edit.release());
        return true;
    }
    // In the modular design the generated sewing follows the edited block
    // sewing, inside the same step; the edit stands even when no sewing
    // could be generated from it.
    auto step = std::make_unique<UnReMultipleOperations>(this, text);
    step->Add(std::move(edit));
    GetPatternBlocks().UpdateFromSewingEdit(groups, step.get());
    AddUndo(step.release());
    return true;
}

// Applies a typed length by moving the end that BeginEditSewing noted, then finishes like a mouse
// drag. If the point is too far from the picked pattern, or there is no pattern or line, the
// length is ignored but the snapping and the finish still run.
bool PatternEditor::SetEditedSeamLineLength(const vec2& point, float length)
{
    auto* pattern = dynamic_cast<Pattern*>(pickedShape);
    ThickParametricLine* line = editedSewingLine;
    const float outline = pattern ? pattern->GetLineList().GetLength() : 0.0f;
    if (line && pattern && outline > 0.0f &&
        pattern->DistanceToOutline(LineDetail::Map2D(pattern->GetInverseWorldMatrix(), point)) <=
            PixelsToMillimetres(kLengthPickPixels)) {
        // The fraction the line must grow by; the dragged end moves outwards
        // along the line's own direction.
        float d = std::clamp(length / outline, -1.0f, 1.0f) - line->GetLength(false) / outline;
        if (!line->GetDirection())
            d = -d;
        if (draggedEnd == 1)
            line->MoveEnds(true, false, -d, true);
        else if (draggedEnd == 2)
            line->MoveEnds(false, true, d, true);
        else
            qCWarning(lcModel, "Typed sewing length ignored: no end of the line is being dragged");
    }
    GetSeamLinePairGroups().SnapLineEndToSeamLineEnds(line, 0.55f);
    return FinishEditSewing(point);
}

void PatternEditor::ShowDisproportionMessage()
{
    ShowUnsewableMessage();
}

void PatternEditor::AddFinishedSewing(const SeamLinePairGroup& group)
{
    // The copy and its twin stay owned here until AddSeamLines accepts them. The list owns
    // nothing, so on refusal both are freed on leaving, while after success release keeps them
    // from being deleted under the garment.
    auto made = std::make_unique<SeamLinePairGroup>(group, true);
    std::unique_ptr<SeamLinePairGroup> twin(made->CreateSymmetricTwin());
    SeamLinePairGroupList list(false);
    list.push_back(made.get());
    if (twin)
        list.push_back(twin.get());
    if (AddSeamLines(list, true, nullptr)) {
        // The garment holds them now.
        made.release();
        twin.release();
    }
}

} // namespace Quilvane
