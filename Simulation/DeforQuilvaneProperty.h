#pragma once

#include <cstdint>

#include "Simulation/WindProperty.h"

namespace Quilvane {

// Simulation parameters of the cloth solver: the first base of the solver
// and of the document's simulation settings. Lengths in mm, time in s.
class DeforQuilvaneProperty {
public:
    DeforQuilvaneProperty();
    virtual ~DeforQuilvaneProperty() = default;
    DeforQuilvaneProperty(const DeforQuilvaneProperty& other);
    DeforQuilvaneProperty& operator=(const DeforQuilvaneProperty& other);

    // Every default of the block; the wind block is not touched.
    void SetDefaults();
    // Preset of the flattening: no gravity, run to a tight residual, no solids.
    void SetRelaxationDefaults();
    // Preset of the pattern-side relaxation, with its proximity and
    // self-collision switches.
    void SetRelaxationDefaults(bool proximity, bool selfCollision);
    // Copies every value, the wind block included.
    void CopyFrom(const DeforQuilvaneProperty& other);

    float fTimeStep;
    float fSeamSpringK;
    float fAirDamping;
    float fSurfaceDamping;
    float fWindVelocity_x, fWindVelocity_y, fWindVelocity_z;
    float fGravity_x, fGravity_y, fGravity_z;   // mm/s²
    uint32_t uiCGIterationCount;
    uint32_t uiSelfColIterationCount;
    uint32_t uiFinishingCondition;              // 0: fixed budget; else run to fGivenResidual
    float fGivenResidual;
    bool bVertexTriangleProximity;
    bool bEdgeEdgeProximity;
    bool bPreIntersectionResolution;
    bool bPostIntersectionResolution;
    bool bVertexTriangleSelfCollision;
    bool bEdgeEdgeSelfCollision;
    bool bSolidTriangleToClothVertexCollisionHandling;
    bool bSolidVertexToClothTriangleCollisionHandling;
    float fSelfCollisionStiffness;
    bool bUseLayer;
    WindProperty wind;
    bool bGroundCollisionHandling;
    float fGroundHeight;
    bool bNonlinearSimulation;
};

} // namespace Quilvane
