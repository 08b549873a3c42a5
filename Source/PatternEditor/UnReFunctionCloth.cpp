/*
 * Holds one selection pivot and trades it with the one in the editor when the record is undone or
 * redone. The pivot is first read through the installed editor hooks at construction. Undo and
 * redo run the same exchange, so a second call reverses the first.
 */
#include "Source/PatternEditor/UnReFunctionCloth.h"

#include "Source/PatternEditor/UndoEditorHooks.h"

namespace Quilvane {

namespace {

vec2 PivotOf(Editor2D* editor)
{
    // A record may be made without an editor, and then the hook is not called.
    return editor ? GetUndoEditorHooks().selectionPivot(editor) : vec2(0.0f, 0.0f);
}

} // namespace

UnReFunctionCloth::UnReFunctionCloth(Editor2D* editor) : UnReFunctionCloth(editor, QString()) {}

UnReFunctionCloth::UnReFunctionCloth(Editor2D* editor, const QString& text)
    : UnReFunction(editor, UnReKindCloth, text)
    , pivot(PivotOf(editor))
{
}

void UnReFunctionCloth::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
    if (stream)
        std::fputs("- Cloth\n", stream);
}

void UnReFunctionCloth::Apply(Editor2D* /*editor*/, bool /*undo*/) {}

void UnReFunctionCloth::RestoreSelection(Editor2D* editor)
{
    if (!editor)
        return;
    const UndoEditorHooks& hooks = GetUndoEditorHooks();
    PatternEditor* patternEditor = hooks.asPatternEditor(editor);
    if (!patternEditor)
        return;
    // Read before the pivot is overwritten, or the next call would have nothing to return to. With
    // (1, 2) held and (5, 6) in the editor, the editor ends with (1, 2) and the record with (5,
    // 6).
    const vec2 current = hooks.selectionPivot(editor);
    hooks.setSelectionPivot(patternEditor, pivot);
    pivot = current;
}

void UnReFunctionCloth::RestoreSelectionOnRedo(Editor2D* editor)
{
    RestoreSelection(editor);
}

void UnReFunctionCloth::UndoChange(Editor2D* editor)
{
    RestoreSelection(editor);
}

void UnReFunctionCloth::RedoChange(Editor2D* editor)
{
    RestoreSelectionOnRedo(editor);
}

} // namespace Quilvane
