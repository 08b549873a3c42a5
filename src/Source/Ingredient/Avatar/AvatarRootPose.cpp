/*
 * Writes the avatar's pose as nested maps, reads such maps back into detached node trees and puts
 * them on the avatar, at once or as a transition animation. OpenPose gathers an initial tree and a
 * pose tree from a record; ApplyPose may compare skeletons, ask how to go on and retarget, then
 * copies the matrices or collects them as keys. Trees are paired by child position, not by name,
 * so sibling order must survive writing and reading. OpenPose owns the trees it reads and deletes
 * them once ApplyPose returns.
 */
#include "Source/Ingredient/Avatar/AvatarRoot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QCoreApplication>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

constexpr uint32_t kPoseRecordVersion = 100;
// The end time of a transition: the float just below 1.5 s.
const float kTransitionEnd = std::nextafter(1.5f, 0.0f);
// Bone lengths that differ by up to this much (millimetres) still match.
constexpr float kBoneLengthTolerance = 0.1f;
constexpr qsizetype kMaxAvatarIDLength = 128;
// Pose trees from files are followed no deeper than this.
constexpr int kMaxPoseDepth = 256;

AvatarRoot::PoseOptionsAsker& PoseOptions()
{
    static AvatarRoot::PoseOptionsAsker asker;
    return asker;
}

vec3 TranslationOf(const mat4& m)
{
    return vec3(m[12], m[13], m[14]);
}

mat4 WithTranslation(mat4 m, const vec3& t)
{
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    return m;
}

// Fills node from the map, children first. An absent key leaves the node's own value in place, and
// a list entry that is no map is dropped, which moves the siblings after it one position forward.
void ReadPoseLevel(Transformer3D* node, const KqVariantMap& map, int depth)
{
    KqVariantArray children;
    // The root is depth 0, so nodes down to depth 256 are created, but the children of a node at
    // 256 are not read. Without the limit a deeply nested file could exhaust the stack.
    if (depth < kMaxPoseDepth && KqVariantMapGetList(map, "listChildrenTransformer3D", children)) {
        for (const KqVariant& value : children) {
            KqVariantMap entry;
            if (!value.toMap(entry))
                continue;
            auto* child = new Transformer3D();
            ReadPoseLevel(child, entry, depth + 1);
            node->AddChild(child);
        }
    } else if (depth >= kMaxPoseDepth && KqVariantMapContains(map, "listChildrenTransformer3D")) {
        qCWarning(lcModel, "AvatarRoot: pose nodes nested deeper than %d levels are left out", kMaxPoseDepth);
    }
    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        node->Element::Load(element);
    unsigned int id = 0;
    if (KqVariantMapGetUInt(map, "uiID", id))
        node->SetSelfID(id);
    mat4 m;
    if (KqVariantMapGetMat4(map, "m4Matrix", m)) {
        // One NaN or infinite element rejects the whole matrix, since it would spread to the world
        // matrices of the nodes below.
        bool finite = true;
        for (float v : m.m)
            finite = finite && std::isfinite(v);
        if (finite)
            node->SetLocalMatrix(m);
    }
}

// Bone lengths of the subtree at r, in the order the rig lists them: for every
// listed node and each of its children, |Q − P|.
void AppendBoneLengths(Transformer3D* top, std::vector<float>& lengths)
{
    std::vector<Transformer3D*> listed;
    top->CollectTransformers(listed);
    // Each pair of parent and child in the subtree gives one length. With no rotation or scale, a
    // child whose local translation is (0, 40, 0) adds 40, wherever its parent stands. Two trees
    // can be compared by index only because both are listed the same way.
    for (Transformer3D* r : listed) {
        const auto* parent = dynamic_cast<const Transformer3D*>(r->GetParent());
        const vec3 p =
            TranslationOf(parent ? Mat4Multiply(parent->GetWorldMatrix(), r->GetLocalMatrix()) : r->GetLocalMatrix());
        for (unsigned int i = 0; i < r->GetChildren().size(); ++i) {
            const Transformer3D* c = r->GetChild3D(i);
            if (!c)
                continue;
            const vec3 q = TranslationOf(Mat4Multiply(r->GetWorldMatrix(), c->GetLocalMatrix()));
            lengths.push_back(Vec3Length(q - p));
        }
    }
}

// Gives each node of poseClone the pose's rotation and scale, but the avatar's translation where
// the ID lies above the pelvis, so that the avatar keeps its own bone offsets there. Other nodes
// keep the pose's translation.
void RetargetWalk(Transformer3D* initial, Transformer3D* pose, Transformer3D* poseClone, Transformer3D* avatarClone,
                  int32_t pelvis)
{
    const mat4& source = pose->GetLocalMatrix();
    // Decided by ID, not by place in the tree: with pelvis 5, node 8 takes the avatar's
    // translation, nodes 5 and 3 the pose's. A missing pelvis is -1, which the cast turns into the
    // largest uint32_t, so no ID is greater and all translations stay the pose's.
    const bool belowPelvis = pose->GetSelfID() > static_cast<uint32_t>(pelvis);
    const vec3 t = TranslationOf(belowPelvis ? avatarClone->GetLocalMatrix() : poseClone->GetLocalMatrix());
    poseClone->SetLocalMatrix(WithTranslation(source, t));
    // The trees can differ in shape, so the walk goes only as far as all four have children; nodes
    // of poseClone beyond that keep the matrices they were copied with.
    const size_t count = std::min({initial->GetChildren().size(), pose->GetChildren().size(),
                                   poseClone->GetChildren().size(), avatarClone->GetChildren().size()});
    for (unsigned int i = 0; i < count; ++i) {
        Transformer3D* a = initial->GetChild3D(i);
        Transformer3D* b = pose->GetChild3D(i);
        Transformer3D* c = poseClone->GetChild3D(i);
        Transformer3D* d = avatarClone->GetChild3D(i);
        if (a && b && c && d)
            RetargetWalk(a, b, c, d, pelvis);
    }
}

} // namespace

// An empty asker switches the question off. The answer 0 takes the pose whole, 1 retargets it, and
// 2 or more cancels.
void AvatarRoot::SetPoseOptionsAsker(PoseOptionsAsker asker)
{
    PoseOptions() = std::move(asker);
}

void AvatarRoot::DeleteTree(Transformer3D*& tree)
{
    Transformer3D::DeleteOwned(tree);
}

// Accessories are left out together with everything below them, so child positions in the record
// count only the nodes written.
void AvatarRoot::WritePoseHierarchy(const Transformer3D* node, KqVariantMap& map)
{
    KqVariantArray children;
    for (Transformer* child : node->GetChildren()) {
        const auto* child3D = dynamic_cast<const Transformer3D*>(child);
        if (!child3D || child3D->IsAccessory())
            continue;
        KqVariantMap entry;
        WritePoseHierarchy(child3D, entry);
        children.push_back(KqVariantFromMap(entry));
    }
    KqVariantMapInsert(map, "listChildrenTransformer3D", KqVariantFromList(children));
    KqVariantMap element;
    const_cast<Transformer3D*>(node)->Element::Save(element);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(element));
    KqVariantMapInsert(map, "uiID", KqVariantFromUInt(node->GetID()));
    KqVariantMapInsert(map, "m4Matrix", KqVariantFromMat4(node->GetLocalMatrix()));
}

void AvatarRoot::ReadPoseHierarchy(Transformer3D* node, const KqVariantMap& map)
{
    ReadPoseLevel(node, map, 0);
}

// Stores up to three trees: the two reference copies if they exist, and the current pose in any
// case. OpenPose prefers mapInitPoseData as the initial pose and uses mapDefaultTransformer3D as
// its last choice.
void AvatarRoot::WritePoseRecord(KqVariantMap& map)
{
    KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(kPoseRecordVersion));
    SetValueMapString(map, "qsAvatarID", qsAvatarID);
    KqVariantMapInsert(map, "iPelvisID", KqVariantFromInt(pelvisID));
    if (resetPoseCopy) {
        KqVariantMap hierarchy;
        WritePoseHierarchy(resetPoseCopy, hierarchy);
        KqVariantMapInsert(map, "mapDefaultTransformer3D", KqVariantFromMap(hierarchy));
    }
    if (defaultPoseCopy) {
        KqVariantMap hierarchy;
        WritePoseHierarchy(defaultPoseCopy, hierarchy);
        KqVariantMapInsert(map, "mapInitPoseData", KqVariantFromMap(hierarchy));
    }
    KqVariantMap hierarchy;
    WritePoseHierarchy(this, hierarchy);
    KqVariantMapInsert(map, "mapTransformer3D", KqVariantFromMap(hierarchy));
}

bool AvatarRoot::IsSafeAvatarID(const QString& avatarID)
{
    // The ID comes from files and becomes part of a path: it must not leave
    // the preset folder nor name anything but one preset.
    if (avatarID.isEmpty() || avatarID.size() > kMaxAvatarIDLength || avatarID.startsWith(QLatin1Char('.')))
        return false;
    // The ASCII test comes first because isLetterOrNumber also accepts letters of other scripts.
    // "Body_01.v2" passes; "a/b" fails on the slash and "../x" already on its leading dot.
    return std::all_of(avatarID.begin(), avatarID.end(), [](QChar c) {
        return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('_') || c == QLatin1Char('-') ||
               c == QLatin1Char('.') || c == QLatin1Char(' ');
    });
}

// Leaves a tree in slot only if a matching preset was read. The old tree goes first, so callers
// can test slot for null after any early return.
void AvatarRoot::LoadInitPosePreset(const QString& avatarID, Transformer3D*& slot)
{
    DeleteTree(slot);
    if (!IsSafeAvatarID(avatarID)) {
        if (!avatarID.isEmpty())
            qCWarning(lcModel, "AvatarRoot: no initial-pose preset for an avatar ID with unsafe characters");
        return;
    }
    const QString path =
        GetApplicationDirPath() + QStringLiteral("Preset/Avatar/InitPose/") + avatarID + QStringLiteral(".pos");
    KqFile file(path, KQFILE_USING_FILEPOINTER, KqFileTypePose, QStringLiteral("r"));
    QByteArray content;
    if (!file.IsHeaderValid() || !file.ReadContent(content) || content.isEmpty())
        return;
    KqVariantMap record;
    if (!KqVariantMapFromBytes(record, reinterpret_cast<const uint8_t*>(content.constData()),
                               static_cast<size_t>(content.size())))
        return;
    // The record must name the same avatar as the path: a renamed file is refused, as is one that
    // a file system without case distinction opens for "abc" when asked for "ABC".
    QString storedID;
    GetValueMapString(record, "qsAvatarID", storedID);
    if (storedID != avatarID)
        return;
    KqVariantMap hierarchy;
    if (KqVariantMapGetMap(record, "mapInitPoseData", hierarchy)) {
        slot = new Transformer3D();
        ReadPoseHierarchy(slot, hierarchy);
    }
}

// Looks for the initial pose in the record itself, then in the preset of its avatar ID, then in
// mapDefaultTransformer3D. The caller gets the animation if a transition was asked for. Null comes
// back when the pose was set directly, when there was none to set, or when the question was
// cancelled.
ArticulatedBodyAnimation* AvatarRoot::OpenPose(const KqVariantMap& record, bool withTransition, bool checkSkeleton)
{
    int pelvis = -1;
    KqVariantMapGetInt(record, "iPelvisID", pelvis);

    Transformer3D* initial = nullptr;
    KqVariantMap hierarchy;
    if (KqVariantMapGetMap(record, "mapInitPoseData", hierarchy)) {
        initial = new Transformer3D();
        ReadPoseHierarchy(initial, hierarchy);
    } else {
        QString id;
        GetValueMapString(record, "qsAvatarID", id);
        LoadInitPosePreset(id, initial);
        if (!initial && KqVariantMapGetMap(record, "mapDefaultTransformer3D", hierarchy)) {
            initial = new Transformer3D();
            ReadPoseHierarchy(initial, hierarchy);
        }
    }
    Transformer3D* pose = nullptr;
    if (KqVariantMapGetMap(record, "mapTransformer3D", hierarchy)) {
        pose = new Transformer3D();
        ReadPoseHierarchy(pose, hierarchy);
    }
    ArticulatedBodyAnimation* result = ApplyPose(withTransition, checkSkeleton, initial, pose, pelvis);
    DeleteTree(initial);
    DeleteTree(pose);
    UpdateWorldMatrix();
    return result;
}

ArticulatedBodyAnimation* AvatarRoot::ApplyPose(bool withTransition, bool checkSkeleton, Transformer3D* initial,
                                                Transformer3D* pose, int32_t pelvis)
{
    int option = 0;
    if (checkSkeleton && pose) {
        bool same = true;
        Transformer3D::HasSameStructure(this, pose, same);
        // Bone lengths are compared only if the structure matches. A record without an initial
        // tree counts as different here.
        same = same && HasSameBoneLengths(initial, pose, {pelvis}, {pelvis});
        // Without the interface (batch use) a foreign skeleton takes the
        // pose whole.
        if (!same && PoseOptions())
            option = PoseOptions()();
        if (option >= 2)
            return nullptr;
    }

    Transformer3D* target = pose;
    Transformer3D* retargeted = nullptr;
    Transformer3D* avatarClone = nullptr;
    // Retargeting needs an initial tree; without one, answer 1 falls back to taking the pose
    // whole.
    if (option == 1 && pose && initial) {
        retargeted = RetargetPose(initial, pose, pelvis, avatarClone);
        target = retargeted;
    }

    ArticulatedBodyAnimation* animation = nullptr;
    // With a transition the avatar keeps its present pose here; the animation gets one matrix per
    // paired node, or none if there is no target.
    if (withTransition) {
        std::vector<Transformer3D*> nodes;
        std::vector<mat4> matrices;
        if (target)
            CollectTransitionKeys(this, target, nodes, matrices);
        animation = new ArticulatedBodyAnimation(QCoreApplication::translate("AvatarRoot", "Transition"), nodes,
                                                 matrices, kTransitionEnd);
    } else if (target) {
        CopyLocalMatricesFrom(target);
        UpdateWorldMatrix();
        if (const auto& refresh = GetTransformer3DHooks().refreshSkins)
            refresh(this);
        Library::GetInstance()->RefreshPans();
        RefreshAvatarTapes();
    }
    DeleteTree(retargeted);
    DeleteTree(avatarClone);
    return animation;
}

// Pairs the nodes of both trees by listing position and compares the lengths below the pelvis.
// 412.30 against 412.38 still matches, 412.30 against 412.45 does not. If no pose node has a
// pelvis ID, both lists stay empty and the lengths count as equal.
bool AvatarRoot::HasSameBoneLengths(Transformer3D* avatar, Transformer3D* pose, const std::vector<int32_t>& rootIDs,
                                    const std::vector<int32_t>& pelvisIDs)
{
    if (!avatar || !pose)
        return false;
    pose->UpdateWorldMatrix();
    std::vector<Transformer3D*> avatarNodes;
    std::vector<Transformer3D*> poseNodes;
    avatar->CollectTransformers(avatarNodes);
    pose->CollectTransformers(poseNodes);
    if (avatarNodes.size() != poseNodes.size() || rootIDs.size() != pelvisIDs.size())
        return false;
    std::vector<float> avatarLengths;
    std::vector<float> poseLengths;
    for (int32_t pelvis : pelvisIDs) {
        for (size_t l = 0; l < poseNodes.size(); ++l) {
            if (poseNodes[l]->GetSelfID() != static_cast<uint32_t>(pelvis))
                continue;
            AppendBoneLengths(avatarNodes[l], avatarLengths);
            AppendBoneLengths(poseNodes[l], poseLengths);
        }
    }
    // Both trees passed the topology check, yet a pose tree is only as good
    // as its file: compare what both sides have.
    if (avatarLengths.size() != poseLengths.size())
        return false;
    for (size_t i = 0; i < avatarLengths.size(); ++i)
        if (std::fabs(avatarLengths[i] - poseLengths[i]) > kBoneLengthTolerance)
            return false;
    return true;
}

// Works on copies, so neither the pose nor the avatar gets new local matrices. Both copies pass to
// the caller, who must delete them: the result and, through avatarClone, the one that supplied the
// translations.
Transformer3D* AvatarRoot::RetargetPose(Transformer3D* initial, Transformer3D* pose, int32_t pelvis,
                                        Transformer3D*& avatarClone)
{
    Transformer3D* poseClone = nullptr;
    pose->CreateCopy(poseClone);
    avatarClone = nullptr;
    CreateCopy(avatarClone);
    if (poseClone && avatarClone)
        RetargetWalk(initial, pose, poseClone, avatarClone, pelvis);
    return poseClone;
}

// Adds keys parent first; nodes[i] and matrices[i] belong together, so both vectors must grow in
// step. Avatar nodes without a counterpart in the target get no key.
void AvatarRoot::CollectTransitionKeys(Transformer3D* avatarNode, const Transformer3D* target,
                                       std::vector<Transformer3D*>& nodes, std::vector<mat4>& matrices)
{
    nodes.push_back(avatarNode);
    matrices.push_back(target->GetLocalMatrix());
    const size_t count = std::min(avatarNode->GetChildren().size(), target->GetChildren().size());
    for (unsigned int i = 0; i < count; ++i) {
        Transformer3D* a = avatarNode->GetChild3D(i);
        const Transformer3D* b = target->GetChild3D(i);
        if (a && b)
            CollectTransitionKeys(a, b, nodes, matrices);
    }
}

} // namespace Quilvane
