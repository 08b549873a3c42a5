#include "Source/Ingredient/SceneGraph/PatternReleaseBatch.h"

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

int batches = 0;
bool patternsReleased = false;
bool groupsReleased = false;

} // namespace

PatternReleaseBatch::PatternReleaseBatch()
{
    ++batches;
}

PatternReleaseBatch::~PatternReleaseBatch()
{
    if (--batches > 0 || !(patternsReleased || groupsReleased))
        return;
    const bool patterns = patternsReleased;
    const bool groups = groupsReleased;
    patternsReleased = false;
    groupsReleased = false;
    if (Library::HasInstance())
        Library::GetInstance()->PurgeReleased(patterns, groups);
}

bool PatternReleaseBatch::PostponePatternPurge()
{
    if (batches == 0)
        return false;
    patternsReleased = true;
    return true;
}

bool PatternReleaseBatch::PostponeGroupPurge()
{
    if (batches == 0)
        return false;
    groupsReleased = true;
    return true;
}

} // namespace Quilvane
