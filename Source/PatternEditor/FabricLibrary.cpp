/*
 * Holds shared fabrics in an indexed list whose entries may be null, so the walks that use a
 * fabric test its pointer first, and inserting or removing one shifts the index of those behind
 * it.
 */
#include "Source/PatternEditor/FabricLibrary.h"

#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/FabricLibrary";

} // namespace

FabricLibrary::~FabricLibrary()
{
    Clear();
}

void FabricLibrary::Clear()
{
    // Each reference is moved out before it is released, so that a fabric
    // that goes never sees itself still listed here.
    for (std::shared_ptr<Fabric>& entry : *this) {
        std::shared_ptr<Fabric> released = std::move(entry);
        released.reset();
    }
    // The loop leaves null entries behind and the size unchanged; this drops them.
    clear();
}

int FabricLibrary::IndexOf(const Fabric* fabric) const
{
    for (size_t i = 0; i < size(); ++i) {
        // Compares addresses, not contents; a null argument matches the first null entry.
        if ((*this)[i].get() == fabric)
            return static_cast<int>(i);
    }
    return -1;
}

void FabricLibrary::RemoveAt(int index)
{
    const bool valid = index >= 0 && static_cast<size_t>(index) < size();
    kqAssert(valid, kSource, __LINE__);
    if (valid)
        erase(begin() + index);
}

void FabricLibrary::InsertAt(int index, std::shared_ptr<Fabric> fabric)
{
    // An index equal to the size is valid here and appends, whereas RemoveAt refuses it.
    const bool valid = index >= 0 && static_cast<size_t>(index) <= size();
    kqAssert(valid, kSource, __LINE__);
    if (valid)
        insert(begin() + index, std::move(fabric));
}

void FabricLibrary::CollectSelected(FabricLibrary& out) const
{
    for (const std::shared_ptr<Fabric>& fabric : *this) {
        // Matches are appended; whatever out already holds stays.
        if (fabric && fabric->IsListed() && fabric->IsSelected())
            out.push_back(fabric);
    }
}

void FabricLibrary::DeselectAll()
{
    for (const std::shared_ptr<Fabric>& fabric : *this) {
        if (fabric)
            fabric->Deselect();
    }
}

} // namespace Quilvane
