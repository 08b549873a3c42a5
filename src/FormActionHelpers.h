#pragma once

class QAction;
class QActionGroup;
class QMenu;
class QObject;
class QWidget;

namespace Quilvane {

class KqToolBar;

// Helpers of the main window that fill tool bars, menus and groups from the
// form's actions. Every one is null-tolerant: an action whose feature is
// switched off has been deleted and its form member is null, and an entry
// whose container or action is missing is skipped without a message.

// Adds the action as a button of the tool bar when both exist.
void AddActionToToolBar(KqToolBar* toolBar, QAction* action);
// Adds the action to the group when both exist.
void AddActionToGroup(QActionGroup* group, QAction* action);
// Adds the action to the widget or menu when both exist.
void AddActionToWidget(QWidget* widget, QAction* action);
// Appends a separator to the menu when it exists.
void AddSeparatorToMenu(QMenu* menu);

// Deletes a form action or menu and nulls the member that held it, so that
// every later add, connect and state change sees the feature as absent.
// Deleting a null member does nothing.
// The check, enabled and visible states of an action, written only where
// they differ, so that no toggled() or changed() runs for an unchanged
// state; a null action is skipped.
void SetActionChecked(QAction* action, bool checked);
void SetActionEnabled(QAction* action, bool enabled);
void SetActionShown(QAction* action, bool visible);

void DeleteFormAction(QAction*& action);
void DeleteFormMenu(QMenu*& menu);

// The bookkeeping of a command's connections (src/CommandSlot.h makes
// them): a slot the receiver lacks is recorded, once, in the sender's
// "missingCommandSlot" property.
void RecordMissingCommandSlot(QObject* sender, const char* slot);
// A connection of the action's command was made (or taken apart again), or
// none could be: while none of the action's commands is connected, choosing
// it says that the command is not available in this version, so that no
// action is silently dead.
void NoteCommandConnected(QAction* action, bool connected);
void NoteCommandDisconnected(QObject* sender);

} // namespace Quilvane
