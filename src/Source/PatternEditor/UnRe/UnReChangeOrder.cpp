/*
 * Undoes and redoes a reordering of patterns by restoring a saved hierarchy and swapping the
 * editor's pattern list with the held one. The two hierarchy deposits keep their sides, while the
 * held list alternates. The scene tree is refreshed last, once both are in place.
 */
#include "Source/PatternEditor/UnRe/UnReChangeOrder.h"

#include <QCoreApplication>
#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

void RefreshSceneTree(Editor2D* editor)
{
    if (!editor)
        return;
    if (MainFrameBase* frame = editor->GetMainFrame())
        frame->RefreshSceneTree(nullptr);
}

} // namespace

UnReChangeOrder::UnReChangeOrder(Editor2D* editor, std::unique_ptr<HierarchyDeposit> hierarchyBefore,
                                 std::unique_ptr<HierarchyDeposit> hierarchyAfter, const PatternList& patternsBefore)
    : UnReFunction(editor, UnReKindGeneral, QCoreApplication::translate("UnReFunction", "Edit Order"))
    , patterns(patternsBefore)
    , before(std::move(hierarchyBefore))
    , after(std::move(hierarchyAfter))
{
    // Tests the members, as the parameters are empty after the moves.
    kqAssert(before && after, "UndoFunctions", __LINE__);
    RefreshSceneTree(editor);
}

int UnReChangeOrder::PostUpdate()
{
    for (Shape2D* pattern : patterns) {
        if (pattern)
            Shape2D::MarkForUpdate(pattern, 5, true);
    }
    return GetUpdateLevel();
}

void UnReChangeOrder::UndoChange(Editor2D* editor)
{
    if (before)
        before->Restore();
    Exchange(editor);
}

void UnReChangeOrder::RedoChange(Editor2D* editor)
{
    if (after)
        after->Restore();
    Exchange(editor);
}

void UnReChangeOrder::Exchange(Editor2D* editor)
{
    // If the editor shows B, A and the record holds A, B, undo installs A, B and keeps B, A for
    // redo.
    if (editor)
        std::swap(editor->GetPatterns(), patterns);
    RefreshSceneTree(editor);
}

} // namespace Quilvane
