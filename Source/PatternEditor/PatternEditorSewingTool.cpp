// The steps of the segment and free sewing tools, which build one seam group
// side by side from clicks, and the end of an Edit Sewing drag.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/LineHelpers.h"
#include "Source/PatternEditor/ParametricLine.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape2D.h"
#include "Source/PatternEditor/ThickParametricLine.h"
#include "Source/PatternEditor/UnReTranslateParametricLines.h"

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

bool IsShiftHeld()
{
    return (Library::GetInstance()->GetHeldKeyBits() & Qt::ShiftModifier) != 0;
}

std::unique_ptr<ParametricLine> CopyOf(const ParametricLine& line)
{
    auto copy = std::make_unique<ParametricLine>();
    copy->CopyFrom(line, false);
    return copy;
}

} // namespace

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
    sewingInProgress.reset();
    sewingStage = 0;
    pendingSewingLine = nullptr;
    Reset();
    ClearGhostPoints();
    ClearGhostPointTypes();
}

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
        if (addLine || (sewingStage == 1 && IsShiftHeld()))
            group.AddSideLine(new ThickParametricLine(), static_cast<int>(sewingStage), false);
        else
            ++sewingStage;
        pendingSewingLine = nullptr;
        complete = sewingStage == 2;
    }
    if (!complete && (!pleats || ghosts < 4))
        return true;

    SeamLinePairGroup& group = GetSewingGroup();
    if (!CheckSewingLine(group.GetLastLineOfSide(1)))
        return false;
    if (!group.AreAllSideLinesValid(false)) {
        ShowUnsewableMessage();
        ResetSewingTool();
        return false;
    }

    if (pleats) {
        // The pleat groups are laid out from the four ghost points by a
        // builder the pleat tool brings; until it is there nothing is sewn.
        qWarning("Pleat sewing refused: the pleat groups cannot be built yet");
        pleatGroups.Clear(false);
        ResetSewingTool();
        return false;
    }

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
    } else {
        twin.reset();
        made.reset();
    }
    ResetSewingTool();
    return true;
}

void PatternEditor::BeginEditSewing(SeamLinePairGroup* group, ThickParametricLine* line, int end)
{
    editedSeamGroup = group;
    editedSewingLine = line;
    // The press on the line's end picked its shape.
    pickedShape = line ? line->GetShape() : nullptr;
    draggedEnd = end;
    savedSewingLine = line ? CopyOf(*line) : nullptr;
    // Escape during the drag puts the line back.
    SetModifiedSeamLine(line);
}

void PatternEditor::RestoreEditedSewingLine()
{
    if (editedSewingLine && savedSewingLine)
        editedSewingLine->CopyFrom(*savedSewingLine, true);
}

bool PatternEditor::FinishEditSewing(const vec2& drag)
{
    if (!editedSeamGroup || !editedSewingLine || (drag.x == 0.0f && drag.y == 0.0f))
        return false;
    if (!savedSewingLine || !savedSewingLine->GetShape())
        return false;

    std::vector<UnReTranslateParametricLines::LineState> states;
    states.push_back({editedSewingLine, CopyOf(*savedSewingLine), CopyOf(*editedSewingLine)});
    if (auto* twin = dynamic_cast<ParametricLine*>(editedSewingLine->GetPartner())) {
        auto mirrored = std::make_unique<ParametricLine>();
        if (mirrored->MirrorFrom(*savedSewingLine))
            states.push_back({twin, std::move(mirrored), CopyOf(*twin)});
    }

    // The drag ends here whatever follows: a later Escape must not take
    // back a recorded step.
    SetModifiedSeamLine(nullptr);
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
    AddUndo(new UnReTranslateParametricLines(this, QCoreApplication::translate("PatternEditor", "Edit Sewing"), groups,
                                             std::move(states)));
    // The modular blocks follow the sewing edit once the block manager
    // exists in the editor.
    return true;
}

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
            qWarning("Typed sewing length ignored: no end of the line is being dragged");
    }
    GetSeamLinePairGroups().SnapLineEndToSeamLineEnds(line, 0.55f);
    return FinishEditSewing(point);
}

} // namespace Quilvane
