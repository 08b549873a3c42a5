#include "Source/Ingredient/Mesh/Symmetry.h"

namespace Quilvane {

void Symmetry::SetPartner(Symmetry* other)
{
    partner = other;
    if (other)
        other->partner = this;
}

Symmetry* Symmetry::Unlink(SymmetryPairVector& record)
{
    Symmetry* old = partner;
    partner = nullptr;
    if (!old)
        return nullptr;
    // A copy may still name a partner that points back at its source; only
    // clear the partner's side when it points here.
    if (old->partner == this)
        old->partner = nullptr;
    record.emplace_back(this, old);
    return old;
}

void Symmetry::Relink()
{
    SymmetryPairVector scratch;
    if (Symmetry* old = Unlink(scratch))
        SetPartner(old);
}

void SymmetryPairVector::LinkAll()
{
    for (auto& pair : *this)
        pair.first->SetPartner(pair.second);
}

void SymmetryPairVector::UnlinkAll(SymmetryPairVector& record)
{
    for (auto& pair : *this)
        pair.first->Unlink(record);
}

} // namespace Quilvane
