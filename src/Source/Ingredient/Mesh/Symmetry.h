#pragma once

#include <utility>
#include <vector>

namespace Quilvane {

class SymmetryPairVector;

// Mix-in that pairs an element with its mirrored twin: one pointer in each
// direction. Copying an element copies the pointer as it is, so a copy points
// at its source's partner while the partner still points at the source.
// The destructor touches neither partner: unlink before destroying an element
// that others still point at.
class Symmetry {
public:
    Symmetry() = default;
    Symmetry(const Symmetry& other) = default;
    Symmetry& operator=(const Symmetry& other) = default;

    virtual ~Symmetry() = default;
    // Pairs both sides; earlier partners of either are not unlinked.
    virtual void SetPartner(Symmetry* other);
    // Clears both sides and records the pair (this, old partner); returns the
    // old partner, or null (recording nothing) when there was none.
    virtual Symmetry* Unlink(SymmetryPairVector& record);
    // Unlinks and pairs again through the virtual forms, so that derived
    // classes re-pair their parts.
    virtual void Relink();

    Symmetry* GetPartner() const { return partner; }
    // Writes this side's pointer alone.
    void SetPartnerPointer(Symmetry* other) { partner = other; }

private:
    Symmetry* partner = nullptr;
};

// Symmetry links that an operation broke or made, kept by undo records.
class SymmetryPairVector : public std::vector<std::pair<Symmetry*, Symmetry*>> {
public:
    virtual ~SymmetryPairVector() = default;

    // SetPartner of each first with its second, in order.
    void LinkAll();
    // Unlink of each first, recording into `record`.
    void UnlinkAll(SymmetryPairVector& record);
};

} // namespace Quilvane
