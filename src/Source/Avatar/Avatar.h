#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Avatar/AvatarDisplayState.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/AvatarSwitchTarget.h"
#include "Source/Ingredient/Avatar/AvatarTapeSource.h"

namespace Quilvane {

class Camera;
class Joint;
class MatMesh;
class MatShape;
class Measure;
class SkinController;
class Transformer3D;

// The scene's avatar manager: one container node whose children are the
// avatar roots (in load order), the current avatar, the avatars taken out of
// the scene (kept for undo), and a flat list of all joints. It carries the
// avatar display state and pushes its switches to what draws.
//
// The manager is installed on the Library (Library::SetAvatar); the avatar
// roots' own data (ID, measures, tapes, sizing) is reached through the
// avatar root class.
class Avatar : public AvatarDisplayState, public AvatarManagerBase, public AvatarSwitchTarget, public AvatarTapeSource {
public:
    Avatar();
    ~Avatar() override;
    Avatar(const Avatar&) = delete;
    Avatar& operator=(const Avatar&) = delete;

    // The manager installed on the Library; null when none is or it is
    // another kind.
    static Avatar* GetInstalled();

    // --- Current avatar and container. ---
    AvatarRoot* GetCurrentAvatarRoot() const override { return currentAvatarRoot; }
    void SetCurrentAvatarRoot(AvatarRoot* root) { currentAvatarRoot = root; }
    Transformer3D* GetAvatarContainer() const override { return avatarContainer; }
    // Adds an avatar root as the last child, making the container first when
    // there is none.
    void AddAvatarRoot(AvatarRoot* root);
    AvatarRoot* GetLastAvatarRoot() const;
    // Every avatar root's measures follow its current body.
    void UpdateAllMeasures();
    // Appends the measures of every avatar root in container order.
    void CollectMeasures(std::vector<Measure*>& out) const;
    AvatarRoot* GetAvatarRootAt(unsigned int index) const;
    // True also with no avatar root.
    bool AreAllAvatarRootsVisible() const;
    bool HasAvatarRoots() const override { return GetAvatarRootAt(0) != nullptr; }
    void CollectAvatarRootTransformers(std::vector<Transformer3D*>& out) const;
    bool IsAvatarRoot(const Transformer3D* node) const override;
    SkinController* GetLastSkinController() const;
    int GetJointTransformSolver() const { return jointTransformSolver; }
    void SetJointTransformSolverValue(int value) { jointTransformSolver = value; }
    int GetXrayJointSetting() const { return xrayJointSetting; }
    void SetXrayJointSetting(int value) { xrayJointSetting = value; }
    const std::vector<Joint*>& GetJointList() const { return jointList; }
    const std::vector<AvatarRoot*>& GetRemovedAvatarRoots() const { return removedAvatarRoots; }

    // --- Finding the avatar of an element (first match; null when none). ---
    AvatarRoot* FindAvatarRootOfSkinController(const SkinController* skin) const;
    AvatarRoot* FindAvatarRootOfTransformer(const Transformer3D* node) const;
    SkinController* FindSkinControllerByVertexCount(uint32_t count) const;
    // The skin controller of the avatar render shape that holds the mesh.
    SkinController* FindSkinControllerOfMesh(const MatMesh* mesh) const;
    // The avatar whose reference (pelvis) transformer lies nearest to the
    // point; ties keep the earlier avatar.
    AvatarRoot* FindNearestAvatarRoot(const vec3& point) const;

    // --- Collections over all avatars (appended). ---
    void CollectSkinControllers(std::vector<SkinController*>& out) const;
    void CollectSkinControllers(Transformer3D* node, std::vector<Controller*>& out) const override;
    void CollectTransformersByName(std::map<QString, Transformer3D*>& out) const;
    void CollectCurrentTransformersByName(std::map<QString, Transformer3D*>& out) const;
    // The path vertex count of each avatar tape of the current avatar, in
    // the order that the lines' tape indices refer to.
    void CollectTapeVertexCounts(std::vector<unsigned int>& out) const override;
    // The avatar tapes of every avatar, in avatar order: the tape index of a
    // tack or pin on a tape is a position in this list.
    void CollectAvatarTapes(std::vector<Measure*>& out) const;
    // The older animation readers find their joints by name in the current avatar.
    void CollectJointNames(JointNameTable& joints) const override { CollectCurrentTransformersByName(joints); }
    void RefreshJointList();
    void RebuildJointList() override { RefreshJointList(); }
    void CollectSelectedSkinControllers(std::vector<SkinController*>& out) const;
    // The selected entries of every avatar's measure list.
    void CollectSelectedMeasures(std::vector<Measure*>& out) const;
    // The selected measures of every avatar whose shown flag differs take
    // the new one; each avatar with a change pushes one undo step.
    void SetMeasuresShown(bool shown);
    // Every avatar lays its tapes on its body mesh again.
    void UpdateAvatarTapes();
    // The avatars' render shapes by element ID.
    void CollectMatShapes(std::map<unsigned int, MatShape*>& out) const;
    // Per selected element that leads to an avatar (a body mesh, a joint or
    // the avatar root itself), that avatar; an avatar is listed once per
    // such element.
    void CollectSelectedAvatarRoots(std::vector<AvatarRoot*>& out) const;
    // Clears the list, then one reference (pelvis) transformer ID per avatar.
    void CollectReferencedTransformerIDs(std::vector<int>& out) const;

    // --- Geometry. ---
    // Centre of the skins' boxes; the origin without a skin.
    vec3 GetSkinCenter() const;
    // The union of the render shapes' boxes: maximum corner (x, y, z), then
    // minimum corner; the empty box (maximum −3.4028235e38, minimum
    // +3.4028235e38) without shapes.
    std::array<float, 6> GetBoundingBox() const;
    // The corners over every render mesh that has positions; false (corners
    // at their start values) when none has.
    bool GetMeshBounds(vec3& minimum, vec3& maximum) const;
    // The smallest distance of a render-mesh vertex from the camera's
    // position; 3000 when nothing is nearer or there is no mesh.
    float GetNearestMeshDistance(const Camera& camera) const;
    // The name of the render shape the controller deforms; empty when none.
    QString GetMatShapeNameOfController(const SkinController* controller) const;
    // The render shape of the last avatar's skin; null when none.
    MatShape* GetLastAvatarBodyMatShape() const;
    bool GetBoundingBox(vec3& minimum, vec3& maximum) const override;

    // --- Changing the avatar set. ---
    // Takes the avatar out of the scene: detached, its skins leave the
    // cloth's colliders, kept in the removed list; the first remaining
    // avatar becomes current when it was.
    void RemoveFromScene(AvatarRoot* root);
    // Removes the avatars with one undo step (when there is a pattern
    // editor's stack); the container goes with the last one.
    void DeleteAvatars(const std::vector<AvatarRoot*>& roots);
    // Every accessory of every avatar that holds a selected mesh is detached
    // (kept by its avatar for undo), as one undo step when there is a
    // pattern editor's stack; false when none was.
    bool DeleteSelectedAccessories();
    // The removal itself, without undo step or refresh; the avatars taken
    // out, in order.
    std::vector<AvatarRoot*> TakeOutOfScene(const std::vector<AvatarRoot*>& roots);
    // The undo of a removal: the removed avatars come back from the removed
    // list, the container's children take the given order and the current
    // avatar is restored. Entries that no longer exist are passed over.
    void RestoreAvatars(const std::vector<AvatarRoot*>& children, const std::vector<AvatarRoot*>& restored,
                        AvatarRoot* current);
    // Deletes every avatar (also the removed ones) and resets the state.
    void Clear();
    // Every skin's collision mesh is re-skinned with no motion between the
    // old and the new skin.
    void RefreshSkinMeshes();

    // --- Display state (the switches push their value to what draws). ---
    bool IsShowMeasure() const { return ShowMeasure; }
    bool IsShowAvatarTape() const { return ShowAvatarTape; }
    bool IsShowArrangementPoint() const override { return ShowArrangementPoint; }
    bool IsShowArrangementVolume() const { return ShowArrangementVolume; }
    // With requireAvatar, false while no avatar is loaded.
    bool IsShowJoint(bool requireAvatar) const;
    void SetShowMeasure(bool show) { ShowMeasure = show; }
    void SetShowAvatarTape(bool show) { ShowAvatarTape = show; }
    void SetShowJoint(bool show);
    void SetShowArrangementPoint(bool show) override;
    void SetShowArrangementVolume(bool show) override;
    void SetDisplayMode(int mode);
    // Copies the state, then pushes joints, points, volumes and mode.
    void ApplyDisplayState(const AvatarDisplayState& state);

    // --- The Library's hooks. ---
    void RefreshSkinning() override;
    void ResetAvatars() override { Clear(); }
    void SaveDisplayState() override { SaveSettings(); }
    void RefreshJointReference(Transformer3D* /*avatarRoot*/) override { RefreshJointList(); }
    // Into the avatar whose ID the file names, else the current one; with
    // refresh the skin meshes follow at once.
    void LoadAvatarSizeFile(const QString& path, bool apply, bool refresh) override;
    void RemoveSkinColliders(Controller* cloth, Transformer3D* avatarRoot) override;
    void AddSkinColliders(Controller* cloth, Transformer3D* avatarRoot) override;

private:
    std::vector<mat4> matrixList;
    std::vector<Joint*> jointList;
    AvatarRoot* currentAvatarRoot = nullptr;
    Transformer3D* avatarContainer = nullptr;
    int jointTransformSolver = 0;
    int xrayJointSetting = 0;
    std::vector<AvatarRoot*> removedAvatarRoots;
};

// The reference (pelvis) transformer of an avatar root, which the avatar
// root class installs; without it the root itself serves.
using AvatarReferenceHook = std::function<const Transformer3D*(const Transformer3D* avatarRoot)>;
void SetAvatarReferenceHook(const AvatarReferenceHook& hook);
// Installs the reference hook that answers an avatar root's pelvis.
void InstallAvatarReferenceHook();

// Makes the program's avatar manager (once; it lives to the end of the
// program), gives it the stored display state, installs it on the Library
// and installs the node hooks that ask it for avatar roots.
void InstallAvatarManager();

// The skin controllers of the subtree, depth first, each once.
void CollectSkinControllersOf(Transformer3D* node, std::vector<SkinController*>& out);
// The node and its descendants, pre-order.
void CollectSubtreeOf(Transformer3D* node, std::vector<Transformer3D*>& out);

} // namespace Quilvane
