// The solver parameter block in the value map of the simulation settings and
// in the text record of older settings files.
#include "Simulation/DeforQuilvaneProperty.h"

#include <cmath>
#include <initializer_list>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/SimulationPropertyVersions.h"
#include "Source/Common/LegacyStream.h"

namespace Quilvane {

namespace {

// Ties a stored key to the member it fills. Save and Load walk the same tables, so one entry
// serves both directions and the two cannot drift apart.
struct FloatKey {
    const char* key;
    float DeforQuilvaneProperty::*member;
};

struct UIntKey {
    const char* key;
    uint32_t DeforQuilvaneProperty::*member;
};

struct BoolKey {
    const char* key;
    bool DeforQuilvaneProperty::*member;
};

using P = DeforQuilvaneProperty;

// The map is keyed, so the grouping here does not change the stored form.
constexpr FloatKey kFloatKeys[] = {
    {"fTimeStep", &P::fTimeStep},
    {"fSeamSpringK", &P::fSeamSpringK},
    {"fAirDamping", &P::fAirDamping},
    {"fSurfaceDamping", &P::fSurfaceDamping},
    {"fWindVelocity_x", &P::fWindVelocity_x},
    {"fWindVelocity_y", &P::fWindVelocity_y},
    {"fWindVelocity_z", &P::fWindVelocity_z},
    {"fGravity_x", &P::fGravity_x},
    {"fGravity_y", &P::fGravity_y},
    {"fGravity_z", &P::fGravity_z},
    {"fGivenResidual", &P::fGivenResidual},
    {"fGroundHeight", &P::fGroundHeight},
    {"fSelfCollisionStiffness", &P::fSelfCollisionStiffness},
};

// Kept apart by kind because a member pointer has a fixed type and each kind has its own map
// functions.
constexpr UIntKey kUIntKeys[] = {
    {"uiCGIterationCount", &P::uiCGIterationCount},
    {"uiSelfColIterationCount", &P::uiSelfColIterationCount},
    {"uiFinishingCondition", &P::uiFinishingCondition},
};

// The 11 switches here, with 13 numbers and 3 counts above, make up the 27 keys.
constexpr BoolKey kBoolKeys[] = {
    {"bVertexTriangleProximity", &P::bVertexTriangleProximity},
    {"bEdgeEdgeProximity", &P::bEdgeEdgeProximity},
    {"bPreIntersectionResolution", &P::bPreIntersectionResolution},
    {"bPostIntersectionResolution", &P::bPostIntersectionResolution},
    {"bVertexTriangleSelfCollision", &P::bVertexTriangleSelfCollision},
    {"bEdgeEdgeSelfCollision", &P::bEdgeEdgeSelfCollision},
    {"bSolidTriangleToClothVertexCollisionHandling", &P::bSolidTriangleToClothVertexCollisionHandling},
    {"bSolidVertexToClothTriangleCollisionHandling", &P::bSolidVertexToClothTriangleCollisionHandling},
    {"bUseLayer", &P::bUseLayer},
    {"bGroundCollisionHandling", &P::bGroundCollisionHandling},
    {"bNonlinearSimulation", &P::bNonlinearSimulation},
};

// A negative value is refused rather than cast, as -1 would become 4294967295. On refusal the
// output is left unwritten.
bool ToCount(int value, uint32_t& out)
{
    if (value < 0)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

} // namespace

// Every key is written, also where the member still has its default.
bool DeforQuilvaneProperty::Save(KqVariantMap& map) const
{
    for (const FloatKey& entry : kFloatKeys)
        KqVariantMapInsert(map, entry.key, KqVariantFromFloat(this->*entry.member));
    for (const UIntKey& entry : kUIntKeys)
        KqVariantMapInsert(map, entry.key, KqVariantFromUInt(this->*entry.member));
    for (const BoolKey& entry : kBoolKeys)
        KqVariantMapInsert(map, entry.key, KqVariantFromBool(this->*entry.member));
    return true;
}

// Reads into a copy and hands it over at the end, so a return halfway leaves this block as it was.
// Starting from the current values also means that a key the map lacks keeps its member.
bool DeforQuilvaneProperty::Load(const KqVariantMap& map)
{
    DeforQuilvaneProperty read(*this);
    for (const FloatKey& entry : kFloatKeys) {
        // The number goes through a local so that it can be checked before it reaches the copy.
        float value = read.*entry.member;
        if (KqVariantMapGetFloat(map, entry.key, value)) {
            if (!std::isfinite(value))
                return false;
            read.*entry.member = value;
        }
    }
    // Counts and switches are read straight into the copy; they have no non-finite values to check
    // for.
    for (const UIntKey& entry : kUIntKeys)
        KqVariantMapGetUInt(map, entry.key, read.*entry.member);
    for (const BoolKey& entry : kBoolKeys)
        KqVariantMapGetBool(map, entry.key, read.*entry.member);
    CopyFrom(read);
    return true;
}

// Reads the common front part of the record, converts its integers, then reads an ending that
// depends on the version. A failure gives false before the block is touched, though the stream may
// already have moved on.
bool DeforQuilvaneProperty::ReadText(FILE* file, int version)
{
    if (file == nullptr || version < 0 || version > kSimulationPropertyNewestVersion)
        return false;

    // Starts from the current block, so values the form does not hold, such as the wind and the
    // nonlinear switch, come through unchanged.
    DeforQuilvaneProperty read(*this);
    // The record stores counts and switches as signed integers. They are read as such here and
    // converted once the whole front part has arrived.
    int counts[3] = {0, 0, 0};
    int flags[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Later versions carry one more switch, placed before the layer switch.
    const bool solidVertexSwitch = version >= kSimulationPropertySolidVertexVersion;
    const char* format = solidVertexSwitch ? "%f %f %f %f %f %f %f %f %f %f %d %d %d %f %d %d %d %d %d %d %d %d %d"
                                           : "%f %f %f %f %f %f %f %f %f %f %d %d %d %f %d %d %d %d %d %d %d %d";
    // 10 numbers, 3 counts, the residual and 8 switches make 22; the extra switch makes 23.
    const int expected = solidVertexSwitch ? 23 : 22;
    // The targets must keep the order of the format. The same list serves both forms: the shorter
    // format has no conversion for the last one, and flags[8] stays 0.
    std::initializer_list<StreamScanTarget> targets = {&read.fTimeStep,
                                                       &read.fSeamSpringK,
                                                       &read.fAirDamping,
                                                       &read.fSurfaceDamping,
                                                       &read.fWindVelocity_x,
                                                       &read.fWindVelocity_y,
                                                       &read.fWindVelocity_z,
                                                       &read.fGravity_x,
                                                       &read.fGravity_y,
                                                       &read.fGravity_z,
                                                       &counts[0],
                                                       &counts[1],
                                                       &counts[2],
                                                       &read.fGivenResidual,
                                                       &flags[0],
                                                       &flags[1],
                                                       &flags[2],
                                                       &flags[3],
                                                       &flags[4],
                                                       &flags[5],
                                                       &flags[6],
                                                       &flags[7],
                                                       &flags[8]};
    if (ScanStreamText(file, format, targets) != expected)
        return false;
    // A count refused here may leave the copy half filled, which does no harm as the copy is
    // dropped.
    if (!ToCount(counts[0], read.uiCGIterationCount) || !ToCount(counts[1], read.uiSelfColIterationCount) ||
        !ToCount(counts[2], read.uiFinishingCondition))
        return false;

    // In the order of the record, which the running index below depends on.
    bool* const switches[] = {&read.bVertexTriangleProximity,
                              &read.bEdgeEdgeProximity,
                              &read.bPreIntersectionResolution,
                              &read.bPostIntersectionResolution,
                              &read.bVertexTriangleSelfCollision,
                              &read.bEdgeEdgeSelfCollision,
                              &read.bSolidTriangleToClothVertexCollisionHandling};
    int flag = 0;
    for (bool* target : switches)
        *target = flags[flag++] != 0;
    // The index moves on only when the extra switch is there, because && skips the right side
    // otherwise. After the seven switches it is 7: the longer form reads this switch from flags[7]
    // and the layer switch from flags[8], while the shorter form sets this one to false and takes
    // the layer switch from flags[7].
    read.bSolidVertexToClothTriangleCollisionHandling = solidVertexSwitch && flags[flag++] != 0;
    read.bUseLayer = flags[flag] != 0;

    int ground = 0;
    // The oldest form has no ground values: only the line end is consumed, and the ground is
    // switched on at height 0.
    if (version < kSimulationPropertyGroundVersion) {
        ScanStreamText(file, "\n", {});
        read.bGroundCollisionHandling = true;
        read.fGroundHeight = 0.0f;
    } else if (version < kSimulationPropertySelfStiffnessVersion) {
        if (ScanStreamText(file, " %d %f\n", {&ground, &read.fGroundHeight}) != 2)
            return false;
        read.bGroundCollisionHandling = ground != 0;
    } else {
        if (ScanStreamText(file, " %d %f %f\n", {&ground, &read.fGroundHeight, &read.fSelfCollisionStiffness}) != 3)
            return false;
        read.bGroundCollisionHandling = ground != 0;
    }
    // Reached only when every part has been read, which makes the change all or nothing.
    CopyFrom(read);
    return true;
}

} // namespace Quilvane
