/*
 * Fills and copies the solver's parameter block. SetDefaults gives the base values, and the two
 * relaxation presets are layered on top of it, each calling the plainer one first and then
 * overriding what differs. Copy construction and assignment both go through CopyFrom, so that one
 * list of members decides what a copy carries. The wind block is part of a copy but is left alone
 * by the defaults and presets.
 */
#include "Simulation/DeforQuilvaneProperty.h"

namespace Quilvane {

DeforQuilvaneProperty::DeforQuilvaneProperty()
{
    SetDefaults();
}

// The plain members have no value until CopyFrom sets them, so one left out there would be
// indeterminate in the new object.
DeforQuilvaneProperty::DeforQuilvaneProperty(const DeforQuilvaneProperty& other)
{
    CopyFrom(other);
}

DeforQuilvaneProperty& DeforQuilvaneProperty::operator=(const DeforQuilvaneProperty& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

// The header gives the members no initial values, so a new parameter needs a line here to start
// out defined.
void DeforQuilvaneProperty::SetDefaults()
{
    fTimeStep = 1.0f / 30.0f;
    fSeamSpringK = 500000.0f;
    fAirDamping = 1.0f;
    fSurfaceDamping = 0.0f;
    fWindVelocity_x = 500.0f;
    fWindVelocity_y = 0.0f;
    fWindVelocity_z = 300.0f;
    fGravity_x = 0.0f;
    fGravity_y = -9800.0f;
    fGravity_z = 0.0f;
    uiCGIterationCount = 50;
    uiSelfColIterationCount = 1;
    uiFinishingCondition = 0;
    fGivenResidual = 0.0001f;
    bVertexTriangleProximity = true;
    bEdgeEdgeProximity = true;
    bPreIntersectionResolution = true;
    bPostIntersectionResolution = false;
    bVertexTriangleSelfCollision = true;
    bEdgeEdgeSelfCollision = true;
    bSolidTriangleToClothVertexCollisionHandling = true;
    bSolidVertexToClothTriangleCollisionHandling = false;
    fSelfCollisionStiffness = 0.001f;
    bUseLayer = true;
    bGroundCollisionHandling = true;
    fGroundHeight = 0.0f;
    bNonlinearSimulation = false;
}

// The defaults have to come first, since they would undo the overrides below. Whatever is not
// overridden, such as the time step, air damping and wind velocity, keeps its default.
void DeforQuilvaneProperty::SetRelaxationDefaults()
{
    SetDefaults();
    fGravity_x = 0.0f;
    fGravity_y = 0.0f;
    fGravity_z = 0.0f;
    uiFinishingCondition = 1;
    fGivenResidual = 0.00001f;
    bSolidTriangleToClothVertexCollisionHandling = false;
    bSolidVertexToClothTriangleCollisionHandling = false;
    bGroundCollisionHandling = false;
    fSelfCollisionStiffness = 0.000176f;
}

// The switches are set after the shared preset, which turns them all on. Post-intersection
// resolution has no argument and stays off.
void DeforQuilvaneProperty::SetRelaxationDefaults(bool proximity, bool selfCollision)
{
    SetRelaxationDefaults();
    bVertexTriangleProximity = proximity;
    bEdgeEdgeProximity = proximity;
    bPreIntersectionResolution = proximity;
    bVertexTriangleSelfCollision = selfCollision;
    bEdgeEdgeSelfCollision = selfCollision;
}

// A new member must be added here too: besides the copies, Load and ReadText hand over their
// result through this method, and a member missing from it would be read and then lost.
void DeforQuilvaneProperty::CopyFrom(const DeforQuilvaneProperty& o)
{
    fTimeStep = o.fTimeStep;
    fSeamSpringK = o.fSeamSpringK;
    fAirDamping = o.fAirDamping;
    fSurfaceDamping = o.fSurfaceDamping;
    fWindVelocity_x = o.fWindVelocity_x;
    fWindVelocity_y = o.fWindVelocity_y;
    fWindVelocity_z = o.fWindVelocity_z;
    fGravity_x = o.fGravity_x;
    fGravity_y = o.fGravity_y;
    fGravity_z = o.fGravity_z;
    uiCGIterationCount = o.uiCGIterationCount;
    uiSelfColIterationCount = o.uiSelfColIterationCount;
    uiFinishingCondition = o.uiFinishingCondition;
    fGivenResidual = o.fGivenResidual;
    bVertexTriangleProximity = o.bVertexTriangleProximity;
    bEdgeEdgeProximity = o.bEdgeEdgeProximity;
    bPreIntersectionResolution = o.bPreIntersectionResolution;
    bPostIntersectionResolution = o.bPostIntersectionResolution;
    bVertexTriangleSelfCollision = o.bVertexTriangleSelfCollision;
    bEdgeEdgeSelfCollision = o.bEdgeEdgeSelfCollision;
    bSolidTriangleToClothVertexCollisionHandling = o.bSolidTriangleToClothVertexCollisionHandling;
    bSolidVertexToClothTriangleCollisionHandling = o.bSolidVertexToClothTriangleCollisionHandling;
    fSelfCollisionStiffness = o.fSelfCollisionStiffness;
    bUseLayer = o.bUseLayer;
    wind = o.wind;
    bGroundCollisionHandling = o.bGroundCollisionHandling;
    fGroundHeight = o.fGroundHeight;
    bNonlinearSimulation = o.bNonlinearSimulation;
}

} // namespace Quilvane
