// Project loading from an unpacked package: a package that cannot be read is
// refused with its message and leaves the scene and the work folders as they
// were; paths resolve to members or files (with a message for a missing
// unlinked file); a non-empty document asks what to add; the scene props,
// the simulation properties of the HD garment mode and the add mode follow
// the meta member.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/ClothFileInfo.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"
#include "Source/Ingredient/SceneGraph/ProjectMetaRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/AvatarPackageBytes.h"
#include "support/AvatarScene.h"
#include "support/PatternClothMapFormBytes.h"
#include "support/ProjectMetaText.h"
#include "support/RecordingMainFrame.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "support/ZipBuilder.h"
#include "support/corpora/CorpusCatalogue.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// One entry of a test package. The name goes into the zip as given, so a test can also write names
// that point outside the folder.
struct Member {
    QByteArray name;
    QByteArray bytes;
};

// A zip of the members in order, as the count-th package of the folder.
QString WritePackage(const QTemporaryDir& folder, int count, const std::vector<Member>& members)
{
    // The entries keep the order of the members, and an empty list gives a zip without entries,
    // which the refusal cases use.
    std::vector<ZipEntry> entries;
    for (const Member& member : members)
        entries.push_back(MakeZipEntry(member.name, member.bytes));
    const QString path = folder.filePath(QStringLiteral("project%1.zip").arg(count));
    QFile file(path);
    // EXPECT is used because the ASSERT macros of GoogleTest return without a value and so do not
    // compile in a function that returns a string.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BuildZip(entries));
    return path;
}

// A main frame whose add-file dialog gives a fixed answer.
class AskingFrame : public RecordingMainFrame {
public:
    // The references carry values both ways. On entry they say what the package offers, which is
    // noted for the test; on return they hold the answer. The garment flag is left as it came, and
    // the result is false when the dialog is cancelled.
    bool AskAddFileOptions(bool& garment, bool& avatar, bool& addMode, vec3& offset) override
    {
        asked = true;
        askedGarment = garment;
        askedAvatar = avatar;
        // An avatar is accepted only if one was offered: with declineAvatar set, true becomes
        // false, and an offer of false stays false.
        avatar = avatar && !declineAvatar;
        addMode = answerAdd;
        // A shift along x alone, so the test of the add mode can look for 100 in x and for no
        // change in y.
        offset = vec3(100.0f, 0.0f, 0.0f);
        return !cancel;
    }
    // Keeps the kind and path of each history start, so a test can tell a load that restarts the
    // history from one that lets it go on.
    void ResetStateRecords(int kind, const QString& path) override { stateRecords.emplace_back(kind, path); }
    std::vector<std::pair<int, QString>> stateRecords;
    bool answerAdd = true;
    bool cancel = false;
    // The answer leaves the project's avatars out.
    bool declineAvatar = false;
    // Separates a dialog that was not shown from one shown with nothing on offer, since the two
    // flags below are false in both cases.
    bool asked = false;
    bool askedGarment = false;
    bool askedAvatar = false;
};

// The temporary folder is declared before the scene and so outlives it: files the scene has loaded
// from stay on disk until the scene is gone.
class SceneGraphProject : public ::testing::Test {
protected:
    // The counter is raised before use, so the first package is project1.zip and the next
    // project2.zip. Each has a path of its own, and none overwrites one opened before.
    QString Package(const std::vector<Member>& members) { return WritePackage(folder, ++packages, members); }

    // Writes a plain file next to the packages, not into one. Tests use it for paths that are not
    // linked and for files that a linked name must not reach.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Runs a load without a pattern editor or garment history and keeps the add mode it reports.
    // The cloth ids and the texture path are dropped.
    Transformer3D* Load(const QString& path, bool askWhenNotEmpty = true)
    {
        QString clothIds;
        QString texture;
        // Reset before every load, so a true found afterwards was set by this load and is not left
        // from an earlier one.
        addMode = false;
        return scene.LoadProjectFile(path, nullptr, nullptr, clothIds, false, false, false, true, addMode, true,
                                     askWhenNotEmpty, texture);
    }

    // Counts the folders directly inside the process data folder, plain files left out. A load
    // unpacks into a folder of its own there, so an equal count before and after means that it was
    // removed.
    static int WorkFolderCount()
    {
        return int(QDir(GetProcessDataFolder(true)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    }

    QTemporaryDir folder;
    SceneGraph scene;
    bool addMode = false;
    int packages = 0;
};

} // namespace

TEST_F(SceneGraphProject, MissingPackageIsNamed)
{
    const QString path = folder.filePath(QStringLiteral("gone.zip"));
    // A null result goes with exactly one message; comparing the whole list also catches a second
    // one.
    EXPECT_EQ(Load(path), nullptr);
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("Failed to read the ZPrj file, %1 file is not exist.").arg(path)});
}

TEST_F(SceneGraphProject, UnreadablePackageIsRefusedAndChangesNothing)
{
    ProjectMeta meta = SampleProjectMeta();
    KqVariantMap noAvatars;
    WriteProjectMetaMap(meta, noAvatars);
    // The map is written complete and then loses this one key, so it still parses as a map and is
    // refused for the missing avatar list alone.
    KqVariantMapRemove(noAvatars, "listAvatarFilePath");
    QByteArray noAvatarsBytes;
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(KqVariantMapToByteVector(noAvatars, bytes));
        // The QByteArray copies the bytes, so the vector may end with this block.
        noAvatarsBytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    QByteArray noCount = ProjectMetaText(9, meta);
    // Changing the label leaves the rest of the text valid, so the reader fails at the avatar
    // count and not earlier.
    noCount.replace("Avatar Count", "Avatar Cnt");
    const QByteArray prop = ScenePropBoxObj();
    // Each row is a package with a single thing wrong and the message it must give. Most rows also
    // carry a valid chair.obj, so a prop loaded before the refusal would show in the prop count.
    const struct {
        const char* label;
        std::vector<Member> members;
        // "" for none; "?" the unreadable meta named; "unzip" the error box
        // of a package that does not unpack.
        QString message;
    } cases[] = {
        {"no meta member",
         {{"shirt.xml", "<Environment/>"}, {"chair.obj", prop}},
         "Failed to read the Project file - "},
        {"text of version 13",
         {{"shirt.osw", ProjectMetaText(13, meta)}, {"chair.obj", prop}},
         QLatin1String(kProjectMetaHigherVersion)},
        {"map without avatars", {{"shirt.osw", noAvatarsBytes}, {"chair.obj", prop}}, "Failed to read AVT File."},
        {"text without avatar count", {{"shirt.osw", noCount}, {"chair.obj", prop}}, "Failed to read AVT file."},
        {"meta of no form", {{"shirt.osw", "\x09not a map"}}, "?"},
        {"entry outside the folder", {{"../shirt.osw", ProjectMetaMapBytes(meta)}, {"chair.obj", prop}}, "unzip"},
        {"absolute entry", {{"/tmp/shirt.osw", ProjectMetaMapBytes(meta)}}, "unzip"},
        {"no entry", {}, "unzip"},
    };
    // Taken once before the loop, so a work folder left by any case also shows up in all the cases
    // after it.
    const int workFolders = WorkFolderCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Messages().Reset();
        // Counted anew for each case, so a child added by one refused package is blamed on that
        // package and not on the next.
        const size_t children = scene.GetSimulationRoot()->GetChildren().size();
        EXPECT_EQ(Load(Package(c.members)), nullptr);
        EXPECT_EQ(scene.GetSimulationRoot()->GetChildren().size(), children);
        EXPECT_EQ(Library::GetInstance()->GetScenePropCount(), 0);
        // The load's own work folder goes; nothing lands beside the package.
        EXPECT_EQ(WorkFolderCount(), workFolders);
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("shirt.osw"))));
        if (c.message == QLatin1String("?")) {
            // The start and the end of the message are checked; what lies between depends on the
            // work folder the package was unpacked into.
            ASSERT_EQ(Messages().Count(), 1);
            EXPECT_TRUE(Messages().Last().text.startsWith(QLatin1String(kProjectFileUnreadable)));
            EXPECT_TRUE(Messages().Last().text.endsWith(QLatin1String("shirt.osw")));
        } else if (c.message == QLatin1String("unzip")) {
            // Just the fixed start is compared, since the reason that follows differs between a
            // bad entry name and an empty archive.
            ASSERT_EQ(Messages().Count(), 1);
            EXPECT_TRUE(
                Messages().Last().text.startsWith(QLatin1String("Failed to read the Project file : Unzip error - ")))
                << qPrintable(Messages().Last().text);
        } else if (c.message.isEmpty()) {
            EXPECT_EQ(Messages().Texts(), QStringList()) << qPrintable(Messages().Texts().join(";"));
        } else {
            // The exact list is compared, so a refusal must give its one message and nothing more.
            EXPECT_EQ(Messages().Texts(), QStringList{c.message});
        }
    }
}

TEST_F(SceneGraphProject, MissingUnlinkedPathsAreNamedAndLinkedOnesSkippedSilently)
{
    ProjectMeta meta;
    // The paths point into the temporary folder, where no such file was written. With the links at
    // 0 below they are taken as they stand and found missing.
    meta.avatarPaths = QStringList{folder.filePath(QStringLiteral("gone.avt"))};
    meta.clothPath = folder.filePath(QStringLiteral("gone.vadi"));
    meta.animationPath = folder.filePath(QStringLiteral("gone.anm"));
    meta.pointCacheShapeName = QStringLiteral("Body");
    ProjectSceneProp prop;
    prop.fileName = folder.filePath(QStringLiteral("gone.obj"));
    meta.sceneProps = {prop};
    meta.avatarLink = 0;
    meta.clothLink = 0;
    meta.scenePropLink = 0;
    meta.animationLink = 0;
    // Missing files do not refuse the project: the load still returns its root, and each missing
    // part is named by a message.
    ASSERT_NE(Load(Package({{"shirt.osw", ProjectMetaText(9, meta)}})), nullptr);
    // The order is part of the check: avatar, garment, scene props, animation.
    EXPECT_EQ(Messages().Texts(),
              (QStringList{QStringLiteral("Invalid Avatar file path."), QStringLiteral("Invalid Garment file path."),
                           QStringLiteral("Invalid Scenes & Props file path."),
                           QStringLiteral("Invalid Animation file path.")}));
    EXPECT_FALSE(Library::GetInstance()->IsProjectLinked(Library::kAvatarLink));

    // Linked: the members are missing, so nothing loads and nothing is said.
    Messages().Reset();
    // The paths stay the same and only the links change. A linked path is looked up by its file
    // name among the members of the package, and this package has none but the meta.
    meta.avatarLink = meta.clothLink = meta.scenePropLink = meta.animationLink = 1;
    ASSERT_NE(Load(Package({{"shirt.osw", ProjectMetaText(9, meta)}})), nullptr);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(Library::GetInstance()->IsProjectLinked(Library::kAvatarLink));
    EXPECT_EQ(Library::GetInstance()->GetScenePropCount(), 0);
}

TEST_F(SceneGraphProject, PropsOfVersionSevenShareTheirParameterLine)
{
    ProjectMeta meta;
    meta.scenePropLink = 0;
    meta.pointCacheShapeName = QStringLiteral("Body");
    ProjectSceneProp a;
    a.fileName = WriteFile(QStringLiteral("a.obj"), ScenePropBoxObj());
    // The second prop keeps the default scale, so the two differ in their parameters although this
    // version writes them one line for both.
    a.parameters.scale = 2.0f;
    ProjectSceneProp b;
    b.fileName = WriteFile(QStringLiteral("b.obj"), ScenePropBoxObj());
    meta.sceneProps = {a, b};
    const QByteArray text = ProjectMetaText(7, meta);
    // Makes sure that the text really has the form under test, both file names on one line with a
    // comma between, before the load is judged.
    ASSERT_TRUE(text.contains("a.obj, " + QFile::encodeName(b.fileName)));
    ASSERT_NE(Load(Package({{"shirt.osw", text}})), nullptr);
    EXPECT_EQ(Messages().Count(), 0);
    Library* library = Library::GetInstance();
    ASSERT_EQ(library->GetScenePropCount(), 2);
    // Props are reached in two steps, from index to id and from id to prop; both ids must lead to
    // one.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(library->GetScenePropById(library->GetScenePropIdAt(i)) != nullptr);
}

TEST_F(SceneGraphProject, LinkedPropsOfTheValueMapAreMembersPlacedByTheirTransform)
{
    ProjectMeta meta;
    ProjectSceneProp chair;
    // A path of the writer's machine: only its file name counts, in any case.
    chair.fileName = QStringLiteral("C:\\Users\\someone\\CHAIR.obj");
    // Three different values, so axes that were swapped on the way through the map would show.
    chair.transform = Mat4Translation(vec3(10.0f, 20.0f, 30.0f));
    // A linked name without its member never opens a file outside the
    // package, whatever the name says.
    ProjectSceneProp outside;
    // The file really exists at that path. If the prop stays out, it is because a linked name is
    // sought in the package alone, not because the file could not be found.
    outside.fileName = WriteFile(QStringLiteral("outside.obj"), ScenePropBoxObj());
    meta.sceneProps = {chair, outside};
    ASSERT_NE(Load(Package({{"shirt.osw", ProjectMetaMapBytes(meta)}, {"chair.obj", ScenePropBoxObj()}})), nullptr);
    EXPECT_EQ(Messages().Count(), 0);
    Library* library = Library::GetInstance();
    // Two props are named and one is loaded: chair.obj matches CHAIR.obj from the Windows path,
    // and outside.obj has no member.
    ASSERT_EQ(library->GetScenePropCount(), 1);
    SceneProp* prop = library->GetScenePropById(library->GetScenePropIdAt(0));
    ASSERT_NE(prop, nullptr);
    const vec3 at = Mat4GetTranslation(prop->GetMatrix());
    EXPECT_EQ(at.x, 10.0f);
    EXPECT_EQ(at.y, 20.0f);
    EXPECT_EQ(at.z, 30.0f);
}

TEST_F(SceneGraphProject, NonEmptyDocumentAsksWhatToAdd)
{
    Controller cloth;
    Library* library = Library::GetInstance();
    // A cloth controller in the Library is what makes this document count as non-empty, although
    // the scene itself is new.
    library->SetClothController(&cloth);
    AskingFrame frame;
    ProjectMeta meta;
    ProjectSceneProp chair;
    chair.fileName = QStringLiteral("chair.obj");
    meta.sceneProps = {chair};

    // Neither garment nor avatar: nothing to add, nothing loaded.
    EXPECT_EQ(Load(Package({{"shirt.osw", ProjectMetaMapBytes(meta)}, {"chair.obj", ScenePropBoxObj()}})), nullptr);
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("There is nothing to add as Avatar and Garment files do not exist.")});
    // The refusal comes before the dialog: scene props alone are nothing to add, so the user is
    // not asked.
    EXPECT_FALSE(frame.asked);
    EXPECT_EQ(library->GetScenePropCount(), 0);

    // A garment to add: the dialog is asked; cancelling loads nothing.
    meta.clothPath = QStringLiteral("shirt.vadi");
    // The garment member holds a single byte. These checks need it to be present in the package,
    // not to be readable.
    const QString package =
        Package({{"shirt.osw", ProjectMetaMapBytes(meta)}, {"chair.obj", ScenePropBoxObj()}, {"shirt.vadi", "x"}});
    Messages().Reset();
    frame.cancel = true;
    EXPECT_EQ(Load(package), nullptr);
    EXPECT_TRUE(frame.asked);
    // The offer follows the meta: it names a garment and no avatar, so one flag is true and the
    // other false.
    EXPECT_TRUE(frame.askedGarment);
    EXPECT_FALSE(frame.askedAvatar);
    EXPECT_EQ(library->GetScenePropCount(), 0);

    // Adding: the package's scene props are not applied, and the 3D-state
    // history goes on.
    frame.cancel = false;
    EXPECT_NE(Load(package), nullptr);
    // The flag handed back to the caller is the one answered in the dialog, where answerAdd is
    // true by default.
    EXPECT_TRUE(addMode);
    EXPECT_EQ(library->GetScenePropCount(), 0);
    EXPECT_TRUE(frame.stateRecords.empty());

    // Without asking, the package replaces, its props load and the history
    // starts anew from the project.
    EXPECT_NE(Load(package, false), nullptr);
    EXPECT_EQ(library->GetScenePropCount(), 1);
    ASSERT_EQ(frame.stateRecords.size(), 1u);
    // Kind 1 with the path of the package marks a history that begins from a project.
    EXPECT_EQ(frame.stateRecords[0], std::make_pair(1, package));
    // The controller is a local of this test, so the Library must let go of it before it is
    // destroyed.
    library->SetClothController(nullptr);
}

TEST_F(SceneGraphProject, SimulationPropertiesFollowTheVersionAndTheHdGarmentMode)
{
    // Two property sets that differ in their time step, so the step found after a load tells which
    // of the two files was read.
    SimulationProperties first;
    first.SetTimeStep(0.01f);
    SimulationProperties second;
    second.SetTimeStep(0.02f);
    const QString firstPath = folder.filePath(QStringLiteral("first.smp"));
    const QString secondPath = folder.filePath(QStringLiteral("second.smp"));
    ASSERT_TRUE(SaveSimulationPropertyFile(first, firstPath));
    ASSERT_TRUE(SaveSimulationPropertyFile(second, secondPath));
    // The files are read back as bytes so that they can go into the package as members a.smp and
    // b.smp.
    QFile a(firstPath);
    QFile b(secondPath);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = a.readAll();
    const QByteArray secondBytes = b.readAll();

    // Only version 10 heeds the HD garment mode: with mode 1 it takes the second file, 0.02, and
    // with mode 0 the first, 0.01. Versions 9 and 11 take the first file even with mode 1.
    const struct {
        unsigned int version;
        int hdMode;
        float expected;
    } cases[] = {{10, 1, 0.02f}, {10, 0, 0.01f}, {9, 1, 0.01f}, {11, 1, 0.01f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SCOPED_TRACE(c.hdMode);
        // 0.5 is in neither file, so a load that reads no properties cannot pass by keeping the
        // value of the case before.
        Library::GetInstance()->GetSimulationProperties().SetTimeStep(0.5f);
        ProjectMeta meta;
        meta.pointCacheShapeName = QStringLiteral("Body");
        meta.hdGarmentMode = c.hdMode;
        ASSERT_NE(
            Load(Package(
                {{"shirt.osw", ProjectMetaText(c.version, meta)}, {"a.smp", firstBytes}, {"b.smp", secondBytes}})),
            nullptr);
        EXPECT_FLOAT_EQ(Library::GetInstance()->GetSimulationProperties().GetTimeStep(), c.expected);
    }
}

namespace {

// Projects with a garment member, opened into a pattern editor the Library
// knows.
class SceneGraphProjectGarment : public WithFabric {
protected:
    // Runs before the fixture's members are destroyed, so the garment is emptied while the editor,
    // the scene and the fabric are still there.
    void TearDown() override { garment.ClearGarment(); }

    PatternEditor& editor() { return garment.editor; }

    // A garment of count patterns in the value-map form; the editor ends
    // empty.
    QByteArray GarmentBytes(int count)
    {
        // The patterns are built in the same editor that later loads them, saved into a map and
        // then deleted. Patterns found after a load therefore come from the package and not from
        // this step.
        garment.AddEdgePatterns(count);
        KqVariantMap editorMap;
        EXPECT_TRUE(editor().SaveGarmentRecord(editorMap));
        // The qualified name calls the ClothItems version directly, whatever a derived class may
        // override.
        editor().ClothItems::DeleteAll();
        PatternClothMapForm form;
        form.firstWord = 1000;
        form.version = 1000;
        form.saveType = 1;
        // The saved editor record is nested under this key in the outer map of the garment file.
        KqVariantMapInsert(form.map, "mapPatternEditor", KqVariantFromMap(editorMap));
        QByteArray bytes;
        EXPECT_TRUE(PatternClothMapFormBytes(form, bytes));
        return bytes;
    }

    QString Package(const std::vector<Member>& members) { return WritePackage(folder, ++packages, members); }

    // Unlike the loader of the other fixture, this one passes the pattern editor and the garment
    // history, so garment members are really read. It asks when the document is not empty and
    // drops the add mode.
    Transformer3D* Load(const QString& path)
    {
        QString clothIds;
        QString texture;
        bool addMode = false;
        return scene.LoadProjectFile(path, &editor(), &history, clothIds, false, false, false, true, addMode, true,
                                     true, texture);
    }

    LibraryPatternEditor garment;
    SceneGraph scene;
    QTemporaryDir folder;
    // Handed to every load by pointer and kept for the whole test, so what one load puts into it
    // is there for the next.
    std::vector<ClothFileInfo> history;
    int packages = 0;
};

} // namespace

TEST_F(SceneGraphProjectGarment, UnchangedGarmentOfAReopenedProjectIsNotLoadedAgain)
{
    ProjectMeta meta;
    meta.clothPath = QStringLiteral("shirt.vadi");
    // Made once and used in two packages, so the second carries exactly the same garment bytes as
    // the first.
    const QByteArray two = GarmentBytes(2);
    const QString package = Package({{"shirt.osw", ProjectMetaMapBytes(meta)}, {"shirt.vadi", two}});
    ASSERT_NE(Load(package), nullptr);
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
    const FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord);
    ASSERT_NE(record, nullptr);
    // The record gives the name of the member, without the work folder it was unpacked into.
    EXPECT_EQ(record->fileName, QStringLiteral("shirt.vadi"));

    // The same member again (a fresh unpacking): not read.
    editor().ClothItems::DeleteAll();
    // The package is a new file and is unpacked again; just the member's name and content are the
    // same. The editor was emptied before, so it would hold 2 patterns if the garment had been
    // read.
    ASSERT_NE(Load(Package({{"shirt.osw", ProjectMetaMapBytes(meta)}, {"shirt.vadi", two}})), nullptr);
    EXPECT_TRUE(editor().GetPatterns().empty());

    // Another garment under the same name is.
    ASSERT_NE(Load(Package({{"shirt.osw", ProjectMetaMapBytes(meta)}, {"shirt.vadi", GarmentBytes(3)}})), nullptr);
    // The name is the same as before and the content differs, so the name alone does not decide.
    // GarmentBytes leaves the editor empty before the load starts, so all 3 patterns come from the
    // package.
    EXPECT_EQ(editor().GetPatterns().size(), 3u);
}

TEST_F(SceneGraphProjectGarment, HdGarmentModeLeavesTheSimulationPropertiesWhenAGarmentLoaded)
{
    SimulationProperties second;
    second.SetTimeStep(0.02f);
    const QString secondPath = folder.filePath(QStringLiteral("second.smp"));
    ASSERT_TRUE(SaveSimulationPropertyFile(second, secondPath));
    QFile file(secondPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray secondBytes = file.readAll();
    ProjectMeta meta;
    meta.clothPath = QStringLiteral("shirt.vadi");
    meta.pointCacheShapeName = QStringLiteral("Body");
    // Version 10 with mode 1 is the case that takes 0.02 from the second file in the table above.
    // The one difference here is a garment that loads.
    meta.hdGarmentMode = 1;
    Library::GetInstance()->GetSimulationProperties().SetTimeStep(0.5f);
    // Both property members hold 0.02, so reading either of them would move the time step away
    // from 0.5.
    ASSERT_NE(Load(Package({{"shirt.osw", ProjectMetaText(10, meta)},
                            {"shirt.vadi", GarmentBytes(1)},
                            {"a.smp", secondBytes},
                            {"b.smp", secondBytes}})),
              nullptr);
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    EXPECT_FLOAT_EQ(Library::GetInstance()->GetSimulationProperties().GetTimeStep(), 0.5f);
}

namespace {

QByteArray AvatarMember()
{
    // An avatar package with one description inside. Each call gives an avatar from the same
    // record, so avatars loaded from it start out in the same place.
    return AvatarPackageBytes({MakeZipEntry("inner.dan", AvatarDescription(WrittenAvatarRecord()))});
}

// Loads into a scene the caller owns, without editor or history, and asks when the document is not
// empty. The add mode is not reset here, so callers set it to false first.
Transformer3D* LoadInto(SceneGraph& scene, const QString& path, bool& addMode)
{
    QString clothIds;
    QString texture;
    return scene.LoadProjectFile(path, nullptr, nullptr, clothIds, false, false, false, true, addMode, true, true,
                                 texture);
}

// The caller names the package, so several packages can lie in one folder. A name used twice would
// overwrite the earlier file.
QString PackageOf(const QTemporaryDir& folder, const QString& name, const std::vector<Member>& members)
{
    std::vector<ZipEntry> entries;
    for (const Member& member : members)
        entries.push_back(MakeZipEntry(member.name, member.bytes));
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BuildZip(entries));
    return path;
}

// Reads the translation of the root's referenced transform in its local matrix. Without such a
// transform it gives the origin, so a comparison fails instead of the test crashing.
vec3 PelvisPosition(AvatarRoot* root)
{
    Transformer3D* pelvis = root->GetReferencedTransformer3D();
    return pelvis != nullptr ? Mat4GetTranslation(pelvis->GetLocalMatrix()) : vec3(0.0f, 0.0f, 0.0f);
}

} // namespace

TEST(SceneGraphProjectAvatars, EveryAvatarMemberLoadsTheFirstReplacingTheOthersAdded)
{
    QTemporaryDir folder;
    AvatarScene scene;
    ProjectMeta meta;
    meta.avatarPaths = QStringList{QStringLiteral("shirt_0.avt"), QStringLiteral("shirt_1.avt")};
    // The two members hold equal avatars under different names, and both must load: equal content
    // does not make the second one a repeat.
    const QString package = PackageOf(
        folder, QStringLiteral("p.zip"),
        {{"shirt.osw", ProjectMetaMapBytes(meta)}, {"shirt_0.avt", AvatarMember()}, {"shirt_1.avt", AvatarMember()}});
    bool addMode = false;
    ASSERT_NE(LoadInto(scene.scene, package, addMode), nullptr);
    EXPECT_EQ(scene.Roots().size(), 2u);
    // Any message fails the test and is printed with its text, which says more than a wrong count
    // would.
    for (const auto& entry : Messages().Entries())
        ADD_FAILURE() << qPrintable(entry.request.text);
}

TEST(SceneGraphProjectAvatars, AddModeMovesTheLoadedAvatarsByTheOffsetAndNothingElse)
{
    QTemporaryDir folder;
    AvatarScene scene;
    // The avatar already in the scene makes the document non-empty, which brings up the dialog,
    // and it serves as the reference for the offset.
    AvatarRoot* existing = scene.AddDressedAvatar();
    // Read before the load, so a load that moved the existing avatar as well would be noticed.
    const vec3 existingAt = PelvisPosition(existing);
    AskingFrame frame;
    ProjectMeta meta;
    meta.avatarPaths = QStringList{QStringLiteral("shirt_0.avt")};
    ProjectSceneProp chair;
    chair.fileName = QStringLiteral("chair.obj");
    meta.sceneProps = {chair};
    const QString package = PackageOf(
        folder, QStringLiteral("p.zip"),
        {{"shirt.osw", ProjectMetaMapBytes(meta)}, {"shirt_0.avt", AvatarMember()}, {"chair.obj", ScenePropBoxObj()}});
    bool addMode = false;
    ASSERT_NE(LoadInto(scene.scene, package, addMode), nullptr);
    EXPECT_TRUE(frame.asked && frame.askedAvatar && !frame.askedGarment);
    EXPECT_TRUE(addMode);
    const std::vector<Transformer3D*> roots = scene.Roots();
    ASSERT_EQ(roots.size(), 2u);
    // The new avatar is taken from the end of the roots; the checks below make sure that it is an
    // avatar root and not the existing one.
    auto* added = dynamic_cast<AvatarRoot*>(roots.back());
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added, existing);
    const vec3 at = PelvisPosition(added);
    // Both avatars would stand at the same place without the offset, so the difference in x is the
    // 100 of the dialog's answer, while y stays equal.
    EXPECT_FLOAT_EQ(at.x - existingAt.x, 100.0f);
    EXPECT_FLOAT_EQ(at.y, existingAt.y);
    EXPECT_EQ(PelvisPosition(existing).x, existingAt.x);
    // The package's scene props are not applied when adding.
    EXPECT_EQ(Library::GetInstance()->GetScenePropCount(), 0);
}

TEST(SceneGraphProjectAvatars, AnAvatarLeftOutByTheAnswerIsNotLoaded)
{
    QTemporaryDir folder;
    AvatarScene scene;
    scene.AddDressedAvatar();
    AskingFrame frame;
    frame.declineAvatar = true;
    ProjectMeta meta;
    meta.avatarPaths = QStringList{QStringLiteral("shirt_0.avt")};
    // A garment is offered as well, so leaving out the avatar still leaves something to add.
    meta.clothPath = QStringLiteral("shirt.vadi");
    const QString package =
        PackageOf(folder, QStringLiteral("p.zip"),
                  {{"shirt.osw", ProjectMetaMapBytes(meta)}, {"shirt_0.avt", AvatarMember()}, {"shirt.vadi", "x"}});
    bool addMode = false;
    LoadInto(scene.scene, package, addMode);
    EXPECT_TRUE(frame.asked && frame.askedAvatar);
    // The one root is the avatar that was dressed before the load.
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST(SceneGraphProjectAvatars, OldFormsLoadTheirModelWithItsParametersOnceAndVersionThreeNone)
{
    QTemporaryDir folder;
    AvatarScene scene;
    ProjectMeta meta;
    meta.avatarPaths = QStringList{QStringLiteral("Mannequin.obj")};
    // A scale of 2 and a mirrored x axis are set so that both can be read back from the loaded
    // root, which shows that the parameters of the text reached the model.
    meta.avatarParameters.scale = 2.0f;
    meta.avatarParameters.invertX = true;
    meta.pointCacheShapeName = QStringLiteral("Body");
    // One member list serves two packages, so the second load meets the same model under a
    // different package path.
    const std::vector<Member> members = {{"shirt.osw", ProjectMetaText(5, meta)}, {"Mannequin.obj", ScenePropBoxObj()}};
    bool addMode = false;
    ASSERT_NE(LoadInto(scene.scene, PackageOf(folder, QStringLiteral("a.zip"), members), addMode), nullptr);
    ASSERT_EQ(scene.Roots().size(), 1u);
    auto* root = dynamic_cast<AvatarRoot*>(scene.Roots().front());
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->GetScale(), 2.0f);
    EXPECT_TRUE(root->GetInvertX());
    // The test sets no skin offset; 3 is what the root has after such a load.
    EXPECT_FLOAT_EQ(root->GetSkinOffset(), 3.0f);

    // The same model again, from a fresh unpacking: kept as it is.
    ASSERT_NE(LoadInto(scene.scene, PackageOf(folder, QStringLiteral("b.zip"), members), addMode), nullptr);
    ASSERT_EQ(scene.Roots().size(), 1u);
    // The same pointer, not just an equal avatar: the root was neither replaced nor built again.
    EXPECT_EQ(scene.Roots().front(), root);

    // Version 3 names its model without a link and loads no avatar.
    scene.avatar.Clear();
    ASSERT_NE(LoadInto(scene.scene,
                       PackageOf(folder, QStringLiteral("c.zip"),
                                 {{"shirt.osw", ProjectMetaText(3, meta)}, {"Mannequin.obj", ScenePropBoxObj()}}),
                       addMode),
              nullptr);
    EXPECT_TRUE(scene.Roots().empty());
}
