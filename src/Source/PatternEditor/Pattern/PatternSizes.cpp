// The grading sizes of a pattern.
#include "Source/DXF/GradingRuleTable.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

unsigned int Pattern::GetSizeCount() const
{
    if (qsGradeRuleName.isEmpty())
        return 1;
    // A size query makes no Library.
    const PatternEditor* editor = Library::HasInstance() ? Library::GetInstance()->GetPatternEditor() : nullptr;
    const GradingRuleTable* table = editor ? editor->FindGradingRuleTable(qsGradeRuleName) : nullptr;
    // A table without sizes still leaves the pattern its one position.
    if (!table || table->GetSizeCount() < 1)
        return 1;
    return static_cast<unsigned int>(table->GetSizeCount());
}

} // namespace Quilvane
