#include <map>
#include <memory>

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "SceneExchange/AlembicAnimationImport.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicShapeImport.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Avatar/AvatarPackageVersions.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFollowsAvatar.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/UnRe/UnReAddDeleteAvatar.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

const QString kLoadFailed = QStringLiteral("Failed to load the Avatar.");

// A text-record package may name another package as its model; one that
// names a copy of itself would otherwise recurse until the stack ends.
constexpr int kMaxNestedPackages = 2;
int nestedPackages = 0;

struct NestedPackage {
    NestedPackage() { ++nestedPackages; }
    ~NestedPackage() { --nestedPackages; }
    NestedPackage(const NestedPackage&) = delete;
    NestedPackage& operator=(const NestedPackage&) = delete;
};

// Strips every avatar already in the scene of its accessories and drops the
// kept FBX importer: what a load that replaces the avatar does, and only
// once the new avatar is known to be good.
void StripExistingAvatars(SceneGraph& scene, Avatar& avatar, const AvatarRoot* keep)
{
    std::vector<Transformer3D*> roots;
    avatar.CollectAvatarRootTransformers(roots);
    for (Transformer3D* node : roots) {
        auto* root = dynamic_cast<AvatarRoot*>(node);
        if (root != nullptr && root != keep)
            root->RemoveAllAccessories();
    }
    scene.DeleteFbxLoader();
}

// Hangs the root under the avatar container, which hangs under the scene
// root ("3D Simulation").
void PlaceAvatarRoot(SceneGraph& scene, Avatar& avatar, AvatarRoot* root)
{
    avatar.AddAvatarRoot(root);
    Transformer3D* container = avatar.GetAvatarContainer();
    if (container != nullptr && container->GetParent() == nullptr && scene.GetSimulationRoot() != nullptr) {
        scene.GetSimulationRoot()->AddChild(container);
        container->UpdateWorldMatrix();
    }
}

bool IsZeroOffset(const vec3& offset)
{
    return offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f;
}

// Reads a whole description, refusing one larger than the bound.
bool ReadDescription(const QString& path, QByteArray& bytes, int64_t maxBytes = kAvatarPackageMaxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return false;
    bytes = file.readAll();
    return bytes.size() == file.size();
}

// An avatar root holding the OBJ file's meshes as one render shape, bound
// rigidly to the root; null when the file gives no mesh.
AvatarRoot* ReadObjAvatar(const QString& path, float scale)
{
    ObjLoader loader(path, scale);
    if (!loader.IsLoaded() || loader.GetMeshes().empty() || loader.GetPositions().empty() ||
        !loader.TriangulateMeshes() || loader.CountFaces(false) == 0)
        return nullptr;
    auto* root = new AvatarRoot(path);
    // The shape hangs in a node of its own below the root, as the skins of
    // the other readers do: the root's skin search looks below it.
    auto* node = new Transformer3D(QStringLiteral("Obj_Avatar_Shape"));
    root->AddChild(node);
    root->UpdateWorldMatrix();
    auto* shape = new MatShape(loader, false, false);
    shape->SetName(QStringLiteral("Obj_Avatar_Shape"));
    // A skin reads one index per corner for all its channels.
    if (shape->GetShape() != nullptr)
        shape->GetShape()->UnifyIndices();
    node->AddSceneObject(shape);
    Library::GetInstance()->GetMaterialShapes().push_back(shape);
    auto* skin = new SkinController();
    skin->BindRigidly(shape, true);
    node->AddController(skin);
    Library::GetInstance()->AddController(skin);
    return root;
}

// An avatar root holding every polygon mesh of the scene archive as a
// shape of its own, each in a node below the root and bound rigidly to it;
// null when the archive cannot be read. The context stays open for the
// animation import.
AvatarRoot* ReadAlembicAvatar(AlembicArchiveContext& context)
{
    auto* root = new AvatarRoot(context.path);
    QString log;
    if (!ImportAlembic(context, log)) {
        Transformer3D* tree = root;
        Transformer3D::DeleteOwned(tree);
        return nullptr;
    }
    // A skin deforms unified triangles: each shape is welded the way the
    // other readers' skins are, remembering for every render vertex the
    // archive point it came from, so that the archive's frames can be
    // carried over to the skin.
    for (const auto& [shape, mesh] : context.shapeMeshes) {
        (void)mesh;
        std::vector<uint32_t>& physical = shape->GetRenderToPhysicalMap();
        physical.resize(shape->GetVertexCount());
        for (uint32_t i = 0; i < physical.size(); ++i)
            physical[i] = i;
        shape->Triangulate();
        shape->UpdateGeometry(false);
    }
    AddImportedShapesToAvatar(context, root);
    root->UpdateWorldMatrix();
    Library* library = Library::GetInstance();
    for (Transformer* child : root->GetChildren()) {
        auto* node = dynamic_cast<Transformer3D*>(child);
        if (node == nullptr)
            continue;
        for (SceneObject* object : node->GetSceneObjects()) {
            auto* shape = dynamic_cast<MatShape*>(object);
            if (shape == nullptr)
                continue;
            auto* skin = new SkinController();
            skin->BindRigidly(shape, true);
            node->AddController(skin);
            library->AddController(skin);
        }
    }
    return root;
}

// An avatar added beside the others by a command (not by a project load):
// the selection is cleared and, when asked, one "Add Avatar" step that takes
// it out again is pushed.
void RecordAddedAvatar(Avatar& avatar, AvatarRoot* previousCurrent, AvatarRoot* root, bool withUndo)
{
    Library* library = Library::GetInstance();
    library->ClearSelection();
    UndoStackHolder* stack = library->GetUndoStackHolder();
    if (!withUndo || stack == nullptr)
        return;
    std::vector<Transformer3D*> nodes;
    avatar.CollectAvatarRootTransformers(nodes);
    std::vector<AvatarRoot*> roots;
    for (Transformer3D* node : nodes)
        if (auto* each = dynamic_cast<AvatarRoot*>(node))
            roots.push_back(each);
    auto group = std::make_unique<UnReMultipleOperations>(nullptr, QStringLiteral("Add Avatar"));
    group->Add(
        std::make_unique<UnReAddDeleteAvatar>(nullptr, previousCurrent, roots, std::vector<AvatarRoot*>{root}, 1));
    stack->AddUndo(std::move(group));
}

// A loaded avatar is lit mostly by the camera light, so that its skin does
// not take the environment's colour.
constexpr float kAvatarEnvironmentLight = 0.3f;
constexpr float kAvatarCameraLight = 0.7f;

void LightAvatarMaterials(AvatarRoot& root)
{
    std::map<unsigned int, MatShape*> shapes;
    root.CollectMatShapes(shapes, false);
    for (const auto& [id, shape] : shapes) {
        for (unsigned int i = 0; shape != nullptr && i < shape->GetMatMeshCount(); ++i) {
            const MatMesh* mesh = shape->GetMatMeshOrNull(i);
            if (Material* material = mesh != nullptr ? mesh->GetMaterial() : nullptr) {
                material->SetEnvironmentLightIntensity(kAvatarEnvironmentLight);
                material->SetCameraLightIntensity(kAvatarCameraLight);
            }
        }
    }
}

void DeleteRoot(AvatarRoot*& root)
{
    Transformer3D* tree = root;
    Transformer3D::DeleteOwned(tree);
    root = nullptr;
}

} // namespace

bool SceneGraph::LoadAvatarFile(const QString& path, bool add, bool keepView, int /*reserved*/, bool garmentResolution,
                                std::map<uint32_t, Element*>& remapA, std::map<unsigned int, Transformer3D*>& remapB,
                                const vec3& offset, bool withUndo)
{
    if (nestedPackages >= kMaxNestedPackages) {
        qCWarning(lcModel).noquote() << QStringLiteral("Avatar file %1 not read: packages nested too deep").arg(path);
        return false;
    }
    const NestedPackage nested;
    AvatarPackage package;
    if (!package.Open(path)) {
        switch (package.GetFailure()) {
        case AvatarPackage::Failure::Unwrap:
            WriteErrorLog(
                QStringLiteral("Failed to read the Avatar file - unzip error - %1, log=%2").arg(path, package.GetLog()),
                QStringLiteral("E12013"), __FILE__, __LINE__);
            break;
        case AvatarPackage::Failure::Unzip:
            WriteErrorLog(QStringLiteral("Failed to read the Avatar file. Unzip error.") +
                              QStringLiteral(" - %1, log=%2").arg(path, package.GetLog()),
                          QStringLiteral("W14009"), __FILE__, __LINE__);
            break;
        default: break;
        }
        return false;
    }

    if (package.GetForm() == AvatarPackage::Form::ValueMap)
        return LoadAvatarFromValueMap(AvatarPackageBaseName(path), package.GetDescriptionPath(), add, keepView, remapA,
                                      remapB, offset, withUndo);

    // The text-record form. A package with neither description reads as one
    // whose every field is empty.
    QByteArray text;
    AvatarTextRecord record;
    const bool opened = !package.GetDescriptionPath().isEmpty() &&
                        ReadDescription(package.GetDescriptionPath(), text, kAvatarTextDescriptionMaxBytes);
    // Without a description every field stays empty: each path check
    // reports, and the load ends with no model.
    const AvatarTextStatus status = opened ? ParseAvatarTextRecord(text, record) : AvatarTextStatus::Read;
    if (!opened)
        record.avatarId.clear();
    switch (status) {
    case AvatarTextStatus::HigherVersion:
        ShowMessageBox(QStringLiteral("Failed to load. The file was created in a higher version."));
        return false;
    case AvatarTextStatus::NoModelParameter:
    case AvatarTextStatus::FieldTooLong:
        ShowMessageBox(QStringLiteral("Failed to read the Avatar meta file - avatarModelPath"));
        return false;
    case AvatarTextStatus::Read: break;
    }

    // Each named file must be a regular file of the package, named by its
    // bare name: a name with a folder part, "..", or an absolute path is
    // reported as an invalid path and not used.
    const auto resolve = [&](QString& value, const char* message) {
        if (value == QLatin1String("NULL"))
            return;
        const QString resolved = package.ResolveMember(value);
        if (resolved.isEmpty()) {
            ShowMessageBox(QString::fromLatin1(message));
            value = QStringLiteral("NULL");
            return;
        }
        value = resolved;
    };
    resolve(record.model, "Invalid Avatar file path.");
    resolve(record.hair, "Invalid Avatar Hair file path.");
    resolve(record.leftShoe, "Invalid Avatar Left Shoe file path.");
    resolve(record.rightShoe, "Invalid Avatar Right Shoe file path.");
    resolve(record.size, "Invalid Avatar Size file path.");
    resolve(record.arrangementVolume, "Invalid Arrangement Bounding Volume file path.");
    resolve(record.arrangementPoints, "Invalid Arrangement Point file path.");
    resolve(record.pose, "Invalid Pose file path.");
    // Measures and tapes are checked by their own loaders; only a bare name
    // is ever joined to the folder.
    const auto member = [&](const QString& value) { return package.ResolveMember(value); };
    const QString measure = record.version >= kAvatarMeasureVersion ? member(record.measure) : QString();
    const QString tape = record.version >= kAvatarTapeVersion ? member(record.tape) : QString();

    if (record.model == QLatin1String("NULL") || !FileExists(record.model)) {
        ShowTypedMessageBox(QStringLiteral("No Avatar found."), 2);
        return false;
    }
    const float skinOffset = record.hdGarmentMode ? record.hdSkinOffset : record.skinOffset;
    if (!LoadAvatar(record.model, record.scale, record.autoScale, record.toX, record.toY, record.toZ, record.invertX,
                    record.invertY, record.invertZ, skinOffset, record.staticFriction, record.kineticFriction, keepView,
                    garmentResolution, add, vec3(0.0f, 0.0f, 0.0f), record.avatarId, record.exportObj,
                    record.useOldPose, 30, 0, 0, withUndo))
        return false;

    Avatar* avatar = Avatar::GetInstalled();
    AvatarRoot* root = avatar != nullptr ? avatar->GetLastAvatarRoot() : nullptr;
    if (root == nullptr)
        return false;
    // Dressing files are each reported by their own loader and never undo
    // the avatar.
    if (record.size != QLatin1String("NULL") && FileExists(record.size))
        avatar->LoadAvatarSizeFile(record.size, true, true);
    if (!measure.isEmpty())
        root->LoadMeasureFile(measure, false);
    if (!tape.isEmpty())
        root->LoadAvatarTapeFile(tape, false);

    if (!IsZeroOffset(offset))
        root->MoveBy(offset, true);
    root->UpdateMeasures();
    root->SetAvatarFilePath(path);
    LightAvatarMaterials(*root);
    if (!keepView)
        FitCameraToScene(true);
    return true;
}

bool SceneGraph::LoadAvatarFromValueMap(const QString& name, const QString& descriptionPath, bool add, bool keepView,
                                        std::map<uint32_t, Element*>& remapA,
                                        std::map<unsigned int, Transformer3D*>& remapB, const vec3& offset,
                                        bool withUndo)
{
    Avatar* avatar = Avatar::GetInstalled();
    QByteArray bytes;
    if (avatar == nullptr || !ReadDescription(descriptionPath, bytes)) {
        ShowTypedMessageBox(kLoadFailed, 2);
        return false;
    }
    Library::GetInstance()->SetProgress(QStringLiteral("Load Avatar file"), 1);

    KqVariantMap map;
    if (bytes.isEmpty() ||
        !KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()))) {
        ShowTypedMessageBox(kLoadFailed, 2);
        return false;
    }
    // A description without a version is read as the current record.
    unsigned int version = kAvatarPackageRecordVersion;
    KqVariantMapGetUInt(map, "uiVersion", version);

    auto* root = new AvatarRoot(name);
    QString folder = GetFileDirectory(descriptionPath);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!root->LoadAvatarRecord(map, version, folder, remapA, remapB)) {
        Transformer3D* tree = root;
        Transformer3D::DeleteOwned(tree);
        ShowTypedMessageBox(kLoadFailed, 2);
        return false;
    }

    // The new avatar is good: only now is the scene changed.
    if (!add)
        StripExistingAvatars(*this, *avatar, nullptr);
    AvatarRoot* previousCurrent = avatar->GetCurrentAvatarRoot();
    PlaceAvatarRoot(*this, *avatar, root);
    if (!IsZeroOffset(offset))
        root->MoveBy(offset, true);
    root->UpdateMeasures();
    avatar->SetCurrentAvatarRoot(root);
    avatar->RefreshJointList();
    if (add && !keepView)
        RecordAddedAvatar(*avatar, previousCurrent, root, withUndo);
    root->SetAvatarFilePath(name);
    LightAvatarMaterials(*root);
    if (!keepView)
        FitCameraToScene(true);
    return true;
}

bool SceneGraph::LoadAvatar(const QString& path, float scale, bool autoScale, int toX, int toY, int toZ, bool invertX,
                            bool invertY, bool invertZ, float skinOffset, float staticFriction, float kineticFriction,
                            bool keepView, bool garmentResolution, bool add, const vec3& offset,
                            const QString& avatarId, bool exportObj, bool useOldPose, int frameRate, int /*reserved*/,
                            int sourceOption, bool withUndo)
{
    const QString ending = path.right(4).toLower();
    if (ending == QLatin1String(".avt")) {
        std::map<uint32_t, Element*> remapA;
        std::map<unsigned int, Transformer3D*> remapB;
        if (LoadAvatarFile(path, add, keepView, 0, garmentResolution, remapA, remapB, vec3(0.0f, 0.0f, 0.0f), withUndo))
            return true;
        ShowTypedMessageBox(kLoadFailed, 2);
        return false;
    }
    if (ending == QLatin1String(".fbx"))
        return LoadAvatarFbx(path, 1.0f, 1, false, 0, true, true, false, keepView);
    // No model reader of these kinds is in the program: the user is told
    // so, and the scene stays as it is.
    std::unique_ptr<AlembicArchiveContext> alembic;
    AvatarRoot* root = nullptr;
    if (ending == QLatin1String(".dae")) {
        Library::GetInstance()->SetProgress(QStringLiteral("Loading COLLADA"), 10);
        root = LoadColladaModel(path, scale, nullptr, true, false);
        // The reader registered the hierarchy's shapes and skins: a model
        // without a body skin is taken out of those lists again, not only
        // deleted, so that the Library holds what it held before.
        if (root != nullptr) {
            root->FindMainSkinController();
            const auto* body = dynamic_cast<const SkinController*>(root->GetSkinController());
            if (body == nullptr || !body->IsValid()) {
                ColladaLoader::DiscardHierarchy(root);
                ShowTypedMessageBox(QStringLiteral("No Body Skin Controller Failed to load the Avatar."), 2);
                return false;
            }
        }
    }
    if (ending == QLatin1String(".abc")) {
        alembic = std::make_unique<AlembicArchiveContext>(path, scale);
        root = ReadAlembicAvatar(*alembic);
        if (root == nullptr && alembic->openStatus == AbcOpenStatus::Hdf5Layout) {
            ShowMessageBox(QCoreApplication::translate("SceneGraph", "This archive uses the HDF5 layout, which is not "
                                                                     "supported; only Ogawa archives can be read."));
            return false;
        }
    }
    if (ending == QLatin1String(".goz")) {
        ShowFormatNotSupportedYet(QStringLiteral("GoZ avatar files (.goz)"), path);
        return false;
    }
    if (ending == QLatin1String(".obj") || ending == QLatin1String(".zip")) {
        Library::GetInstance()->SetProgress(QStringLiteral("Loading OBJ"), 90);
        root = ReadObjAvatar(path, scale);
    }
    Avatar* avatar = Avatar::GetInstalled();
    if (root == nullptr || avatar == nullptr) {
        if (root != nullptr)
            DeleteRoot(root);
        ShowTypedMessageBox(kLoadFailed, 2);
        return false;
    }
    root->FindMainSkinController();
    const auto* body = dynamic_cast<const SkinController*>(root->GetSkinController());
    if (body == nullptr || !body->IsValid()) {
        ShowTypedMessageBox(QStringLiteral("No Body Skin Controller Failed to load the Avatar."), 2);
        DeleteRoot(root);
        return false;
    }

    // The new avatar is good: only now is the scene changed.
    if (!add)
        StripExistingAvatars(*this, *avatar, nullptr);
    AvatarRoot* previousCurrent = avatar->GetCurrentAvatarRoot();
    PlaceAvatarRoot(*this, *avatar, root);
    root->SetAvatarID(avatarId.isEmpty() ? QStringLiteral("NULL") : avatarId);
    root->SetEnableExportOBJ(exportObj);
    if (useOldPose)
        root->SetUseOldPose();
    else
        root->ClearUseOldPose();
    const QString fileName = ToForwardSlashes(path).section(QLatin1Char('/'), -1);
    root->SetName(fileName.left(fileName.size() - 4));
    root->SetMeshFilePath(path);
    root->SetScale(scale);
    root->SetAutoScale(autoScale);
    root->SetToX(toX);
    root->SetToY(toY);
    root->SetToZ(toZ);
    root->SetInvertX(invertX);
    root->SetInvertY(invertY);
    root->SetInvertZ(invertZ);
    root->SetSkinOffset(skinOffset);
    root->SetSkinStaticFriction(staticFriction);
    root->SetSkinKineticFriction(kineticFriction);
    if (add && !IsZeroOffset(offset))
        root->MoveBy(offset, true);
    root->UpdateMeasures();
    // The source option carries the move-garment choice; an archive's
    // garment follows its animation instead (below).
    if (sourceOption != 0 && !alembic)
        MoveGarmentWithAvatar(previousCurrent, root);
    avatar->SetCurrentAvatarRoot(root);
    avatar->RefreshJointList();
    if (add && !keepView)
        RecordAddedAvatar(*avatar, previousCurrent, root, withUndo);
    LightAvatarMaterials(*root);
    if (alembic) {
        // The archive's vertex animation drives the new skins; the source
        // option carries the move-garment choice of the import.
        std::vector<SkinController*> skins;
        CollectSkinControllersOf(root, skins);
        ImportAlembicAnimation(*alembic, skins, frameRate > 0 ? static_cast<uint32_t>(frameRate) : 30u,
                               sourceOption != 0);
    }
    if (!keepView)
        FitCameraToScene(true);
    return true;
}

bool SceneGraph::LoadAvatarWithDefaults(const QString& path, const AvatarImportOptions& options)
{
    return LoadAvatar(path, options.scale, false, 0, 1, 2, false, false, false, 3.0f, 0.8f, 0.05f, false, false, false,
                      vec3(0.0f, 0.0f, 0.0f), QString(), true, true, options.frameRate, 0, options.sourceOption, true);
}

} // namespace Quilvane
