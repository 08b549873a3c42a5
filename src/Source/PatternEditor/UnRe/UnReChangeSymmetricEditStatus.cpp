/*
 * Keeps two complete symmetric-edit states, each a status with two lists of shape point lines, and
 * hands one of them to the pattern editor. Undo and redo run the base class's step first and then
 * Set with the matching state.
 */
#include "Source/PatternEditor/UnRe/UnReChangeSymmetricEditStatus.h"

#include <utility>

#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

// The braces fill State in the order its fields are declared: status, first, second.
UnReChangeSymmetricEditStatus::UnReChangeSymmetricEditStatus(Editor2D* editor, int32_t statusBefore,
                                                             std::vector<ShapePointLine> firstBefore,
                                                             std::vector<ShapePointLine> secondBefore,
                                                             int32_t statusAfter,
                                                             std::vector<ShapePointLine> firstAfter,
                                                             std::vector<ShapePointLine> secondAfter)
    : UnReFunctionCloth(editor)
    , before{statusBefore, std::move(firstBefore), std::move(secondBefore)}
    , after{statusAfter, std::move(firstAfter), std::move(secondAfter)}
{
}

void UnReChangeSymmetricEditStatus::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Set(editor, before);
}

void UnReChangeSymmetricEditStatus::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Set(editor, after);
}

void UnReChangeSymmetricEditStatus::Set(Editor2D* editor, const State& state)
{
    // Any editor that is not a PatternEditor, a null one included, fails the cast and nothing is
    // set.
    if (auto* patternEditor = dynamic_cast<PatternEditor*>(editor))
        patternEditor->SetSymmetricEditStatus(state.status, state.first, state.second);
}

} // namespace Quilvane
