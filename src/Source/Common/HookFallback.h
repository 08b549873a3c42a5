#pragma once

namespace Quilvane {

// A hook table's installer keeps the fallback of every hook the caller left
// empty, so that callers never test a hook before calling it.
template <class Function>
void FillIfEmpty(Function& member, const Function& fallback)
{
    if (!member)
        member = fallback;
}

} // namespace Quilvane
