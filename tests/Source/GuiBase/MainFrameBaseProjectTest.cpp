/*
 * Saves whole projects through MainFrameBase and unpacks the result to see what went in.
 * ProjectFrame overrides the writer called for each member: it notes the order, can make one
 * member fail or disappear, writes placeholder bytes for some and passes the rest on to the real
 * writers. The fixture supplies a temporary folder, an avatar scene and the environment image. The
 * tests compare entry names, contents, message boxes, the saved setting and the library's project
 * record, and check that a failed save leaves the earlier package as it was.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <map>
#include <optional>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/ZipPackage.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/TransformerAnimation.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"
#include "Source/Ingredient/SceneGraph/ProjectMetaRecord.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "tests/support/AnimatedChain.h"
#include "tests/support/AvatarScene.h"
#include "tests/support/DocumentPatternEditor.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// A main frame that hands out a scene and a scene-prop file map, records the
// members in the order they are written and can fail one of them. The
// camera, render medium and garment members get stand-in bytes: their
// writers have tests of their own, and these tests are about the package.
class ProjectFrame : public MainFrameBase {
public:
    using MainFrameBase::ProjectMember;

    // The frame does not own the scene. Passing null gives a window without a 3D view.
    explicit ProjectFrame(SceneGraph* scene) : scene(scene) {}

    SceneGraph* Get3DSceneGraph() override { return scene; }
    std::map<uint32_t, QString> GetScenePropFilePaths() const override { return propFiles; }

    bool WriteProjectMember(ProjectMember member, const QString& path, ProjectMemberContext& context) override
    {
        // Noted before the failure check, so a member that is made to fail is still the last entry
        // in the list.
        written.push_back(member);
        // A member that goes missing before the package is compressed.
        if (member == ProjectMember::Meta && !vanishing.isEmpty())
            QFile::remove(QFileInfo(path).path() + QLatin1Char('/') + vanishing);
        // Failure is decided per kind of member, so with several avatars the first of them already
        // ends the save.
        if (failing && *failing == member) {
            // The meta record's own failure: its file cannot be created.
            if (member == ProjectMember::Meta)
                return WriteProjectMetaRecord(path + QStringLiteral("/no-folder/x.osw"), context.avatarPaths,
                                              context.garmentPath, context.animationPath, context.scenePropFileNames,
                                              context.sceneProps);
            // Nothing has been written at this point. The caller learns of the failure only from
            // the return value.
            return false;
        }
        switch (member) {
        case ProjectMember::CameraTransformation:
        case ProjectMember::CameraProjection:
        case ProjectMember::CameraProperty:
        case ProjectMember::RenderMedium:
        case ProjectMember::Garment: {
            // The garment's thumbnail settings reach this method only through the context, so they
            // are copied out here for the test to look at after the save.
            if (member == ProjectMember::Garment) {
                garmentThumbnailPath = context.garmentThumbnailPath;
                garmentThumbnails = context.garmentThumbnails;
            }
            QFile file(path);
            // The text is 8 bytes long and write returns the number of bytes written, so a short
            // write counts as a failure too.
            return file.open(QIODevice::WriteOnly) && file.write("stand-in") == 8;
        }
        // Environment, avatars, animation, simulation properties, light and meta record go through
        // the real writers, so those members hold genuine content.
        default: return MainFrameBase::WriteProjectMember(member, path, context);
        }
    }

    SceneGraph* scene = nullptr;
    std::map<uint32_t, QString> propFiles;
    // Empty means that no member is made to fail.
    std::optional<ProjectMember> failing;
    // A bare file name such as shirt.smp. It is deleted from the folder the meta record is about
    // to be written to, after its own writer has reported success.
    QString vanishing;
    std::vector<ProjectMember> written;
    QString garmentThumbnailPath;
    bool garmentThumbnails = false;
};

using Member = ProjectFrame::ProjectMember;

// An unpacked project. When opened is false the other fields mean nothing, so tests that check for
// an absent name assert opened first.
struct Package {
    bool opened = false;
    // Entry names in archive order.
    QStringList names;
    QString folder;
    // The folder and name are joined without a separator, so the folder has to end with one. A
    // member that does not exist reads as empty bytes.
    QByteArray Member(const QString& name) const
    {
        QFile file(folder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// First checks that the container is a project, which yields the path of its zip content, and then
// unpacks that. The unpacked folder is left in place because Member reads from it later.
Package OpenPackage(const QString& path)
{
    Package package;
    QString content;
    bool usedCopy = false;
    QString log;
    QStringList extracted;
    if (!CreateKqFileChecked(path, KQFILE_USING_FILEPATH, KqFileTypeProject, QStringLiteral("r"), content, usedCopy,
                             log) ||
        !UnzipToFolder(content, extracted, package.folder, log, true))
        return package;
    package.opened = true;
    for (const QString& file : extracted)
        package.names << QFileInfo(file).fileName();
    return package;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    // The parent folders are made on the way, so tests can name files in subfolders such as a or
    // gone without preparing them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MainFrameBaseProject : public ::testing::Test {
protected:
    // The light package needs an environment image, which tests do not ship.
    void SetUp() override
    {
        const QString image = dir.filePath(QStringLiteral("studio.hdr"));
        ASSERT_TRUE(WriteFile(image, "#?RADIANCE\n"));
        // The light properties belong to the Library singleton, not to the frame, so the image has
        // to be set before the first save.
        Library::GetInstance()->GetLightProperties()->SetHdriPath(image);
    }
    QString Target(const QString& name) const { return dir.filePath(name); }
    // As the save command saves: made current, with animation and the
    // package's previews.
    bool Save(ProjectFrame& frame, const QString& path, bool makeCurrent = true)
    {
        // The path to remember differs on purpose from the real target: the setting must get the
        // first and the library's record the second, and a mix-up would show.
        return frame.SaveProjectFile(path, QStringLiteral("remembered/") + GetPathFileNameOf(path), makeCurrent, true,
                                     false, true);
    }
    static QString GetPathFileNameOf(const QString& path) { return QFileInfo(path).fileName(); }
    static QString CurrentProjectSetting()
    {
        return ReadSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentProjectFilePath")).toString();
    }
    static QString ProjectRecordPath()
    {
        return Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord)->path;
    }

    // Two props with the same file names from different folders, an OBJ in
    // capitals without a material file of its name, and a prop whose file
    // has gone.
    void AddSceneProps(ProjectFrame& frame)
    {
        Library* library = Library::GetInstance();
        const QString a = dir.filePath(QStringLiteral("a/chair.obj"));
        const QString b = dir.filePath(QStringLiteral("b/chair.obj"));
        const QString c = dir.filePath(QStringLiteral("c/TABLE.OBJ"));
        // This model uses plain line feeds and the one in b uses carriage return and line feed, so
        // a rewrite that changed the line endings would be noticed.
        ASSERT_TRUE(WriteFile(a, "mtllib chair.mtl\nv 0 0 0\n"));
        ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("a/chair.mtl")), "newmtl wood\n"));
        ASSERT_TRUE(WriteFile(b, "mtllib chair.mtl\r\nv 1 1 1\r\n"));
        ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("b/chair.mtl")), "newmtl steel\n"));
        // This model names no material file, and the two materials beside it have other base
        // names, one with its extension in capitals. Both are still expected in the package.
        ASSERT_TRUE(WriteFile(c, "v 2 2 2\n"));
        ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("c/x.mtl")), "newmtl x\n"));
        ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("c/y.MTL")), "newmtl y\n"));
        // The map sorts by id, so a is handled before b. That decides which chair keeps its name
        // and which one gets the suffix. The lamp's file is not created.
        const std::map<uint32_t, QString> files = {
            {3, a}, {5, b}, {7, dir.filePath(QStringLiteral("gone/lamp.obj"))}, {9, c}};
        for (const auto& [id, path] : files)
            library->SetSceneProp(id, path);
        // Gives the second chair a scale of its own, so the meta record can be checked for
        // attaching parameters to the right prop after renaming.
        library->GetScenePropById(5)->SetScale(2.5f);
        frame.propFiles = files;
    }

    QTemporaryDir dir;
    QuilvanixTest::AvatarScene avatars;
};

} // namespace

// The name with two dots separates two rules: most members take the part before the last dot,
// my.coat, while avatars take the part before the first, giving my_0 and my_1.
TEST_F(MainFrameBaseProject, PacksEveryMemberInPathOrderAndNamesAvatarsByTheBaseName)
{
    avatars.AddDressedAvatar();
    avatars.AddDressedAvatar();
    ProjectFrame frame(&avatars.scene);
    const QString path = Target(QStringLiteral("my.coat.zprj"));
    ASSERT_TRUE(Save(frame, path));

    const Package package = OpenPackage(path);
    ASSERT_TRUE(package.opened);
    // Entries are sorted by path, not by writing order: a dot comes before an underscore, so the
    // my.coat members precede the avatars although the avatars were written earlier.
    EXPECT_EQ(package.names, (QStringList{"my.coat.cmp", "my.coat.cmt", "my.coat.cpt", "my.coat.osw", "my.coat.rlp",
                                          "my.coat.rmp", "my.coat.smp", "my.coat.xml", "my_0.avt", "my_1.avt"}));
    // Written in the order of the members, the meta record last.
    EXPECT_EQ(frame.written,
              (std::vector<Member>{Member::Environment, Member::CameraTransformation, Member::CameraProjection,
                                   Member::CameraProperty, Member::Avatar, Member::Avatar, Member::SimulationProperties,
                                   Member::RenderMedium, Member::RenderLight, Member::Meta}));
    // The avatar members are avatar packages of their own.
    const QString avatarCopy = dir.filePath(QStringLiteral("copy.avt"));
    // KqFile opens by path, so the member is copied to a file of its own before its header is
    // checked.
    ASSERT_TRUE(WriteFile(avatarCopy, package.Member(QStringLiteral("my_1.avt"))));
    KqFile avatarFile(avatarCopy, KQFILE_USING_FILEPATH);
    EXPECT_TRUE(avatarFile.IsHeaderValid());
    EXPECT_EQ(avatarFile.GetType(), KqFileTypeAvatar);

    EXPECT_EQ(CurrentProjectSetting(), QStringLiteral("remembered/my.coat.zprj"));
    // The library's record holds the real path of the package, whereas the setting above holds the
    // remembered one.
    EXPECT_EQ(ProjectRecordPath(), path);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
}

namespace {

// Counts the previews the container asks the 3D view for.
class CountingSnapshots : public KqFileSnapshotSource {
public:
    QImage RenderThumbnail(int, int size, int) override { return QImage(size, size, QImage::Format_ARGB32); }
    void RenderPreviews(int, int, QImage& front, QImage& left, QImage& back) override
    {
        // One call fills the three views, so this counts requests and not images: a save with
        // previews is expected to add 1.
        ++previews;
        front = left = back = QImage(8, 8, QImage::Format_ARGB32);
    }
    // Claims success without writing a picture, as these tests look only at the previews.
    bool WriteSidecarThumbnail(const QString&, int, int, int) override { return true; }
    int previews = 0;
};

} // namespace

TEST_F(MainFrameBaseProject, AutosavesRenderNoPreviewsAndLeaveTheRecordAndTheSetting)
{
    CountingSnapshots snapshots;
    SetKqFileSnapshotSource(&snapshots);
    ProjectFrame frame(&avatars.scene);
    const QString before = ProjectRecordPath();
    // The autosave and the history record: no thumbnails, no animation.
    ASSERT_TRUE(
        frame.SaveProjectFile(Target(QStringLiteral("auto.zprj")), QStringLiteral("auto"), false, false, false, false));
    // The last argument of the save was false, and it is the one that asks for the package's
    // previews. Save passes true for it.
    EXPECT_EQ(snapshots.previews, 0);
    EXPECT_TRUE(CurrentProjectSetting().isEmpty());
    EXPECT_EQ(ProjectRecordPath(), before);
    // A save by the user pictures the package.
    ASSERT_TRUE(Save(frame, Target(QStringLiteral("shown.zprj"))));
    EXPECT_EQ(snapshots.previews, 1);
    // The source is a local of this test, so it must be taken out before the function ends.
    SetKqFileSnapshotSource(nullptr);

    // Without a scene there is no environment or camera to pack.
    ProjectFrame headless(nullptr);
    // With a null scene the environment and the three camera members drop out, which leaves the
    // four members that do not need one.
    ASSERT_TRUE(Save(headless, Target(QStringLiteral("plain.zprj")), false));
    EXPECT_EQ(OpenPackage(Target(QStringLiteral("plain.zprj"))).names,
              (QStringList{"plain.osw", "plain.rlp", "plain.rmp", "plain.smp"}));
}

TEST_F(MainFrameBaseProject, TheAnimationIsPackedOnlyWhenAskedFor)
{
    QuilvanixTest::AnimatedChain chain;
    auto* walk = new ArticulatedBodyAnimation(QStringLiteral("Walk"));
    auto* hip = new TransformerAnimation(
        TransformAnimationType::Transform,
        {KeyPose(0.0f, Mat4Identity()), KeyPose(1.0f, Mat4Translation(vec3(20.0f, 0.0f, 0.0f)))});
    hip->SetTarget(chain.hip.get());
    walk->AddTransformerAnimation(hip);
    // The controller is shared by the whole process. It is cleared at the end so that the walk
    // does not turn up in another test's package.
    AnimationController::GetPlaybackController()->AddAnimation(walk, true, true);

    ProjectFrame frame(&avatars.scene);
    const FileRecord* animationRecord = Library::GetInstance()->GetFileRecord(Library::kAnimationFileRecord);
    // A copy of the path, while animationRecord stays a pointer into the library. Reading it again
    // after the save shows whether packing the animation has changed the record.
    const QString animationFile = animationRecord->path;
    ASSERT_TRUE(
        frame.SaveProjectFile(Target(QStringLiteral("walk.zprj")), QStringLiteral("walk"), true, true, false, false));
    EXPECT_TRUE(OpenPackage(Target(QStringLiteral("walk.zprj"))).names.contains(QStringLiteral("walk.anm")));
    // The document's records name the user's files, not the package's
    // temporary members.
    EXPECT_EQ(animationRecord->path, animationFile);
    ASSERT_TRUE(
        frame.SaveProjectFile(Target(QStringLiteral("auto.zprj")), QStringLiteral("auto"), false, false, false, false));
    const Package autosave = OpenPackage(Target(QStringLiteral("auto.zprj")));
    // Without this a package that failed to open would have no names, and the check for a missing
    // animation would pass for the wrong reason.
    ASSERT_TRUE(autosave.opened);
    EXPECT_FALSE(autosave.names.contains(QStringLiteral("auto.anm")));
    AnimationController::GetPlaybackController()->Clear();
}

TEST_F(MainFrameBaseProject, TheGarmentIsPackedOnlyWhenTheEditorHoldsPatterns)
{
    QuilvanixTest::DocumentPatternEditor editor;
    ProjectFrame frame(&avatars.scene);
    ASSERT_TRUE(Save(frame, Target(QStringLiteral("bare.zprj"))));
    EXPECT_FALSE(OpenPackage(Target(QStringLiteral("bare.zprj"))).names.contains(QStringLiteral("bare.vadi")));

    // A pattern is cut from the current fabric.
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    // The pattern lives on the stack and the editor gets a plain pointer to it, so it has to be
    // taken out of the list before the test returns.
    Pattern pattern;
    editor.GetPatterns().push_back(&pattern);
    // The share command: garment previews on, not made current.
    ASSERT_TRUE(frame.SaveProjectFile(Target(QStringLiteral("default.zprj")), QString(), false, false, true, true));
    EXPECT_TRUE(OpenPackage(Target(QStringLiteral("default.zprj"))).names.contains(QStringLiteral("default.vadi")));
    EXPECT_TRUE(frame.garmentThumbnails);
    // The thumbnail takes the base name of the project being saved: default.zprj gives
    // default.png.
    EXPECT_EQ(QFileInfo(frame.garmentThumbnailPath).fileName(), QStringLiteral("default.png"));

    // A garment that cannot be saved ends the save before the later members.
    frame.failing = Member::Garment;
    // Emptied so that the last entry checked below belongs to this save and not to the successful
    // one before it.
    frame.written.clear();
    EXPECT_FALSE(Save(frame, Target(QStringLiteral("default.zprj"))));
    EXPECT_EQ(frame.written.back(), Member::Garment);
    editor.GetPatterns().clear();
    editor.DetachFromParent();
}

// Fails one kind of member after another, from the first written to the last. Each time the save
// must stop there, show one box naming the file, and leave package, setting and record alone.
TEST_F(MainFrameBaseProject, AFailedMemberEndsTheSaveAndLeavesTheOldPackage)
{
    avatars.AddDressedAvatar();
    const QString path = Target(QStringLiteral("shirt.zprj"));
    // The content need not be a real package. It only has to be recognisable, so that a save that
    // touched the file before all its members were ready would be seen.
    ASSERT_TRUE(WriteFile(path, "the package saved before"));

    // The names follow the target shirt.zprj except for the meta record, whose failure is provoked
    // with a path that ends in x.osw, so the message ends in that name.
    const struct {
        Member member;
        const char* fileName;
    } cases[] = {
        {Member::Environment, "shirt.xml"}, {Member::CameraProperty, "shirt.cpt"},
        {Member::Avatar, "shirt_0.avt"},    {Member::SimulationProperties, "shirt.smp"},
        {Member::RenderLight, "shirt.rlp"}, {Member::Meta, "x.osw"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fileName);
        QuilvanixTest::Messages().Reset();
        // A new frame for each case starts with an empty list of written members, and the reset
        // above does the same for the messages.
        ProjectFrame frame(&avatars.scene);
        frame.failing = each.member;
        EXPECT_FALSE(Save(frame, path));

        ASSERT_FALSE(frame.written.empty());
        EXPECT_EQ(frame.written.back(), each.member) << "a member was written after the failed one";
        EXPECT_EQ(ReadFile(path), QByteArray("the package saved before"));
        ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
        EXPECT_TRUE(QuilvanixTest::Messages().Last().text.startsWith(QStringLiteral("Failed to save ZPrj file - ")));
        EXPECT_TRUE(QuilvanixTest::Messages().Last().text.endsWith(QLatin1String(each.fileName)));
        EXPECT_TRUE(CurrentProjectSetting().isEmpty());
        EXPECT_NE(ProjectRecordPath(), path);
    }
}

TEST_F(MainFrameBaseProject, FailuresOfTheContainerAreReported)
{
    ProjectFrame frame(&avatars.scene);
    EXPECT_FALSE(Save(frame, Target(QStringLiteral("no-folder/shirt.zprj"))));
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    // What failed, where, and the system's reason.
    const QString text = QuilvanixTest::Messages().Last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Failed to save ZPRJ file : "))) << text.toStdString();
    EXPECT_TRUE(text.contains(Target(QStringLiteral("no-folder")))) << text.toStdString();
    // The expected reason is built from the same error code, so the test does not depend on the
    // wording or language of the system's message.
    EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << text.toStdString();
    EXPECT_EQ(QuilvanixTest::Messages().Last().type, 2);
    EXPECT_TRUE(CurrentProjectSetting().isEmpty());

    QuilvanixTest::Messages().Reset();
    const QString path = Target(QStringLiteral("shirt.zprj"));
    ASSERT_TRUE(WriteFile(path, "the package saved before"));
    // The members have reported success by the time this file is removed, so the save gets as far
    // as compression and fails there, on a different path from the failures of single members.
    frame.vanishing = QStringLiteral("shirt.smp");
    EXPECT_FALSE(Save(frame, path));
    // More than one box is allowed here. Only the last one has to name the compression and the
    // project's path.
    ASSERT_GE(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("Failed to save Project file during compression : ") + path);
    EXPECT_EQ(ReadFile(path), QByteArray("the package saved before"));
    EXPECT_TRUE(CurrentProjectSetting().isEmpty());
}

TEST_F(MainFrameBaseProject, SameNamedScenePropsFromTwoFoldersAreBothPacked)
{
    ProjectFrame frame(&avatars.scene);
    AddSceneProps(frame);
    const QString path = Target(QStringLiteral("room.zprj"));
    ASSERT_TRUE(Save(frame, path));

    const Package package = OpenPackage(path);
    ASSERT_TRUE(package.opened);
    // The second chair gets _1 on both its model and its material file. The table's two materials
    // come along although the model does not refer to them.
    for (const char* name : {"chair.obj", "chair.mtl", "chair_1.obj", "chair_1.mtl", "TABLE.OBJ", "x.mtl", "y.MTL"})
        EXPECT_TRUE(package.names.contains(QLatin1String(name))) << name;
    // A prop whose file no longer exists is left out without failing the save.
    EXPECT_FALSE(package.names.contains(QStringLiteral("lamp.obj")));
    EXPECT_EQ(package.Member(QStringLiteral("chair.obj")), QByteArray("mtllib chair.mtl\nv 0 0 0\n"));
    EXPECT_EQ(package.Member(QStringLiteral("chair.mtl")), QByteArray("newmtl wood\n"));
    // The second model finds its own materials under their new name.
    EXPECT_EQ(package.Member(QStringLiteral("chair_1.obj")), QByteArray("mtllib chair_1.mtl\r\nv 1 1 1\r\n"));
    // The renamed material keeps its own content, so steel was not replaced by the wood of the
    // first chair.
    EXPECT_EQ(package.Member(QStringLiteral("chair_1.mtl")), QByteArray("newmtl steel\n"));
    // The model files themselves are not touched.
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("b/chair.obj"))), QByteArray("mtllib chair.mtl\r\nv 1 1 1\r\n"));
}

// Reads the meta record back with the project reader: passes once the
// record's writer and reader are in.
TEST_F(MainFrameBaseProject, TheMetaRecordNamesWhatWasPacked)
{
    // Reads the same record twice: as a plain map, for the counts, and through ReadProjectMeta,
    // for the names and props. The entry is found by the part before the last dot, so my.room.zprj
    // leads to my.room.osw.
    const auto readMeta = [](const QString& path, KqVariantMap& map, ProjectMeta& meta) {
        const QByteArray bytes = OpenPackage(path).Member(QFileInfo(path).completeBaseName() + ".osw");
        QString failure;
        return KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size()) &&
               ReadProjectMeta(bytes, meta, failure);
    };

    {
        SCOPED_TRACE("an empty document");
        ProjectFrame frame(&avatars.scene);
        ASSERT_TRUE(Save(frame, Target(QStringLiteral("empty.zprj"))));
        KqVariantMap map;
        ProjectMeta meta;
        ASSERT_TRUE(readMeta(Target(QStringLiteral("empty.zprj")), map, meta));
        // The prop count starts at 99 because the expected value is 0. Starting from 0, the check
        // would pass even if nothing had been stored.
        unsigned version = 0, avatarCount = 0, propCount = 99;
        EXPECT_TRUE(KqVariantMapGetUInt(map, "uiVersion", version));
        EXPECT_EQ(version, 12u);
        EXPECT_TRUE(KqVariantMapGetUInt(map, "uiAvatarCount", avatarCount));
        // The count is 1 although the scene has no avatar, because it matches the list of paths,
        // which then holds the single entry NULL.
        EXPECT_EQ(avatarCount, 1u);
        EXPECT_TRUE(KqVariantMapGetUInt(map, "uiScenePropCount", propCount));
        EXPECT_EQ(propCount, 0u);
        EXPECT_EQ(meta.avatarPaths, QStringList{"NULL"});
        EXPECT_EQ(meta.clothPath, QStringLiteral("NULL"));
        EXPECT_EQ(meta.animationPath, QStringLiteral("NULL"));
        EXPECT_EQ(meta.scenePropPath, QStringLiteral("NULL"));
        EXPECT_TRUE(meta.sceneProps.empty());
    }
    {
        SCOPED_TRACE("avatars and scene props");
        // The avatars are added only now, since the fixture's scene is shared by both blocks and
        // the first one needs it empty.
        avatars.AddDressedAvatar();
        avatars.AddDressedAvatar();
        ProjectFrame frame(&avatars.scene);
        AddSceneProps(frame);
        ASSERT_TRUE(Save(frame, Target(QStringLiteral("my.room.zprj"))));
        KqVariantMap map;
        ProjectMeta meta;
        ASSERT_TRUE(readMeta(Target(QStringLiteral("my.room.zprj")), map, meta));
        EXPECT_EQ(meta.avatarPaths, (QStringList{"my_0.avt", "my_1.avt"}));
        unsigned propCount = 0;
        EXPECT_TRUE(KqVariantMapGetUInt(map, "uiScenePropCount", propCount));
        // Four props were registered, but the lamp's file does not exist, so 4 - 1 = 3 are
        // counted.
        EXPECT_EQ(propCount, 3u);
        ASSERT_EQ(meta.sceneProps.size(), 3u);
        EXPECT_EQ(meta.sceneProps[0].fileName, QStringLiteral("chair.obj"));
        EXPECT_EQ(meta.sceneProps[1].fileName, QStringLiteral("chair_1.obj"));
        // The scale was set on id 5, the chair from folder b. Finding it on chair_1.obj shows that
        // name and parameters stay together when a prop is renamed.
        EXPECT_EQ(meta.sceneProps[1].parameters.scale, 2.5f);
        EXPECT_EQ(meta.sceneProps[2].fileName, QStringLiteral("TABLE.OBJ"));
    }
}
