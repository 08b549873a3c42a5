#pragma once

#include <cstdio>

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
class UnReFunction {
public:
    UnReFunction(Editor2D* editor, int kind, const QString& text);
    virtual ~UnReFunction();
    UnReFunction(const UnReFunction&) = delete;
    UnReFunction& operator=(const UnReFunction&) = delete;

    virtual void Undo(Editor2D* editor);
    virtual void Redo(Editor2D* editor);
    // How far the 3D cloth must be brought up to date after this record was
    // pushed, undone or redone (0: nothing, 5 and more: re-create the cloth).
    virtual int GetUpdateLevel() const;
    // The record's after-change work; returns the update level.
    virtual int PostUpdate();
    // "O <class name>\n" for the stack's debug dump.
    virtual void Print(FILE* stream) const;

    int GetKind() const { return kind; }
    // The text the history panel lists the record under.
    const QString& GetText() const { return text; }

    bool IsSynchronized() const { return synchronized; }
    void SetSynchronized(bool on) { synchronized = on; }

protected:
    // The run-time class name with its keyword and namespace, such as
    // "class Quilvane::UnReAddFabric".
    QByteArray GetClassName() const;

private:
    int kind;
    bool synchronized = false;
    QString text;
};

// The base of the records of the 2D garment side (kind 1).
class UnReFunctionCloth : public UnReFunction {
public:
    UnReFunctionCloth(Editor2D* editor, const QString& text);

    // Also writes "- Cloth\n" after the class line.
    void Print(FILE* stream) const override;
};

} // namespace Quilvane
