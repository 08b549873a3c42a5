/*
 * Exercises avatar loading and saving from the text record parser up to whole scenes, including
 * models in other formats, undo steps and a save that is killed. Most tests write a file into a
 * temporary folder, put a dressed avatar into an AvatarScene, load the file and then compare the
 * scene's roots, its current avatar and the old avatar's accessories. A replacing load strips
 * those accessories but leaves the old root in the list, whereas a failed load must change none of
 * this. The message recorder and the Library are shared between tests, so a test that depends on
 * either resets it before loading.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <map>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "support/AvatarPackageBytes.h"
#include "support/AvatarScene.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusCatalogue.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Every material of a loaded avatar is lit mostly by the camera light; the
// number of materials looked at.
int ExpectCameraLitMaterials(AvatarRoot& root)
{
    // The map is keyed by id, so a shape is looked at once. Callers require a count above 0, since
    // an avatar without materials would otherwise pass with nothing compared.
    std::map<unsigned int, MatShape*> shapes;
    root.CollectMatShapes(shapes, false);
    int count = 0;
    for (const auto& [id, shape] : shapes) {
        for (unsigned int i = 0; i < shape->GetMatMeshCount(); ++i) {
            const MatMesh* mesh = shape->GetMatMeshOrNull(i);
            if (const Material* material = mesh != nullptr ? mesh->GetMaterial() : nullptr) {
                EXPECT_FLOAT_EQ(material->GetEnvironmentLightIntensity(), 0.3f);
                EXPECT_FLOAT_EQ(material->GetCameraLightIntensity(), 0.7f);
                ++count;
            }
        }
    }
    return count;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure too, so a test never goes on with a truncated input file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool Said(const QString& text)
{
    // Matches part of any message recorded since the last reset, so one load can be asked about
    // several messages.
    for (const RecordingMessagePresenter::Entry& entry : Messages().Entries())
        if (entry.request.text.contains(text))
            return true;
    return false;
}

QByteArray GoodPackage()
{
    // The smallest package of the value-map form: one .dan description and nothing else. It also
    // serves as the inner model of the text packages.
    return AvatarPackageBytes({MakeZipEntry("inner.dan", AvatarDescription(WrittenAvatarRecord()))});
}

QByteArray TextPackage(const QByteArray& description, std::vector<ZipEntry> more = {})
{
    // The description always goes first, ahead of the members it may name. The vector is taken by
    // value, so the caller's list is not changed.
    more.insert(more.begin(), MakeZipEntry("old.acs", description));
    return AvatarPackageBytes(more);
}

} // namespace

TEST(AvatarTextRecord, RecordsAreReadByVersionWithTheirDefaults)
{
    // One input text with the record expected from it. An offset or friction of -1 means the
    // record never received a value, and an empty measure or tape means the entry was not read,
    // unlike "NULL", which was read from the text.
    struct Case {
        const char* name;
        QByteArray text;
        AvatarTextStatus status;
        int version;
        QString avatarId;
        bool useOldPose;
        bool hdMode;
        QString model;
        float skinOffset;
        float hdSkinOffset;
        float staticFriction;
        QString measure;
        QString tape;
    };
    // The version decides which entries are read. Without one, "Property: 3 0.8 0.05" still gives
    // a skin offset of 3 and a static friction of 0.8, and the HD offset copies the 3. The
    // overlong model is one byte above the limit and leaves the field empty instead of cutting it
    // short.
    const std::vector<Case> cases = {
        {"version 9", AvatarTextDescription(9, "body.avt"), AvatarTextStatus::Read, 9, "TestCapsules", false, true,
         "body.avt", 2.5f, 1.5f, 0.7f, "NULL", "NULL"},
        // No HD record, three properties: the HD offset takes the normal one.
        {"version 6", AvatarTextDescription(6, "body.avt"), AvatarTextStatus::Read, 6, "TestCapsules", false, false,
         "body.avt", 2.5f, 2.5f, 0.7f, "NULL", "NULL"},
        // Identifier and old-pose records are not read; measures are, tapes not.
        {"version 4", AvatarTextDescription(4, "body.avt"), AvatarTextStatus::Read, 4, "NULL", true, false, "body.avt",
         2.5f, 2.5f, 0.7f, "NULL", ""},
        // Without a version every record that needs one is skipped.
        {"no version", "Model: a b.avt|^^|ModelParameter: 1.0|^^|Property: 3 0.8 0.05|^^|", AvatarTextStatus::Read, -1,
         "NULL", true, false, "a b.avt", 3.0f, 3.0f, 0.8f, "", ""},
        // Line breaks between records are white space.
        {"line breaks", "Version: 1|^^|\nModel: m.avt|^^|\r\nModelParameter: 2 1 0 1 2|^^|\n", AvatarTextStatus::Read,
         1, "NULL", true, false, "m.avt", -1.0f, -1.0f, -1.0f, "", ""},
        {"higher version", AvatarTextDescription(10, "body.avt"), AvatarTextStatus::HigherVersion, 10, "NULL", true,
         false, "", -1.0f, -1.0f, -1.0f, "", ""},
        {"no model parameter", "Version: 9|^^|Model: body.avt|^^|ModelParameter: x|^^|",
         AvatarTextStatus::NoModelParameter, 9, "NULL", true, false, "body.avt", -1.0f, -1.0f, -1.0f, "", ""},
        {"empty", "", AvatarTextStatus::NoModelParameter, -1, "NULL", true, false, "", -1.0f, -1.0f, -1.0f, "", ""},
        {"field too long", "Version: 1|^^|Model: " + QByteArray(kAvatarTextFieldMaxBytes + 1, 'a') + "|^^|",
         AvatarTextStatus::FieldTooLong, 1, "NULL", true, false, "", -1.0f, -1.0f, -1.0f, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarTextRecord record;
        EXPECT_EQ(ParseAvatarTextRecord(c.text, record), c.status);
        EXPECT_EQ(record.version, c.version);
        // After a higher version no other field is compared; the remaining values in that row are
        // fillers.
        if (c.status == AvatarTextStatus::HigherVersion)
            continue;
        EXPECT_EQ(record.avatarId, c.avatarId);
        EXPECT_EQ(record.useOldPose, c.useOldPose);
        EXPECT_EQ(record.hdGarmentMode, c.hdMode);
        EXPECT_EQ(record.model, c.model);
        // A failed parse still leaves the fields read before the failure, so those are compared
        // first. The skin values and measures count just for a record that was read through.
        if (c.status != AvatarTextStatus::Read)
            continue;
        EXPECT_FLOAT_EQ(record.skinOffset, c.skinOffset);
        EXPECT_FLOAT_EQ(record.hdSkinOffset, c.hdSkinOffset);
        EXPECT_FLOAT_EQ(record.staticFriction, c.staticFriction);
        EXPECT_EQ(record.measure, c.measure);
        EXPECT_EQ(record.tape, c.tape);
    }
}

TEST(AvatarTextRecord, ModelParametersKeepTheDefaultsOfWhatDidNotConvert)
{
    AvatarTextRecord record;
    // Three numbers convert: 10 is the scale, 1 turns automatic scaling on and 2 is the X axis
    // mapping. The Y and Z mappings keep their defaults 1 and 2, and the count tells the caller
    // how many were given.
    ASSERT_EQ(ParseAvatarTextRecord("Version: 9|^^|ModelParameter: 10 1 2|^^|", record), AvatarTextStatus::Read);
    EXPECT_EQ(record.modelParameterCount, 3);
    EXPECT_FLOAT_EQ(record.scale, 10.0f);
    EXPECT_TRUE(record.autoScale);
    EXPECT_EQ(record.toX, 2);
    EXPECT_EQ(record.toY, 1);
    EXPECT_EQ(record.toZ, 2);
    EXPECT_FALSE(record.invertX);
}

TEST(AvatarPackageNames, OnlyBareFileNamesNameMembers)
{
    // Dots alone do not disqualify a name: "..hidden" and "x..y" are ordinary file names, while
    // "." and ".." as a whole name folders.
    for (const char* good : {"body.avt", "a b.dae", "..hidden", "x..y"})
        EXPECT_TRUE(IsPackageMemberName(QString::fromUtf8(good))) << good;
    // A member name is joined to the unpacking folder, so anything that could lead elsewhere is
    // refused. Backslashes and drive letters are refused on every platform, and "NULL" is the
    // record's word for no file.
    for (const char* bad : {"", "NULL", ".", "..", "../body.avt", "sub/body.avt", "/etc/passwd", "C:\\body.avt",
                            "c:body.avt", "a\\b.avt", "line\nbreak.avt"})
        EXPECT_FALSE(IsPackageMemberName(QString::fromUtf8(bad))) << bad;
}

TEST(AvatarPackage, TheWriterWritesAPackageTheLoaderPutsInTheScene)
{
    QTemporaryDir folder;
    AvatarScene scene;
    AvatarRoot* existing = scene.AddDressedAvatar();
    const QString path = folder.filePath(QStringLiteral("body.avt"));
    ASSERT_TRUE(WriteAvatarPackage(*existing, path));

    AvatarPackage package;
    // The package is opened by itself before the scene loads it, so a fault in the written file
    // shows apart from one in the scene code.
    ASSERT_TRUE(package.Open(path));
    EXPECT_EQ(package.GetForm(), AvatarPackage::Form::ValueMap);
    // The description takes its base name from the package: body.avt holds body.dan.
    EXPECT_EQ(QFileInfo(package.GetDescriptionPath()).fileName(), QStringLiteral("body.dan"));

    ASSERT_TRUE(scene.Load(path));
    // Replacing an avatar does not remove its root. Both stay in the list with the new one last,
    // and the current avatar tells which is in use.
    ASSERT_EQ(scene.Roots().size(), 2u);
    auto* loaded = dynamic_cast<AvatarRoot*>(scene.Roots().back());
    ASSERT_NE(loaded, nullptr);
    // The record keeps its own name; the package's base name is kept apart.
    EXPECT_EQ(loaded->GetName(), existing->GetName());
    EXPECT_EQ(loaded->GetAvatarFilePath(), QStringLiteral("body"));
    EXPECT_EQ(loaded->GetAvatarID(), QStringLiteral("TestCapsules"));
    EXPECT_GT(ExpectCameraLitMaterials(*loaded), 0);
    EXPECT_EQ(scene.avatar.GetCurrentAvatarRoot(), loaded);
    auto* skin = dynamic_cast<SkinController*>(loaded->GetSkinController());
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->IsValid());
    // A load that replaces the avatar strips the old one of its accessories.
    EXPECT_EQ(AvatarScene::AccessoryCount(existing), 0u);
    // The new root must hang below the avatar container, and that below the simulation root, to be
    // part of the scene.
    EXPECT_EQ(loaded->GetParent(), scene.avatar.GetAvatarContainer());
    EXPECT_EQ(scene.avatar.GetAvatarContainer()->GetParent(), scene.scene.GetSimulationRoot());
}

TEST(AvatarPackage, AFailedSaveLeavesNoFileAndAGoodOneReplacesTheOldWhole)
{
    QTemporaryDir folder;
    AvatarScene scene;
    AvatarRoot* root = scene.AddDressedAvatar();
    // The writer does not create missing folders; it fails and leaves the disk as it was.
    EXPECT_FALSE(WriteAvatarPackage(*root, folder.filePath(QStringLiteral("missing/body.avt"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
    // A path with nothing before the ending gives no base name and is refused.
    EXPECT_FALSE(WriteAvatarPackage(*root, folder.filePath(QStringLiteral(".avt"))));

    const QString path = folder.filePath(QStringLiteral("body.avt"));
    // The old content is 100000 filler bytes that are no package, so a successful open afterwards
    // shows that the save replaced it.
    ASSERT_TRUE(WriteBytes(path, QByteArray(100000, 'x')));
    ASSERT_TRUE(WriteAvatarPackage(*root, path));
    AvatarPackage package;
    EXPECT_TRUE(package.Open(path));
    EXPECT_EQ(package.GetForm(), AvatarPackage::Form::ValueMap);
    // Only the package is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("body.avt")});
}

TEST(AvatarPackage, AnOldTextRecordPackageLoadsTheModelItNames)
{
    // -1 stands for a record without a version entry. The helper writes one, so that description
    // is spelled out by hand.
    for (int version : {9, 6, -1}) {
        SCOPED_TRACE(version);
        QTemporaryDir folder;
        AvatarScene scene;
        scene.AddDressedAvatar();
        const QByteArray description = version < 0 ? QByteArray("Model: inner.avt|^^|ModelParameter: 1|^^|")
                                                   : AvatarTextDescription(version, "inner.avt");
        const QString path = folder.filePath(QStringLiteral("old.avt"));
        // Two levels: the outer text record names inner.avt, which is a value-map package of its
        // own.
        ASSERT_TRUE(WriteBytes(path, TextPackage(description, {MakeZipEntry("inner.avt", GoodPackage())})));
        ASSERT_TRUE(scene.Load(path));
        ASSERT_EQ(scene.Roots().size(), 2u);
        // The avatar keeps the full path of the outer package, not that of the inner one, which
        // exists just while unpacked. A value-map package loaded directly stores its base name
        // instead.
        EXPECT_EQ(static_cast<AvatarRoot*>(scene.Roots().back())->GetAvatarFilePath(), path);
        EXPECT_GT(ExpectCameraLitMaterials(*static_cast<AvatarRoot*>(scene.Roots().back())), 0);
    }
}

TEST(AvatarPackage, AFailedLoadLeavesTheSceneAndTheAccessoriesAsTheyWere)
{
    QByteArray withoutSkin;
    for (const CorpusFile& file : CorpusOf(QStringLiteral("AvatarRecord")))
        if (file.name == QLatin1String("without-skin.rec"))
            withoutSkin = file.build();
    // Already a text package around a good package. Wrapped once more in the last case it makes
    // three levels, one beyond the limit.
    const QByteArray twoDeep =
        TextPackage(AvatarTextDescription(9, "inner.avt"), {MakeZipEntry("inner.avt", GoodPackage())});
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message; // a message the user is given; empty: none checked
    };
    // Each broken package differs from a good one in one respect. The higher-version case, for
    // instance, holds a loadable inner.avt, so the refusal comes from the version alone. "neither
    // description" appears twice because a row checks one message and that load gives two.
    const std::vector<Case> cases = {
        {"not a container", "plain text", ""},
        {"not a zip", AvatarPackageBytes({}).left(40) + QByteArray(64, 'z'), ""},
        {"description not a value map", AvatarPackageBytes({MakeZipEntry("a.dan", "not a map")}),
         "Failed to load the Avatar."},
        {"record without skin", AvatarPackageBytes({MakeZipEntry("a.dan", AvatarDescription(withoutSkin))}),
         "Failed to load the Avatar."},
        {"entry outside the folder",
         AvatarPackageBytes({MakeZipEntry("../a.dan", AvatarDescription(WrittenAvatarRecord()))}), ""},
        {"higher version",
         TextPackage(AvatarTextDescription(10, "inner.avt"), {MakeZipEntry("inner.avt", GoodPackage())}),
         "Failed to load. The file was created in a higher version."},
        {"no model parameter",
         TextPackage("Version: 9|^^|Model: inner.avt|^^|", {MakeZipEntry("inner.avt", GoodPackage())}),
         "Failed to read the Avatar meta file - avatarModelPath"},
        {"model outside the folder", TextPackage(AvatarTextDescription(9, "../inner.avt")),
         "Invalid Avatar file path."},
        {"absolute model", TextPackage(AvatarTextDescription(9, "/tmp/inner.avt")), "No Avatar found."},
        {"model in a sub folder",
         TextPackage(AvatarTextDescription(9, "sub/inner.avt"), {MakeZipEntry("sub/inner.avt", GoodPackage())}),
         "Invalid Avatar file path."},
        {"neither description", AvatarPackageBytes({MakeZipEntry("readme.txt", "x")}), "No Avatar found."},
        {"neither description", AvatarPackageBytes({MakeZipEntry("readme.txt", "x")}), "Invalid Pose file path."},
        {"COLLADA model", TextPackage(AvatarTextDescription(9, "body.dae"), {MakeZipEntry("body.dae", "<COLLADA/>")}),
         "Failed to load the Avatar."},
        // Packages naming packages end at two levels: one naming a copy of
        // itself cannot recurse.
        {"packages three deep",
         TextPackage(AvatarTextDescription(9, "inner.avt"), {MakeZipEntry("inner.avt", twoDeep)}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        AvatarScene scene;
        AvatarRoot* existing = scene.AddDressedAvatar();
        // Cleared after the scene is set up and directly before the load, so that Said cannot
        // match a message from an earlier case.
        Messages().Reset();
        const QString path = folder.filePath(QStringLiteral("broken.avt"));
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        EXPECT_FALSE(scene.Load(path));
        // Compares the pointer and not just the count, so a load that swapped the avatar for
        // another would fail here.
        EXPECT_EQ(scene.Roots(), std::vector<Transformer3D*>{existing});
        // The old avatar may be stripped once the new one is complete, not before; a load that
        // fails halfway would otherwise leave it undressed.
        EXPECT_EQ(AvatarScene::AccessoryCount(existing), 1u);
        EXPECT_EQ(scene.avatar.GetCurrentAvatarRoot(), existing);
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(Said(c.message)) << qPrintable(c.message);
        }
        // Nothing the load unpacked is left outside its own work folders.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("broken.avt")});
    }
}

TEST(AvatarLoading, EachEndingGoesToItsReaderInAnyCaseAndAFailureChangesNothing)
{
    struct Case {
        const char* path;
        QString message;
    };
    // None of these paths exist, so each reader fails on its own terms and the message shows which
    // one was chosen. The mixed-case endings would all end up at the fallback if the match were
    // case sensitive.
    const std::vector<Case> cases = {
        {"/none/body.DAE", "Failed to load the Avatar."},
        {"/none/body.abc", "Failed to load the Avatar."},
        // A file the FBX importer cannot open gives its one message.
        {"/none/body.Fbx", "Failed to load the file as only English characters are allowed in the file name and path. "
                           "Please rename the file name or file path."},
        {"/none/body.goz", "GoZ avatar files (.goz) are not supported yet"},
        // A missing or empty OBJ model gives no mesh.
        {"/none/body.zip", "Failed to load the Avatar."},
        {"/none/body.OBJ", "Failed to load the Avatar."},
        {"/none/body.txt", "Failed to load the Avatar."},
        {"/none/body.avt", "Failed to load the Avatar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AvatarScene scene;
        AvatarRoot* existing = scene.AddDressedAvatar();
        Messages().Reset();
        // This is a replacing load, so had it succeeded, the old avatar would have lost its
        // accessory. That makes the accessory count below a real check on the failure path.
        EXPECT_FALSE(scene.scene.LoadAvatar(QString::fromUtf8(c.path), 1.0f, false, 0, 1, 2, false, false, false, 3.0f,
                                            0.8f, 0.05f, false, false, false, vec3(0, 0, 0), QString(), true, true, 30,
                                            0, 0, true));
        EXPECT_TRUE(Said(c.message)) << qPrintable(c.message);
        EXPECT_EQ(scene.Roots(), std::vector<Transformer3D*>{existing});
        EXPECT_EQ(AvatarScene::AccessoryCount(existing), 1u);
        // The importer made for an FBX file must not outlive the failed load.
        EXPECT_FALSE(scene.scene.HasFbxLoader());
    }
    // An FBX load with no path makes no importer and tells nobody.
    AvatarScene scene;
    // Reset again, as the count below covers every message and not one particular text.
    Messages().Reset();
    EXPECT_FALSE(scene.scene.LoadAvatarFbx(QString(), 1.0f, 1, false, 0, true, true, false, false));
    EXPECT_FALSE(scene.scene.HasFbxLoader());
    EXPECT_EQ(Messages().Count(), 0);
}

namespace {

// A closed solid with three edges of 100 along the axes. OBJ indices start at 1, and the faces are
// wound so that their normals point outwards.
const QByteArray kTetrahedron = "v 0 0 0\nv 100 0 0\nv 0 100 0\nv 0 0 100\nf 1 3 2\nf 1 2 4\nf 2 3 4\nf 1 4 3\n";

} // namespace

TEST(AvatarLoading, AnObjModelGetsARigidSkinAndTheGivenParameters)
{
    QTemporaryDir folder;
    AvatarScene scene;
    AvatarRoot* existing = scene.AddDressedAvatar();
    const QString path = folder.filePath(QStringLiteral("Mannequin.obj"));
    ASSERT_TRUE(WriteBytes(path, kTetrahedron));
    // Negative friction leaves the skin's own value.
    ASSERT_TRUE(scene.scene.LoadAvatar(path, 2.0f, false, 0, 1, 2, true, false, false, 4.0f, 0.6f, -1.0f, true, false,
                                       true, vec3(10, 0, 0), QString(), false, false, 30, 0, 0, false));
    // The load was told to add, so the new root joins the old one and comes last.
    ASSERT_EQ(scene.Roots().size(), 2u);
    auto* root = dynamic_cast<AvatarRoot*>(scene.Roots().back());
    ASSERT_NE(root, nullptr);
    // A plain model carries no record, so the avatar is named after the file and its identifier
    // stays "NULL".
    EXPECT_EQ(root->GetName(), QStringLiteral("Mannequin"));
    EXPECT_EQ(root->GetAvatarID(), QStringLiteral("NULL"));
    EXPECT_EQ(root->GetMeshFilePath(), path);
    EXPECT_FLOAT_EQ(root->GetScale(), 2.0f);
    EXPECT_GT(ExpectCameraLitMaterials(*root), 0);
    EXPECT_TRUE(root->GetInvertX());
    EXPECT_FALSE(root->IsUseOldPose());
    EXPECT_FALSE(root->IsExportOBJEnabled());
    auto* skin = dynamic_cast<SkinController*>(root->GetSkinController());
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->IsValid());
    // An OBJ file has no skeleton. One joint carrying the whole mesh gives it the valid skin that
    // the rest of the program expects.
    EXPECT_EQ(skin->GetJointCount(), 1u);
    EXPECT_FLOAT_EQ(root->GetSkinOffset(), 4.0f);
    EXPECT_FLOAT_EQ(root->GetSkinStaticFriction(), 0.6f);
    // The friction passed was -1, which means "leave as is", so the skin's own 0.05 remains. The
    // static friction of 0.6 was given and is applied.
    EXPECT_FLOAT_EQ(root->GetSkinKineticFriction(), 0.05f);
    EXPECT_EQ(scene.avatar.GetCurrentAvatarRoot(), root);
    // Added beside the old avatar, which keeps its accessories.
    EXPECT_EQ(AvatarScene::AccessoryCount(existing), 1u);
}

TEST(AvatarPackage, AnOldPackageNamingAnObjModelGivesItTheRecordsParameters)
{
    QTemporaryDir folder;
    AvatarScene scene;
    AvatarRoot* existing = scene.AddDressedAvatar();
    const QString path = folder.filePath(QStringLiteral("old.avt"));
    // The record names an OBJ file instead of a package, so the scale, axes and skin values must
    // come from the record, the model having none.
    ASSERT_TRUE(
        WriteBytes(path, TextPackage(AvatarTextDescription(9, "body.obj"), {MakeZipEntry("body.obj", kTetrahedron)})));
    ASSERT_TRUE(scene.Load(path));
    ASSERT_EQ(scene.Roots().size(), 2u);
    auto* root = dynamic_cast<AvatarRoot*>(scene.Roots().back());
    ASSERT_NE(root, nullptr);
    // Loaded on its own, the same model would have the identifier "NULL"; here the record supplies
    // it.
    EXPECT_EQ(root->GetAvatarID(), QStringLiteral("TestCapsules"));
    EXPECT_FLOAT_EQ(root->GetScale(), 10.0f);
    EXPECT_EQ(root->GetToY(), 1);
    EXPECT_FALSE(root->IsUseOldPose());
    // Saved in HD garment mode: the HD skin offset is the one applied.
    EXPECT_FLOAT_EQ(root->GetSkinOffset(), 1.5f);
    EXPECT_FLOAT_EQ(root->GetSkinStaticFriction(), 0.7f);
    // As with a nested package, the path kept is that of the outer file and not of the unpacked
    // model.
    EXPECT_EQ(root->GetAvatarFilePath(), path);
    EXPECT_EQ(AvatarScene::AccessoryCount(existing), 0u);
}

TEST(AvatarLoading, AnAvatarAddedByACommandIsOneUndoStepAndAReplacingLoadNone)
{
    QTemporaryDir folder;
    const QString obj = folder.filePath(QStringLiteral("Mannequin.obj"));
    ASSERT_TRUE(WriteBytes(obj, kTetrahedron));
    const QString package = folder.filePath(QStringLiteral("body.avt"));
    ASSERT_TRUE(WriteBytes(package, GoodPackage()));
    // The OBJ reader and the package reader reach the scene by different routes, so the undo rule
    // is checked for both.
    for (const QString& path : {obj, package}) {
        SCOPED_TRACE(qPrintable(path));
        AvatarScene scene;
        AvatarRoot* existing = scene.AddDressedAvatar();
        // Made after the first avatar is in place, so the list starts empty and holds what the
        // loads push.
        RecordingUndoStack undo;
        ASSERT_TRUE(scene.scene.LoadAvatar(path, 1.0f, false, 0, 1, 2, false, false, false, -1.0f, -1.0f, -1.0f, false,
                                           false, true, vec3(0, 0, 0), QString(), true, true, 30, 0, 0, true));
        ASSERT_EQ(undo.records.size(), 1u);
        EXPECT_EQ(undo.records[0]->GetText(), QStringLiteral("Add Avatar"));
        ASSERT_EQ(scene.Roots().size(), 2u);
        // Kept to compare after the redo, which must bring back this very object and not load a
        // second one. The undo record therefore has to keep the avatar alive while it is out of
        // the scene.
        Transformer3D* added = scene.Roots().back();
        undo.records[0]->Undo(nullptr);
        EXPECT_EQ(scene.Roots(), std::vector<Transformer3D*>{existing});
        undo.records[0]->Redo(nullptr);
        EXPECT_EQ(scene.Roots(), (std::vector<Transformer3D*>{existing, added}));

        // Replacing (add false) and project loads (keepView) push nothing.
        undo.records.clear();
        ASSERT_TRUE(scene.scene.LoadAvatar(path, 1.0f, false, 0, 1, 2, false, false, false, -1.0f, -1.0f, -1.0f, false,
                                           false, false, vec3(0, 0, 0), QString(), true, true, 30, 0, 0, true));
        // Adding is requested here too, but with keepView set the load belongs to opening a
        // project, which the user cannot undo step by step.
        ASSERT_TRUE(scene.scene.LoadAvatar(path, 1.0f, false, 0, 1, 2, false, false, false, -1.0f, -1.0f, -1.0f, true,
                                           false, true, vec3(0, 0, 0), QString(), true, true, 30, 0, 0, true));
        EXPECT_TRUE(undo.records.empty());
    }
}

TEST(AvatarPackage, ASaveKilledMidwayLeavesTheOldPackageOrTheNewNeverAPart)
{
    QTemporaryDir folder;
    AvatarScene scene;
    AvatarRoot* root = scene.AddDressedAvatar();
    const QString path = folder.filePath(QStringLiteral("body.avt"));
    ASSERT_TRUE(WriteAvatarPackage(*root, path));
    // The reference content is read once before any child starts. If reading failed it would be
    // empty, and the size comparison below would not hold.
    const QByteArray old = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Different delays let the kill land at different points of a save, or between two saves.
    for (int delayMs : {1, 5, 20}) {
        SCOPED_TRACE(delayMs);
        // The child gets a copy of the scene and saves to the same path. It never leaves its loop,
        // so it cannot return into the test runner and run the remaining tests a second time.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves over and over until it is killed.
            for (;;)
                WriteAvatarPackage(*root, path);
        }
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        // SIGKILL cannot be caught, so no destructor or clean-up code runs in the child, as in a
        // real crash.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting first makes sure the child is gone before the file is read. The status then
        // confirms that a signal ended it and that it did not exit by itself.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        AvatarPackage package;
        // Whatever the moment of the kill, the path must hold a complete package, so a save has to
        // build its file elsewhere and put it in place in one step.
        ASSERT_TRUE(package.Open(path)) << qPrintable(package.GetLog());
        EXPECT_EQ(package.GetForm(), AvatarPackage::Form::ValueMap);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The same avatar: only the stamps in the header may differ.
        EXPECT_EQ(file.size(), old.size());
    }
}

TEST(AvatarLoading, TheDefaultsReplaceTheAvatarWithTheDefaultSkinProperties)
{
    QTemporaryDir folder;
    AvatarScene scene;
    AvatarRoot* existing = scene.AddDressedAvatar();
    RecordingUndoStack undo;
    const QString path = folder.filePath(QStringLiteral("Mannequin.obj"));
    ASSERT_TRUE(WriteBytes(path, kTetrahedron));
    // Everything but the scale keeps the default of the options, so the values checked below are
    // the ones a plain import gives.
    AvatarImportOptions options;
    options.scale = 10.0f;
    ASSERT_TRUE(scene.scene.LoadAvatarWithDefaults(path, options));
    ASSERT_EQ(scene.Roots().size(), 2u);
    auto* root = dynamic_cast<AvatarRoot*>(scene.Roots().back());
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->GetScale(), 10.0f);
    // No skin values are passed by the caller; 3, 0.8 and 0.05 come from the defaults.
    EXPECT_FLOAT_EQ(root->GetSkinOffset(), 3.0f);
    EXPECT_FLOAT_EQ(root->GetSkinStaticFriction(), 0.8f);
    EXPECT_FLOAT_EQ(root->GetSkinKineticFriction(), 0.05f);
    EXPECT_TRUE(root->IsUseOldPose());
    EXPECT_TRUE(root->IsExportOBJEnabled());
    // Loading with defaults replaces: the old avatar is stripped and, as with other replacing
    // loads, no undo step is pushed.
    EXPECT_EQ(AvatarScene::AccessoryCount(existing), 0u);
    EXPECT_TRUE(undo.records.empty());
}

TEST(AvatarPackage, AnOldPackageDressesTheAvatarWithTheSizeFileItHolds)
{
    QTemporaryDir folder;
    AvatarScene scene;
    AvatarRoot* existing = scene.AddDressedAvatar();
    const QString sizePath = folder.filePath(QStringLiteral("made.siz"));
    // The size file is made from the dressed avatar itself, so its content is a real one and needs
    // no hand-written sample.
    ASSERT_TRUE(existing->SaveAvatarSizeFile(sizePath));
    QFile sizeFile(sizePath);
    ASSERT_TRUE(sizeFile.open(QIODevice::ReadOnly));
    QByteArray description = AvatarTextDescription(9, "inner.avt");
    // Works by exact text: the description must contain the "Size: NULL" entry, as replace does
    // nothing when it finds no match and the package would then name no size file.
    description.replace("Size: NULL|^^|", "Size: body.siz|^^|");
    const QString path = folder.filePath(QStringLiteral("old.avt"));
    ASSERT_TRUE(WriteBytes(path, TextPackage(description, {MakeZipEntry("inner.avt", GoodPackage()),
                                                           MakeZipEntry("body.siz", sizeFile.readAll())})));
    // The Library outlives a single test, so a name left by an earlier load is overwritten first.
    // Without that, the check at the end could pass on old data. The record may not exist yet,
    // hence the test for null.
    if (FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAvatarSizeFileRecord))
        record->SetFromPath(QStringLiteral("NULL"));
    ASSERT_TRUE(scene.Load(path));
    // Looked up again after the load, which may have been what created it.
    const FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kAvatarSizeFileRecord);
    ASSERT_NE(record, nullptr);
    // The name is that of the member inside the package, not made.siz, the file its bytes were
    // taken from.
    EXPECT_EQ(record->fileName, QStringLiteral("body.siz"));
}
