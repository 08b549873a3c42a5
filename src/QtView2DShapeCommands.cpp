// The commands of the 2D window that change the geometry, the order or the
// framing of the selected shapes. Most hand one pattern-editor operation the
// sending action, whose text then names the undo step.

#include <algorithm>
#include <memory>
#include <vector>

#include <QAction>

#include "QtView2D.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// The scale kind of the box handles that mirrors.
constexpr int kMirrorKind = 10;

PlayMode CurrentPlayMode()
{
    return Library::GetInstance()->GetPlayMode();
}

// Placement on fabric and the UV editor hand these commands to their own
// tool, which this window does not hold: there they change nothing.
bool InToolOwnedPlayMode()
{
    const PlayMode mode = CurrentPlayMode();
    return mode == PlayModePlacementOnFabric || mode == PlayModeUVEditor;
}

} // namespace

void QtView2D::RunShapeCommand(const std::function<void(PatternEditor&)>& work, bool refresh, bool keepAction)
{
    if (m_PatternEditor == nullptr)
        return;
    RecordSenderAction();
    work(*m_PatternEditor);
    if (refresh)
        Refresh();
    if (!keepAction)
        Library::GetInstance()->ClearCurrentAction();
}

void QtView2D::TurnSelection(float angleDegrees)
{
    if (InToolOwnedPlayMode())
        return;
    RunShapeCommand([angleDegrees](PatternEditor& editor) { editor.RotateSelectionBy(angleDegrees); }, true);
}

void QtView2D::OnTurnLeftIn45()
{
    TurnSelection(45.0f);
}

void QtView2D::OnTurnLeftIn90()
{
    TurnSelection(90.0f);
}

void QtView2D::OnTurnRightIn45()
{
    TurnSelection(-45.0f);
}

void QtView2D::OnTurnRightIn90()
{
    TurnSelection(-90.0f);
}

void QtView2D::OnReflect(const vec2& axis)
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr || InToolOwnedPlayMode())
        return;
    const auto* action = qobject_cast<const QAction*>(sender());
    auto group = std::make_unique<UnReMultipleOperations>(editor, action != nullptr ? action->iconText() : QString());

    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    // A pair mirrored through both halves would end where it started: the
    // twin follows its partner through the link instead.
    for (Shape2D* shape : editor->GetPatterns()) {
        if (shape == nullptr || !shape->IsSelected())
            continue;
        if (Shape2D* partner = GetSymmetryTwin<Shape2D>(shape, false);
            partner != nullptr && partner->IsPattern() && partner->IsSelected())
            partner->DeselectTree();
    }
    std::vector<SelectedElement> mirrored;
    library->CollectSelectedElements(mirrored);
    const bool narrowed = !IsSameSelection(before, mirrored);
    if (narrowed)
        group->Add(std::make_unique<UnReSelection>(editor, before, mirrored));

    editor->ScaleSelection(kMirrorKind, axis, group.get());

    for (const SelectedElement& entry : before)
        entry.ApplyToElement();
    if (narrowed)
        group->Add(std::make_unique<UnReSelection>(editor, mirrored, before));
    // Only the selection records: nothing was mirrored.
    const int selectionRecords = narrowed ? 2 : 0;
    if (group->Count() > selectionRecords)
        editor->AddUndo(std::move(group));
    Refresh();
}

void QtView2D::OnReflectLr()
{
    OnReflect(vec2(-1.0f, 1.0f));
}

void QtView2D::OnReflectUd()
{
    OnReflect(vec2(1.0f, -1.0f));
}

void QtView2D::OnPatternFitScreen()
{
    if (m_PatternEditor == nullptr || InToolOwnedPlayMode())
        return;
    m_PatternEditor->FitViewToPatterns();
    Refresh();
}

void QtView2D::OnSelectedPatternFitScreen()
{
    if (m_PatternEditor == nullptr || InToolOwnedPlayMode())
        return;
    m_PatternEditor->FitViewToSelection();
    Refresh();
}

void QtView2D::OnZoomToSelected()
{
    // The camera's own redraw shows the new framing here.
    if (m_PatternEditor == nullptr || InToolOwnedPlayMode())
        return;
    m_PatternEditor->FitViewToSelection();
}

void QtView2D::ChangeOrder(int direction)
{
    RunShapeCommand([direction](PatternEditor& editor) { editor.ChangeLayerOrder(direction, nullptr); }, false);
}

void QtView2D::OnBringForward()
{
    ChangeOrder(0);
}

void QtView2D::OnBringToFront()
{
    ChangeOrder(1);
}

void QtView2D::OnSendBackward()
{
    ChangeOrder(2);
}

void QtView2D::OnSendToBack()
{
    ChangeOrder(3);
}

void QtView2D::OnDeletePattern()
{
    const PlayMode mode = CurrentPlayMode();
    if (m_PatternEditor == nullptr ||
        (mode != PlayModeAnimation && mode != PlayModeSimulation && mode != PlayModeModularDesign))
        return;
    RecordSenderAction();
    DeleteSelection();
}

void QtView2D::OnDeleteAnnotation()
{
    if (m_PatternEditor != nullptr)
        m_PatternEditor->DeletePatterns();
}

void QtView2D::OnDeleteBaseLine()
{
    RunShapeCommand([](PatternEditor& editor) { editor.DeletePatterns(); }, false);
}

void QtView2D::OnConvertToCurvePoint()
{
    RunShapeCommand([](PatternEditor& editor) { editor.ConvertToCurvePoints(); }, true);
}

void QtView2D::OnConvertToCubicSpline()
{
    RunShapeCommand([](PatternEditor& editor) { editor.ConvertToCubicSpline(); }, false, true);
}

void QtView2D::OnAlignPointToXAxis()
{
    AlignPoints(true);
}

void QtView2D::OnAlignPointToYAxis()
{
    AlignPoints(false);
}

void QtView2D::AlignPoints(bool alongX)
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    RecordSenderAction();
    editor->AlignPointsToAxis(alongX);
    Library::GetInstance()->ClearCurrentAction();
}

void QtView2D::OnAlignGrainXAxis()
{
    RunShapeCommand([](PatternEditor& editor) { editor.AlignGrainToXAxis(); }, false);
}

void QtView2D::OnAlignGrainYAxis()
{
    RunShapeCommand([](PatternEditor& editor) { editor.AlignGrainToYAxis(); }, false);
}

void QtView2D::OnResetFabricAngle()
{
    RunShapeCommand([](PatternEditor& editor) { editor.ResetFabricAngle(); }, false);
}

void QtView2D::OnFlipTextureHorizontally()
{
    RunShapeCommand([](PatternEditor& editor) { editor.FlipSelectedTextures(true); }, true);
}

void QtView2D::OnFlipTextureVertically()
{
    RunShapeCommand([](PatternEditor& editor) { editor.FlipSelectedTextures(false); }, true);
}

void QtView2D::OnConvertToHole()
{
    RunShapeCommand([](PatternEditor& editor) { editor.ConvertToHole(true); }, true);
}

void QtView2D::OnConvertToInternalShape()
{
    RunShapeCommand([](PatternEditor& editor) { editor.ConvertToHole(false); }, true);
}

void QtView2D::OnDeleteCurvePoint()
{
    RunShapeCommand([](PatternEditor& editor) { editor.DeleteAllCurvePoints(); }, false, true);
}

void QtView2D::OnDeleteShotLine()
{
    RunShapeCommand([](PatternEditor& editor) { editor.DeleteOverlappingPoints(); }, false, true);
}

void QtView2D::OnCreateReferenceLine()
{
    ChangeReferenceLines(true);
}

void QtView2D::OnDeleteReferenceLine()
{
    ChangeReferenceLines(false);
}

void QtView2D::ChangeReferenceLines(bool create)
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    RecordSenderAction();
    std::vector<Pattern*> collected;
    const auto collect = [&collected](Shape2D* shape) {
        std::vector<Shape2D*> ring;
        GetInstanceTwins<Shape2D>(shape, ring);
        for (Shape2D* member : ring)
            if (auto* pattern = dynamic_cast<Pattern*>(member);
                pattern != nullptr && std::find(collected.begin(), collected.end(), pattern) == collected.end())
                collected.push_back(pattern);
    };
    for (Shape2D* shape : editor->GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        // Buttons and trim strips keep no reference lines.
        if (pattern == nullptr || !pattern->IsSelected() || !pattern->IsGarmentPattern())
            continue;
        collect(pattern);
        if (Shape2D* twin = GetSymmetryTwin<Shape2D>(pattern, false)) {
            kqAssert(dynamic_cast<Pattern*>(twin) != nullptr, "QtView2DShapeCommands", __LINE__);
            collect(twin);
        }
    }
    std::vector<DummyShape2DList> before;
    for (Pattern* pattern : collected) {
        before.push_back(pattern->listReferenceLine);
        if (!create) {
            pattern->listReferenceLine.clear();
            continue;
        }
        // The pattern owns its reference lines for as long as it lives,
        // whichever list the undo steps leave them in.
        const auto keep = [pattern](const Shape2D& source) {
            auto* line = new DummyShape2D(source, pattern);
            pattern->listReferenceLine.push_back(line);
            pattern->listReferenceLineOwned.push_back(line);
        };
        keep(*pattern);
        for (Shape2D* inner : pattern->listInnerShape)
            if (inner != nullptr)
                keep(*inner);
    }
    if (!collected.empty())
        editor->RecordReferenceLines(collected, std::move(before), nullptr);
    Library::GetInstance()->ClearCurrentAction();
}

} // namespace Quilvane
