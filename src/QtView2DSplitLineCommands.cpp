// The 2D window's Split command: the picked line of the current shape is
// divided where the split line dialog places the points.

#include <QCoreApplication>
#include <QDialog>

#include "Dialog/DialogSetLineLength.h"
#include "ProgramContexts.h"
#include "QtView2D.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

void QtView2D::OnSplitLineByPopupMenu()
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    Shape2D* shape = editor->GetCurrentShape();
    Line* picked = shape != nullptr ? shape->GetPickedLine() : nullptr;
    if (picked != nullptr && picked->GetStartPoint() != nullptr && picked->GetEndPoint() != nullptr) {
        RecordSenderAction();
        const int16_t mode = editor->GetEditMode();
        // The switch to the split tool drops the current shape and its pick.
        const float parameter = shape->GetPickedLineParam();
        editor->SetEditMode(EditModePointAdd, true, false);
        editor->SetCurrentShape(shape);
        shape->SetPickedLine(picked);
        shape->SetPickedLineParam(parameter);
        editor->BeginLineSplit(shape);
        float first = 0.0f;
        float second = 0.0f;
        editor->GetSplitLengths(first, second);

        // No simulation step may run into the split while the dialog is up.
        MainFrameBase* frame = GetFrame();
        if (frame != nullptr)
            frame->PushSimulationTimerState();
        bool accepted = false;
        {
            DialogSetLineLength dialog(ProgramDialogContext(), GetMainWindow(), editor, first, second);
            accepted = dialog.exec() == QDialog::Accepted;
        }
        if (frame != nullptr)
            frame->PopSimulationTimerState();
        if (accepted && !editor->SplitPickedLine())
            ShowMessageBox(QCoreApplication::translate(
                "QtView2D", "The line is too short and cannot be created. Please enter the number of segments again."));
        editor->EndLineSplit();
        // An editor without a tool has no mode to go back to.
        if (mode >= 0)
            editor->SetEditMode(static_cast<uint16_t>(mode), true, false);
        Library::GetInstance()->ClearCurrentAction();
    }
    editor->Reset();
    Refresh();
}

} // namespace Quilvane
