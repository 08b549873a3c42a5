#include "Source/PatternEditor/UnRe/UnReShowHideSeam.h"

#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TLinePairExchange.h"

namespace Quilvane {

UnReShowHideSeam::UnReShowHideSeam(Editor2D* editor, const SeamLinePairGroupList& list)
    : UnReFunctionCloth(editor, QString())
    , groups(list)
{
    groups.SelectInBrowser();
}

void UnReShowHideSeam::UndoChange(Editor2D* /*editor*/)
{
    for (SeamLinePairGroup* group : groups.Get())
        group->SetShowSeam(!group->IsSeamShown());
    groups.SelectInBrowser();
}

int UnReShowHideSeam::PostUpdate()
{
    for (SeamLinePairGroup* group : groups.Get())
        TLinePairExchange::MarkGroupShapes(*group, 4);
    return GetUpdateLevel();
}

} // namespace Quilvane
