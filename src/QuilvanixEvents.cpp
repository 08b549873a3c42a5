// The main window's event handlers: closing, the keyboard bookkeeping, the
// events of the objects it filters, the hidden-function keys; and what its
// destructor lets go of first.
#include <cstdio>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QSplashScreen>
#include <QTimer>

#include "AssetBrowser/Finder.h"
#include "GuiLog.h"
#include "InitializeInterface.h"
#include "KqSingleApplication.h"
#include "KqWidget/DialogInsertString.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "KqWidget/KqMainDockWidget.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "QuilvanixPendingImportRequest.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Transform/Gizmo.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

// The answer of the save question that stops a close or a quit.
constexpr int kSaveCancelled = 2;

// The built-in passwords, the settings' defaults.
const QString kModularPasswordDefault = QStringLiteral("wortnel");
const QString kExportPasswordDefault = QStringLiteral("dimsovk");
const QString kAutomaticDrapingPasswordDefault = QStringLiteral("brunoke");

constexpr Qt::KeyboardModifiers kHiddenChord = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;

// The process's work folder with everything in it: only the folder the
// work-folder module names for this process, never through a link.
void RemoveProcessWorkFolder()
{
    const QString folder = GetProcessDataFolder(false);
    if (folder.isEmpty())
        return;
    const QString bare = QDir::cleanPath(folder);
    const QFileInfo info(bare);
    if (info.isSymLink() || !info.isDir())
        return;
    QDir(bare).removeRecursively();
}

// In sketch mode typing goes to the sketch: only these keep their
// shortcuts.
bool KeepsShortcutInSketchMode(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    case Qt::Key_Z:
    case Qt::Key_Y:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_R: return key.modifiers().testFlag(Qt::ControlModifier);
    default: return false;
    }
}

bool IsHiddenChord(const QKeyEvent& key, int code)
{
    return key.key() == code && (key.modifiers() & kHiddenChord) == kHiddenChord;
}

} // namespace

const QString& Quilvanix::GetHiddenFunctionsSettingsGroup()
{
    static const QString group = QStringLiteral("HiddenFunctions");
    return group;
}

const QString& Quilvanix::GetModularPasswordKey()
{
    static const QString key = QStringLiteral("ModularPassword");
    return key;
}

const QString& Quilvanix::GetExportPasswordKey()
{
    static const QString key = QStringLiteral("ExportPassword");
    return key;
}

const QString& Quilvanix::GetAutomaticDrapingPasswordKey()
{
    static const QString key = QStringLiteral("AutomaticDrapingPassword");
    return key;
}

void Quilvanix::QuitAfterSaveQuestion()
{
    Library::GetInstance()->EndProgress(false);
    if (AskToSaveDocument() == kSaveCancelled)
        return;
    RemoveProcessWorkFolder();
    StopAutosaveTimer();
    RemoveAutosaveProcessFolder();
    if (application != nullptr)
        QCoreApplication::postEvent(application, new QEvent(QEvent::Quit));
}

void Quilvanix::closeEvent(QCloseEvent* event)
{
    // The program has no window and view geometry store to save first.
    View2DBase* view2D = Get2DView();
    PatternEditor* editor = view2D != nullptr ? view2D->GetPatternEditor() : nullptr;
    if (editor != nullptr) {
        Library::GetInstance()->EndProgress(false);
        if (AskToSaveDocument() == kSaveCancelled) {
            event->ignore();
            return;
        }
    }
    RemoveProcessWorkFolder();
    // Closed on purpose: nothing is left to recover at the next start.
    StopAutosaveTimer();
    RemoveAutosaveProcessFolder();
    event->accept();
    if (editor == nullptr)
        editor = Library::GetInstance()->GetPatternEditor();
    if (editor != nullptr && editor->GetCompanionTool() != nullptr)
        editor->GetCompanionTool()->Reset();
    if (startUp != nullptr)
        startUp->QuitApplication();
}

void Quilvanix::contextMenuEvent(QContextMenuEvent*) {}

bool Quilvanix::event(QEvent* event)
{
    Library* library = Library::GetInstance();
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, the key is not a shortcut: it reaches the focused widget
        // as a key press.
        if (library->GetPlayMode() == PlayModeSketch && !KeepsShortcutInSketchMode(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        library->SetKeyHeld(static_cast<QKeyEvent*>(event)->key(), true);
        if (library->GetPlayMode() == PlayModeAnimation)
            PassKeyToAnimationEditor(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease: {
        // A held key repeats as release and press pairs: it stays held.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            library->SetKeyHeld(key->key(), false);
        break;
    }
    case QEvent::Resize: {
        const QRect frame = frameGeometry();
        qCDebug(lcGui, "%d, %d, %d, %d", frame.left(), frame.top(), frame.right() - frame.left() + 1,
                frame.bottom() - frame.top() + 1);
        std::fflush(stdout);
        break;
    }
    default: break;
    }
    return QMainWindow::event(event);
}

bool Quilvanix::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab)
            return false;
        HandleHiddenFunctionKeys(key);
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            HandleKeyRelease(key);
        return true;
    }
    case QEvent::MouseButtonPress: {
        if (watched == myMenuBar && myMenuBar != nullptr)
            if (KqResizingWidget* resizer = GetResizingWidget())
                resizer->ApplyScaledMenuBarStyle(myMenuBar);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        SetFlipActionTexts(Library::GetInstance()->GetCurrent3DTool() == Tool3DBoxSelection &&
                           mouse->buttons() == Qt::RightButton);
        return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The pattern editor tracks no focus ("dummyWidget2d") and there is
        // no 3D move tool whose state "dummyWidget3d" losing the focus resets.
        return false;
    default: return QMainWindow::eventFilter(watched, event);
    }
}

void Quilvanix::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        View2DBase* view2D = Get2DView();
        View3DBase* view3D = Get3DView();
        PatternEditor* editor = view2D != nullptr ? view2D->GetPatternEditor() : nullptr;
        // A graphic being placed waits for its typed size; Escape leaves it
        // for the graphic's transform tool.
        const bool typedInput = (editor != nullptr && editor->GetEditMode() == EditModePlaceGraphic) ||
                                (view3D != nullptr && Library::GetInstance()->GetCurrent3DTool() == Tool3DPlaceTexture);
        const bool taken = typedInput && editor != nullptr;
        if (taken) {
            editor->SetEditMode(EditModeTransformGraphic, true, false);
            event->accept();
        }
        if (view3D != nullptr && view3D->GetCameraAction() != nullptr)
            view3D->GetCameraAction()->Reset();
        if (taken)
            return;
    }
    HandleHiddenFunctionKeys(event);
}

void Quilvanix::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    HandleKeyRelease(event);
}

bool Quilvanix::AskHiddenFunctionPassword(const QString& title, const QString& key, const QString& defaultPassword)
{
    DialogInsertString dialog(this, title, tr("Password"), QString());
    dialog.HideTypedText();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QSettings settings;
    settings.beginGroup(GetHiddenFunctionsSettingsGroup());
    const QString password = settings.value(key, defaultPassword).toString();
    // An emptied setting locks the function instead of opening it to an
    // empty entry.
    return !password.isEmpty() && dialog.lineEdit->text().compare(password, Qt::CaseInsensitive) == 0;
}

void Quilvanix::HandleHiddenFunctionKeys(QKeyEvent* event)
{
    Library* library = Library::GetInstance();
    const int key = event->key();
    library->SetKeyHeld(key, true);
    bool taken = false;

    if (library->GetGizmoTypePreference() == kGizmoDivided &&
        (key == Qt::Key_Q || key == Qt::Key_W || key == Qt::Key_E)) {
        library->SetGizmoHandleSet(key == Qt::Key_Q   ? Gizmo::HandleSetSelect
                                   : key == Qt::Key_W ? Gizmo::HandleSetMove
                                                      : Gizmo::HandleSetRotate);
        taken = true;
    }
    if (IsHiddenChord(*event, Qt::Key_O) && !library->AreModularHiddenFunctionsOn()) {
        if (AskHiddenFunctionPassword(tr("Activate Modular Hidden Functions"), GetModularPasswordKey(),
                                      kModularPasswordDefault)) {
            OnActiveModularHiddenFunctions();
        }
        taken = true;
    }
    if (IsHiddenChord(*event, Qt::Key_G) && !library->AreExportHiddenFunctionsOn()) {
        if (AskHiddenFunctionPassword(tr("Activate Export Vestrel Hidden Functions"), GetExportPasswordKey(),
                                      kExportPasswordDefault)) {
            library->SetExportHiddenFunctions(true);
            for (QAction* action : {action_Export_Vestrel_Menu, action_ExportJson_Garment, action_ExportJson_Avt})
                SetActionVisible(action, true);
        }
        taken = true;
    }
    if (IsHiddenChord(*event, Qt::Key_F7) && library->GetAutomaticDrapingSwitch() == 0) {
        if (AskHiddenFunctionPassword(tr("Activate Automatic Draping"), GetAutomaticDrapingPasswordKey(),
                                      kAutomaticDrapingPasswordDefault)) {
            library->SetAutomaticDrapingSwitch(Library::kAutomaticDrapingAsk);
            library->SetAutomaticDrapingFunctions(true);
            ShowMessageBox(tr("Hidden functions for automatic draping are activated!"));
        }
        taken = true;
    }
    if (IsHiddenChord(*event, Qt::Key_Z)) {
        // The program has no tool-tip template writer for the action list.
        taken = true;
    }
    if (taken) {
        // Left accepted: an ignored key would travel on to the inner
        // windows, which hand it here once more.
        event->accept();
        return;
    }

    if (!ForwardKeyToFocusedView(event))
        QMainWindow::keyPressEvent(event);
}

bool Quilvanix::ForwardKeyToFocusedView(QKeyEvent* event)
{
    // A key from the window system went to the focused view first and came
    // here because the view left it: it is not handed to the view twice.
    if (event->spontaneous())
        return false;
    if (Is2DViewFocused()) {
        QCoreApplication::sendEvent(view2DWidget->GetScene(), event);
        return true;
    }
    if (Is3DViewFocused()) {
        QCoreApplication::sendEvent(view3DWidget->GetScene(), event);
        return true;
    }
    return false;
}

void Quilvanix::HandleKeyRelease(QKeyEvent* event)
{
    Library::GetInstance()->SetKeyHeld(event->key(), false);
    if (!ForwardKeyToFocusedView(event))
        QMainWindow::keyReleaseEvent(event);
}

void Quilvanix::SetFlipActionTexts(bool plain)
{
    if (plain == plainFlipTexts)
        return;
    plainFlipTexts = plain;
    const QString indent = plain ? QString() : QStringLiteral("    ");
    if (actionReverse_Horizontally != nullptr)
        actionReverse_Horizontally->setText(indent + tr("Flip Horizontally"));
    if (actionReverse_Vertically != nullptr)
        actionReverse_Vertically->setText(indent + tr("Flip Vertically"));
}

void Quilvanix::ReleaseBeforeDestruction()
{
    // The program has no garment-resolution data and custom-view dialogs or
    // grading widget to close, and the Library no reset for exit.
    // The asset browser saves its favourites and lets go of its panels now,
    // while the window it calls is whole: a deletion deferred to the event
    // loop would never run in the window's destructor, and the browser would
    // go with the window's children, after the window's own members.
    delete finder;
    finder = nullptr;
    delete splashScreen;
    splashScreen = nullptr;
    // The program has no video capture and preview dialogs and no topstitch
    // and puckering style lists to close.
    delete pendingImport->timer;
    pendingImport->timer = nullptr;
    // The kit has no process-wide status-bar dock.

    // No dock, dock action or docking bar reaches the window while its
    // children go.
    DisconnectDockActions();
    // The live ones among the descendants: a list may still name a dock
    // that was deleted.
    QList<QObject*> senders;
    for (KqMainDockWidget* dock : findChildren<KqMainDockWidget*>())
        senders << dock;
    for (KqDockWidget* dock : findChildren<KqDockWidget*>())
        senders << dock;
    for (KqDockingBar* bar : findChildren<KqDockingBar*>())
        senders << bar;
    for (QObject* sender : std::as_const(senders))
        QObject::disconnect(sender, nullptr, this, nullptr);
    for (const auto* actions : {&dockShowActions, &dockDockingActions})
        for (const QPointer<QAction>& action : *actions)
            delete action.data();
    dockShowActions.clear();
    dockDockingActions.clear();

    // The window has no owned-object list and no Python console.
}

} // namespace Quilvane
