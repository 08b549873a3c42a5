#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// The part of 2D tools whose input points snap to the grid and to smart
// guides. Which kinds a tool takes are its snap options; whether a kind is on
// at all, and the grid's spacing, are settings shared by every 2D tool of the
// process, so that they outlast the tools that the mode switches replace.
class PatternWindowSnappingBase {
public:
    // Option bits of a tool.
    static constexpr int32_t kSnapToGrid = 0x1;
    static constexpr int32_t kSnapToSmartGuide = 0x2;
    // Set by the pattern-drawing tool; nothing reads it.
    static constexpr int32_t kSnapDrawingReserved = 0x8;

    PatternWindowSnappingBase();
    virtual ~PatternWindowSnappingBase();

    // The point as tool input: on the grid when grid snapping is on and the
    // tool takes it; then, when smart-guide snapping is on and the tool takes
    // it, the smart guide's correction of the unsnapped point instead.
    vec2 Snap(const vec2& point) const;
    // Each coordinate on the nearest multiple of the spacing, halves away
    // from zero, whatever the switches say; a spacing that is not a positive
    // number leaves the point.
    static vec2 SnapToGrid(const vec2& point);
    // The point corrected by the tool's smart guide, whatever the switches
    // say. A part that does not belong to a 2D tool answers (0, 0).
    vec2 SnapToSmartGuide(const vec2& point) const;

    void SetSnapOptions(int32_t bits) { snapOptions |= bits; }
    void ClearSnapOptions(int32_t bits) { snapOptions &= ~bits; }
    bool HasSnapOption(int32_t bits) const { return (snapOptions & bits) != 0; }

    static bool IsGridOn();
    static void SetGridOn(bool on);
    static bool IsGridVisible();
    static void SetGridVisible(bool on);
    static bool IsSmartGuideSnappingOn();
    static void SetSmartGuideSnappingOn(bool on);
    // The grid spacing in millimetres. Fixed by the first snapping part the
    // process makes: 25.4 with the inch unit, else 10.
    static float GetSnapDistance();
    static void SetSnapDistance(float millimetres);
    // Forgets the shared settings, so that the next snapping part starts
    // them again (tests).
    static void ResetSharedSettings();

    // The 2D editor's names for the grid's visibility.
    static bool IsGridShown() { return IsGridVisible(); }
    static void SetGridShown(bool on) { SetGridVisible(on); }

private:
    int32_t snapOptions = 0;
};

} // namespace Quilvane
