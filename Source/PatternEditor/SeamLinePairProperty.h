#pragma once

#include <cstdint>

namespace Quilvane {

// The display, simulation and sub-layer settings every sewing carries. A
// group holds the authoritative block and copies it into each of its pairs.
class SeamLinePairProperty {
public:
    SeamLinePairProperty() { SetDefaults(); }
    SeamLinePairProperty(const SeamLinePairProperty&) = default;
    SeamLinePairProperty& operator=(const SeamLinePairProperty&) = default;
    virtual ~SeamLinePairProperty() = default;

    void SetDefaults()
    {
        bShow = true;
        bPuckeringShow = false;
        bShowSeam = false;
        enSeamOn3D = 3;
        bUseSubLayer = false;
        bSubLayerDirection = true;
        bSubLayerFace = true;
        bActive = true;
        fRestSineAngle = 0.0f;
        fBKScale = 1.0f;
        enTopStitchStyleDirectionType = 0;
        bOffsetOnBoundary = false;
        bAddedByUser = true;
    }
    void CopyFrom(const SeamLinePairProperty& other) { *this = other; }

    bool bShow;
    bool bPuckeringShow;
    bool bShowSeam;
    int32_t enSeamOn3D;
    bool bUseSubLayer;
    bool bSubLayerDirection;
    bool bSubLayerFace;
    bool bActive;
    float fRestSineAngle;
    float fBKScale;
    int32_t enTopStitchStyleDirectionType;
    bool bOffsetOnBoundary;
    bool bAddedByUser;
};

} // namespace Quilvane
