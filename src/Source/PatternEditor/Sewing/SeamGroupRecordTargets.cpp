#include "Source/PatternEditor/Sewing/SeamGroupRecordTargets.h"

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

SeamGroupRecordTargets::SeamGroupRecordTargets(const SeamLinePairGroupList& groups)
{
    for (const SeamLinePairGroup* group : groups) {
        if (group)
            ids.push_back(group->GetID());
    }
}

std::vector<SeamLinePairGroup*> SeamGroupRecordTargets::Get() const
{
    std::vector<SeamLinePairGroup*> groups;
    for (uint32_t id : ids) {
        if (auto* group = dynamic_cast<SeamLinePairGroup*>(UIDElement::GetInstance()->Find(id)))
            groups.push_back(group);
    }
    return groups;
}

void SeamGroupRecordTargets::SelectInBrowser() const
{
    MainFrameBase* frame = UndoRecordViews::GetMainFrame();
    if (!frame || ids.empty())
        return;
    const std::vector<SeamLinePairGroup*> groups = Get();
    frame->SelectElementsInBrowser(std::vector<Element*>(groups.begin(), groups.end()), false);
}

} // namespace Quilvane
