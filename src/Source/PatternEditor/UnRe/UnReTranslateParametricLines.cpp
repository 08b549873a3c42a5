#include "Source/PatternEditor/UnRe/UnReTranslateParametricLines.h"

#include <algorithm>

#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TLinePairExchange.h"

namespace Quilvane {

UnReTranslateParametricLines::UnReTranslateParametricLines(Editor2D* editor, const QString& text,
                                                           const SeamLinePairGroupList& list,
                                                           std::vector<LineState> moved)
    : UnReFunctionCloth(editor, text)
    , groups(list)
    , states(std::move(moved))
{
}

UnReTranslateParametricLines::~UnReTranslateParametricLines() = default;

void UnReTranslateParametricLines::Apply(bool after)
{
    // A line is reached only through a group that still exists.
    const std::vector<SeamLinePairGroup*> alive = groups.Get();
    for (const LineState& state : states) {
        const ParametricLine* placement = after ? state.after.get() : state.before.get();
        if (!state.line || !placement)
            continue;
        auto* group = dynamic_cast<SeamLinePairGroup*>(state.line->GetGroup());
        if (std::find(alive.begin(), alive.end(), group) == alive.end())
            continue;
        state.line->CopyFrom(*placement, false);
    }
    for (SeamLinePairGroup* group : alive)
        group->RefreshStitchPairs(false, true);
}

void UnReTranslateParametricLines::UndoChange(Editor2D* /*editor*/)
{
    Apply(false);
}

void UnReTranslateParametricLines::RedoChange(Editor2D* /*editor*/)
{
    Apply(true);
}

int UnReTranslateParametricLines::PostUpdate()
{
    for (SeamLinePairGroup* group : groups.Get())
        TLinePairExchange::MarkGroupShapes(*group, 5);
    return GetUpdateLevel();
}

} // namespace Quilvane
