#pragma once

#include <QDialog>

#include "Dialog/DialogContext.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QAbstractButton;
class QLineEdit;

namespace Quilvane {

class KqParentTitleBar;
class TitleBar;

// Base of the application's dialogs: the scaling mix-in, the first click
// into a spin box of the dialog's frames selecting its whole value, the
// screen check of the dialog's own title bar when it is shown, and the
// unattended accept of the automatic start modes.
class KqDialog : public QDialog, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // The parent is set after construction with the one-argument setParent,
    // which leaves the dialog without window flags: every dialog sets its
    // own (BuildFrame does).
    explicit KqDialog(QWidget* parent);
    KqDialog();
    // A dialog over a document edits the document of its context; the kit's
    // own dialogs (names, messages) have an empty one.
    KqDialog(const DialogContext& dialogContext, QWidget* parent);
    ~KqDialog() override;

    // Installs the spin-box filter below every direct QFrame child of the
    // dialog; called once after the form is built.
    void InstallFilterOnChildFrames();
    // The spin boxes among the container's children, frames within frames
    // included; nothing for null.
    void InstallFilterOnSpinBoxes(QObject* container);
    // Forgets or replaces the remembered spin-box field: after disabling a
    // spin box that may be remembered, pass null so that the next click into
    // it selects its value again.
    void SetLastClickedLineEdit(QLineEdit* field) { lastClickedLineEdit = field; }

    // With the flag on, the dialog accepts itself one second after every
    // activation (the unattended start modes). It stays on once set.
    void SetAutoAccept(bool on);
    bool IsAutoAccept() const { return autoAccept; }

    const DialogContext& GetContext() const { return context; }
    QWidget* GetParentArgument() const { return parentArgument; }
    KqParentTitleBar* GetTitleBar() const { return titleBar; }
    void SetTitleBar(KqParentTitleBar* bar) { titleBar = bar; }

    // Run by the title bar after a drop on another screen rescaled the
    // dialog; dialogs whose style sheets depend on the scale re-apply them.
    virtual void OnScreenRescaled();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;

    // The frame of a dialog, after its form set-up: a grid layout when the
    // form gave none, the frameless dialog flags, and a title bar with the
    // title installed as the layout's menu bar and kept as the dialog's
    // title bar. Returns the bar.
    TitleBar* BuildFrame(const QString& title, int closeMode = 0, bool resizable = true, bool foldable = false);
    // OK accepts and Cancel rejects; both get their icons at the scaled
    // size of the dialog buttons. Either may be null.
    void SetUpOkCancelButtons(QAbstractButton* ok, QAbstractButton* cancel);

private:
    DialogContext context;
    // The parent given to the constructor (null for the one without).
    QWidget* parentArgument = nullptr;
    QLineEdit* lastClickedLineEdit = nullptr;
    KqParentTitleBar* titleBar = nullptr;
    bool autoAccept = false;
};

} // namespace Quilvane
