// The 2D window's commands that copy selected segments as internal lines at
// a distance and lay internal lines across a pair of segments.

#include <QCoreApplication>

#include "Dialog/DialogConnect.h"
#include "Dialog/DialogCopyAsInternalShapeWithOffset.h"
#include "ProgramContexts.h"
#include "QtView2D.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

// Millimetres: a shorter distance would put the copy on its segment.
constexpr float kLeastOffset = 0.5f;

QString TooSmallOffsetMessage(const Library& library)
{
    return QObject::tr("Offset value should be greater than") +
           QStringLiteral("%1 ").arg(library.ToDisplayUnit(kLeastOffset), 0, 'g') + library.GetUnitName() +
           QStringLiteral(".");
}

} // namespace

void QtView2D::OnOffsetAsInternalLine()
{
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr || !editor->HasSelectedSegments())
        return;
    Library* library = Library::GetInstance();
    RecordSenderAction();
    {
        DialogCopyAsInternalShapeWithOffset dialog(ProgramDialogContext(), GetMainWindow(),
                                                   editor->GetOffsetLineSettings(), editor->IsWholeShapeSelection(),
                                                   editor);
        bool accepted = dialog.exec() == QDialog::Accepted;
        while (accepted && dialog.GetSettings().distance < kLeastOffset) {
            ShowMessageBox(TooSmallOffsetMessage(*library));
            accepted = dialog.exec() == QDialog::Accepted;
        }
        if (accepted) {
            RecordSenderAction();
            // Built once more from the dialog's values: a refused run may
            // have left no preview behind.
            editor->PreviewOffsetLines(dialog.GetEffectiveSettings());
            editor->CommitOffsetLines();
            editor->GetOffsetLineSettings() = dialog.GetSettings();
        } else {
            editor->ClearOffsetLinePreview(true);
        }
    }
    library->ClearCurrentAction();
    Refresh();
}

void QtView2D::OnOffsetAsInternalLineAlongCurve()
{
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr || !editor->PrepareCurveOffsetSegments())
        return;
    Library* library = Library::GetInstance();
    RecordSenderAction();
    {
        DialogConnect dialog(ProgramDialogContext(), GetMainWindow(), editor, 1, 0.0f, 0.0f, false, false);
        if (dialog.exec() == QDialog::Accepted)
            editor->OffsetInternalLinesAlongCurve(dialog.GetPositions(), dialog.IsStraight(), dialog.IsPerpendicular(),
                                                  false);
        else
            editor->ClearSelectionLists();
    }
    editor->ClearPickedSegments();
    editor->SetUseOppositeSegment(false);
    library->ClearCurrentAction();
    Refresh();
}

} // namespace Quilvane
