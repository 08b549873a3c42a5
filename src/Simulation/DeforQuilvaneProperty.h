#pragma once

#include <cstdint>
#include <cstdio>

#include "Simulation/WindProperty.h"

namespace Quilvane {

class KqVariantMap;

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
    float fGravity_x, fGravity_y, fGravity_z; // mm/s²
    uint32_t uiCGIterationCount;
    uint32_t uiSelfColIterationCount;
    uint32_t uiFinishingCondition; // 0: fixed budget; else run to fGivenResidual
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

    // Value-map and text forms
    // Writes the 27 parameter keys (not the wind block); always true.
    bool Save(KqVariantMap& map) const;
    // Reads the keys present with their kind; a missing or mistyped key keeps
    // its member. A number that is not finite refuses the whole map: false,
    // nothing changed.
    bool Load(const KqVariantMap& map);
    // The parameter record of an older text settings file of the version
    // (0 to 6), read from the stream's position. All or nothing: a version
    // outside 0 to 6, a short record, a negative count or a number that is
    // not finite gives false with the block unchanged. The wind block and the
    // nonlinear switch are not part of the form.
    bool ReadText(FILE* file, int version);
};

} // namespace Quilvane
