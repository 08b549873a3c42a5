/*
 * Counts the living guards in one plain integer, which construction raises and destruction lowers.
 */
#include "Source/Common/BusyGuard.h"

namespace Quilvane {

namespace {

int heldGuards = 0;

} // namespace

BusyGuard::BusyGuard()
{
    ++heldGuards;
}

BusyGuard::~BusyGuard()
{
    --heldGuards;
}

bool BusyGuard::IsBusy()
{
    return heldGuards > 0;
}

} // namespace Quilvane
