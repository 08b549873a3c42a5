#include "tools/MakeDefaultAvatarFiles.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/ZipPackage.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/JointWeight.h"
#include "Source/Ingredient/Avatar/KeyPose.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "tools/DefaultAvatarBody.h"
#include "tools/DefaultAvatarSizing.h"
#include "tools/StudioEnvironment.h"

namespace Quilvane {

namespace {

// The version of the avatar record that the avatar save command writes.
constexpr unsigned int kAvatarRecordVersion = 9;
constexpr float kIdleSeconds = 4.0f;
constexpr int kIdleKeysPerSecond = 8;

QString EnvironmentFace(int face)
{
    return QStringLiteral("Preset/DefaultImage/Environment_c0%1.pfm").arg(face);
}
QString EnvironmentLevel(int face, int level)
{
    return QStringLiteral("Preset/DefaultImage/Environment_m0%2_c0%1.pfm").arg(face).arg(level);
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s not written\n", qUtf8Printable(path));
        return false;
    }
    return true;
}

// The default avatar in the document: the root, its skeleton, the body
// shape and the skin that binds the one to the other. Deleted with the root.
struct DefaultAvatar {
    AvatarRoot* root = nullptr;
    std::vector<Joint*> joints;
    SkinController* skin = nullptr;
    // Empty when the sizing model passed the sizing rule.
    QString sizingError;

    DefaultAvatar()
    {
        const DefaultAvatarBody body;
        root = new AvatarRoot(QStringLiteral("DefaultAvatar"));
        root->SetAvatarID(QStringLiteral("DefaultAvatar"));
        const auto& skeleton = DefaultAvatarBody::Skeleton();
        for (const DefaultAvatarBody::Joint& entry : skeleton) {
            auto* joint = new Joint(QString::fromLatin1(entry.name));
            vec3 offset(float(entry.x), float(entry.y), float(entry.z));
            Transformer3D* parent = root;
            if (entry.parent >= 0) {
                const DefaultAvatarBody::Joint& up = skeleton[size_t(entry.parent)];
                offset = vec3(float(entry.x - up.x), float(entry.y - up.y), float(entry.z - up.z));
                parent = joints[size_t(entry.parent)];
            }
            joint->SetLocalMatrix(Mat4Translation(offset));
            parent->AddChild(joint);
            joints.push_back(joint);
        }
        auto* shapeNode = new Transformer3D(QStringLiteral("DefaultAvatar_Body"));
        root->AddChild(shapeNode);
        root->UpdateWorldMatrix();

        std::vector<vec3> positions;
        for (const auto& p : body.Positions())
            positions.emplace_back(p[0], p[1], p[2]);
        auto* shape = new MatShape(positions, body.Triangles());
        // Fixed names: default names carry element IDs.
        shape->SetName(QStringLiteral("DefaultAvatar_BodyMesh"));
        shape->GetShape()->SetName(QStringLiteral("DefaultAvatar_BodyMesh_shape"));
        for (MatMesh* mesh : shape->GetMatMeshes())
            if (mesh)
                mesh->SetName(QStringLiteral("DefaultAvatar_BodyMesh_mesh"));
        shapeNode->AddSceneObject(shape);
        Library::GetInstance()->GetMaterialShapes().push_back(shape);

        skin = new SkinController();
        skin->SetName(QStringLiteral("DefaultAvatar_Body_skin"));
        skin->BuildFromShape(shape->GetShape());
        shapeNode->AddController(skin);
        Library::GetInstance()->AddController(skin);
        std::vector<JointWeight> weights(body.VertexWeights().size());
        for (size_t v = 0; v < weights.size(); ++v) {
            const DefaultAvatarBody::Weights& w = body.VertexWeights()[v];
            weights[v].uiInfluenceCount = w.count;
            weights[v].arrJointIndex.assign(w.joint.begin(), w.joint.begin() + w.count);
            weights[v].arrWeight.assign(w.weight.begin(), w.weight.begin() + w.count);
        }
        std::vector<Transformer3D*> bound(joints.begin(), joints.end());
        std::vector<mat4> bind;
        for (Transformer3D* joint : bound)
            bind.push_back(Mat4Inverse(joint->GetWorldMatrix()));
        skin->SetJoints(bound, bind, {joints.front()}, std::move(weights));

        root->FindMainSkinController();
        root->FindPelvis();
        sizingError = DefaultAvatarSizing::Give(*root, *skin);
        AddArrangementPointsAndPans(*this);
        root->StoreDefaultPose();
        root->StoreResetPose();
    }
    ~DefaultAvatar()
    {
        // The Library's lists let go of them, so that a second avatar made in
        // the same process saves only its own.
        Library* library = Library::GetInstance();
        for (Pan* pan : pans) {
            std::erase(library->GetPans(), pan);
            delete pan;
        }
        for (Arrangement* point : points) {
            std::erase(library->GetArrangements(), point);
            delete point;
        }
        Transformer3D* tree = root;
        Transformer3D::DeleteOwned(tree);
    }
    DefaultAvatar(const DefaultAvatar&) = delete;
    DefaultAvatar& operator=(const DefaultAvatar&) = delete;

    Joint* Find(const char* name) const { return joints[size_t(DefaultAvatarBody::JointIndex(name))]; }

    // The bounding volumes around the torso, the upper arms and the thighs,
    // and the arrangement points on them (front, back and sides), in the
    // Library's lists, which the avatar record saves with the avatar.
    static void AddArrangementPointsAndPans(DefaultAvatar& avatar)
    {
        Pan::ItemMap nodes;
        for (Joint* joint : avatar.joints)
            nodes[joint->GetName()] = joint;
        Library* library = Library::GetInstance();
        auto addPan = [&](const char* name, const char* from, const char* to, float radiusX, float radiusZ,
                          float forward) {
            auto* pan = new Pan();
            pan->SetName(QString::fromLatin1(name));
            pan->SetRadiusX(radiusX);
            pan->SetRadiusZ(radiusZ);
            pan->SetJointName0(QString::fromLatin1(from), nodes);
            pan->SetJointName1(QString::fromLatin1(to), nodes);
            pan->LinkToJoints(true, nodes);
            // Kept as the volume's offset from its joints, so that it follows them.
            if (forward != 0.0f)
                pan->Translate(vec3(0.0f, 0.0f, forward), false);
            library->AddPan(pan);
            avatar.pans.push_back(pan);
        };
        auto addPoint = [&](const char* name, const char* pan, float arc, float height) {
            auto* point = new Arrangement();
            point->SetName(QString::fromLatin1(name));
            point->SetPanName(QString::fromLatin1(pan));
            point->SetShapeType(Arrangement::kTypeCurved);
            point->SetArcLength(arc);
            point->SetHeight(height);
            point->SetOffset(kArrangementOffset);
            library->AddArrangement(point);
            avatar.points.push_back(point);
        };
        // The torso's volume holds the torso from the hips to the armpits
        // (366 mm across the hips, the chest 125 mm before the body's middle,
        // the seat 132 mm behind it), so that a pattern on its points starts
        // outside the skin; it sits 12 mm before the joints, which run near
        // the back. The points lie at its middle height (heights run from
        // -0.5 to 0.5 along the volume).
        addPan("Torso", "j_c_all", "j_c_neckA", 220.0f, 155.0f, 12.0f);
        addPoint("Front", "Torso", 0.0f, 0.0f);
        addPoint("Back", "Torso", 0.5f, 0.0f);
        addPoint("Side_L", "Torso", 0.25f, 0.0f);
        addPoint("Side_R", "Torso", 0.75f, 0.0f);
        for (const char* side : {"L", "R"}) {
            const QByteArray s = side;
            const QByteArray l = s == "L" ? "l" : "r";
            addPan(("Arm_" + s).constData(), ("j_" + l + "_uparm").constData(), ("j_" + l + "_lowarm").constData(),
                   60.0f, 55.0f, 0.0f);
            addPoint(("Arm_Front_" + s).constData(), ("Arm_" + s).constData(), 0.0f, 0.5f);
            addPoint(("Arm_Back_" + s).constData(), ("Arm_" + s).constData(), 0.5f, 0.5f);
            addPan(("Leg_" + s).constData(), ("j_" + l + "_thigh").constData(), ("j_" + l + "_shin").constData(), 95.0f,
                   90.0f, 0.0f);
            addPoint(("Leg_Front_" + s).constData(), ("Leg_" + s).constData(), 0.0f, 0.5f);
            addPoint(("Leg_Back_" + s).constData(), ("Leg_" + s).constData(), 0.5f, 0.5f);
        }
    }
    // A pattern on a point lies this far outside its volume (mm).
    static constexpr float kArrangementOffset = 20.0f;
    std::vector<Pan*> pans;
    std::vector<Arrangement*> points;
};

// Rotation about x, then y, then z (radians), after the translation.
mat4 LocalPose(const vec3& translation, float ax, float ay, float az)
{
    mat4 rx = Mat4Identity(), ry = Mat4Identity(), rz = Mat4Identity();
    Mat4SetRotationAxisAngle(rx, ax, vec3(1, 0, 0));
    Mat4SetRotationAxisAngle(ry, ay, vec3(0, 1, 0));
    Mat4SetRotationAxisAngle(rz, az, vec3(0, 0, 1));
    return Mat4Multiply(Mat4Translation(translation), Mat4Multiply(rz, Mat4Multiply(ry, rx)));
}

// Gentle breathing and sway that loops every kIdleSeconds: the chest lifts
// and the shoulders rise with each breath, the weight shifts from foot to
// foot, the head and arms drift a little. Angles in radians. Every channel
// starts and ends at the joint's rest pose, so that a document which opens
// with the motion at its first frame shows the avatar as it was made.
// joint(name) gives the joint the channel of that name moves.
ArticulatedBodyAnimation* MakeIdleMotion(const std::function<Transformer3D*(const char*)>& joint)
{
    struct Channel {
        const char* joint;
        float ax, ay, az; // amplitudes about x, y, z
        float shiftX; // sideways shift in millimetres
        float phase; // of the whole channel, radians
    };
    const Channel channels[] = {
        {"j_c_all", 0.0f, 0.0f, 0.012f, 5.0f, 0.6f},        {"j_l_thigh", 0.0f, 0.0f, -0.012f, 0.0f, 0.6f},
        {"j_r_thigh", 0.0f, 0.0f, -0.012f, 0.0f, 0.6f},     {"j_c_spineA", 0.006f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"j_c_spineB", -0.008f, 0.0f, -0.006f, 0.0f, 0.0f}, {"j_c_spineC", -0.012f, 0.0f, -0.006f, 0.0f, 0.0f},
        {"j_c_neckA", 0.008f, 0.0f, 0.0f, 0.0f, 0.3f},      {"j_c_head", 0.010f, 0.015f, 0.0f, 0.0f, 1.2f},
        {"j_l_shoulder", 0.0f, 0.0f, 0.010f, 0.0f, 0.0f},   {"j_r_shoulder", 0.0f, 0.0f, -0.010f, 0.0f, 0.0f},
        {"j_l_uparm", 0.020f, 0.0f, 0.006f, 0.0f, 0.3f},    {"j_r_uparm", 0.020f, 0.0f, -0.006f, 0.0f, 0.9f},
        {"j_l_lowarm", -0.015f, 0.0f, 0.0f, 0.0f, 0.5f},    {"j_r_lowarm", -0.015f, 0.0f, 0.0f, 0.0f, 1.1f},
    };
    constexpr float kTwoPi = 6.2831853f;
    auto* motion = new ArticulatedBodyAnimation(QStringLiteral("DefaultAvatar_Idle"));
    const int keyCount = static_cast<int>(kIdleSeconds) * kIdleKeysPerSecond + 1;
    for (const Channel& c : channels) {
        Transformer3D* target = joint(c.joint);
        if (target == nullptr)
            continue;
        const mat4 rest = target->GetLocalMatrix();
        std::vector<KeyPose> keys;
        for (int k = 0; k < keyCount; ++k) {
            const float time = static_cast<float>(k) / kIdleKeysPerSecond;
            // The first and the last key are the rest pose exactly, so the
            // loop is seamless.
            const bool atRest = k == 0 || k + 1 == keyCount;
            const float s = atRest ? 0.0f : std::sin(kTwoPi * time / kIdleSeconds + c.phase) - std::sin(c.phase);
            keys.emplace_back(time, atRest ? rest
                                           : Mat4Multiply(rest, LocalPose(vec3(c.shiftX * s, 0.0f, 0.0f), c.ax * s,
                                                                          c.ay * s, c.az * s)));
        }
        auto* channel = new TransformerAnimation(TransformAnimationType::Transform, keys);
        channel->SetTarget(target);
        motion->AddTransformerAnimation(channel);
    }
    motion->UpdateTimeRange();
    return motion;
}

bool WriteAvatarFiles(const QString& folder)
{
    DefaultAvatar avatar;
    if (!avatar.sizingError.isEmpty()) {
        std::fprintf(stderr, "the default avatar's sizing model is not usable: %s\n",
                     qUtf8Printable(avatar.sizingError));
        return false;
    }
    const QString packagePath = folder + kDefaultAvatarPackagePath;
    QDir().mkpath(QFileInfo(packagePath).absolutePath());
    if (!WriteAvatarPackage(*avatar.root, packagePath)) {
        std::fprintf(stderr, "%s not written\n", qUtf8Printable(packagePath));
        return false;
    }

    AnimationController controller(std::vector<Animation*>{
        MakeIdleMotion([&avatar](const char* name) -> Transformer3D* { return avatar.Find(name); })});
    controller.bRepeat = true;
    AnimationSaveContext context;
    const QString motionPath = folder + kDefaultAvatarIdlePath;
    QDir().mkpath(QFileInfo(motionPath).absolutePath());
    if (!controller.SaveAnimationFile(motionPath, true, &context)) {
        std::fprintf(stderr, "%s not written\n", qUtf8Printable(motionPath));
        return false;
    }
    return true;
}

// The package writer with the scene it saves; the tool has no window.
class ProjectWriterFrame : public MainFrameBase {
public:
    explicit ProjectWriterFrame(SceneGraph* scene) : scene(scene) {}
    SceneGraph* Get3DSceneGraph() override { return scene; }

private:
    SceneGraph* scene;
};

// The default avatar as the program opens it from the package just written,
// in a scene of preset-0 lights with an empty garment, and its idle motion
// on the time line: the project names the joints by the IDs it gives them,
// so the motion plays on the avatar the program opens with it.
bool WriteProjectFile(const QString& folder)
{
    Avatar avatars;
    Library* library = Library::GetInstance();
    library->SetAvatar(&avatars);
    auto owned = std::make_unique<AnimationController>();
    AnimationController* playback = owned.get();
    playback->bRepeat = true;
    library->SetAnimationController(std::move(owned));
    bool ok = false;
    {
        SceneGraph scene;
        scene.SetLightPreset(0);
        std::map<uint32_t, Element*> elements;
        std::map<unsigned int, Transformer3D*> transformers;
        ProjectWriterFrame frame(&scene);
        const QString projectPath = folder + kDefaultProjectPath;
        QDir().mkpath(QFileInfo(projectPath).absolutePath());
        ok = scene.LoadAvatarFile(folder + kDefaultAvatarPackagePath, false, false, 0, false, elements, transformers,
                                  vec3(0.0f, 0.0f, 0.0f), false);
        // The whole body in view, whatever the window's shape: a fit here
        // would follow a window this tool does not have.
        if (ok && scene.GetCurrentCamera() != nullptr)
            scene.GetCurrentCamera()->LookAt(vec3(0.0f, 900.0f, 5200.0f), vec3(0.0f, 900.0f, 0.0f),
                                             vec3(0.0f, 1.0f, 0.0f));
        if (ok) {
            std::map<QString, Transformer3D*> joints;
            avatars.CollectJointNames(joints);
            playback->AddAnimation(MakeIdleMotion([&joints](const char* name) -> Transformer3D* {
                                       const auto found = joints.find(QString::fromLatin1(name));
                                       return found != joints.end() ? found->second : nullptr;
                                   }),
                                   true, false);
        }
        ok = ok && frame.SaveProjectFile(projectPath, QString(), false, true, false, false);
        if (!ok)
            std::fprintf(stderr, "%s not written\n", qUtf8Printable(projectPath));
        // The avatar roots hang in the scene's tree: they go before it.
        // The motion's channels point into the avatar: it goes first.
        library->SetAnimationController(nullptr);
        avatars.Clear();
    }
    library->SetAvatar(nullptr);
    return ok;
}

bool WriteEnvironmentFiles(const QString& folder)
{
    for (int face = 0; face < 6; ++face) {
        if (!WriteBytes(folder + EnvironmentFace(face), StudioEnvironment::IrradianceFace(face)))
            return false;
        for (int level = 0; level < StudioEnvironment::kLevels; ++level)
            if (!WriteBytes(folder + EnvironmentLevel(face, level), StudioEnvironment::PrefilteredFace(face, level)))
                return false;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!StudioEnvironment::Background().save(&buffer, "PNG"))
        return false;
    return WriteBytes(folder + kDefaultBackgroundPath, png);
}

bool ReadWhole(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

// A motion file without its container header, which holds the time of
// writing.
bool ReadMotionContent(const QString& path, QByteArray& bytes)
{
    KqFile motion(path, KQFILE_USING_FILEPATH);
    return motion.GetContent(bytes);
}

// The avatar record a package holds.
bool ReadPackagedRecord(const QString& path, QByteArray& bytes)
{
    AvatarPackage package;
    return package.Open(path) && !package.GetDescriptionPath().isEmpty() &&
           ReadWhole(package.GetDescriptionPath(), bytes);
}

// The members of a project by name, each member's bytes; an avatar member by
// the record it holds, a motion member without its container header.
bool ReadProjectMembers(const QString& path, std::map<QString, QByteArray>& members)
{
    QString content, log, folder;
    bool usedCopy = false;
    QStringList extracted;
    if (!CreateKqFileChecked(path, KQFILE_USING_FILEPATH, KqFileTypeProject, QStringLiteral("r"), content, usedCopy,
                             log) ||
        !UnzipToFolder(content, extracted, folder, log, true))
        return false;
    for (const QString& file : extracted) {
        QByteArray bytes;
        bool read = false;
        if (file.endsWith(QLatin1String(".avt"))) {
            read = ReadPackagedRecord(file, bytes);
        } else if (file.endsWith(QLatin1String(".anm"))) {
            read = ReadMotionContent(file, bytes);
        } else {
            read = ReadWhole(file, bytes);
        }
        if (!read)
            return false;
        members[QFileInfo(file).fileName()] = bytes;
    }
    QDir(folder).removeRecursively();
    return true;
}

} // namespace

QStringList DefaultAssetPaths()
{
    QStringList paths = {kDefaultAvatarPackagePath, kDefaultAvatarIdlePath, kDefaultProjectPath,
                         kDefaultBackgroundPath};
    for (int face = 0; face < 6; ++face) {
        paths << EnvironmentFace(face);
        for (int level = 0; level < StudioEnvironment::kLevels; ++level)
            paths << EnvironmentLevel(face, level);
    }
    return paths;
}

bool WriteDefaultAssets(const QString& dataFolder)
{
    return WriteAvatarFiles(dataFolder) && WriteProjectFile(dataFolder) && WriteEnvironmentFiles(dataFolder);
}

bool CheckDefaultAssets(const QString& dataFolder)
{
    QTemporaryDir fresh;
    const QString freshFolder = fresh.path() + QLatin1Char('/');
    if (!fresh.isValid() || !WriteDefaultAssets(freshFolder))
        return false;
    for (const QString& path : DefaultAssetPaths()) {
        QByteArray shipped, made;
        bool same = false;
        if (path == kDefaultAvatarIdlePath) {
            same = ReadMotionContent(dataFolder + path, shipped) && ReadMotionContent(freshFolder + path, made) &&
                   shipped == made;
        } else if (path == kDefaultProjectPath) {
            std::map<QString, QByteArray> shippedMembers, madeMembers;
            same = ReadProjectMembers(dataFolder + path, shippedMembers) &&
                   ReadProjectMembers(freshFolder + path, madeMembers) && shippedMembers == madeMembers;
        } else if (path == kDefaultAvatarPackagePath) {
            same = ReadPackagedRecord(dataFolder + path, shipped) && ReadPackagedRecord(freshFolder + path, made) &&
                   shipped == made;
        } else {
            same = ReadWhole(dataFolder + path, shipped) && ReadWhole(freshFolder + path, made) && shipped == made;
        }
        if (!same) {
            std::fprintf(stderr, "%s is not what make_default_avatar writes; run it and commit the files\n",
                         qUtf8Printable(dataFolder + path));
            return false;
        }
    }
    return true;
}

} // namespace Quilvane
