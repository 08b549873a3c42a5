#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/SkinMesh.h"
#include "Source/Ingredient/Avatar/JointWeight.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

class Camera;
class Element;
class KqVariantMap;
class MatShape;
class Shape;
class Transformer3D;

// The render shape's mesh as the skin takes it: positions (of the current
// position source with positionSource set, else of source 0) and the
// triangle corners of every index list. False, with the outputs untouched,
// when a list is not yet welded into triangles or addresses no position.
bool ExportMeshArrays(const Shape& shape, bool positionSource, std::vector<vec3>& positions,
                      std::vector<uint32_t>& indices);

// A skinned mesh: deforms one render shape so that it follows a skeleton
// (linear-blend skinning, the default) or, for accessories in map mode, an
// avatar's body surface, and is at the same time the cloth's moving
// collision solid. Lengths in millimetres; matrices column-major.
//
// Joint mode: vertex v = Σ_k weight_k × (world(joint_k) × ItoL_k) × bind_v,
// weights as stored. A joint that did not resolve on load (null entry)
// counts as the identity, and influences naming no joint of the skin are
// passed over, so a damaged skin still deforms the rest.
// Map mode: a vertex glued to avatar-skin triangle t by (alpha, beta, gamma)
// sits at P0 + alpha (P1 − P0) + beta (P2 − P0) + gamma N while gamma is at
// most the demarcation line; a farther one moves rigidly with the followed
// joint (its local position under that joint's world matrix).
class SkinController : public Controller, public SkinMesh {
public:
    // Saved transformer or shape ID → loaded object.
    using IdMap = std::map<uint32_t, Element*>;
    using JointMap = std::map<uint32_t, Transformer3D*>;
    using ShapeMap = std::map<uint32_t, Shape*>;

    SkinController();
    ~SkinController() override;
    SkinController(const SkinController&) = delete;
    SkinController& operator=(const SkinController&) = delete;

    // The defaults (not valid, no joints, demarcation line 25, drive mode
    // 0); frees nothing.
    void Reset();

    // --- Binding. ---
    // Takes the shape's mesh as the collision solid and as the bind
    // positions; false (and nothing changed but the shape) when the shape
    // gives no mesh. Joints and weights are the caller's to fill.
    bool BuildFromShape(Shape* shape);
    // Binds the material shape rigidly to the transformer it hangs under
    // (asserted): one joint, weight 1 per vertex, bind positions in the
    // joint's frame.
    void BindRigidly(MatShape* materialShape, bool positionSource);
    // Takes over the joints of source (joint count, ItoL, roots, joints and
    // frictions) and is attached to the source's transformer. The source gives its joints up: its joint count
    // becomes 0 and it is no longer valid, so it cannot deform with a binding
    // it no longer holds.
    void CopyJointBinding(SkinController& source);
    // Sets the joint table: joints (null entries allowed), bind matrices
    // (identity when empty), roots and per-vertex weights.
    void SetJoints(const std::vector<Transformer3D*>& joints, const std::vector<mat4>& bindMatrices,
                   const std::vector<Transformer3D*>& roots, std::vector<JointWeight> weights);

    // --- Deformation and the simulation step. ---
    bool NeedsUpdate();
    // NeedsUpdate; when true the solid is marked as moving in this step.
    bool PrepareStep() override;
    // False without action when inactive, not valid or driven by an
    // animation (drive mode 1).
    bool Simulate(float timeStep, const DeforQuilvaneProperty* parameters) override;
    // ClearShapeChanged, then ClearJointChanges.
    void FinishStep() override;
    // The skin is its own skin mesh, which the subtree's skin queries
    // (centre, offsets, frictions) and the avatar root's search read.
    SkinMesh* GetSkinMesh() const override { return const_cast<SkinController*>(this); }
    // Whether the skin must be deformed (the Library's tick asks it).
    bool IsAnimated() const override;
    void Update(bool force, float timeStep);
    void ForceUpdate() { Update(true, 0.0f); }
    void ClearShapeChanged() { bShapeChanged = false; }
    void ClearJointChanges();
    void UpdateBoundingBox();
    float GetDemarcationLine() const { return fDemarcationLine; }
    void SetDemarcationLine(float line) { fDemarcationLine = line; }
    // One joint-mode blend of the positions with the given thread count
    // (ItoW must be current); each vertex is written by one iteration only,
    // so the result does not depend on the count.
    void BlendVertices(int threadCount);

    // --- Queries. ---
    // Signed distance of p from triangle t's plane, with its in-plane
    // coordinates a, b; 3.4028235e38 (outputs untouched) for a degenerate
    // triangle.
    float ProjectOntoTriangle(uint32_t t, const vec3& p, float& a, float& b) const;
    Transformer3D* GetDominantJoint(int t, const vec3& weights) const;
    void SetBonesShapeRender(bool on);
    // The skin's outline under the camera's local matrix, as pairs of
    // current positions: every edge of one triangle, and every edge whose
    // first two triangles' normals face opposite ways in view depth.
    void CollectOutlineEdges(const mat4& cameraLocal, std::vector<std::pair<vec3, vec3>>& out) const;
    // The second draw pass: with the outline flag, the outline through the
    // installed drawing (SetSkinOutlineDrawing); nothing otherwise.
    void Draw(bool outline, const Camera* camera, int ignored);

    // --- Collision-solid hooks. ---
    void InvalidateRenderPositions(const void* ignored);
    void InterpolatePositions(const vec3* from, const vec3* to, float t);
    void LookupVertexPairs(int anchor, const std::vector<int>& vertices, std::vector<int>& out) const;
    void SetSolidValues(const void* ignored, int value, float distance);
    void SetSurfaceOffset(float offset) override;

    // --- Saved forms (SkinControllerRecord.cpp). ---
    // Nothing for a skin that is not valid.
    void Save(KqVariantMap& map) override;
    // The current record, through the avatar's skin controller list. A
    // record that cannot bind (no parent, no shape) or whose arrays are
    // shorter than its counts leaves the skin not valid.
    bool Load(const KqVariantMap& map, int mode, IdMap& ids, const JointMap& joints, const ShapeMap& shapes);
    // The older record of a transformer's controller list: no parent key
    // (the caller attaches the skin).
    bool LoadFromControllerList(const KqVariantMap& map, int mode, IdMap& ids, const JointMap& joints,
                                const ShapeMap& shapes);
    // One accessory map block, binary or text; false when the block is
    // damaged or (text) no avatar skin is found. A damaged block leaves the
    // lists as they were.
    bool ReadAccessoryMap(FILE* file, bool text);

    // --- State. ---
    bool IsValid() const { return valid; }
    uint32_t GetJointCount() const { return uiJointCount; }
    const std::vector<Transformer3D*>& GetJoints() const { return joints; }
    const std::vector<Transformer3D*>& GetRootJoints() const { return rootJoints; }
    const std::vector<mat4>& GetBindMatrices() const { return itoL; }
    const std::vector<mat4>& GetJointMatrices() const { return itoW; }
    const std::vector<JointWeight>& GetWeights() const { return weights; }
    const std::vector<vec3>& GetBindPositions() const { return bindPositions; }
    // A new rest shape and new inverse bind matrices (the avatar's sizing
    // rebuilds both); the rest shape counts as changed until the next
    // deformation.
    std::vector<vec3>& GetBindPositionsForEdit() { return bindPositions; }
    std::vector<mat4>& GetBindMatricesForEdit() { return itoL; }
    void MarkShapeChanged() { bShapeChanged = true; }
    std::vector<vec3>& GetLocalPositions() { return localPositions; }
    Shape* GetShape() const { return shape; }
    bool IsShapeChanged() const { return bShapeChanged; }
    bool IsUseMap() const { return bUseMap; }
    void SetUseMap(bool on) { bUseMap = on; }
    const std::vector<uint32_t>& GetTriangleList() const { return triangleList; }
    const std::vector<vec3>& GetABGList() const { return abgList; }
    void SetSurfaceMap(std::vector<uint32_t> triangles, std::vector<vec3> abg);
    SkinController* GetAvatarSkin() const { return avatarSkin; }
    void SetAvatarSkin(SkinController* skin) { avatarSkin = skin; }
    uint32_t GetParentJointID() const { return uiParentJointID; }
    void SetParentJointID(uint32_t id) { uiParentJointID = id; }
    const vec3& GetBoxMinimum() const { return boxMinimum; }
    const vec3& GetBoxMaximum() const { return boxMaximum; }
    int GetDriveMode() const { return driveMode; }
    void SetDriveMode(int mode) { driveMode = mode; }
    bool IsJointsByName() const { return jointsByName; }
    void SetJointsByName(bool on) { jointsByName = on; }
    std::map<std::pair<int, int>, int>& GetVertexPairMap() { return vertexPairs; }

private:
    // The loaders' shared steps 3 to 11; false leaves the skin not valid.
    bool LoadBody(const KqVariantMap& map, int mode, IdMap& ids, const JointMap& joints, const ShapeMap& shapes);
    // Normals, shape, box and the solid's changed flag after a deformation.
    void RefreshAfterDeform();
    // The followed joint of map mode: the first transformer with the parent
    // joint ID in the avatar skin's avatar; null when none.
    Transformer3D* FindFollowedJoint(bool& avatarFound) const;
    void FreeJoints();
    // The document's simulation thread count, at least 1.
    static int ThreadCount();

    bool valid = false;
    uint32_t uiJointCount = 0;
    std::vector<Transformer3D*> rootJoints;
    std::vector<Transformer3D*> joints;
    std::vector<QString> jointNames;
    bool jointsByName = true;
    std::vector<mat4> itoL;
    std::vector<mat4> itoW;
    std::vector<JointWeight> weights;
    std::vector<vec3> bindPositions;
    std::vector<vec3> localPositions;
    Shape* shape = nullptr;
    bool bShapeChanged = true;
    bool bUseMap = false;
    std::vector<uint32_t> triangleList;
    std::vector<vec3> abgList;
    SkinController* avatarSkin = nullptr;
    uint32_t uiParentJointID = 0;
    vec3 boxMinimum{0.0f, 0.0f, 0.0f};
    vec3 boxMaximum{0.0f, 0.0f, 0.0f};
    float fDemarcationLine = 25.0f;
    std::map<std::pair<int, int>, int> vertexPairs;
    // The solid's drive mode (1: an animation writes the vertices) and the
    // value pair by which animations take it over.
    int driveMode = 0;
    int solidValue = 0;
    float solidDistance = 3.4028235e38f;
};

// Draws outline edges (black lines, width 3, depth test less-or-equal,
// untextured and unlit, the context's state restored afterwards). The
// render layer installs it.
using SkinOutlineDrawing = std::function<void(const std::vector<std::pair<vec3, vec3>>& edges)>;
void SetSkinOutlineDrawing(SkinOutlineDrawing drawing);

// Installs the avatar root's skin queries (joints, vertices, triangles and
// box of a skin) over this class.
void InstallAvatarSkinQueries();

} // namespace Quilvane
