// The "Animation Editor" dock at the bottom of the main window.
#include <QAction>
#include <QCoreApplication>
#include <QWidget>

#include <QKeyEvent>
#include <QToolButton>

#include "Dialog/AnimationEditor.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "ProgramContexts.h"
#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "TimeLineCell.h"

namespace Quilvane {

// Runs its body at most once, as the dock pointer is set here, so the connections below are not
// doubled. With plug-in 12 disabled the editor is not created, which is why the other methods test
// it for null first.
void Quilvanix::CreateAnimationEditorDock()
{
    if (animationEditorDock != nullptr || !Library::GetInstance()->IsPlugInEnabled(12))
        return;
    // The editor is the dock itself: the dock states and the layout find
    // it by its object name like every other dock.
    animationEditor = new AnimationEditor(ProgramDialogContext(), this);
    animationEditorDock = animationEditor;
    animationEditor->setParent(this);
    animationEditor->SetObjectNameAndDefaults(QStringLiteral("Animation Editor"));
    animationEditor->setMinimumHeight(150);
    animationEditor->setBaseSize(0, 150);
    // An empty widget replaces the standard title bar, so the dock shows no caption or buttons of
    // its own.
    animationEditor->setTitleBarWidget(new QWidget(this));
    addDockWidget(Qt::BottomDockWidgetArea, animationEditor, Qt::Vertical);
    // The dock starts hidden; it is added to the bottom area first so that it has its place when
    // shown.
    animationEditor->hide();
    // Play, repeat and record reach the 3D window through the form's
    // connection table; the go-to commands move the editor's time line.
    if (actionGo_to_Start != nullptr)
        connect(actionGo_to_Start, &QAction::triggered, animationEditor, &AnimationEditor::OnMoveFirstFrame);
    if (actionGo_to_End != nullptr)
        connect(actionGo_to_End, &QAction::triggered, animationEditor, &AnimationEditor::OnMoveLastFrame);
}

// Safe to call before the dock exists. The boxes are brought up to date even while the dock is
// hidden; only the last call depends on visibility.
void Quilvanix::RefreshAnimationEditor()
{
    if (animationEditor == nullptr)
        return;
    animationEditor->RefreshStartEndBoxes();
    animationEditor->RefreshCurrentTimeBox();
    animationEditor->UpdateIfVisible();
}

void Quilvanix::RefreshTimeline()
{
    RefreshAnimationEditor();
}

void Quilvanix::SetAnimationControlsEnabled(bool enabled)
{
    if (animationEditor == nullptr)
        return;
    animationEditor->SetControlsEnabled(enabled);
    animationEditor->SetSpeedButtonEnabled(enabled);
    animationEditor->SetTimeLineInteractive(enabled);
}

// Acts only when a garment or project is concerned, the editor exists and the library is in
// animation play mode; otherwise the simulation quality stays as it is.
void Quilvanix::ApplyAnimationSimulationQuality(bool garmentOrProject)
{
    Library* library = Library::GetInstance();
    if (animationEditor == nullptr || !garmentOrProject || library->GetPlayMode() != PlayModeAnimation)
        return;
    ShowMessageBoxUnlessSuppressed(
        QCoreApplication::translate("", "Simulation Quality has been changed to Complete for high-quality Animation."),
        1, QStringLiteral("FileOpenSimulationQuality"));
    animationEditor->OnChangeSimulationProperty(0);
    // The preset name is read after the change above, so the editor selects the quality now in
    // force and not the earlier one.
    animationEditor->SelectSimulationQuality(library->GetSimulationProperties().GetPresetName());
}

// Without an editor or a track cell the key is dropped here, and the event is left untouched.
void Quilvanix::PassKeyToAnimationEditor(QKeyEvent* event)
{
    if (animationEditor != nullptr && animationEditor->GetTrackCell() != nullptr)
        animationEditor->GetTrackCell()->HandleKey(event);
}

void Quilvanix::SetAnimationSpeedIcon(const QIcon& icon)
{
    if (animationEditor != nullptr && animationEditor->GetSpeedButton() != nullptr)
        animationEditor->GetSpeedButton()->setIcon(icon);
}

} // namespace Quilvane
