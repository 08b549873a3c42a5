#include "Source/PatternEditor/UnRe/UnReShowHideSeamLinePairGroup.h"

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReShowHideSeamLinePairGroup::UnReShowHideSeamLinePairGroup(Editor2D* editor, const SeamLinePairGroupList& list)
    : UnReFunctionCloth(editor, QString())
    , groups(list)
{
    groups.SelectInBrowser();
    if (MainFrameBase* frame = UndoRecordViews::GetMainFrame()) {
        frame->Repaint2DWidget();
        frame->Repaint3DWidget();
    }
}

void UnReShowHideSeamLinePairGroup::UndoChange(Editor2D* /*editor*/)
{
    for (SeamLinePairGroup* group : groups.Get()) {
        if (group->IsShown())
            group->Hide();
        else
            group->Show();
    }
    groups.SelectInBrowser();
}

} // namespace Quilvane
