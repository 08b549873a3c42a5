/*
 * Fits the generic element-list record to arrangement points. The constructor gives the base
 * template three member functions to work with: the Library's arrangement list, the main frame's
 * rebuild of its point list and the avatar manager's switch for showing the points. The undo and
 * redo logic is the template's.
 */
#include "Source/PatternEditor/UnRe/UnReChangeArrangement.h"

#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

UnReChangeArrangement::UnReChangeArrangement(Editor2D* editor, const QString& text,
                                             const ElementVector<Arrangement*>& listBefore,
                                             std::vector<Arrangement*> addedPoints, std::vector<SelectedElement> before,
                                             std::vector<SelectedElement> after)
    : UnReChangeElementList<Arrangement>({&Library::GetArrangements, &MainFrameBase::RebuildArrangementPointList,
                                          &AvatarManagerBase::SetShowArrangementPoint},
                                         editor, text, listBefore, std::move(addedPoints), std::move(before),
                                         std::move(after))
{
}

} // namespace Quilvane
