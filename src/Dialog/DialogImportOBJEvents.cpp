#include "Dialog/DialogImportOBJ.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "ui_ImportOBJ.h"

namespace Quilvane {

namespace {

// The name Qt gives the text field inside a spin box.
constexpr char kSpinBoxFieldName[] = "qt_spinbox_lineedit";

// The automatic OK waits this long after the window is activated.
constexpr int kAutoAcceptDelayMs = 1000;

} // namespace

void DialogImportOBJ::SetAutoAccept(bool on)
{
    m_AutoAccept = on;
    if (on)
        installEventFilter(this);
}

bool DialogImportOBJ::eventFilter(QObject* watched, QEvent* event)
{
    if (m_AutoAccept && event->type() == QEvent::WindowActivate) {
        QPointer<DialogImportOBJ> self(this);
        QTimer::singleShot(kAutoAcceptDelayMs, this, [self] {
            // A dialog that already ended is not pressed again.
            if (self && self->isVisible())
                self->ui->okButton->click();
        });
        return true;
    }
    if (watched->objectName() == QLatin1String("scaleSpin")) {
        // Return in the scale field neither steps the value nor presses OK.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress && ui->scaleSpin->isEnabled() &&
        watched == ui->scaleSpin->findChild<QLineEdit*>(QLatin1String(kSpinBoxFieldName))) {
        auto* field = static_cast<QLineEdit*>(watched);
        // The first press selects the whole value for overtyping, the next
        // one places the cursor.
        if (!field->hasSelectedText()) {
            field->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DialogImportOBJ::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        TakeBackSeamFillPreview();
        reject();
    }
    // Other keys stop here, so that Return in a field does not press OK.
    event->accept();
}

void DialogImportOBJ::closeEvent(QCloseEvent* event)
{
    TakeBackSeamFillPreview();
    reject();
    event->accept();
}

void DialogImportOBJ::UpdateFrameObjectInnerState()
{
    if (!ui->radioButtonMultipleObjects->isChecked() && !ui->radioButtonThick->isChecked()) {
        ui->frameWeldingType->setEnabled(true);
        return;
    }
    // Separate objects and thick shells cannot share welded seams.
    ui->radioButtonUnweld->setChecked(true);
    ui->frameWeldingType->setEnabled(false);
}

void DialogImportOBJ::InitThickType()
{
    Library* library = GetContext().library;
    if (library == nullptr || library->GetClothController() == nullptr) {
        ui->frameThickType->setEnabled(false);
        return;
    }
    if (library->GetClothDisplayState().GetClothRenderMode() != 0)
        ui->radioButtonThin->click();
    else
        ui->radioButtonThick->click();
}

void DialogImportOBJ::showEvent(QShowEvent* event)
{
    KqDialog::showEvent(event);
    if (ui->TextureBakeCheckbox->isChecked() && ui->ui_MatchingUVLayOut->isChecked())
        OnTextureBakeCheckState();
}

} // namespace Quilvane
