/*
 * Counts the live deferral objects and, when the last one goes, runs the Library's postponed grain
 * line store if one was requested and the Library still exists.
 */
#include "Source/Ingredient/GrainLineStoreDeferral.h"

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

int deferrals = 0;
bool wanted = false;

} // namespace

GrainLineStoreDeferral::GrainLineStoreDeferral()
{
    ++deferrals;
}

GrainLineStoreDeferral::~GrainLineStoreDeferral()
{
    if (--deferrals > 0 || !wanted)
        return;
    // Cleared before the store runs; the count is already 0, so Postpone no longer holds it back.
    wanted = false;
    if (Library::HasInstance())
        Library::GetInstance()->StoreColorwayGrainLines();
}

bool GrainLineStoreDeferral::Postpone()
{
    if (deferrals == 0)
        return false;
    wanted = true;
    return true;
}

} // namespace Quilvane
