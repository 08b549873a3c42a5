/*
 * Selects a spin box's value on the first click, accepts the dialog by timer when it runs
 * unattended, and builds the frameless window with its title bar. One eventFilter serves the first
 * two jobs: the spin-box fields reach it through InstallFilterOnChildFrames, the dialog itself
 * through SetAutoAccept. The filter walk sees just the children present at that moment, so the
 * form must be complete before it runs. BuildFrame stores the title bar that showEvent later asks
 * to check the screen scale.
 */
#include "KqWidget/KqDialog.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include "KqWidget/TitleBar.h"

namespace Quilvane {

namespace {

// The name Qt gives the text field inside a spin box.
constexpr char kSpinBoxFieldName[] = "qt_spinbox_lineedit";

// Scaling kind of the dialogs' OK and Cancel buttons.
constexpr int kDialogButtonKind = 6;

QIcon DialogButtonIcon(const char* path)
{
    QIcon icon;
    icon.addFile(QString::fromLatin1(path), QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace

KqDialog::KqDialog(QWidget* parent) : QDialog(nullptr), KqResizingWidgetInterface(this), parentArgument(parent)
{
    setParent(parent);
}

KqDialog::KqDialog() : QDialog(nullptr), KqResizingWidgetInterface(this) {}

KqDialog::KqDialog(const DialogContext& dialogContext, QWidget* parent) : KqDialog(parent)
{
    context = dialogContext;
}

KqDialog::~KqDialog() = default;

void KqDialog::InstallFilterOnChildFrames()
{
    for (QObject* child : children()) {
        if (qobject_cast<QFrame*>(child) != nullptr)
            InstallFilterOnSpinBoxes(child);
    }
}

void KqDialog::InstallFilterOnSpinBoxes(QObject* container)
{
    if (container == nullptr)
        return;
    // Only frames are descended into; a spin box inside a plain QWidget container is not reached
    // and keeps Qt's click behaviour.
    for (QObject* child : container->children()) {
        if (qobject_cast<QFrame*>(child) != nullptr) {
            InstallFilterOnSpinBoxes(child);
        } else if (qobject_cast<QSpinBox*>(child) != nullptr || qobject_cast<QDoubleSpinBox*>(child) != nullptr) {
            if (auto* field = child->findChild<QLineEdit*>())
                field->installEventFilter(this);
        }
    }
}

void KqDialog::SetAutoAccept(bool on)
{
    // Passing false clears the flag but leaves the filter installed; eventFilter tests the flag,
    // so later activations then pass through. A timer already running still accepts the dialog.
    autoAccept = on;
    if (on)
        installEventFilter(this);
}

void KqDialog::OnScreenRescaled() {}

bool KqDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (autoAccept && event->type() == QEvent::WindowActivate) {
        QTimer::singleShot(1000, this, &QDialog::accept);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String(kSpinBoxFieldName)) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field != nullptr && field->isEnabled()) {
            // Only the last field is remembered: clicking A, then B, then A again selects the
            // whole value each time, while a second click in a row on A falls through to the
            // field.
            const bool again = field == lastClickedLineEdit;
            lastClickedLineEdit = field;
            // The second click, or one into a selection, places the caret.
            if (again || field->hasSelectedText())
                return false;
            // The first click selects the whole value for overtyping.
            field->selectAll();
            // Consuming the press keeps the field from placing the caret, which would drop the
            // selection just made.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void KqDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (titleBar != nullptr)
        titleBar->CheckScreenScale();
}

TitleBar* KqDialog::BuildFrame(const QString& title, int closeMode, bool resizable, bool foldable)
{
    if (layout() == nullptr)
        new QGridLayout(this);
    // Changing the flags hides a visible window, so the frame has to be built before the dialog is
    // shown.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* bar = new TitleBar(this, title, closeMode, resizable, foldable, false);
    // As the menu bar, the title bar sits above the layout's contents and takes no cell of the
    // form's grid.
    layout()->setMenuBar(bar);
    titleBar = bar;
    return bar;
}

void KqDialog::SetUpOkCancelButtons(QAbstractButton* ok, QAbstractButton* cancel)
{
    const QSize iconSize(20, 20);
    if (ok != nullptr) {
        connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
        ok->setIcon(DialogButtonIcon(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_ok_none.svg"));
        SetScaledIconSize(ok, kDialogButtonKind, iconSize);
    }
    if (cancel != nullptr) {
        connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
        cancel->setIcon(DialogButtonIcon(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_cancel_none.svg"));
        SetScaledIconSize(cancel, kDialogButtonKind, iconSize);
    }
}

} // namespace Quilvane
