/*
 * Files a record under the cloth kind and lets its stored selection box point change places with
 * the editor's on undo and redo, both through the same exchange, since doing it twice restores the
 * start.
 */
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

UnReFunctionCloth::UnReFunctionCloth(Editor2D* editor) : UnReFunctionCloth(editor, QString()) {}

UnReFunctionCloth::UnReFunctionCloth(Editor2D* editor, const QString& text)
    : UnReFunction(editor, UnReKindCloth, text)
    , keptBoxPoint(editor ? editor->GetSelectionBoxReference() : vec2(0.0f, 0.0f))
{
}

void UnReFunctionCloth::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
    if (stream)
        std::fputs("- Cloth\n", stream);
}

void UnReFunctionCloth::Apply(Editor2D* /*editor*/, bool /*undo*/) {}

void UnReFunctionCloth::SwapSelectionBoxPoint(Editor2D* editor)
{
    auto* patternEditor = dynamic_cast<PatternEditor*>(editor);
    if (!patternEditor)
        return;
    const vec2 current = patternEditor->GetSelectionBoxReference();
    patternEditor->SetSelectionBoxReference(keptBoxPoint);
    patternEditor->SetSelectionBoxPivot(keptBoxPoint);
    // With (1, 2) kept and the box at (5, 6), the box goes to (1, 2) and (5, 6) is kept for the
    // next call.
    keptBoxPoint = current;
}

// A separate virtual step, so that a derived record can change what redo does to the point without
// touching undo.
void UnReFunctionCloth::SwapSelectionBoxPointOnRedo(Editor2D* editor)
{
    SwapSelectionBoxPoint(editor);
}

void UnReFunctionCloth::UndoChange(Editor2D* editor)
{
    SwapSelectionBoxPoint(editor);
}

void UnReFunctionCloth::RedoChange(Editor2D* editor)
{
    SwapSelectionBoxPointOnRedo(editor);
}

} // namespace Quilvane
