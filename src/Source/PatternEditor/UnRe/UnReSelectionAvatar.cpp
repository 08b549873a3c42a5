#include "Source/PatternEditor/UnRe/UnReSelectionAvatar.h"

#include <QCoreApplication>
#include <utility>

#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

namespace Quilvane {

UnReSelectionAvatar::UnReSelectionAvatar(Editor2D* editor, std::vector<SelectedElement> before,
                                         std::vector<SelectedElement> after)
    : UnReSelectionAvatar(editor, QCoreApplication::translate("UnReFunction", "Select"), std::move(before),
                          std::move(after))
{
}

UnReSelectionAvatar::UnReSelectionAvatar(Editor2D* editor, const QString& text, std::vector<SelectedElement> before,
                                         std::vector<SelectedElement> after)
    : UnReFunctionAvatar(editor, text)
    , oldSelection(std::move(before))
    , newSelection(std::move(after))
{
    ShowSelectionInViews(editor, newSelection);
}

void UnReSelectionAvatar::UndoChange(Editor2D* editor)
{
    RestoreSelectionInViews(editor, oldSelection);
}

void UnReSelectionAvatar::RedoChange(Editor2D* editor)
{
    RestoreSelectionInViews(editor, newSelection);
}

} // namespace Quilvane
