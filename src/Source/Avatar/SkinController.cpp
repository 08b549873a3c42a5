/*
 * Deforms a skin mesh and hands the result to the shape it was built from. Vertices either blend
 * the matrices of their weighted joints or, in map mode, follow the triangles of another skin or a
 * single joint. PrepareStep notes whether something moved, Simulate deforms and FinishStep clears
 * the change flags; clearing them earlier would make Update skip a joint-driven skin. Both kinds
 * of deformation end in RefreshAfterDeform, which brings normals, shape and box in line with the
 * positions. Other methods bind the mesh to joints, answer queries about it and collect its
 * outline.
 */
#include "Source/Avatar/SkinController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Line/Edge.h"

namespace Quilvane {

namespace {

// A pose that overflows (huge but finite record values multiplied out) keeps
// the last finite value: a skin of infinities could neither be drawn nor
// saved in a form its own record reader accepts.
template <typename T>
void KeepFinite(T& target, const T& value)
{
    if (IsFinite(value))
        target = value;
}

// The deformed mesh reaches the shape's current position and normal
// sources (when they hold as many vertices) and its buffers.
void UpdateShapeFromMesh(Shape& shape, const std::vector<vec3>& positions, const std::vector<vec3>& normals)
{
    // Returns true only after a copy, so a buffer is invalidated just when its source received new
    // values.
    const auto copy = [](Source* source, const std::vector<vec3>& values) {
        if (source == nullptr || source->GetComponentCount() != 3 || source->GetCount() != values.size() ||
            source->GetArray().size() < 3 * values.size())
            return false;
        // Copying whole vectors relies on vec3 being three packed floats, which is why a source
        // with another component count is turned away above.
        std::memcpy(source->GetData(), values.data(), values.size() * sizeof(vec3));
        return true;
    };
    if (copy(shape.GetSource(shape.GetPositionSource()), positions))
        InvalidateShapePositionBuffer(&shape);
    if (copy(shape.GetSource(shape.GetNormalSource()), normals))
        InvalidateShapeNormalBuffer(&shape);
}

constexpr float kLargest = 3.4028235e38f;

// Pre-order search of the subtree for the first node with the element ID.
Transformer3D* FindInSubtree(Transformer3D* root, uint32_t id)
{
    std::vector<Transformer3D*> nodes;
    CollectSubtreeOf(root, nodes);
    for (Transformer3D* node : nodes) {
        if (node->GetID() == id)
            return node;
    }
    return nullptr;
}

} // namespace

// Joins the triangles of the shape's indexed meshes into one list. A single mesh that is null, not
// made of triangles or not unified, or an index past the positions, fails the whole export. The
// corners are gathered locally, so on failure both output arrays are untouched.
bool ExportMeshArrays(const Shape& shape, bool positionSource, std::vector<vec3>& positions,
                      std::vector<uint32_t>& indices)
{
    const Source* source = shape.GetSource(positionSource ? shape.GetPositionSource() : 0);
    if (source == nullptr || source->GetComponentCount() != 3 || source->GetArray().size() < 3 * source->GetCount())
        return false;
    const uint32_t count = source->GetCount();
    std::vector<uint32_t> corners;
    for (const IndexedMesh* mesh : shape.GetIndexedMeshes()) {
        if (mesh == nullptr || mesh->GetPrimitiveType() != IndexedMesh::Triangles || !mesh->IsUnified())
            return false;
        const std::vector<uint32_t>& list = mesh->GetPositionIndices();
        // Cuts an incomplete last triangle: 11 indices give 11 / 3 * 3 = 9.
        const size_t used = std::min<size_t>(mesh->GetIndexCount(), list.size()) / 3 * 3;
        for (size_t i = 0; i < used; ++i) {
            if (list[i] >= count)
                return false;
            corners.push_back(list[i]);
        }
    }
    positions.resize(count);
    std::memcpy(positions.data(), source->GetData(), count * sizeof(vec3));
    indices = std::move(corners);
    return true;
}

// A setting of 0 becomes 1, because OpenMP requires a positive thread count.
int SkinController::ThreadCount()
{
    const unsigned count = Library::GetInstance()->GetSimulationProperties().GetThreadCount();
    return count < 1 ? 1 : static_cast<int>(count);
}

SkinController::SkinController()
{
    Reset();
}

SkinController::~SkinController()
{
    // Cuts the links from the cloth controller and the shape, so that neither is left with a
    // pointer to a deleted skin. A shape that has since been given another controller keeps it.
    if (Controller* cloth = Library::GetInstance()->GetClothController())
        cloth->RemoveCollider(this);
    if (shape != nullptr && shape->GetController() == this)
        shape->SetController(nullptr);
}

void SkinController::Reset()
{
    // The joint, matrix and weight lists are not emptied here, but while valid is false Update
    // does not use them.
    valid = false;
    uiJointCount = 0;
    rootJoints.clear();
    jointsByName = true;
    shape = nullptr;
    bShapeChanged = true;
    bUseMap = false;
    triangleList.clear();
    abgList.clear();
    avatarSkin = nullptr;
    uiParentJointID = 0;
    boxMinimum = vec3(0.0f, 0.0f, 0.0f);
    boxMaximum = vec3(0.0f, 0.0f, 0.0f);
    fDemarcationLine = 25.0f;
    driveMode = 0;
    SetType(ELEMENT_SKIN_CONTROLLER);
}

// Empties the lists without deleting the nodes, as they hold plain pointers.
void SkinController::FreeJoints()
{
    joints.clear();
    jointNames.clear();
    itoL.clear();
    itoW.clear();
    uiJointCount = 0;
}

bool SkinController::BuildFromShape(Shape* newShape)
{
    shape = newShape;
    std::vector<vec3> positions;
    std::vector<uint32_t> indices;
    if (newShape == nullptr || !ExportMeshArrays(*newShape, true, positions, indices))
        return false;
    valid = true;
    SetGeometry(static_cast<uint32_t>(positions.size()), reinterpret_cast<const float*>(positions.data()),
                static_cast<uint32_t>(indices.size() / 3), indices.data(), ThreadCount());
    // The rest positions are kept apart because deforming overwrites arrPosition; blending from
    // the deformed mesh would pile one pose on top of another.
    bindPositions = arrPosition;
    bShapeChanged = true;
    UpdateBoundingBox();
    return true;
}

// Binds the whole mesh to the parent node of the material shape, with one influence of weight 1
// per vertex. The geometry is set in world coordinates, but the bind positions end up in the
// node's own coordinates, so the identity serves as bind matrix. With a node moved by 100 along x,
// a vertex at 5 is set at 105, goes back to 5 as bind position, and a later blend puts it at 105
// again.
void SkinController::BindRigidly(MatShape* materialShape, bool positionSource)
{
    auto* joint = materialShape != nullptr ? dynamic_cast<Transformer3D*>(materialShape->GetParent()) : nullptr;
    KQ_ASSERT(joint != nullptr);
    SetName(materialShape->GetName());
    // Must come before GetWorldMatrix below, or the mesh would be placed by an outdated matrix.
    joint->UpdateWorldMatrixFromRoot();

    shape = materialShape->GetShape();
    bindPositions.clear();
    std::vector<uint32_t> indices;
    if (shape == nullptr || !ExportMeshArrays(*shape, positionSource, bindPositions, indices)) {
        bindPositions.clear();
        return;
    }
    const mat4 world = joint->GetWorldMatrix();
    for (vec3& p : bindPositions)
        p = Mat4TransformPoint(world, p);
    bShapeChanged = true;
    SetGeometry(static_cast<uint32_t>(bindPositions.size()), reinterpret_cast<const float*>(bindPositions.data()),
                static_cast<uint32_t>(indices.size() / 3), indices.data(), ThreadCount());

    FreeJoints();
    rootJoints.push_back(joint);
    uiJointCount = 1;
    itoL.assign(1, Mat4Identity());
    joints.assign(1, joint);
    JointWeight rigid;
    rigid.uiInfluenceCount = 1;
    rigid.arrJointIndex = {0};
    rigid.arrWeight = {1.0f};
    weights.assign(bindPositions.size(), rigid);
    valid = true;

    const mat4 inverse = Mat4Inverse(world);
    for (vec3& p : bindPositions)
        p = Mat4TransformPoint(inverse, p);
    // The shape's position source receives the local bind positions. This matters when the mesh
    // was read from source 0, which can differ from the position source.
    if (Source* current = shape->GetSource(shape->GetPositionSource());
        current != nullptr && current->GetCount() == bindPositions.size() && current->GetComponentCount() == 3) {
        std::memcpy(current->GetData(), bindPositions.data(), bindPositions.size() * sizeof(vec3));
        InvalidateShapePositionBuffer(shape);
    }
    UpdateBoundingBox();
}

// Moves the joints from one skin to another. Weights and bind positions are not taken along, so
// this skin's own weights must use the source's joint order.
void SkinController::CopyJointBinding(SkinController& source)
{
    // A parent link is only made through the transformer, which lists the
    // controller: a link its parent does not list would leave the skin
    // outside every walk of the tree.
    if (auto* parent = dynamic_cast<Transformer3D*>(source.GetParent()); parent != nullptr && GetParent() != parent)
        parent->AddController(this);
    jointsByName = source.jointsByName;
    uiJointCount = source.uiJointCount;
    itoL = source.itoL;
    rootJoints = source.rootJoints;
    joints = source.joints;
    fStaticFrictionCoefficient = source.fStaticFrictionCoefficient;
    fKineticFrictionCoefficient = source.fKineticFrictionCoefficient;
    // The source keeps no half binding: without joints it cannot deform.
    source.joints.clear();
    source.uiJointCount = 0;
    source.valid = false;
}

void SkinController::SetJoints(const std::vector<Transformer3D*>& newJoints, const std::vector<mat4>& bindMatrices,
                               const std::vector<Transformer3D*>& roots, std::vector<JointWeight> newWeights)
{
    FreeJoints();
    joints = newJoints;
    uiJointCount = static_cast<uint32_t>(joints.size());
    itoL = bindMatrices;
    // Gives one matrix per joint: three matrices for five joints are filled up with two
    // identities, and surplus ones are cut off.
    itoL.resize(uiJointCount, Mat4Identity());
    rootJoints = roots;
    weights = std::move(newWeights);
    // Sized by the vertex count, so the geometry has to be set before the joints. A vertex without
    // an entry gets a default JointWeight.
    weights.resize(uiVertexCount);
    bShapeChanged = true;
}

// Takes one triangle number and one triple per vertex, which Update reads in map mode: x and y are
// shares of the triangle's two edges, z is the distance along its normal. Vertices past the end of
// either list are moved with the joint instead.
void SkinController::SetSurfaceMap(std::vector<uint32_t> triangles, std::vector<vec3> abg)
{
    triangleList = std::move(triangles);
    abgList = std::move(abg);
}

// --- Deformation. ---

Transformer3D* SkinController::FindFollowedJoint(bool& avatarFound) const
{
    // A null result has two meanings that Update tells apart by this flag: false means that no
    // avatar root was found for the body skin, true that the avatar has no node with the parent
    // joint's ID.
    avatarFound = false;
    const Avatar* avatar = Avatar::GetInstalled();
    Transformer3D* root = avatar != nullptr ? avatar->FindAvatarRootOfSkinController(avatarSkin) : nullptr;
    if (root == nullptr)
        return nullptr;
    avatarFound = true;
    return FindInSubtree(root, uiParentJointID);
}

bool SkinController::NeedsUpdate()
{
    // The flags are read here and not cleared, so several calls within one step get the same
    // answer.
    if (bUseMap && avatarSkin != nullptr) {
        bool avatarFound = false;
        Transformer3D* followed = FindFollowedJoint(avatarFound);
        if (followed != nullptr && followed->IsChangedInSubtree())
            return true;
    }
    for (Transformer3D* root : rootJoints) {
        if (root != nullptr && root->IsChangedInSubtree())
            return true;
    }
    return bShapeChanged;
}

bool SkinController::PrepareStep()
{
    const bool moves = NeedsUpdate();
    // Only ever set here, so a change noted earlier is not lost when this step finds none.
    if (moves)
        bChanged = true;
    return moves;
}

bool SkinController::Simulate(float timeStep, const DeforQuilvaneProperty* /*parameters*/)
{
    // True means that Update was called, not that vertices moved, as Update has early exits of its
    // own.
    if (!IsActive() || !valid || driveMode == 1)
        return false;
    Update(false, timeStep);
    return true;
}

void SkinController::FinishStep()
{
    ClearShapeChanged();
    ClearJointChanges();
}

bool SkinController::IsAnimated() const
{
    return const_cast<SkinController*>(this)->NeedsUpdate();
}

void SkinController::Update(bool force, float /*timeStep*/)
{
    if (!valid)
        return;
    // Map mode goes on even if no joint changed: the body's triangles may have deformed, which
    // NeedsUpdate does not look at.
    if (!force && !NeedsUpdate() && !bUseMap)
        return;

    if (bUseMap && avatarSkin != nullptr) {
        bool avatarFound = false;
        Transformer3D* followed = FindFollowedJoint(avatarFound);
        // Without an avatar the positions stay, yet normals, shape and box are still refreshed.
        // With an avatar that lacks the joint, nothing at all is done.
        if (avatarFound) {
            if (followed == nullptr)
                return;
            const mat4 world = followed->GetMatrix();
            const SkinController& body = *avatarSkin;
            const uint32_t count = uiVertexCount;
            // The guide is chosen per vertex. At the initial limit of 25, a vertex at distance 25
            // follows its triangle and one at 25.1 follows the joint. The distance is signed, so
            // points behind the surface count as near.
            for (uint32_t j = 0; j < count; ++j) {
                // A missing triple becomes NaN, which fails the comparison with the limit, and a
                // missing triangle number becomes the largest value, which fails the range test.
                // Either way the vertex goes to the joint branch.
                const vec3 abg = j < abgList.size() ? abgList[j] : vec3(NAN, NAN, NAN);
                const uint32_t t = j < triangleList.size() ? triangleList[j] : 0xFFFFFFFFu;
                // A vertex glued to a triangle the body does not have moves
                // with the joint like a far one.
                if (abg.z <= fDemarcationLine && t < body.uiTriangleCount) {
                    const vec3& p0 = body.arrPosition[body.arrIndex[3 * t]];
                    const vec3& p1 = body.arrPosition[body.arrIndex[3 * t + 1]];
                    const vec3& p2 = body.arrPosition[body.arrIndex[3 * t + 2]];
                    const vec3 e1 = p1 - p0;
                    const vec3 e2 = p2 - p0;
                    const vec3 n = Vec3Normalized(Vec3Cross(e1, e2));
                    // With p0 at the origin, e1 = (10, 0, 0), e2 = (0, 10, 0) and abg = (0.2, 0.3,
                    // 2), the vertex lands at (2, 3, 2). The normal has unit length, so the gap to
                    // the body stays 2 when the triangle stretches.
                    KeepFinite(arrPosition[j], p0 + abg.x * e1 + abg.y * e2 + abg.z * n);
                } else if (j < localPositions.size()) {
                    KeepFinite(arrPosition[j], Mat4TransformPoint(world, localPositions[j]));
                }
            }
        }
        RefreshAfterDeform();
        return;
    }

    // World matrices are brought up to date before the loop below reads them; otherwise the skin
    // would show the previous pose.
    for (Transformer3D* root : rootJoints) {
        if (root != nullptr) {
            root->UpdateWorldMatrixFromRoot();
            root->UpdateWorldMatrix();
        }
    }
    // Only added entries become the identity. Existing ones keep their last finite matrix, which
    // KeepFinite falls back on.
    itoW.resize(uiJointCount, Mat4Identity());
    for (uint32_t i = 0; i < uiJointCount; ++i) {
        // The product carries a vertex from rest to the current pose. If the joint rested at x =
        // 100, its bind matrix shifts by -100; with the joint now at 130 the product shifts by 30,
        // taking a vertex from 110 to 140.
        const mat4 bind = i < itoL.size() ? itoL[i] : Mat4Identity();
        // A joint that did not resolve counts as the identity.
        KeepFinite(itoW[i], joints[i] != nullptr ? Mat4Multiply(joints[i]->GetWorldMatrix(), bind) : bind);
    }
    BlendVertices(ThreadCount());
    RefreshAfterDeform();
}

void SkinController::BlendVertices(int threadCount)
{
    const int64_t count = static_cast<int64_t>(std::min<size_t>(uiVertexCount, arrPosition.size()));
    const bool haveBind = bindPositions.size() >= static_cast<size_t>(count);
    const bool haveWeights = weights.size() >= static_cast<size_t>(count);
    const uint32_t jointCount = static_cast<uint32_t>(std::min<size_t>(uiJointCount, itoW.size()));
    const mat4* matrices = itoW.data();
#pragma omp parallel for schedule(static) num_threads(threadCount < 1 ? 1 : threadCount)
    // Each pass writes its own vertex and otherwise only reads shared data, so the threads need no
    // lock.
    for (int64_t v = 0; v < count; ++v) {
        vec3 sum(0.0f, 0.0f, 0.0f);
        // One list shorter than the vertex count switches blending off for the whole mesh, and the
        // vertices get the zero sum.
        if (haveBind && haveWeights) {
            const JointWeight& w = weights[v];
            const uint32_t influences = w.GetUsableCount();
            for (uint32_t k = 0; k < influences; ++k) {
                const uint32_t joint = w.arrJointIndex[k];
                if (joint >= jointCount)
                    continue;
                // Weights are used as given and so have to add up to 1. Two joints that take the
                // vertex to x = 100 and x = 140 with weights 0.75 and 0.25 place it at 75 + 35 =
                // 110.
                sum += w.arrWeight[k] * Mat4TransformPoint(matrices[joint], bindPositions[v]);
            }
        }
        KeepFinite(arrPosition[v], sum);
    }
}

void SkinController::RefreshAfterDeform()
{
    // Normals come first, because the shape is given positions and normals together.
    UpdateNormals();
    if (shape != nullptr)
        UpdateShapeFromMesh(*shape, arrPosition, arrVertexNormal);
    UpdateBoundingBox();
    bChanged = true;
}

// Clears the flags on the same nodes that NeedsUpdate asks. They belong to the nodes, not to the
// skin, so another skin on the same joints that has not deformed yet would miss the change.
void SkinController::ClearJointChanges()
{
    if (bUseMap && avatarSkin != nullptr) {
        bool avatarFound = false;
        if (Transformer3D* followed = FindFollowedJoint(avatarFound)) {
            followed->ClearTransformChanged(0, 0, 0);
            followed->ClearMatrixChangedInSubtree();
        }
    }
    for (Transformer3D* root : rootJoints) {
        if (root != nullptr) {
            root->ClearTransformChanged(0, 0, 0);
            root->ClearMatrixChangedInSubtree();
        }
    }
}

void SkinController::UpdateBoundingBox()
{
    const size_t count = std::min<size_t>(uiVertexCount, arrPosition.size());
    // With no vertices the inverted start values below would remain, so the box collapses to the
    // origin instead.
    if (count == 0) {
        boxMinimum = boxMaximum = vec3(0.0f, 0.0f, 0.0f);
        return;
    }
    // Starts inside out, so the first vertex replaces both corners.
    boxMinimum = vec3(kLargest, kLargest, kLargest);
    boxMaximum = vec3(-kLargest, -kLargest, -kLargest);
    for (size_t i = 0; i < count; ++i) {
        const vec3& p = arrPosition[i];
        boxMinimum = vec3(std::min(boxMinimum.x, p.x), std::min(boxMinimum.y, p.y), std::min(boxMinimum.z, p.z));
        boxMaximum = vec3(std::max(boxMaximum.x, p.x), std::max(boxMaximum.y, p.y), std::max(boxMaximum.z, p.z));
    }
}

// --- Queries. ---

float SkinController::ProjectOntoTriangle(uint32_t t, const vec3& p, float& a, float& b) const
{
    // The largest float stands for no result, given for a triangle number out of range or a
    // degenerate triangle. Then a and b are not written, so the caller has to test the return
    // value first.
    if (t >= uiTriangleCount)
        return kLargest;
    const vec3& p0 = arrPosition[arrIndex[3 * t]];
    const vec3 e1 = arrPosition[arrIndex[3 * t + 1]] - p0;
    const vec3 e2 = arrPosition[arrIndex[3 * t + 2]] - p0;
    const float u = std::sqrt(Vec3Dot(e1, e1));
    const float v = std::sqrt(Vec3Dot(e2, e2));
    const vec3 unit1 = u < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : e1 * (1.0f / u);
    const vec3 unit2 = v < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : e2 * (1.0f / v);
    const float c = Vec3Dot(unit1, unit2);
    const float d = 1.0f - c * c;
    // As c is the cosine between the edges, d is the squared sine. Below 1e-4 the edges are within
    // about 0.6 degrees of parallel, and dividing by d would blow up the errors.
    if (std::fabs(d) < 1e-4f || u < 1e-6f || v < 1e-6f)
        return kLargest;
    const vec3 w = p - p0;
    const float s = Vec3Dot(unit1, w);
    const float r = Vec3Dot(unit2, w);
    // The terms in c remove what one edge contributes along the other. For e1 = (10, 0, 0), e2 =
    // (6, 8, 0) and w = (5, 4, 2): c = 0.6, d = 0.64, s = 5 and r = 6.2, hence a = 1.28 / 0.64 /
    // 10 = 0.2 and b = 3.2 / 0.64 / 10 = 0.5.
    a = (s - r * c) / d / u;
    b = (r - s * c) / d / v;
    // The signed height over the plane, negative behind it. Together with a and b it has the form
    // of the triples that map mode reads.
    return Vec3Dot(w, Vec3Normalized(Vec3Cross(e1, e2)));
}

Transformer3D* SkinController::GetDominantJoint(int t, const vec3& w) const
{
    if (!valid || joints.empty() || t < 0 || static_cast<uint32_t>(t) >= uiTriangleCount)
        return nullptr;
    // Takes the corner with the largest share of the point, so w = (0.2, 0.5, 0.3) selects corner
    // 1. The joint is then the heaviest one of that corner's vertex, without blending the three
    // corners.
    int corner = 2;
    if (w.x > w.y && w.x > w.z)
        corner = 0;
    else if (w.x < w.y && w.y > w.z)
        corner = 1;
    const uint32_t vertex = arrIndex[3 * static_cast<uint32_t>(t) + corner];
    if (vertex >= weights.size())
        return nullptr;
    const JointWeight& influences = weights[vertex];
    // Among equal weights the first wins. A vertex without a positive weight falls to joint 0.
    uint32_t best = 0;
    float bestWeight = 0.0f;
    for (uint32_t k = 0; k < influences.GetUsableCount(); ++k) {
        if (influences.arrWeight[k] > bestWeight) {
            bestWeight = influences.arrWeight[k];
            best = influences.arrJointIndex[k];
        }
    }
    return best < joints.size() ? joints[best] : nullptr;
}

void SkinController::SetBonesShapeRender(bool on)
{
    for (Transformer3D* joint : joints) {
        if (joint != nullptr)
            joint->SetTransformerShapeRender(on);
    }
}

namespace {

SkinOutlineDrawing& OutlineDrawing()
{
    // One drawing function shared by the skins; while none is set, Draw returns before collecting
    // edges.
    static SkinOutlineDrawing drawing;
    return drawing;
}

} // namespace

void SetSkinOutlineDrawing(SkinOutlineDrawing drawing)
{
    OutlineDrawing() = std::move(drawing);
}

// An edge belongs to the outline if it has a single triangle or if its first two triangles face
// opposite ways in view depth. Only the direction of the normals counts, not where the triangles
// lie relative to the camera, so perspective plays no part.
void SkinController::CollectOutlineEdges(const mat4& cameraLocal, std::vector<std::pair<vec3, vec3>>& out) const
{
    // The view depth of a normal: the third row of the matrix applied to it
    // as a direction.
    const auto depth = [&cameraLocal](const vec3& n) {
        return cameraLocal[2] * n.x + cameraLocal[6] * n.y + cameraLocal[10] * n.z;
    };
    // The edges from the triangles, in the order they first appear, each
    // with its triangles in triangle order.
    struct Edge {
        uint32_t a;
        uint32_t b;
        std::vector<uint32_t> triangles;
    };
    std::vector<Edge> edges;
    // Maps a corner pair to its place in the list, since the map's own sorting would lose the
    // order of first appearance.
    std::map<std::pair<uint32_t, uint32_t>, size_t> byCorners;
    const size_t triangles = std::min<size_t>(uiTriangleCount, arrIndex.size() / 3);
    for (size_t t = 0; t < triangles; ++t) {
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t a = arrIndex[3 * t + k];
            const uint32_t b = arrIndex[3 * t + (k + 1) % 3];
            // Sorting the corners makes 4-7 and 7-4 one key, as neighbouring triangles usually run
            // along a shared edge in opposite directions. The size passed in is the index the new
            // edge gets from the push_back that follows.
            const auto [it, added] = byCorners.emplace(std::minmax(a, b), edges.size());
            if (added)
                edges.push_back({a, b, {}});
            edges[it->second].triangles.push_back(static_cast<uint32_t>(t));
        }
    }
    for (const Edge& edge : edges) {
        bool drawn = edge.triangles.size() == 1;
        if (edge.triangles.size() >= 2) {
            const uint32_t t0 = edge.triangles[0];
            const uint32_t t1 = edge.triangles[1];
            // Depths of 0.3 and -0.2 multiply to -0.06 and draw the edge; a triangle seen exactly
            // edge-on gives 0 and does not.
            drawn = t0 < arrTriangleNormal.size() && t1 < arrTriangleNormal.size() &&
                    depth(arrTriangleNormal[t0]) * depth(arrTriangleNormal[t1]) < 0.0f;
        }
        if (drawn && edge.a < arrPosition.size() && edge.b < arrPosition.size())
            out.emplace_back(arrPosition[edge.a], arrPosition[edge.b]);
    }
}

void SkinController::Draw(bool outline, const Camera* camera, int /*ignored*/)
{
    if (!outline || camera == nullptr || !OutlineDrawing())
        return;
    std::vector<std::pair<vec3, vec3>> edges;
    CollectOutlineEdges(camera->GetLocalMatrix(), edges);
    OutlineDrawing()(edges);
}

// --- Collision-solid hooks. ---

void SkinController::InvalidateRenderPositions(const void* /*ignored*/)
{
    if (shape != nullptr)
        InvalidateShapePositionBuffer(shape);
}

void SkinController::InterpolatePositions(const vec3* from, const vec3* to, float t)
{
    // Both input arrays must hold at least this many vertices. t is not clamped: 0 gives the first
    // array, 1 the second, and values beyond extrapolate.
    const int64_t count = static_cast<int64_t>(std::min<size_t>(uiVertexCount, arrPosition.size()));
#pragma omp parallel for schedule(static) num_threads(ThreadCount())
    for (int64_t v = 0; v < count; ++v)
        arrPosition[v] = from[v] + (to[v] - from[v]) * t;
    // The result becomes the new rest shape, so a later joint blend starts from it instead of
    // returning to the old one.
    bindPositions.assign(arrPosition.begin(), arrPosition.begin() + count);
}

void SkinController::LookupVertexPairs(int anchor, const std::vector<int>& vertices, std::vector<int>& out) const
{
    out.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const auto it = vertexPairs.find({anchor, vertices[i]});
        // Every pair must already be in the map, because its entry is read right afterwards. The
        // anchor comes first in the key, so (3, 8) and (8, 3) are different pairs.
        KQ_ASSERT(it != vertexPairs.end());
        out[i] = it->second;
    }
}

void SkinController::SetSolidValues(const void* /*ignored*/, int value, float distance)
{
    solidValue = value;
    solidDistance = distance;
    // Makes NeedsUpdate report a change although no joint moved.
    bShapeChanged = true;
    UpdateNormals();
    if (shape != nullptr)
        UpdateShapeFromMesh(*shape, arrPosition, arrVertexNormal);
    UpdateBoundingBox();
}

void SkinController::SetSurfaceOffset(float offset)
{
    SkinMesh::SetSurfaceOffset(offset);
    bChanged = true;
    // Without this flag the next step would find the joints at rest and skip the deformation of a
    // joint-driven skin.
    bShapeChanged = true;
}

void InstallAvatarSkinQueries()
{
    // The callbacks take plain controllers, so the cast is made here. A null controller or one of
    // another type counts as zero joints, vertices and triangles, and the box query leaves the
    // caller's values alone.
    auto skin = [](const Controller* c) { return dynamic_cast<const SkinController*>(c); };
    AvatarSkinQueries queries;
    queries.jointCount = [skin](const Controller* c) { return skin(c) ? skin(c)->GetJointCount() : 0u; };
    queries.vertexCount = [skin](const Controller* c) { return skin(c) ? skin(c)->uiVertexCount : 0u; };
    queries.triangleCount = [skin](const Controller* c) { return skin(c) ? skin(c)->uiTriangleCount : 0u; };
    queries.boundingBox = [skin](const Controller* c, vec3& minimum, vec3& maximum) {
        if (skin(c)) {
            minimum = skin(c)->GetBoxMinimum();
            maximum = skin(c)->GetBoxMaximum();
        }
    };
    SetAvatarSkinQueries(queries);
}

} // namespace Quilvane
