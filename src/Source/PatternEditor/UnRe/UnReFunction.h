#pragma once

#include <cstdio>

#include <QByteArray>
#include <QIcon>
#include <QString>

namespace Quilvane {

class Editor2D;

// Which part of the document an undo record concerns; it decides which
// records survive when part of the document is replaced.
enum UnReFunctionKind : int {
    UnReKindGeneral = 0,
    UnReKindCloth = 1,
    UnReKindAvatar = 2,
    UnReKindComposite = 3,
};

// The base of every undo record. A record is born in the done state: the
// stack's first call on it is Undo, and Undo and Redo alternate from then on.
// Both receive the editor that owns the stack (null where there is none).
//
// Undo and Redo keep the record's done flag and run the derived record's
// UndoChange and RedoChange. The flag decides what a record owns when it is
// destroyed: the items that exist only after its change belong to it while
// it is undone (OwnsAddedItems), those that exist only before the change
// while it is done (OwnsRemovedItems); whatever the document holds at that
// moment is the document's, so nothing is freed twice.
class UnReFunction {
public:
    // The history text and icon come from the command action that started
    // the command, else from the current tool action; text is used where
    // neither supplies one.
    UnReFunction(Editor2D* editor, int kind, const QString& text);
    virtual ~UnReFunction();
    UnReFunction(const UnReFunction&) = delete;
    UnReFunction& operator=(const UnReFunction&) = delete;

    // Takes the change back; a record that is undone already is left alone
    // (a programming error of the caller).
    void Undo(Editor2D* editor);
    // Makes the change again; only after an Undo.
    void Redo(Editor2D* editor);
    bool IsDone() const { return done; }

    // How far the 3D cloth must be brought up to date after this record was
    // pushed, undone or redone (0: nothing, 5 and more: re-create the cloth).
    virtual int GetUpdateLevel() const;
    // The record's after-change work; returns the update level.
    virtual int PostUpdate();
    // "O <class name>\n" for the stack's debug dump.
    virtual void Print(FILE* stream) const;

    int GetKind() const { return kind; }
    // A creator may file a record under another kind before pushing it (an
    // avatar's parameter record under UnReKindAvatar).
    void SetKind(int value) { kind = value; }
    // The text and icon the history panel lists the record under, and the
    // number of the action they came from (0 when none).
    const QString& GetText() const { return text; }
    // A command that adds its records to a caller's group may rename it.
    void SetText(const QString& value) { text = value; }
    const QIcon& GetIcon() const { return icon; }
    int GetAction() const { return action; }
    // The play mode when the record was made.
    int GetPlayMode() const { return playMode; }

    bool IsSynchronized() const { return synchronized; }
    void SetSynchronized(bool on) { synchronized = on; }
    // Asks the stack to re-read the selection and refresh the property
    // editor after undoing or redoing this record at the top level.
    bool GetRefreshSelection() const { return refreshSelection; }
    void SetRefreshSelection(bool on) { refreshSelection = on; }

protected:
    // The derived record's own steps; the base does nothing.
    virtual void UndoChange(Editor2D* editor);
    virtual void RedoChange(Editor2D* editor);

    // What the record may delete when it is destroyed (see above).
    bool OwnsAddedItems() const { return !done; }
    bool OwnsRemovedItems() const { return done; }

    // The run-time class name with its keyword and namespace, such as
    // "class Quilvane::UnReAddFabric".
    QByteArray GetClassName() const;

private:
    int kind;
    bool done = true;
    bool refreshSelection = false;
    bool synchronized = false;
    int playMode = 0;
    int action = 0;
    QIcon icon;
    QString text;
};

} // namespace Quilvane
