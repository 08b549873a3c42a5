#pragma once

#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Pattern/PatternAnchors.h"

namespace Quilvane {

// A measurement taken on the 3D garment; the garment container holds and
// deletes it. Here the measured path as a polyline of garment points (a
// girth is closed) with its display flag; its anchors are the patterns
// whose cloth the path runs over.
class GarmentMeasure : public Element, public PatternAnchors {
public:
    GarmentMeasure() = default;
    ~GarmentMeasure() override = default;

    // The plane a measure cuts the garment with, and whether it is drawn;
    // the measure kinds that have one answer for it.
    virtual bool HasMeasuringPlane() const { return false; }
    virtual bool IsMeasuringPlaneShown() const { return false; }
    virtual void SetMeasuringPlaneShown(bool /*shown*/) {}

    std::vector<vec3>& GetPath() { return path; }
    const std::vector<vec3>& GetPath() const { return path; }
    bool IsClosed() const { return bClosed; }
    void SetClosed(bool closed) { bClosed = closed; }
    bool IsShown() const { return bShow; }
    void SetShown(bool shown) { bShow = shown; }

    // The path as a line with dots at its ends; in the selection colour and
    // wider when highlighted (GarmentMeasureDraw.cpp).
    void Draw3D(bool highlighted) const;

private:
    std::vector<vec3> path;
    bool bClosed = false;
    bool bShow = true;
};

} // namespace Quilvane
