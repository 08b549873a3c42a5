/*
 * Sets up the generic element list record for pans by handing it three member pointers: the
 * library's list getter, the main frame's list rebuild and the avatar manager's display setter.
 * Undo and redo come from that base.
 */
#include "Source/PatternEditor/UnRe/UnReChangePan.h"

#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

UnReChangePan::UnReChangePan(Editor2D* editor, const QString& text, const ElementVector<Pan*>& listBefore,
                             std::vector<Pan*> addedPans, std::vector<SelectedElement> before,
                             std::vector<SelectedElement> after)
    : UnReChangeElementList<Pan>(
          {&Library::GetPans, &MainFrameBase::RebuildBoundingVolumeList, &AvatarManagerBase::SetShowArrangementVolume},
          editor, text, listBefore, std::move(addedPans), std::move(before), std::move(after))
{
}

} // namespace Quilvane
