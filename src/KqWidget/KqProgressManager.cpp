/*
 * Keeps the flags of the current level in members and those of the enclosing levels on a stack.
 * Begin pushes the members and then overwrites them with the state it finds; End applies the
 * members to the main frame and the Library and pops the outer values back. Begin and End calls
 * therefore have to pair up, unless End is told to close all levels.
 */
#include "KqWidget/KqProgressManager.h"

#include <algorithm>
#include <memory>

#include <QApplication>

#include "KqWidget/KqProgressBar.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

std::unique_ptr<KqProgressManager>& InstalledManager()
{
    static std::unique_ptr<KqProgressManager> manager;
    return manager;
}

} // namespace

KqProgressManager::KqProgressManager(QWidget* parent) : parentWidget(parent) {}

KqProgressManager::~KqProgressManager()
{
    DeleteBar();
}

void KqProgressManager::Begin(bool modalLevel, bool showCancel)
{
    Library* library = Library::GetInstance();
    if (library->GetPlayMode() == PlayModePhysicalPropertyEmulator)
        return;
    // Looked up before the new window is shown, since that window may take the activation.
    focusWidget = FindFocusWidget(parentWidget);
    // The first level pushes the initial values true, false, true, so closing it brings the
    // members back to them.
    levels.push_back(ProgressBarStatus{timerWasRunning, modal, interactionEnabled});

    if (MainFrameBase* frame = library->GetMainFrame()) {
        modal = modalLevel;
        interactionEnabled = library->IsViewInteractionEnabled();
        timerWasRunning = frame->IsSimulationTimerRunning();
        if (modal) {
            frame->SetSimulationTimerRunning(false);
            library->SetViewInteractionEnabled(false);
        }
        // A nested Begin replaces the outer level's window, and the new one then serves the outer
        // level too after the inner End.
        DeleteBar();
        bar = new KqProgressBar(parentWidget);
        bar->SetCancelButtonVisible(showCancel);
        bar->MoveToParentCenter();
    }
    if (bar) {
        bar->setWindowModality(modalLevel ? Qt::ApplicationModal : Qt::NonModal);
        bar->show();
    }
    // Lets the window appear before the work starts; other pending events run here as well.
    if (modal)
        QCoreApplication::processEvents();
}

void KqProgressManager::End(bool all)
{
    // With another value the levels stay on the stack and the window stays up, but the focus is
    // still handed back below.
    if (endEnabled == 1) {
        Library* library = Library::GetInstance();
        while (!levels.empty()) {
            if (MainFrameBase* frame = library->GetMainFrame())
                frame->SetSimulationTimerRunning(timerWasRunning);
            // Applied before the pop, because the members still hold what this level found at its
            // Begin. When all levels close, the outermost level's values are applied last and so
            // remain.
            library->SetViewInteractionEnabled(interactionEnabled);
            const ProgressBarStatus outer = levels.back();
            levels.pop_back();
            timerWasRunning = outer.timerWasRunning;
            modal = outer.modal;
            interactionEnabled = outer.interactionEnabled;
            if (!all)
                break;
        }
        // The window stays for the next level's Begin or Reset.
        if (bar && levels.empty())
            bar->hide();
    }
    if (focusWidget && focusWidget->parentWidget()) {
        focusWidget->parentWidget()->activateWindow();
        focusWidget->setFocus();
    }
    focusWidget = nullptr;
}

void KqProgressManager::SetProgress(const QString& text, int percent)
{
    if (bar)
        bar->SetProgress(text, std::min(percent, 100));
}

int KqProgressManager::SetProgressValue(int percent)
{
    const int shown = std::min(percent, 100);
    if (bar)
        bar->SetProgressValue(shown);
    return shown;
}

bool KqProgressManager::IsProgressVisible() const
{
    return bar && bar->isVisible();
}

void KqProgressManager::Reset()
{
    timerWasRunning = true;
    modal = false;
    interactionEnabled = true;
    endEnabled = 1;
    focusWidget = nullptr;
    levels.clear();
    DeleteBar();
}

QWidget* KqProgressManager::FindFocusWidget(QWidget* parent)
{
    QWidget* focus = QApplication::focusWidget();
    // The parent itself does not count, nor does a widget in another window, since isAncestorOf
    // stays within one window.
    return parent && focus && parent->isAncestorOf(focus) ? focus : nullptr;
}

void KqProgressManager::DeleteBar()
{
    // The pointer is already null if the parent widget took the window along, and deleting null
    // does nothing.
    delete bar.data();
    bar = nullptr;
}

void InstallProgressManager()
{
    std::unique_ptr<KqProgressManager>& manager = InstalledManager();
    // A second call keeps the existing manager with its levels and only registers it again.
    if (!manager)
        manager = std::make_unique<KqProgressManager>();
    Library::GetInstance()->SetProgressManager(manager.get());
}

void ReleaseProgressManager()
{
    std::unique_ptr<KqProgressManager>& manager = InstalledManager();
    if (!manager)
        return;
    Library* library = Library::GetInstance();
    // Unregistered before it is destroyed, so the Library keeps no dangling pointer; a different
    // manager registered there is left in place.
    if (library->GetProgressManager() == manager.get())
        library->SetProgressManager(nullptr);
    manager.reset();
}

KqProgressManager* GetInstalledProgressManager()
{
    return InstalledManager().get();
}

} // namespace Quilvane
