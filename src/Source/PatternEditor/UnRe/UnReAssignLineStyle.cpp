/*
 * Puts styles back on lines from two stored sides: a style per line for undo and one common style
 * for redo. Nothing is swapped, so applying the same direction twice gives the same result. The
 * library list and the views are refreshed after the lines are set.
 */
#include "Source/PatternEditor/UnRe/UnReAssignLineStyle.h"

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StyleAssignment.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"

namespace Quilvane {

template <class T>
UnReAssignLineStyle<T>::UnReAssignLineStyle(PatternEditor* editor, const QString& text,
                                            const std::vector<ThickParametricLine*>& lines,
                                            const std::vector<T*>& before, T* after)
    : UnReFunctionCloth(editor, text)
{
    // IDs and old styles grow together, so a null line leaves no gap. Lines {A, null, B} with
    // styles {s0, s1, s2} give IDs {A, B} and styles {s0, s2}. A line beyond the end of the styles
    // gets a null one.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == nullptr)
            continue;
        lineIds.push_back(lines[i]->GetID());
        // Each holder lives on the heap, so the growing vector moves pointers and not the holders
        // themselves.
        stylesBefore.push_back(std::make_unique<HeldElement>());
        stylesBefore.back()->Set(i < before.size() ? before[i] : nullptr);
    }
    styleAfter.Set(after);
}

template <class T>
UnReAssignLineStyle<T>::~UnReAssignLineStyle() = default;

template <class T>
void UnReAssignLineStyle<T>::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Apply(editor, true);
}

template <class T>
void UnReAssignLineStyle<T>::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Apply(editor, false);
}

template <class T>
void UnReAssignLineStyle<T>::Apply(Editor2D* editor, bool undo)
{
    for (size_t i = 0; i < lineIds.size(); ++i) {
        auto* line = dynamic_cast<ThickParametricLine*>(UIDElement::GetInstance()->Find(lineIds[i]));
        // Null if no style was kept or it is of another kind than T; the line then keeps the style
        // it has.
        T* style = dynamic_cast<T*>(undo ? stylesBefore[i]->Get() : styleAfter.Get());
        if (line != nullptr && style != nullptr)
            SetLineStyle<T>(*line, style);
    }
    // The rows' use marks and assign buttons follow the lines.
    RefreshElementLibraryList<T>(dynamic_cast<PatternEditor*>(editor));
    Library::GetInstance()->RedrawViews();
}

// The member bodies are in this file and the header declares these instantiations extern. Another
// style kind needs a line in both places, or its users will not link.
template class UnReAssignLineStyle<TopStitchStyleProperty>;
template class UnReAssignLineStyle<PuckeringProperty>;

} // namespace Quilvane
