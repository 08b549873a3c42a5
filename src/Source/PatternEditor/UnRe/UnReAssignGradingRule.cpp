/*
 * Exchanges the names and then the size positions held in two maps with those of the live patterns
 * and points. The elements are looked up again on each swap, so the record holds no pointer that
 * could go stale between undo and redo.
 */
#include "Source/PatternEditor/UnRe/UnReAssignGradingRule.h"

#include <utility>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

UnReAssignGradingRule::UnReAssignGradingRule(Editor2D* editor, std::map<uint32_t, QString> names,
                                             std::map<uint32_t, std::vector<vec2>> positions)
    : UnReFunctionCloth(editor, QStringLiteral("Assign Grading Rule"))
    , names(std::move(names))
    , positions(std::move(positions))
{
}

void UnReAssignGradingRule::Swap()
{
    UIDElement* ids = UIDElement::GetInstance();
    bool skipped = false;
    for (auto& [id, name] : names) {
        // The cast gives null for an ID that is not found and for an element of another kind. Such
        // an entry keeps its stored name, and the loop goes on.
        auto* pattern = dynamic_cast<Pattern*>(ids->Find(id));
        if (!pattern) {
            skipped = true;
            continue;
        }
        // Saved before the set replaces it. With "B" on the pattern and "A" kept, the pattern gets
        // "A" and the map keeps "B" for the way back.
        QString current = pattern->GetGradingTableName();
        pattern->SetGradeRuleName(name);
        name = std::move(current);
    }
    for (auto& [id, list] : positions) {
        auto* point = dynamic_cast<Point*>(ids->Find(id));
        if (!point) {
            skipped = true;
            continue;
        }
        std::vector<vec2> current = point->GetSizePositions();
        point->SetSizePositions(list);
        list = std::move(current);
    }
    // One warning for the whole swap, however many entries were skipped.
    if (skipped)
        qCWarning(lcModel, "Grading rule record: some patterns or points no longer exist");
}

} // namespace Quilvane
