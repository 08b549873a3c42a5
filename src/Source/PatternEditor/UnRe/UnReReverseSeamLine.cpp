#include "Source/PatternEditor/UnRe/UnReReverseSeamLine.h"

#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TLinePairExchange.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReReverseSeamLine::UnReReverseSeamLine(Editor2D* editor, const SeamLinePairGroupList& list, int side)
    : UnReFunctionCloth(editor, QString())
    , groups(list)
    , side(side)
{
    ShowFirstGroup();
}

void UnReReverseSeamLine::ShowFirstGroup() const
{
    const std::vector<SeamLinePairGroup*> shown = groups.Get();
    if (!shown.empty())
        UndoRecordViews::ShowElement(shown.front());
}

void UnReReverseSeamLine::UndoChange(Editor2D* /*editor*/)
{
    for (SeamLinePairGroup* group : groups.Get())
        group->ReverseSide(true, side);
    ShowFirstGroup();
}

int UnReReverseSeamLine::PostUpdate()
{
    for (SeamLinePairGroup* group : groups.Get()) {
        TLinePairExchange::MarkGroupShapes(*group, 5);
        if (SeamLinePairGroup* twin = group->GetTwin())
            TLinePairExchange::MarkGroupShapes(*twin, 5);
    }
    return GetUpdateLevel();
}

} // namespace Quilvane
