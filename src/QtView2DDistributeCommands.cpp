// The distribute commands of the 2D window and the sewing-length check.

#include <QAction>
#include <QGraphicsView>

#include "Dialog/DialogCheckSewingLength.h"
#include "Dialog/DialogDistribute.h"
#include "ProgramContexts.h"
#include "QtView2D.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

constexpr uint32_t kSeamLinesBit = 0x00200000u;

} // namespace

DialogCheckSewingLength* QtView2D::GetSewingLengthDialog() const
{
    return sewingLengthDialog.data();
}

void QtView2D::DistributeSelection(int direction)
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    const bool buttonMode = AvatarWindowEditButtonAction::GetCurrent() != nullptr;
    std::vector<ShapePointLine> items;
    editor->CollectDistributeItems(items);
    if (items.size() < 2)
        return;
    PatternEditor::SortItemsAlongDirection(items, direction);
    const float meanGap = PatternEditor::MeanDistributeGap(items, direction);
    RecordSenderAction();
    bool accepted = false;
    float spacing = meanGap;
    {
        DialogDistribute dialog(ProgramDialogContext(), GetMainWindow(), tr("Distribute"), items, meanGap, direction,
                                buttonMode, editor);
        accepted = dialog.exec() == QDialog::Accepted;
        spacing = dialog.GetSpacing();
        // The dialog takes its preview back as it goes, so that the step
        // below starts from where the items were.
    }
    if (accepted)
        editor->DistributeItems(items, spacing, direction, buttonMode, false);
    editor->ClearSelectionLists();
    Library::GetInstance()->ClearCurrentAction();
    Refresh();
    Redraw3D(false);
}

void QtView2D::OnHorizontallyDistribute()
{
    DistributeSelection(0);
}

void QtView2D::OnVerticallyDistribute()
{
    DistributeSelection(1);
}

void QtView2D::OnCheckSewingLength()
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    const bool on = IsDisplayActionChecked("actionCheck_Sewing_Length");
    editor->SetViewSwitch(PatternEditor::kCheckSewingLength, on);
    // The sewing modes keep the sewing display as they set it.
    if (!editor->IsSewingMode()) {
        if (on)
            editor->SetDisplayFlagBits(kSeamLinesBit);
        else
            editor->ClearDisplayFlags(kSeamLinesBit);
    }
    // The tool window belongs to the main window: none without one.
    if (sewingLengthDialog.isNull() && on && GetMainWindow() != nullptr)
        sewingLengthDialog = new DialogCheckSewingLength(ProgramDialogContext(), GetMainWindow());
    if (!sewingLengthDialog.isNull()) {
        if (on) {
            sewingLengthDialog->show();
            // Over the top-left corner of the 2D window.
            const QList<QGraphicsView*> shown = views();
            if (!shown.isEmpty())
                sewingLengthDialog->move(shown.first()->mapToGlobal(QPoint(0, 0)));
        } else {
            sewingLengthDialog->hide();
        }
    }
    Refresh();
}

} // namespace Quilvane
