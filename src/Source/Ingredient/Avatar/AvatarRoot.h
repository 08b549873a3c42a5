#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Source/Avatar/Measure.h"
#include "Source/Ingredient/Avatar/Body.h"
#include "Source/Ingredient/Avatar/ModelParameter.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Shape/CutLineShapeList.h"

namespace Quilvane {

class ArticulatedBodyAnimation;
class Controller;
class KqVariantMap;
class MatShape;
class SkinController;
class SizeStreamReader;
class UnReFunction;

// The character solver of one avatar (the inverse-kinematics module). The
// character layer installs a maker; without it an avatar has no module.
class AvatarCharacterModule {
public:
    virtual ~AvatarCharacterModule() = default;
    // A module that is not ready is discarded at once.
    virtual bool IsReady() const = 0;
    // Let go of the solver's hold on the avatar before deletion.
    virtual void Release() {}
    virtual void NotifyPoseChanged() {}
    virtual bool DrivesJoint(const Transformer3D* joint) const = 0;
};
class AvatarRoot;
using AvatarCharacterModuleMaker = std::function<std::unique_ptr<AvatarCharacterModule>(AvatarRoot* root)>;
void SetAvatarCharacterModuleMaker(AvatarCharacterModuleMaker maker);

// The measurements of an avatar: a working list (shown, edited, saved) or
// an owner list (deletes its items).
using MeasureList = ElementVector<Measure*>;

// What the avatar root asks of a skin controller (type code 7). A
// `SkinController` always answers for itself; these queries serve any other
// kind of skin controller, and each absent answer is 0.
struct AvatarSkinQueries {
    std::function<unsigned int(const Controller* skin)> jointCount;
    std::function<unsigned int(const Controller* skin)> vertexCount;
    std::function<unsigned int(const Controller* skin)> triangleCount;
    // Minimum and maximum corner of the skin's bounding box.
    std::function<void(const Controller* skin, vec3& minimum, vec3& maximum)> boundingBox;
};
void SetAvatarSkinQueries(const AvatarSkinQueries& queries);
const AvatarSkinQueries& GetAvatarSkinQueries();

// The row weight, the column weight and the four sample bodies of one cell
// of the body matrix, found by the cell searches.
struct BodyCell {
    float p = 0.0f;
    float q = 0.0f;
    const Body* b00 = nullptr;
    const Body* b01 = nullptr;
    const Body* b10 = nullptr;
    const Body* b11 = nullptr;
};

using BodyMatrix = std::vector<std::vector<Body>>;

// The root node of one avatar: its identity, its pose copies, its main skin
// and the sizing model from which every size of the avatar is interpolated.
// The model parameters are those of the mesh the avatar was imported from.
class AvatarRoot : public Transformer3D, public ModelParameter {
public:
    AvatarRoot();
    explicit AvatarRoot(const QString& name);
    ~AvatarRoot() override;

    // --- Identity and paths. ---
    const QString& GetAvatarID() const { return qsAvatarID; }
    void SetAvatarID(const QString& id) { qsAvatarID = id; }
    const QString& GetAvatarFilePath() const { return avatarFilePath; }
    void SetAvatarFilePath(const QString& path) { avatarFilePath = path; }
    const QString& GetMeshFilePath() const { return meshFilePath; }
    void SetMeshFilePath(const QString& path) { meshFilePath = path; }
    const QString& GetHairFilePath() const { return hairFilePath; }
    void SetHairFilePath(const QString& path) { hairFilePath = path; }
    const QString& GetLeftShoeFilePath() const { return leftShoeFilePath; }
    void SetLeftShoeFilePath(const QString& path) { leftShoeFilePath = path; }
    const QString& GetRightShoeFilePath() const { return rightShoeFilePath; }
    void SetRightShoeFilePath(const QString& path) { rightShoeFilePath = path; }
    bool IsUseOldPose() const { return bUseOldPose; }
    void SetUseOldPose() { bUseOldPose = true; }
    void ClearUseOldPose() { bUseOldPose = false; }
    int32_t GetLoadedID() const { return loadedID; }
    void SetLoadedID(int32_t id) { loadedID = id; }
    int32_t GetPelvisID() const { return pelvisID; }
    bool IsLoadedFromFbx() const { return loadedFromFbx; }
    void SetLoadedFromFbx(bool on) { loadedFromFbx = on; }
    bool IsSmoothAvatar() const { return smoothAvatar; }
    void SetSmoothAvatar(bool on) { smoothAvatar = on; }
    uint32_t GetSmoothLevel() const { return smoothLevel; }
    void SetSmoothLevel(uint32_t level) { smoothLevel = level; }
    Transformer3D* GetDefaultPoseCopy() const { return defaultPoseCopy; }
    Transformer3D* GetResetPoseCopy() const { return resetPoseCopy; }

    // --- The avatar as a whole (AvatarRoot.cpp). ---
    // The inverse-kinematics module: made anew (null when none can be made
    // ready), told of pose changes, asked whether it drives a joint.
    void SetupInverseKinematics();
    AvatarCharacterModule* GetInverseKinematics() const { return inverseKinematics.get(); }
    void NotifyInverseKinematics();
    bool IsDrivenByInverseKinematics(const Transformer3D* joint) const;
    // Every skin below the root becomes (or stops being) a collider of the
    // document's cloth, which then rebuilds its collider data.
    void AddSkinsToCloth();
    // Deforms every skin below the root and refreshes its collision mesh
    // with no motion between the old and the new skin.
    void RefreshSkins();
    // Takes the avatar out of the scene into the manager's removed list.
    void DetachFromAvatar();
    CutLineShapeList& GetCutLineShapes() { return cutLineShapes; }
    // Appends the shape unless listed; the root keeps every shape it was
    // given and deletes them with itself, so undo records only name them.
    void AddCutLineShape(CutLineShape* shape);
    // Removes the shape's first occurrence without deleting it.
    void RemoveCutLineShape(CutLineShape* shape);

    // The first skin controller with the largest positive joint count;
    // without jointed skins the first that has vertices. True when found.
    bool FindMainSkinController();
    Controller* GetSkinController() const { return mainSkinController; }
    // The first joint found depth first below the root; the root's own ID
    // when there is none.
    void FindPelvis();
    // The node registered under the pelvis ID; null when none is.
    Transformer3D* GetReferencedTransformer3D() const;
    bool IsSelected() const override;
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;
    // The centre of the main skin's bounding box; (0, 0, 0) without one.
    vec3 GetCentre() const override;
    void SetEnableExportOBJ(bool on) override;
    // Moves the skeleton by a world offset through the pelvis' local
    // matrix; with storeResetPose the new pose becomes the reset pose.
    void MoveAvatar(const vec3& offset, bool storeResetPose);
    // Copies of the hierarchy (accessories left out) in its default pose
    // and in the pose a pose reset returns to; each replaces the one before.
    void StoreDefaultPose();
    void StoreResetPose();
    // The hierarchy takes the reset-pose copy's local matrices by child
    // index; nothing without a copy.
    void ResetPose();

    // --- Sizing model (AvatarRootSizing.cpp). ---
    // Sets the members to their defaults, the definitions of the 11 length
    // and 17 fatness measures included.
    void InitMembers();
    // Every invariant of usable sizing data, for the given matrix with this
    // root's main skin: at least 2 × 2 bodies, every row as long as the
    // first, bodies ordered by height down the rows and by girth along them,
    // value lists matching the definitions, joints and vertices matching the
    // main skin, and segments that index inside the skin, the joints and the
    // fatness definitions with one weight per vertex index.
    bool IsBodyMatrixValid(const BodyMatrix& matrix) const
    {
        return IsSizingDataValid(matrix, listBodyLengthMeasure, listBodyFatnessMeasure, listBodySegment);
    }
    // The same rule for definitions and segments not (yet) the root's.
    bool IsSizingDataValid(const BodyMatrix& matrix, const std::vector<BodyLengthMeasure>& lengths,
                           const std::vector<BodyFatnessMeasure>& fatness,
                           const std::vector<BodySegment>& segments) const;
    bool IsBodyMatrixValid() const { return IsBodyMatrixValid(listBodyMatrix); }
    const Body* GetMatrixBody(size_t row, size_t column) const;
    // Cell searches; only on a valid body matrix (else an empty cell).
    BodyCell FindSkeletonCell(float neckHeight, float shoulderWidth) const;
    BodyCell FindBodyCellByHeight(float height, float waist) const;
    BodyCell FindBodyCellByNeckHeight(float neckHeight, float waist) const;
    BodyCell FindSegmentCell(const BodySegment& segment, float length, float girth) const;
    // Bilinear blend of the cell's length and fatness values into target.
    void BlendBodyMeasurements(Body& target, const BodyCell& cell) const;
    // Resizes the matrix to rows × columns (bodies kept in place) and every
    // body's value lists to the definitions (new values 0).
    void CreateBodyMatrix(size_t rows, size_t columns);
    // Out-of-range cells are ignored.
    void SetMatrixBody(size_t row, size_t column, const QString& name, const std::vector<Transformer3D*>& joints,
                       const std::vector<vec3>& positions);
    // Height and fatness ranges from the definitions (length 2 + 4 + 5,
    // fatness 5).
    void GetHeightRange(float& minimum, float& maximum) const;
    void GetFatnessRange(float& minimum, float& maximum) const;

    // --- Body shape (AvatarRootBodyShape.cpp): the avatar editor's controls.
    // A record beyond the root's lists (a damaged avatar file) reads as an
    // empty record and its setter changes nothing. Each setter stores the
    // value into the current body and reshapes the avatar. ---
    const BodyLengthMeasure& GetHeightToNeckRecord() const { return GetLengthRecord(BodyShapeKey::HeightToNeck); }
    const BodyLengthMeasure& GetHeightToWaistRecord() const { return GetLengthRecord(BodyShapeKey::HeightToWaist); }
    const BodyLengthMeasure& GetHeightToHipRecord() const { return GetLengthRecord(BodyShapeKey::HeightToHip); }
    const BodyLengthMeasure& GetKneeToHeightRecord() const { return GetLengthRecord(BodyShapeKey::KneeToHeight); }
    const BodyLengthMeasure& GetNeckLengthRecord() const { return GetLengthRecord(BodyShapeKey::NeckLength); }
    const BodyLengthMeasure& GetShoulderLengthRecord() const { return GetLengthRecord(BodyShapeKey::ShoulderLength); }
    const BodyLengthMeasure& GetArmLengthRecord() const { return GetLengthRecord(BodyShapeKey::ArmLength); }
    const BodyLengthMeasure& GetUpperArmLengthRecord() const { return GetLengthRecord(BodyShapeKey::UpperArmLength); }
    const BodyFatnessMeasure& GetHeadWidthRecord() const { return GetWidthRecord(BodyShapeKey::HeadWidth); }
    const BodyFatnessMeasure& GetNeckWidthRecord() const { return GetWidthRecord(BodyShapeKey::NeckWidth); }
    const BodyFatnessMeasure& GetUpperChestWidthRecord() const { return GetWidthRecord(BodyShapeKey::UpperChestWidth); }
    const BodyFatnessMeasure& GetUpperBackWidthRecord() const { return GetWidthRecord(BodyShapeKey::UpperBackWidth); }
    const BodyFatnessMeasure& GetChestWidthRecord() const { return GetWidthRecord(BodyShapeKey::ChestWidth); }
    const BodyFatnessMeasure& GetWaistWidthRecord() const { return GetWidthRecord(BodyShapeKey::WaistWidth); }
    const BodyFatnessMeasure& GetHipWidthRecord() const { return GetWidthRecord(BodyShapeKey::HipWidth); }
    const BodyFatnessMeasure& GetBicepWidthRecord() const { return GetWidthRecord(BodyShapeKey::BicepWidth); }
    const BodyFatnessMeasure& GetElbowWidthRecord() const { return GetWidthRecord(BodyShapeKey::ElbowWidth); }
    const BodyFatnessMeasure& GetForearmWidthRecord() const { return GetWidthRecord(BodyShapeKey::ForearmWidth); }
    const BodyFatnessMeasure& GetWristWidthRecord() const { return GetWidthRecord(BodyShapeKey::WristWidth); }
    const BodyFatnessMeasure& GetHandWidthRecord() const { return GetWidthRecord(BodyShapeKey::HandWidth); }
    const BodyFatnessMeasure& GetThighWidthRecord() const { return GetWidthRecord(BodyShapeKey::ThighWidth); }
    const BodyFatnessMeasure& GetKneeWidthRecord() const { return GetWidthRecord(BodyShapeKey::KneeWidth); }
    const BodyFatnessMeasure& GetCalfWidthRecord() const { return GetWidthRecord(BodyShapeKey::CalfWidth); }
    const BodyFatnessMeasure& GetAnkleWidthRecord() const { return GetWidthRecord(BodyShapeKey::AnkleWidth); }
    const BodyFatnessMeasure& GetFootWidthRecord() const { return GetWidthRecord(BodyShapeKey::FootWidth); }
    void SetHeightToNeck(float value) { SetShapeValue(BodyShapeKey::HeightToNeck, value); }
    void SetHeightToWaist(float value) { SetShapeValue(BodyShapeKey::HeightToWaist, value); }
    void SetHeightToHip(float value) { SetShapeValue(BodyShapeKey::HeightToHip, value); }
    void SetKneeToHeight(float value) { SetShapeValue(BodyShapeKey::KneeToHeight, value); }
    void SetNeckLength(float value) { SetShapeValue(BodyShapeKey::NeckLength, value); }
    void SetShoulderLength(float value) { SetShapeValue(BodyShapeKey::ShoulderLength, value); }
    void SetArmLength(float value) { SetShapeValue(BodyShapeKey::ArmLength, value); }
    void SetUpperArmLength(float value) { SetShapeValue(BodyShapeKey::UpperArmLength, value); }
    void SetHeadWidth(float value) { SetShapeValue(BodyShapeKey::HeadWidth, value); }
    void SetNeckWidth(float value) { SetShapeValue(BodyShapeKey::NeckWidth, value); }
    void SetUpperChestWidth(float value) { SetShapeValue(BodyShapeKey::UpperChestWidth, value); }
    void SetUpperBackWidth(float value) { SetShapeValue(BodyShapeKey::UpperBackWidth, value); }
    void SetChestWidth(float value) { SetShapeValue(BodyShapeKey::ChestWidth, value); }
    void SetWaistWidth(float value) { SetShapeValue(BodyShapeKey::WaistWidth, value); }
    void SetHipWidth(float value) { SetShapeValue(BodyShapeKey::HipWidth, value); }
    void SetBicepWidth(float value) { SetShapeValue(BodyShapeKey::BicepWidth, value); }
    void SetElbowWidth(float value) { SetShapeValue(BodyShapeKey::ElbowWidth, value); }
    void SetForearmWidth(float value) { SetShapeValue(BodyShapeKey::ForearmWidth, value); }
    void SetWristWidth(float value) { SetShapeValue(BodyShapeKey::WristWidth, value); }
    void SetHandWidth(float value) { SetShapeValue(BodyShapeKey::HandWidth, value); }
    void SetThighWidth(float value) { SetShapeValue(BodyShapeKey::ThighWidth, value); }
    void SetKneeWidth(float value) { SetShapeValue(BodyShapeKey::KneeWidth, value); }
    void SetCalfWidth(float value) { SetShapeValue(BodyShapeKey::CalfWidth, value); }
    void SetAnkleWidth(float value) { SetShapeValue(BodyShapeKey::AnkleWidth, value); }
    void SetFootWidth(float value) { SetShapeValue(BodyShapeKey::FootWidth, value); }
    // An empty record for a width key, or one outside the list.
    const BodyLengthMeasure& GetLengthRecord(BodyShapeKey key) const;
    // An empty record for a length key, or one outside the list.
    const BodyFatnessMeasure& GetWidthRecord(BodyShapeKey key) const;
    void SetShapeValue(BodyShapeKey key, float value);
    // The waist width and the height (lengths 2 + 4 + 5) of the current
    // body, and their ranges from the records.
    float GetFatness() const;
    float GetHeight() const;
    float GetMinFatness() const;
    float GetMaxFatness() const;
    float GetMinHeight() const;
    float GetMaxHeight() const;
    // Where a value lies in its range (0 at the minimum, 1 at the maximum);
    // 0 for an empty range.
    float GetFatnessRatio(float width) const;
    float GetHeightRatio(float height) const;
    static float GetLengthRatio(const BodyLengthMeasure& record, float value);
    static float GetWidthRatio(const BodyFatnessMeasure& record, float value);
    // Copies the body matrix's body (row, column) into the current body,
    // with reapply re-blended at its height and waist width; out-of-range
    // indices change nothing.
    void SetBodyPreset(unsigned int row, unsigned int column, bool reapply);
    void SetFatness(float width);
    void SetHeight(float height);
    // The current body's values blended from the body matrix at the height
    // and waist width, then the avatar reshaped; nothing on an invalid
    // matrix.
    void SetHeightAndFatness(float height, float width);
    // Resizes the avatar from the current body; nothing on invalid sizing
    // data.
    void RebuildSkinFromBody();

    // --- Size morph (AvatarRootSizeMorph.cpp): the measurement list eases
    // from its current values to a target over a number of steps, one per
    // tick of the 3D view. ---
    // The current body's 26-value measurement list becomes the current
    // values.
    void UpdateCurrentMeasurementValues();
    // Sets the current body's values from a measurement list of at least 25
    // values (the arm lengths to both sides, Head Length from index 25 when
    // given) and resizes the avatar; shorter lists change nothing.
    void SetMeasurementValues(const std::vector<float>& values);
    const std::vector<float>& GetCurrentMeasurementValues() const { return listCurrentMeasurement; }
    void SetSizeMorphTarget(const std::vector<float>& target, float stepCount);
    bool IsSizeMorphRunning() const { return morphRunning; }
    void SetSizeMorphRunning(bool running) { morphRunning = running; }
    float GetSizeMorphStepCount() const { return morphStepCount; }
    // One step: every current value moves by the progress times its
    // remaining distance and is applied, then the progress grows by
    // 1 / stepCount. False, with nothing changed, once the progress has
    // reached 1, and for a target of another length than the current
    // values.
    bool StepSizeMorph(float stepCount);

    Body& GetCurrentBody() { return currentBody; }
    const Body& GetCurrentBody() const { return currentBody; }
    BodyMatrix& GetBodyMatrix() { return listBodyMatrix; }
    const BodyMatrix& GetBodyMatrix() const { return listBodyMatrix; }
    std::vector<BodyLengthMeasure>& GetLengthMeasures() { return listBodyLengthMeasure; }
    const std::vector<BodyLengthMeasure>& GetLengthMeasures() const { return listBodyLengthMeasure; }
    std::vector<BodyFatnessMeasure>& GetFatnessMeasures() { return listBodyFatnessMeasure; }
    const std::vector<BodyFatnessMeasure>& GetFatnessMeasures() const { return listBodyFatnessMeasure; }
    std::vector<BodySegment>& GetBodySegments() { return listBodySegment; }
    const std::vector<BodySegment>& GetBodySegments() const { return listBodySegment; }

    // --- Sizing solve (AvatarRootSolve.cpp). ---
    // Resizes the avatar to the current body: skeleton from the body
    // matrix, the main skin's rest shape rebuilt segment by segment, joints
    // and bind matrices replaced, the pose kept. Does nothing (false) on
    // invalid sizing data or without a main skin that can take it.
    bool ApplyBodySize();
    // A stored garment's avatar size: the values become the current body's
    // length measurements, then its fatness measurements, as far as the
    // lists reach, and the avatar is resized to that body. False, nothing
    // changed, when the sizing data does not fit the skeleton.
    bool ApplySizeParameters(const std::vector<float>& values);
    // An avatar that keeps its size whatever a loaded garment stored.
    bool IsNoResize() const { return bNoResize; }
    void SetNoResize(bool on) { bNoResize = on; }
    // One segment's vertices blended from its cell, in the frame of its
    // anchor joint; empty for an index out of range or a segment whose
    // joints or fatness index lie outside the current body.
    std::vector<vec3> ComputeSegmentVertices(size_t segment) const;
    // The pose relative to the default-pose copy, per node, and its return
    // onto the rebuilt default pose (joints under the pelvis keep their new
    // bone lengths).
    void RecordPoseOffsets();
    void RestorePoseOffsets();
    const std::vector<mat4>& GetPoseOffsets() const { return listPoseOffset; }
    // Deforms the main skin, then every other skin of the hierarchy.
    void UpdateSkins();
    // --- End of sizing solve. ---

    // --- Size record and file (AvatarRootSizeFile.cpp). ---
    void SaveBodySize(KqVariantMap& map) const;
    // Reads a size record; elements of "listBodyMatrix" that fall outside
    // "uiRow" × "uiCol" are skipped.
    void LoadBodySize(const KqVariantMap& map);
    // Refuses (message, false) without Body Space data or a main skin,
    // before the file is touched; the file is replaced only when written
    // whole.
    bool SaveAvatarSizeFile(const QString& path);
    // The stream from the version on.
    QByteArray WriteAvatarSizeData() const;
    // The stream after the version and the identification; on success the
    // sizing data are replaced. Failure changes nothing.
    bool LoadAvatarSizeData(SizeStreamReader& in, uint32_t version, bool apply);
    // The whole stream from the version on: versions above 2 are refused
    // ("... created in a higher version."), and from version 2 on the
    // identification must name this avatar ("No matching Avatar.").
    bool LoadAvatarSizeStream(const QByteArray& stream, bool apply);
    // The stream of an avatar size file: the content of a size container,
    // or the whole file when it is not one. False (with the message for a
    // missing file) when it cannot be read; an empty file gives false
    // without a message.
    static bool ReadAvatarSizeFile(const QString& path, QByteArray& stream);
    // Whether an identification (size, measure and tape files) names this
    // avatar: its ID and its main skin's vertex and triangle counts.
    bool IsIdentifiedBy(const QString& avatarID, uint32_t vertexCount, uint32_t triangleCount) const;
    // The identification that version 2 and later carry after the version.
    static bool ReadAvatarSizeIdentification(SizeStreamReader& in, QString& avatarID, uint32_t& vertexCount,
                                             uint32_t& triangleCount);

    // ===== Avatar record, poses and accessories =====
    // The avatar record: an avatar root and its hierarchy is read and
    // written through these, never through the plain node record alone.
    using ModelParameter::Load;
    using Transformer3D::Load;
    using ControllerIdMap = std::map<uint32_t, Element*>;

    // --- Avatar record (AvatarRootRecord.cpp). ---
    // Appends the avatar record's keys to map.
    void Save(KqVariantMap& map) override;
    // The same record as the model parameters' save operation.
    void Save(KqVariantMap& map) const override;
    // Reads a record into this newly made root. folder ends with "/". The
    // controller and node tables gain every skin controller and node read.
    // False (with a message) when no skin controller results.
    bool LoadAvatarRecord(const KqVariantMap& map, unsigned int version, const QString& folder,
                          ControllerIdMap& controllers, Transformer3DIdMap& nodes);
    // Skin controllers stored in the nodes' controller lists (older records).
    void ReadLegacySkinControllers(Transformer3D* node, const KqVariantMap& hierarchy, unsigned int version,
                                   ControllerIdMap& controllers, Transformer3DIdMap& nodes, ShapeIdMap& shapes);

    // --- Poses (AvatarRootPose.cpp). ---
    // Answer of the pose options dialog for a skeleton that does not match:
    // 0 rotations and translations, 1 rotations only, 2 or more cancelled.
    // Installed by the interface; without it the pose is taken whole (0).
    using PoseOptionsAsker = std::function<int()>;
    static void SetPoseOptionsAsker(PoseOptionsAsker asker);
    void WritePoseRecord(KqVariantMap& map);
    // A pose hierarchy map: non-accessory children, name, ID and local
    // matrix of node and below.
    static void WritePoseHierarchy(const Transformer3D* node, KqVariantMap& map);
    // Reads a pose hierarchy map into plain nodes below node.
    static void ReadPoseHierarchy(Transformer3D* node, const KqVariantMap& map);
    // Reads a pose record and applies it; with a transition the returned
    // animation (the caller's) does the change. Null otherwise or when
    // cancelled.
    ArticulatedBodyAnimation* OpenPose(const KqVariantMap& record, bool withTransition, bool checkSkeleton);
    ArticulatedBodyAnimation* ApplyPose(bool withTransition, bool checkSkeleton, Transformer3D* initial,
                                        Transformer3D* pose, int32_t pelvis);
    // Replaces the tree in slot by the initial pose of the avatar ID's
    // preset, or leaves it empty. An ID that could leave the preset folder
    // or name another file is refused.
    static void LoadInitPosePreset(const QString& avatarID, Transformer3D*& slot);
    // Letters, digits, "_", "-", "." and spaces, not starting with "."; at
    // most 128 characters.
    static bool IsSafeAvatarID(const QString& avatarID);
    static bool HasSameBoneLengths(Transformer3D* avatar, Transformer3D* pose, const std::vector<int32_t>& rootIDs,
                                   const std::vector<int32_t>& pelvisIDs);
    // The pose clone that takes the pose's rotations with the avatar's bone
    // offsets below the pelvis; avatarClone is the caller's to delete.
    Transformer3D* RetargetPose(Transformer3D* initial, Transformer3D* pose, int32_t pelvis,
                                Transformer3D*& avatarClone);
    static void CollectTransitionKeys(Transformer3D* avatarNode, const Transformer3D* target,
                                      std::vector<Transformer3D*>& nodes, std::vector<mat4>& matrices);
    // Deletes a tree that is not part of the scene and empties the pointer.
    static void DeleteTree(Transformer3D*& tree);

    // --- Accessories (AvatarRootAccessory.cpp). ---
    bool AttachAccessory(Transformer3D* accessory, int part);
    // mode 0 hair, 1 shoe: hangs the accessory below the first joint in
    // pre-order whose name is one of the candidates.
    bool AttachAccessoryByJointName(Transformer3D* accessory, int mode);
    // Hangs a detached accessory back below the node of this avatar it was
    // detached from, at its former local matrix; false (nothing changed)
    // when that node is no longer part of the avatar.
    bool ReattachAccessory(Transformer3D* accessory, Transformer3D* parent, const mat4& local);
    // Deletes the accessory, or detaches it into the removed list.
    void RemoveChild(Transformer3D* node, bool deleteNode);
    void RemoveAccessoriesOfPart(int part, bool deleteNodes);
    void RemoveAllAccessories();
    const std::vector<Transformer3D*>& GetRemovedAccessories() const { return removedAccessories; }
    static void SetAccessoryInSubtree(Transformer3D* node, bool value);
    static void CollectAccessoryRoots(Transformer3D* node, std::vector<Transformer3D*>& out);
    static void CollectAccessoryShapes(Transformer3D* node, std::vector<MatShape*>& shapes, QStringList& names,
                                       int mode);

    // --- Measures and avatar tapes (AvatarRootMeasures.cpp). ---
    MeasureList& GetMeasures() { return listMeasure; }
    MeasureList& GetAvatarTapes() { return listAvatarTape; }
    const MeasureList& GetMeasureOwners() const { return measureOwners; }
    const MeasureList& GetTapeOwners() const { return tapeOwners; }
    const MeasureList& GetKeptMeasures() const { return keptMeasures; }
    // Each makes the element from the template, bound to the skin, appends
    // it selected and pushes one undo step.
    void AddCircumAvatarTape(const Measure& templateElement, SkinController* skin);
    void AddLinearAvatarTape(const Measure& templateElement, SkinController* skin);
    void AddCircumMeasure(const Measure& templateElement, SkinController* skin);
    void AddHeightMeasure(const Measure& templateElement, SkinController* skin);
    void AddTapeMeasure(const Measure& templateElement, SkinController* skin);
    // The undo step of the removal, for the caller to push; null when no
    // tape was selected.
    std::unique_ptr<UnReFunction> DeleteSelectedAvatarTapes();
    // Pushes a "Delete Measure" step even when nothing was selected.
    void DeleteSelectedMeasures();
    void SetSelectedMeasuresVisible(bool visible);
    // Version 4 with the avatar's identification; refused (false, the file
    // untouched) without a main skin, which the identification needs.
    bool SaveMeasureFile(const QString& path);
    bool SaveAvatarTapeFile(const QString& path);
    // The elements from the count on; a damaged list changes nothing
    // (false).
    bool ReadMeasures(SizeStreamReader& in, uint32_t version, bool withUndo);
    bool ReadAvatarTapes(SizeStreamReader& in, uint32_t version, bool withUndo);
    // A measure or tape file as the avatar manager reads it: a container
    // (or a plain file starting "version:%d|^^|"), versions below 5, the
    // identification from version 4 on checked against this avatar.
    bool LoadMeasureFile(const QString& path, bool withUndo);
    bool LoadAvatarTapeFile(const QString& path, bool withUndo);
    void UpdateMeasures();
    void RebuildMeasures();
    void RefreshAvatarTapes();
    void UpdateAvatarTapes();
    // The undo records' exchange of a working list with the list they keep.
    void ExchangeMeasures(std::vector<Measure*>& list);
    void ExchangeAvatarTapes(std::vector<Measure*>& list);

private:
    // Below the joint at the local matrix, out of the removed list, its
    // skins following and colliding with the cloth.
    void HangAccessory(Transformer3D* accessory, Transformer3D* joint, const mat4& local);
    std::vector<Transformer3D*> removedAccessories;
    // ===== End of avatar record, poses and accessories =====

    void AddMeasureElement(Measure* element, bool tape);
    bool ReadMeasureElements(SizeStreamReader& in, uint32_t version, bool withUndo, bool tapes);
    bool SaveMeasureElements(const QString& path, bool tapes);
    bool LoadMeasureElementFile(const QString& path, bool withUndo, bool tapes);
    // Made bound to the skin and kept by the root.
    Measure* MakeMeasure(uint32_t kind, SkinController* skin);
    // The record's "listMeasure" or "listAvatarTape": per element its kind
    // code as "enMeasureType" beside its own keys. Reading replaces the
    // working list; entries of another kind are passed over.
    static KqVariant SaveMeasureList(const MeasureList& list);
    void LoadMeasureList(const KqVariantArray& entries, unsigned int version, const ControllerIdMap& controllers,
                         bool tapes);

    MeasureList listMeasure{false};
    MeasureList listAvatarTape{false};
    // What the last load put into the working lists.
    MeasureList measureOwners{false};
    MeasureList tapeOwners{false};
    // Every measurement the root made or read, deleted with the root: undo
    // records and the owner lists only name them, so none is freed twice
    // or while something still names it.
    MeasureList keptMeasures{true};
    CutLineShapeList cutLineShapes{false};
    CutLineShapeList cutLineShapeOwners{true};
    std::unique_ptr<AvatarCharacterModule> inverseKinematics;

    void StorePoseCopy(Transformer3D*& copy);

    Transformer3D* defaultPoseCopy = nullptr;
    Transformer3D* resetPoseCopy = nullptr;
    QString qsAvatarID;
    bool bUseOldPose = true;
    int32_t pelvisID = -1;
    int32_t loadedID = -1;
    QString avatarFilePath;
    QString meshFilePath;
    QString hairFilePath;
    QString leftShoeFilePath;
    QString rightShoeFilePath;
    std::vector<mat4> listPoseOffset;
    Controller* mainSkinController = nullptr;
    bool loadedFromFbx = false;
    bool smoothAvatar = false;
    uint32_t smoothLevel = 1;

    BodyMatrix listBodyMatrix;
    std::vector<BodyFatnessMeasure> listBodyFatnessMeasure;
    std::vector<float> listCurrentMeasurement;
    std::vector<BodyLengthMeasure> listBodyLengthMeasure;
    std::vector<BodySegment> listBodySegment;
    Body currentBody;
    bool bNoResize = false;
    std::vector<float> listMorphTarget;
    bool morphRunning = false;
    float morphProgress = 0.0f;
    float morphStepCount = 1.0f;
};

// Reads the size stream that follows the version and the identification
// into the temporaries and validates it for root ("Invalid Avatar Size
// data." when the matrix breaks an invariant).
// The body's 26-value measurement list (millimetres): To Neck, To Waist,
// To Hip, To Knee, Neck Length, Shoulder Width, Arm Length and Upper Arm
// Length (left side), the 17 fatness values, Head Length. Missing values
// count 0.
void CollectMeasurementValues(const Body& body, std::vector<float>& out);

bool ReadAvatarSizeData(const AvatarRoot& root, SizeStreamReader& in, uint32_t version, Body& body,
                        std::vector<BodyLengthMeasure>& lengths, std::vector<BodyFatnessMeasure>& fatness,
                        BodyMatrix& matrix, std::vector<BodySegment>& segments);

} // namespace Quilvane
