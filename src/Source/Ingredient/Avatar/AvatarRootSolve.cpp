/*
 * Reshapes the avatar to the measurements held in currentBody. ApplyBodySize blends a skeleton
 * from the body matrix, rebuilds the skin's rest vertices segment by segment around it, and then
 * derives the joints' local matrices and the inverse bind matrices from the same skeleton. The
 * pose in force is recorded as offsets from the default pose beforehand and laid over the new
 * default pose afterwards, so a change of size keeps the pose.
 */
#include "Source/Ingredient/Avatar/AvatarRoot.h"

#include <map>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/SkinController.h"

namespace Quilvane {

namespace {

// Positions in the length list; they must agree with the order of the length table that
// InitMembers loads.
constexpr size_t kToNeck = 2;
constexpr size_t kShoulderWidth = 6;

// The rotation and scale block of m, without its translation.
mat4 Block(const mat4& m)
{
    // Clearing the translation lets rotations be multiplied and inverted without moving anything;
    // offsets of position are handled separately by WithTranslation.
    mat4 b = m;
    b[12] = b[13] = b[14] = 0.0f;
    b[3] = b[7] = b[11] = 0.0f;
    b[15] = 1.0f;
    return b;
}

mat4 WithTranslation(mat4 m, float x, float y, float z)
{
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// A search that cannot be made returns an empty cell, so this is tested before any corner is read.
bool CellComplete(const BodyCell& cell)
{
    return cell.b00 && cell.b01 && cell.b10 && cell.b11;
}

} // namespace

// Gives the segment's vertices in the local space of its anchor joint, in the order of
// arrVertexIndex. An empty result means that the segment could not be solved.
std::vector<vec3> AvatarRoot::ComputeSegmentVertices(size_t index) const
{
    std::vector<vec3> out;
    if (index >= listBodySegment.size())
        return out;
    const BodySegment& segment = listBodySegment[index];
    const size_t jointCount = currentBody.listBodyJoint.size();
    // A segment the sizing loader has not finished setting up has no
    // anchor to interpolate from.
    if (segment.iBodyJointIndex0 < 0 || static_cast<size_t>(segment.iBodyJointIndex0) >= jointCount ||
        (segment.iBodyJointIndex1 >= 0 && static_cast<size_t>(segment.iBodyJointIndex1) >= jointCount) ||
        segment.uiBodyFatnessMeasurementIndex >= currentBody.listBodyFatnessMeasurement.size())
        return out;
    const size_t anchor = static_cast<size_t>(segment.iBodyJointIndex0);
    // Must measure length the same way FindSegmentCell measures the sample bodies: To Neck for a
    // negative second joint, otherwise the distance between the joints. It reads currentBody's
    // joints, so they have to be blended first.
    float length = currentBody.GetLength(kToNeck);
    if (segment.iBodyJointIndex1 >= 0) {
        const mat4& a = currentBody.listBodyJoint[anchor].m4LtoW;
        const mat4& b = currentBody.listBodyJoint[static_cast<size_t>(segment.iBodyJointIndex1)].m4LtoW;
        length = Vec3Length(vec3(b[12] - a[12], b[13] - a[13], b[14] - a[14]));
    }
    const float girth = currentBody.listBodyFatnessMeasurement[segment.uiBodyFatnessMeasurementIndex];
    const BodyCell cell = FindSegmentCell(segment, length, girth);
    if (!CellComplete(cell))
        return out;
    // Corners and weights are paired by position, with the row changing first. For p = 0.25 and q
    // = 0.5 the weights are 0.375, 0.125, 0.375 and 0.125.
    const Body* corners[4] = {cell.b00, cell.b10, cell.b01, cell.b11};
    const float weights[4] = {(1.0f - cell.p) * (1.0f - cell.q), cell.p * (1.0f - cell.q), (1.0f - cell.p) * cell.q,
                              cell.p * cell.q};
    mat4 toAnchor[4];
    for (int c = 0; c < 4; ++c) {
        if (anchor >= corners[c]->listBodyJoint.size())
            return out;
        // Each sample's vertices are taken relative to its own anchor joint, so the blend mixes
        // shapes around the joint and not the different places the joint has in the four bodies.
        toAnchor[c] = Mat4Inverse(corners[c]->listBodyJoint[anchor].m4LtoW);
    }
    out.reserve(segment.arrVertexIndex.size());
    for (uint32_t v : segment.arrVertexIndex) {
        vec3 sum(0.0f, 0.0f, 0.0f);
        for (int c = 0; c < 4; ++c) {
            // Drops the points gathered so far, so the caller does not get a partial list.
            if (v >= corners[c]->listVertexPosition.size())
                return {};
            sum = sum + Mat4TransformPoint(toAnchor[c], corners[c]->listVertexPosition[v]) * weights[c];
        }
        out.push_back(sum);
    }
    return out;
}

// Values run through all lengths and then all fatness entries, in table order; with the 11 default
// lengths, values[11] is the Head girth. This is not the order CollectMeasurementValues uses. A
// short list leaves the remaining measurements unchanged, and surplus values are ignored.
bool AvatarRoot::ApplySizeParameters(const std::vector<float>& values)
{
    if (!IsBodyMatrixValid())
        return false;
    std::vector<float>& lengths = currentBody.listBodyLengthMeasurement;
    std::vector<float>& fatness = currentBody.listBodyFatnessMeasurement;
    lengths.resize(listBodyLengthMeasure.size(), 0.0f);
    fatness.resize(listBodyFatnessMeasure.size(), 0.0f);
    size_t n = 0;
    for (size_t i = 0; i < lengths.size() && n < values.size(); ++i, ++n)
        lengths[i] = values[n];
    for (size_t i = 0; i < fatness.size() && n < values.size(); ++i, ++n)
        fatness[i] = values[n];
    return ApplyBodySize();
}

bool AvatarRoot::ApplyBodySize()
{
    // The matrix is checked before every solve: a damaged one would be read
    // outside its bodies.
    if (!IsBodyMatrixValid())
        return false;
    auto* skin = dynamic_cast<SkinController*>(mainSkinController);
    if (!skin)
        return false;
    const BodyCell cell = FindSkeletonCell(currentBody.GetLength(kToNeck), currentBody.GetLength(kShoulderWidth));
    if (!CellComplete(cell))
        return false;
    const std::vector<Transformer3D*>& joints = skin->GetJoints();
    std::vector<vec3>& rest = skin->GetBindPositionsForEdit();
    std::vector<mat4>& inverseBind = skin->GetBindMatricesForEdit();
    // One corner is enough to compare, because a valid matrix has the same joint count in every
    // body.
    if (cell.b00->listBodyJoint.size() != joints.size())
        return false;

    // Without a default pose (an avatar not loaded as one) the current pose
    // serves as the default.
    if (!defaultPoseCopy)
        StoreDefaultPose();
    // Has to run while the joints still hold the current pose, since their local matrices are
    // overwritten below.
    RecordPoseOffsets();

    currentBody.BlendJoints(cell.p, cell.q, *cell.b00, *cell.b01, *cell.b10, *cell.b11, listBodyLengthMeasure);

    // Segments add weighted shares to each vertex, so the sums must start from zero. A vertex in
    // two segments with weights 0.7 and 0.3 gets a mix of both positions, which smooths the seam.
    std::fill(rest.begin(), rest.end(), vec3(0.0f, 0.0f, 0.0f));
    for (size_t s = 0; s < listBodySegment.size(); ++s) {
        const BodySegment& segment = listBodySegment[s];
        const std::vector<vec3> points = ComputeSegmentVertices(s);
        if (points.size() != segment.arrVertexIndex.size() || points.empty())
            continue;
        // Carries the points from anchor space to the anchor's place in the newly blended
        // skeleton.
        const mat4& anchor = currentBody.listBodyJoint[static_cast<size_t>(segment.iBodyJointIndex0)].m4LtoW;
        for (size_t j = 0; j < points.size() && j < segment.arrVertexWeight.size(); ++j) {
            const uint32_t v = segment.arrVertexIndex[j];
            if (v < rest.size())
                rest[v] = rest[v] + Mat4TransformPoint(anchor, points[j]) * segment.arrVertexWeight[j];
        }
    }
    skin->MarkShapeChanged();

    // Nodes that are not joints go back to the default pose, so the parent matrices used below do
    // not contain the current pose. The parent is updated before this node because world matrices
    // build on those above.
    CopyLocalMatricesFrom(defaultPoseCopy);
    if (auto* parent = dynamic_cast<Transformer3D*>(GetParent()))
        parent->UpdateWorldMatrixFromRoot();
    UpdateWorldMatrix();

    // Every joint takes its body joint's world matrix; the locals follow
    // from the new worlds of their parents, whatever order the joints are
    // listed in.
    std::map<const Transformer3D*, mat4> worlds;
    for (size_t i = 0; i < joints.size(); ++i) {
        if (joints[i])
            worlds[joints[i]] = currentBody.listBodyJoint[i].m4LtoW;
    }
    for (size_t i = 0; i < joints.size(); ++i) {
        Transformer3D* joint = joints[i];
        if (!joint)
            continue;
        mat4 parentWorld = Mat4Identity();
        if (const auto* parent = dynamic_cast<const Transformer3D*>(joint->GetParent())) {
            const auto found = worlds.find(parent);
            // A parent that is itself a joint takes its new world from the map; other parents take
            // the one just updated.
            parentWorld = found != worlds.end() ? found->second : parent->GetWorldMatrix();
        }
        joint->SetLocalMatrix(Mat4Multiply(Mat4Inverse(parentWorld), worlds[joint]));
    }
    UpdateWorldMatrix();
    inverseBind.resize(joints.size());
    // Rest vertices and bind matrices come from the same joint worlds, so in the default pose a
    // joint's world times its inverse bind is the identity and the skin keeps its rest shape.
    for (size_t i = 0; i < joints.size(); ++i)
        inverseBind[i] = Mat4Inverse(currentBody.listBodyJoint[i].m4LtoW);

    // The order matters: the resized joints first become the default pose, and the recorded
    // offsets are then applied on top of it. Storing after restoring would make the current pose
    // part of the default.
    StoreDefaultPose();
    RestorePoseOffsets();
    UpdateSkins();
    RefreshAvatarTapes();
    return true;
}

// Pairs the nodes with those of the default copy by index. If the counts differ the list stays
// empty, and RestorePoseOffsets then changes nothing unless there are no nodes.
void AvatarRoot::RecordPoseOffsets()
{
    listPoseOffset.clear();
    if (!defaultPoseCopy)
        return;
    std::vector<Transformer3D*> nodes;
    std::vector<Transformer3D*> copies;
    CollectTransformers(nodes);
    defaultPoseCopy->CollectTransformers(copies);
    if (nodes.size() != copies.size())
        return;
    listPoseOffset.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const mat4& local = nodes[i]->GetLocalMatrix();
        const mat4& copy = copies[i]->GetLocalMatrix();
        // The rotation is kept as local times the inverse of the copy, so multiplying it by a copy
        // later gives the local rotation back. Translation is a plain difference: 15 against 10 is
        // stored as 5.
        const mat4 rotation = Mat4Multiply(Block(local), Mat4Inverse(Block(copy)));
        listPoseOffset.push_back(
            WithTranslation(rotation, local[12] - copy[12], local[13] - copy[13], local[14] - copy[14]));
    }
}

void AvatarRoot::RestorePoseOffsets()
{
    if (!defaultPoseCopy)
        return;
    std::vector<Transformer3D*> nodes;
    std::vector<Transformer3D*> copies;
    CollectTransformers(nodes);
    defaultPoseCopy->CollectTransformers(copies);
    std::vector<bool> underPelvis;
    MarkDescendants(underPelvis, {pelvisID}, false, true);
    if (listPoseOffset.size() != nodes.size() || copies.size() != nodes.size() || underPelvis.size() != nodes.size())
        return;
    // If the new default x is 12 and the stored offset 5, a bone under the pelvis gets 12, while
    // the pelvis gets 17.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const mat4& offset = listPoseOffset[i];
        const mat4& copy = copies[i]->GetLocalMatrix();
        const mat4 rotation = Mat4Multiply(Block(offset), Block(copy));
        // Bones under the pelvis take their new lengths; the pelvis and the
        // nodes above it keep their displacement.
        const mat4 local = underPelvis[i] ? WithTranslation(rotation, copy[12], copy[13], copy[14])
                                          : WithTranslation(rotation, offset[12] + copy[12], offset[13] + copy[13],
                                                            offset[14] + copy[14]);
        nodes[i]->SetLocalMatrix(local);
    }
}

// The main skin is updated first and then skipped among the collected ones, so it is not updated
// twice.
void AvatarRoot::UpdateSkins()
{
    auto* main = dynamic_cast<SkinController*>(mainSkinController);
    if (main)
        main->ForceUpdate();
    std::vector<Controller*> skins;
    CollectSkinControllers(skins);
    for (Controller* controller : skins) {
        auto* skin = dynamic_cast<SkinController*>(controller);
        if (skin && skin != main)
            skin->ForceUpdate();
    }
}

} // namespace Quilvane
