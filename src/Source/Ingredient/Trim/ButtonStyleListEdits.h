#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace Quilvane {

class ButtonStyleBase;

// The changes of the listed button styles (head true) or buttonhole styles
// (head false) that the style lists make, each one undo step of the pattern
// editor (UnReChangeButtonStyleList) whose record rebuilds the list through
// the main frame. Without a pattern editor the change is made unrecorded.

// The kind's default preset, relative to the read-only data folder.
QString DefaultButtonStylePreset(bool head);

// Takes the new styles (not yet in the store) into the store and the listed
// list, in order, and makes them the only selected styles (which makes the
// last the default), as the step text. False, with nothing taken, for an
// empty list.
bool AddButtonStylesWithUndo(bool head, const std::vector<ButtonStyleBase*>& styles, const QString& text);

// Reads every file into a new style and adds them all as one step "Add
// Button" ("Add Buttonhole"). When any file does not read (the reader tells
// the user why), none is added and false comes back.
bool AddButtonStylesFromFiles(bool head, const QStringList& paths);

// The listed styles of the kind among the given leave the list as one step
// "Delete Button" ("Delete Buttonhole"), through Library::DeleteButtonStyles
// (DeleteButtonHoleStyles): they stay in the store for undo, and when the
// default is among them the first style still listed becomes selected and
// default. False, with nothing done, when none of them is listed.
bool DeleteButtonStylesWithUndo(bool head, const std::vector<ButtonStyleBase*>& styles);

// The style becomes the default of its kind as one step "Set Default
// Button" ("Set Default Buttonhole"); nothing when it already is.
void MakeDefaultButtonStyleWithUndo(ButtonStyleBase* style);

// With buttons (buttonholes) selected: a new style from the default preset
// is added, selected and given to them, as one step "Assign to New Button"
// ("Assign to New Buttonhole"). False, with nothing changed, without a
// selected item, without a pattern editor or when the preset does not read.
bool AssignNewButtonStyle(bool head);

} // namespace Quilvane
