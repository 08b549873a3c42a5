// The texts the 2D window shows beside the cursor: the tool prompts, the seam
// and selection lengths, the distances of a drag and the auto-save notice.
// They are worked out here, without OpenGL, so that the frame's drawing only
// places them.

#include <cmath>

#include <QCoreApplication>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternEditorLabels";

// A change of a line's length at or below this (mm) shows no label.
constexpr float kLeastLengthChange = 0.00001f;

QString TranslatedText(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

PatternEditor::CursorLabel Label(QString text, const vec2& position, const vec3& colour, bool promptFont = false)
{
    PatternEditor::CursorLabel label;
    label.text = std::move(text);
    label.position = position;
    label.colour = colour;
    label.promptFont = promptFont;
    return label;
}

vec2 Midpoint(const vec2& a, const vec2& b)
{
    return (a + b) * 0.5f;
}

// Every line of the side is sound on its shape.
bool IsSideValid(const SeamLinePairGroup& group, int side)
{
    for (const ThickParametricLine* line : group.GetSide(side)) {
        if (!line || !line->IsValid(false))
            return false;
    }
    return true;
}

} // namespace

QString PatternEditor::FormatDisplayLength(float millimetres)
{
    const Library* library = Library::GetInstance();
    return QStringLiteral("%1").arg(static_cast<double>(library->ToDisplayUnit(millimetres)), 0, 'f',
                                    library->GetUnitDecimals(), QLatin1Char(' '));
}

vec2 PatternEditor::CursorOffset(const vec2& cursor, float right, float down)
{
    return cursor + vec2(PixelsToMillimetres(right), -PixelsToMillimetres(down));
}

PatternEditor::CursorLabel PatternEditor::MakeSeamLengthLabel(const SeamLinePairGroup& group, const vec2& cursor)
{
    const float first = group.GetSideLength(0, false, false);
    const float second = group.GetSideLength(1, false, false);
    const float difference = first - second;
    const QString text =
        QStringLiteral("%1 (%2 / %3)")
            .arg(FormatDisplayLength(difference), FormatDisplayLength(first), FormatDisplayLength(second));
    const vec3 colour = std::fabs(difference) >= kSeamLengthWarning ? kLabelRed : kSewingBlue;
    return Label(text, CursorOffset(cursor, 20.0f, 45.0f), colour);
}

std::vector<PatternEditor::CursorLabel> PatternEditor::MakeChangeLengthLabels(const vec2& oldStart, const vec2& oldEnd,
                                                                              const vec2& newStart, const vec2& newEnd,
                                                                              int direction)
{
    const float change = Vec2Distance(newStart, newEnd) - Vec2Distance(oldStart, oldEnd);
    std::vector<CursorLabel> labels;
    if (std::fabs(change) <= kLeastLengthChange)
        return labels;
    const vec3 colour = Rgb(ColorAndStyle::GetInstance()->Translation_Ghost_Color);
    if (direction == 1) {
        labels.push_back(Label(FormatDisplayLength(change * 0.5f), Midpoint(oldStart, newStart), colour));
        labels.push_back(Label(FormatDisplayLength(change * 0.5f), Midpoint(oldEnd, newEnd), colour));
    } else if (direction == 2) {
        labels.push_back(Label(FormatDisplayLength(change), Midpoint(oldEnd, newEnd), colour));
    } else {
        labels.push_back(Label(FormatDisplayLength(change), Midpoint(oldStart, newStart), colour));
    }
    return labels;
}

std::vector<PatternEditor::CursorLabel> PatternEditor::MakeOutlineDartLabels(const vec2 (&points)[4])
{
    const float halfWidth = Vec2Distance(points[2], points[0]) * 0.5f;
    return {Label(FormatDisplayLength(Vec2Distance(points[3], points[1])), Midpoint(points[1], points[3]), kLabelBlack),
            Label(FormatDisplayLength(halfWidth), Midpoint(points[0], points[3]), kLabelBlack),
            Label(FormatDisplayLength(halfWidth), Midpoint(points[2], points[3]), kLabelBlack)};
}

bool PatternEditor::MakeSewingPrompt(int mode, const SeamLinePairGroup& group, unsigned int side, const vec2& cursor,
                                     CursorLabel& out)
{
    if (mode != EditModeSegmentSewingMN && mode != EditModeFreeSewingMN)
        return false;
    kqAssert(side == 0 || side == 1, kSource, __LINE__);
    if (side > 1)
        return false;
    const bool sideM = side == 0;
    const bool segment = mode == EditModeSegmentSewingMN;
    const char* text = nullptr;
    if (group.GetSide(static_cast<int>(side)).size() <= 1) {
        if (sideM)
            text =
                segment ? "Select a segment to begin M Sewing" : "Click on a point or segment to begin M Free Sewing";
        else
            text =
                segment ? "Select a segment to begin N Sewing" : "Click on a point or segment to begin N Free Sewing";
    } else {
        text = sideM ? "Press Enter to complete M Sewing" : "Press Enter to complete N Sewing";
    }
    out = Label(TranslatedText(text), CursorOffset(cursor, 25.0f, 30.0f), kLabelBlack, true);
    return true;
}

bool PatternEditor::MakePasteOffsetLabel(CursorLabel& out) const
{
    if (pasteRepeatCount < 2)
        return false;
    const vec2 offset = GetPasteOffset();
    out = Label(FormatDisplayLength(Vec2Length(offset)), GetPasteCentre() + offset * 0.5f,
                Rgb(ColorAndStyle::GetInstance()->Translation_Ghost_Color));
    return true;
}

void PatternEditor::NotifyAutoSaved(int milliseconds)
{
    autoSaveNoticeTimer.setRemainingTime(milliseconds);
    autoSaveNoticeRunning = true;
}

bool PatternEditor::IsAutoSaveNoticeShowing() const
{
    return autoSaveNoticeEnabled && autoSaveNoticeRunning && !autoSaveNoticeTimer.hasExpired();
}

std::vector<PatternEditor::CursorLabel> PatternEditor::CollectCursorLabels(const vec2& cursor, bool captureMode)
{
    std::vector<CursorLabel> labels;
    const int mode = GetEditMode();
    const bool noticeShowing = IsAutoSaveNoticeShowing();
    const bool modular = Library::GetInstance()->GetPlayMode() == PlayModeModularDesign;
    const SeamLinePairGroup* building = sewingInProgress.get();

    // The selected-length label of Edit Pattern.
    if (mode == EditModeEditPattern && !captureMode && !HasTransformSelection() &&
        temporaryListPair[connectListInUse].empty() && GetSelectedLinesLength() > 0.0f)
        labels.push_back(
            Label(FormatDisplayLength(GetSelectedLinesLength()), CursorOffset(cursor, 20.0f, 45.0f), kSewingBlue));

    // The pivot and D-key prompts.
    const bool pointModes = mode == EditModeEditPattern || mode == EditModeEditCurvePoint ||
                            mode == EditModeTransformPattern || mode == EditModeEditUVGuide;
    const BoundingRectangle& box = GetSelectionBox();
    const bool pivotMoving = IsToolButtonDown() && box.GetActiveHandle() == BoundingRectangle::kPivotHandle;
    if (pointModes && !noticeShowing && HasBoxTransformableSelection() && box.IsPivotHovered() && !pivotMoving) {
        labels.push_back(
            Label(TranslatedText("Double-click to activate Pivot."), CursorOffset(cursor, 30.0f, 20.0f), kLabelBlack));
    } else if (mode == EditModeEditCurvePoint && !(IsToolButtonDown() && IsDragStarted())) {
        const Shape2D* hovered = GetHoveredShape();
        const Point* point = hovered ? hovered->GetPickedPoint() : nullptr;
        if (point && point->GetKind() == 0)
            labels.push_back(Label(TranslatedText("Hold the D-key while dragging to move the segment point only."),
                                   CursorOffset(cursor, 30.0f, 20.0f), kLabelBlack));
    }

    // The seam length of the sewing being drawn, or of the selected group.
    if (building && (mode == EditModeSegmentSewing || mode == EditModeSegmentSewingMN) && !modular &&
        IsSideValid(*building, 1))
        labels.push_back(MakeSeamLengthLabel(*building, cursor));
    if (building && (mode == EditModeFreeSewing || mode == EditModeFreeSewingMN) && IsSideValid(*building, 1))
        labels.push_back(MakeSeamLengthLabel(*building, cursor));
    if (mode == EditModeSeamModify && !modular) {
        for (const SeamLinePairGroup* group : GetSeamLinePairGroups()) {
            if (group && group->IsSelected()) {
                labels.push_back(MakeSeamLengthLabel(*group, cursor));
                break;
            }
        }
    }

    // The M:N prompts; stage 2 (both sides done) has no active side.
    if (building && !noticeShowing && sewingStage < 2) {
        CursorLabel prompt;
        if (MakeSewingPrompt(mode, *building, sewingStage, cursor, prompt))
            labels.push_back(prompt);
    }

    if (noticeShowing)
        labels.push_back(Label(TranslatedText("Auto Saved"), CursorOffset(cursor, 25.0f, 30.0f), kLabelBlack));
    return labels;
}

} // namespace Quilvane
