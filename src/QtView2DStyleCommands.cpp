// The commands of the 2D window that work on the fabrics of the selected
// patterns, the UV guide and the graphics placed on patterns.

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>

#include "FileDialog/FileDialogUtility.h"
#include "QtView2D.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

} // namespace

void QtView2D::OnAssignToNewFabric()
{
    // The Library's command records its own step; it needs the editor.
    if (m_PatternEditor == nullptr)
        return;
    Library::GetInstance()->AssignToNewFabric();
    Refresh();
    Redraw3D(false);
}

void QtView2D::OnResetFabric()
{
    if (m_PatternEditor == nullptr)
        return;
    Library* library = Library::GetInstance();
    std::vector<FabricShape2D*> patterns;
    library->GetSelectedShapesOfKind(Pattern::kElementType, patterns, false);
    FabricLibrary used;
    library->CollectFabricsOfShapes(patterns, used);
    // The reset works on a list of its own: the fabrics stay where they
    // are listed.
    FabricLibrary resetting(used);
    resetting.ResetFabrics();
    resetting.clear();
    used.clear();
    Refresh();
    Redraw3D(false);
}

void QtView2D::OnDeletePuckering()
{
    if (m_PatternEditor == nullptr)
        return;
    m_PatternEditor->DeletePatterns();
    Refresh();
    Redraw3D(false);
}

void QtView2D::OnActivateSelectUVGuide()
{
    if (m_PatternEditor == nullptr)
        return;
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    Shape2D::UpdateSelectionBox(true, editor->GetPatterns());
    editor->SetShowUVGuide(true);
    Refresh();
}

void QtView2D::OnActivateLockUVGuide()
{
    if (m_PatternEditor == nullptr)
        return;
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    editor->SetShowUVGuide(!editor->GetUVGuideFlag());
    Refresh();
}

void QtView2D::OnInsertPrintTexture()
{
    // The view has no insertion timer to defer to: the file is asked at once.
    OnInsertPrintTextureHandling();
}

void QtView2D::OnInsertPrintTextureHandling()
{
    if (m_PatternEditor == nullptr)
        return;
    MainFrameBase* frame = GetFrame();
    if (frame != nullptr)
        frame->PushSimulationTimerState();
    QWidget* parent = mainWindow;
    if (auto* window = qobject_cast<QMainWindow*>(mainWindow); window != nullptr && window->centralWidget())
        parent = window->centralWidget();
    const QString path = AskGraphicImageFile(parent, openFileAsker);
    if (path.isEmpty()) {
        if (frame != nullptr)
            frame->PopSimulationTimerState();
        return;
    }
    // The next click in a pattern places the graphic (mode 15).
    SetGraphicToInsert(path);
    m_PatternEditor->SetEditMode(EditModePlaceGraphic, true, false);
    if (frame != nullptr)
        frame->PopSimulationTimerState();
    Refresh();
}

void QtView2D::OnChangingTopStitchStyleSeamSide() {}

void QtView2D::OnEditPuckering() {}

void QtView2D::OnFreeHem() {}

void QtView2D::OnRemoveSteam() {}

void QtView2D::RunStyleCommand(bool (PatternEditor::*operation)(), bool recordAction)
{
    if (m_PatternEditor == nullptr)
        return;
    if (recordAction)
        RecordSenderAction();
    (m_PatternEditor->*operation)();
    Library::GetInstance()->ClearCurrentAction();
    Refresh();
}

void QtView2D::OnRemoveAllSteam()
{
    RunStyleCommand(&PatternEditor::RemoveAllSteam, true);
}

void QtView2D::OnRemoveSteamSelectedPattern()
{
    RunStyleCommand(&PatternEditor::RemoveSteamOfSelected, true);
}

void QtView2D::OnDeleteSeamTaping()
{
    RunStyleCommand(&PatternEditor::ToggleSeamTaping, true);
}

void QtView2D::OnCreateStitchOnSelectedShapes()
{
    RunStyleCommand(&PatternEditor::AddTopStitchOnSelectedShapes, true);
    Redraw3D(false);
}

void QtView2D::OnDeleteStitchLine()
{
    RunStyleCommand(&PatternEditor::DeleteStitch, true);
    Redraw3D(false);
}

void QtView2D::OnDeleteStitchLines()
{
    RunStyleCommand(&PatternEditor::DeleteTopStitchLinesOfPattern, true);
    Redraw3D(false);
}

void QtView2D::OnDeletePuckeringLines()
{
    RunStyleCommand(&PatternEditor::DeletePuckeringLinesOfPattern, false);
    Redraw3D(false);
}

void QtView2D::OnDeleteTexture()
{
    RunStyleCommand(&PatternEditor::DeleteSelectedTextures, true);
    Redraw3D(false);
}

} // namespace Quilvane
