/*
 * Ties an avatar's node tree to what works on it: skins acting as cloth colliders, stored poses,
 * an inverse-kinematics module and selection through the pelvis joint. The module maker and the
 * skin queries are shared by all roots and installed through setters; a new maker takes effect at
 * the next SetupInverseKinematics. Stored poses are separate node copies owned by the root. A pose
 * change sets local matrices first, then world matrices, then skins, and then notifies the module.
 * Moving and selecting need the ID that FindPelvis records.
 */
#include "Source/Ingredient/Avatar/AvatarRoot.h"

#include <algorithm>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

namespace {

constexpr int kJointType = 4;

// An empty query or a null skin counts as zero, so callers need no checks of their own.
unsigned int Ask(const std::function<unsigned int(const Controller*)>& query, const Controller* skin)
{
    return query && skin ? query(skin) : 0u;
}

// A real skin controller always answers for itself; the installed queries
// serve any other kind of skin.
AvatarSkinQueries Compose(const AvatarSkinQueries& queries)
{
    // Each wrapper holds its own copy of the installed query, so the result does not depend on the
    // caller's struct living on.
    AvatarSkinQueries composed;
    auto real = [](const Controller* c) { return dynamic_cast<const SkinController*>(c); };
    composed.jointCount = [real, q = queries.jointCount](const Controller* c) {
        return real(c) ? real(c)->GetJointCount() : Ask(q, c);
    };
    composed.vertexCount = [real, q = queries.vertexCount](const Controller* c) {
        return real(c) ? real(c)->uiVertexCount : Ask(q, c);
    };
    composed.triangleCount = [real, q = queries.triangleCount](const Controller* c) {
        return real(c) ? real(c)->uiTriangleCount : Ask(q, c);
    };
    // With neither a real skin controller nor a query, lo and hi stay untouched, so the caller has
    // to preset them.
    composed.boundingBox = [real, q = queries.boundingBox](const Controller* c, vec3& lo, vec3& hi) {
        if (real(c)) {
            lo = real(c)->GetBoxMinimum();
            hi = real(c)->GetBoxMaximum();
        } else if (q && c) {
            q(c, lo, hi);
        }
    };
    return composed;
}

// Created on first use, so the setter can be called from static initialisers in any order.
AvatarCharacterModuleMaker& ModuleMaker()
{
    static AvatarCharacterModuleMaker maker;
    return maker;
}

AvatarSkinQueries& SkinQueries()
{
    // Starts out composed from empty queries, so real skin controllers are answered for even
    // before anything is installed.
    static AvatarSkinQueries queries = Compose(AvatarSkinQueries());
    return queries;
}

// Searches depth first in child order: a joint deep under the first child is found before a joint
// that is the second child. The node itself is not tested, and a child that is not a Transformer3D
// is skipped with everything below it.
const Transformer3D* FindFirstJoint(const Transformer3D* node)
{
    for (Transformer* child : node->GetChildren()) {
        auto* child3D = dynamic_cast<const Transformer3D*>(child);
        if (!child3D)
            continue;
        if (child3D->GetType() == kJointType)
            return child3D;
        if (const Transformer3D* found = FindFirstJoint(child3D))
            return found;
    }
    return nullptr;
}

// Covers the nodes below but not the given one, which the caller sets itself.
void EnableExport(Transformer3D* node, bool on)
{
    for (Transformer* child : node->GetChildren())
        if (auto* child3D = dynamic_cast<Transformer3D*>(child)) {
            child3D->SetEnableExportOBJ(on);
            EnableExport(child3D, on);
        }
}

} // namespace

void SetAvatarCharacterModuleMaker(AvatarCharacterModuleMaker maker)
{
    ModuleMaker() = std::move(maker);
}

void SetAvatarSkinQueries(const AvatarSkinQueries& queries)
{
    SkinQueries() = Compose(queries);
}

const AvatarSkinQueries& GetAvatarSkinQueries()
{
    return SkinQueries();
}

AvatarRoot::AvatarRoot()
{
    InitMembers();
}

AvatarRoot::AvatarRoot(const QString& name) : Transformer3D(name)
{
    InitMembers();
}

AvatarRoot::~AvatarRoot()
{
    // The cloth holds the skins as colliders, so they are taken off it before the nodes go.
    RemoveSkinsFromCloth();
    RemoveAllAccessories();
    for (Transformer3D** copy : {&defaultPoseCopy, &resetPoseCopy})
        if (*copy) {
            (*copy)->DeleteChildren();
            Transformer3D::DeleteOwned(*copy);
        }

    // The working and owner lists only name the measurements; the kept
    // list deletes them with the root.
    listMeasure.clear();
    listAvatarTape.clear();
    measureOwners.clear();
    tapeOwners.clear();
    cutLineShapes.clear();
    listBodyMatrix.clear();
    listBodySegment.clear();
    listPoseOffset.clear();
    if (inverseKinematics)
        inverseKinematics->Release();
    inverseKinematics.reset();
}

// The old module is released and dropped before a new one is asked for. Without a maker, or when
// it gives nothing or a module that is not ready, the root is left with none;
// NotifyInverseKinematics then does nothing and IsDrivenByInverseKinematics answers false. Release
// comes before destruction wherever a module is dropped.
void AvatarRoot::SetupInverseKinematics()
{
    if (inverseKinematics)
        inverseKinematics->Release();
    inverseKinematics.reset();
    if (!ModuleMaker())
        return;
    std::unique_ptr<AvatarCharacterModule> module = ModuleMaker()(this);
    if (!module)
        return;
    if (!module->IsReady()) {
        module->Release();
        return;
    }
    inverseKinematics = std::move(module);
}

void AvatarRoot::NotifyInverseKinematics()
{
    if (inverseKinematics)
        inverseKinematics->NotifyPoseChanged();
}

bool AvatarRoot::IsDrivenByInverseKinematics(const Transformer3D* joint) const
{
    return inverseKinematics && inverseKinematics->DrivesJoint(joint);
}

void AvatarRoot::AddSkinsToCloth()
{
    Controller* cloth = Library::GetInstance()->GetClothController();
    if (!cloth)
        return;
    std::vector<Controller*> skins;
    CollectSkinControllers(skins);
    for (Controller* controller : skins)
        if (auto* skin = dynamic_cast<SkinController*>(controller))
            cloth->AddCollider(skin);
}

void AvatarRoot::RefreshSkins()
{
    std::vector<Controller*> skins;
    CollectSkinControllers(skins);
    for (Controller* controller : skins)
        if (auto* skin = dynamic_cast<SkinController*>(controller)) {
            skin->ForceUpdate();
            skin->bChanged = true;
            skin->UpdateSurface(true, 0.0333f);
        }
}

void AvatarRoot::DetachFromAvatar()
{
    if (Avatar* avatar = Avatar::GetInstalled(); avatar && avatar->IsAvatarRoot(this)) {
        avatar->RemoveFromScene(this);
        return;
    }
    // Outside the manager's container there is no removed list to keep it.
    RemoveSkinsFromCloth();
    DetachFromParent();
}

// A shape enters each list at most once. RemoveCutLineShape takes it off cutLineShapes only, so
// cutLineShapeOwners still names it and adding it again restores the first list without a
// duplicate in the second.
void AvatarRoot::AddCutLineShape(CutLineShape* shape)
{
    if (!shape)
        return;
    if (std::find(cutLineShapes.begin(), cutLineShapes.end(), shape) == cutLineShapes.end())
        cutLineShapes.push_back(shape);
    if (std::find(cutLineShapeOwners.begin(), cutLineShapeOwners.end(), shape) == cutLineShapeOwners.end())
        cutLineShapeOwners.push_back(shape);
}

void AvatarRoot::RemoveCutLineShape(CutLineShape* shape)
{
    const auto it = std::find(cutLineShapes.begin(), cutLineShapes.end(), shape);
    if (it != cutLineShapes.end())
        cutLineShapes.erase(it);
}

// Comparisons are strict, so ties keep the earlier skin. With joints and vertices of (0, 500), (0,
// 900) and (20, 100), the first is chosen by its vertices, the second is passed over because a
// choice exists, and the third wins by its joints. If all counts are zero the result is false and
// the pointer null.
bool AvatarRoot::FindMainSkinController()
{
    mainSkinController = nullptr;
    std::vector<Controller*> skins;
    CollectSkinControllers(skins);
    const AvatarSkinQueries& queries = GetAvatarSkinQueries();
    unsigned int bestJoints = 0;
    unsigned int bestVertices = 0;
    for (Controller* skin : skins) {
        const unsigned int joints = Ask(queries.jointCount, skin);
        if (joints > bestJoints) {
            mainSkinController = skin;
            bestJoints = joints;
        }
        // Vertices decide only until some skin was chosen; a later skin with
        // joints still wins.
        const unsigned int vertices = Ask(queries.vertexCount, skin);
        if (!mainSkinController && vertices > bestVertices) {
            mainSkinController = skin;
            bestVertices = vertices;
        }
    }
    return mainSkinController != nullptr;
}

// A root that is itself a joint, or has no joint below it, records its own ID, so the lookup leads
// back to the root.
void AvatarRoot::FindPelvis()
{
    const Transformer3D* joint = GetType() == kJointType ? nullptr : FindFirstJoint(this);
    pelvisID = static_cast<int32_t>(joint ? joint->GetID() : GetID());
}

// Looked up by ID at each call instead of keeping a pointer. The result can be null, which the
// callers here test before using it.
Transformer3D* AvatarRoot::GetReferencedTransformer3D() const
{
    if (pelvisID < 0)
        return nullptr;
    return dynamic_cast<Transformer3D*>(UIDElement::GetInstance()->Find(static_cast<uint32_t>(pelvisID)));
}

bool AvatarRoot::IsSelected() const
{
    return Element::IsSelected();
}

bool AvatarRoot::SelectUnlessLinkedSelected()
{
    Transformer3D* pelvis = GetReferencedTransformer3D();
    if (!pelvis)
        return false;
    // The qualified call is needed: a plain one on this would enter the override again without
    // end. On another node it reaches the Element version past any override.
    if (pelvis == this)
        return Element::SelectUnlessLinkedSelected();
    return pelvis->Element::SelectUnlessLinkedSelected();
}

void AvatarRoot::Deselect()
{
    Transformer3D* pelvis = GetReferencedTransformer3D();
    if (pelvis == this)
        Element::Deselect();
    else if (pelvis)
        pelvis->Element::Deselect();
}

// Gives the origin until FindMainSkinController has chosen a skin. The corners start at zero
// because the query may leave them unset.
vec3 AvatarRoot::GetCentre() const
{
    const AvatarSkinQueries& queries = GetAvatarSkinQueries();
    if (!mainSkinController || !queries.boundingBox)
        return vec3(0.0f, 0.0f, 0.0f);
    vec3 lo(0.0f, 0.0f, 0.0f);
    vec3 hi(0.0f, 0.0f, 0.0f);
    queries.boundingBox(mainSkinController, lo, hi);
    return vec3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f);
}

void AvatarRoot::SetEnableExportOBJ(bool on)
{
    Transformer3D::SetEnableExportOBJ(on);
    EnableExport(this, on);
}

// Takes the pointer by reference so that one body serves both stored poses. The previous copy
// goes, children first, before CreateCopy fills the same pointer.
void AvatarRoot::StorePoseCopy(Transformer3D*& copy)
{
    if (copy) {
        copy->DeleteChildren();
        Transformer3D::DeleteOwned(copy);
    }
    CreateCopy(copy);
    if (copy)
        copy->UpdateWorldMatrix();
}

void AvatarRoot::StoreDefaultPose()
{
    StorePoseCopy(defaultPoseCopy);
}

void AvatarRoot::StoreResetPose()
{
    StorePoseCopy(resetPoseCopy);
}

void AvatarRoot::ResetPose()
{
    if (!resetPoseCopy)
        return;
    // Only local matrices are copied back; the world matrices are rebuilt from them before skins,
    // measures and tapes are refreshed.
    CopyLocalMatricesFrom(resetPoseCopy);
    UpdateWorldMatrix();
    UpdateSkins();
    NotifyInverseKinematics();
    UpdateMeasures();
    RefreshAvatarTapes();
}

void AvatarRoot::MoveAvatar(const vec3& offset, bool storeResetPose)
{
    Transformer3D* pelvis = GetReferencedTransformer3D();
    if (!pelvis)
        return;
    // The offset is a world direction: only the parent's rotation and scale
    // act on it.
    mat4 parent = pelvis->GetParentWorldMatrix();
    parent[12] = parent[13] = parent[14] = 0.0f;
    const mat4 inverse = Mat4Inverse(parent);
    // Multiplies by the inverse's upper 3x3, stored by columns. Under a parent scaled by 2, an
    // offset of (10, 0, 0) becomes (5, 0, 0) locally, which the parent turns back into 10 in the
    // world.
    const vec3 d(inverse[0] * offset.x + inverse[4] * offset.y + inverse[8] * offset.z,
                 inverse[1] * offset.x + inverse[5] * offset.y + inverse[9] * offset.z,
                 inverse[2] * offset.x + inverse[6] * offset.y + inverse[10] * offset.z);
    mat4 local = pelvis->GetLocalMatrix();
    local[12] += d.x;
    local[13] += d.y;
    local[14] += d.z;
    pelvis->SetLocalMatrix(local);
    pelvis->UpdateWorldMatrix();
    // Without this, a later ResetPose returns to the stored pose and so undoes the move.
    if (storeResetPose)
        StoreResetPose();
    UpdateSkins();
    NotifyInverseKinematics();
}

} // namespace Quilvane
