#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <QString>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

class Camera;
class KqVariantMap;
class PatternList;
class Shape2D;

// The element that holds cloth points together during simulation; tacks
// derive from it. The garment container holds and deletes it.
class Basting : public Element {
public:
    // The element type code of every basting.
    static constexpr int kElementType = 0;
    // Which ends are selected.
    static constexpr int32_t kFirstEnd = 0;
    static constexpr int32_t kSecondEnd = 1;
    static constexpr int32_t kBothEnds = 2;

    Basting();
    ~Basting() override = default;

    // Ends recompute their triangles from their local positions after the
    // patterns were re-meshed.
    virtual void Reanchor() {}
    // The thread length only: "fThreadLength" when present (found true),
    // else 0. Subclasses read their pairs on top.
    virtual void Load(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset,
                      bool& found, float& threadLength);
    // The thread length only (a float from the tack-length version on, else
    // 0); found is true either way. False when the stream ended early.
    virtual bool LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int offset, bool& found,
                            float& threadLength);
    // In the display unit; a plain basting has none.
    virtual void SetThreadLength(float displayValue);
    virtual float GetThreadLength() const { return 0.0f; }
    // Every pair's own length in millimetres, in pair order, so that a
    // change can be taken back pair by pair. Setting takes one entry per pair
    // (surplus entries are ignored, pairs beyond the list keep theirs) and
    // clears the simulation; a plain basting has no pairs.
    virtual std::vector<float> GetPairThreadLengths() const { return {}; }
    virtual void SetPairThreadLengths(const std::vector<float>& millimetres);
    // Tacks on curved patterns belong to the cloth controller.
    virtual bool IsOnCurvedPattern() const { return false; }
    // Whether an end lies on one of the patterns.
    virtual bool LiesOnAnyPattern(const std::vector<Shape2D*>& /*patterns*/) const { return false; }
    // A click in the 3D window at the window point: selects the basting; a
    // tack narrows the selection to the end it hit.
    virtual void PickEnd(const Camera* camera, const vec2& windowPoint);

    // Selecting the element selects both ends.
    void Select() override;
    bool SelectUnlessLinkedSelected() override;
    // A plain basting writes nothing.
    void Save(KqVariantMap& map) override;
    // A selected basting's record holds its select mode as the one sub-item;
    // restoring the record selects that end (or both) again.
    void CollectSelectionStates(std::vector<SelectedElement>& out) override;
    void SelectFromRecord(const SelectedElement& record) override;

    int32_t GetSelectMode() const { return selectMode; }
    // Selects the tack with only that end (values above 2: both ends).
    void SetMode(int32_t end);
    // Narrows the selection of a selected tack: of both ends the other one
    // stays; the only selected end deselects the tack.
    void DeselectEnd(int32_t end);

protected:
    // Narrows the selection to one end, or both (values above 2 are 2).
    void SetSelectMode(int32_t end);
    // Selects the basting and the end nearest to the camera among the ends
    // within 6 pixels of the click; both on a tie or a miss. Ends that are
    // not valid cannot be hit.
    struct PickableEnd {
        vec3 position;
        bool valid = false;
    };
    void PickNearestEnd(const Camera* camera, const vec2& windowPoint, const std::vector<PickableEnd>& first,
                        const std::vector<PickableEnd>& second);

    int32_t selectMode = kBothEnds;
};

// Clears the running cloth simulation, when there is one, after an end or a
// thread length changed: it is rebuilt from the tacks on the next start.
void ClearSimulationAfterTackEdit();

} // namespace Quilvane
