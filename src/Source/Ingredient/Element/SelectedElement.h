#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace Quilvane {

class Element;

// A selection record: names an element by its registry ID so that it can be
// found again later, and tells when that element no longer exists. It also
// keeps the selection of the element's sub-items, so that the selection can
// be put back as it was and two selections can be compared.
class SelectedElement {
public:
    using Bits = std::vector<bool>;

    SelectedElement() = default;
    explicit SelectedElement(const Element* element);
    // A basting: its mode (0, 1 or 2) as the one entry of modes.
    SelectedElement(const Element* element, std::vector<int32_t> modes);
    // A shape: one bit per outline point and per outline line, one bit
    // vector per curved line (a bit per control point), and for a pattern
    // the indices of its selected cloth points.
    SelectedElement(const Element* element, Bits points, Bits lines, std::vector<Bits> controlPoints,
                    std::set<uint32_t> clothPoints);
    // A button or buttonhole: one bit per anchor entry.
    SelectedElement(const Element* element, Bits anchors);
    virtual ~SelectedElement() = default;

    // The recorded element while the registry still holds that very object
    // under the recorded ID; null once it was destroyed.
    Element* GetElement() const;
    uint32_t GetElementID() const { return uiElementID; }

    const Bits& GetPointBits() const { return pointBits; }
    const Bits& GetLineBits() const { return lineBits; }
    const std::vector<Bits>& GetControlPointBits() const { return controlPointBits; }
    const std::set<uint32_t>& GetClothPoints() const { return clothPoints; }
    const Bits& GetAnchorBits() const { return anchorBits; }
    const std::vector<int32_t>& GetModes() const { return modes; }
    const std::vector<int32_t>& GetLineStates() const { return lineStates; }

    // Puts the element's selection back (only selects; other elements keep
    // theirs). Nothing when the element is gone. The element restores its
    // own sub-items (Element::SelectFromRecord); a plain element is only
    // selected.
    void ApplyToElement() const;

private:
    // Only compared with the registry entry, never dereferenced on its own.
    Element* element = nullptr;
    uint32_t uiElementID = 0;
    Bits pointBits;
    Bits lineBits;
    std::vector<Bits> controlPointBits;
    std::set<uint32_t> clothPoints;
    Bits anchorBits;
    std::vector<int32_t> modes;
    std::vector<int32_t> lineStates;
};

// Whether two selection snapshots are the same: as many records, and record
// by record the same live element (two records of deleted elements name the
// same null) with the same sub-item bits (a bit past the end of a vector
// counts as unset; a curve missing on one side differs), the same cloth
// points, and for the mode and line-state lists either one empty or the
// same first value.
bool IsSameSelection(const std::vector<SelectedElement>& a, const std::vector<SelectedElement>& b);

// Makes the selection exactly the recorded one: clears the whole selection,
// then restores every record in order (records of deleted elements are
// skipped).
void RestoreSelection(const std::vector<SelectedElement>& selection);

} // namespace Quilvane
