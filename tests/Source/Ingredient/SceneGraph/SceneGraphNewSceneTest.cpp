// A new scene: its fixed contents, the start of the 3D-state history, the
// opening of a project file with its work copy, the fashion-show lists, the
// default background image and the replacement of the animation.
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Avatar/Avatar.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/WindController.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "support/AnimationProbe.h"
#include "support/SceneGraphLights.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// The same relative path serves twice below: under the data folder it names the shipped picture,
// and appended to GetAssetsFolderPath() it names the copy that is used.
const QString kBackground = QStringLiteral("Preferences/3D_Background_Image/img_3dwindow_bg_Tz5.png");

// Records the 3D-state history calls; installed while it lives.
class HistoryFrame : public MainFrameBase {
public:
    // The Library keeps a raw pointer to the frame, so the destructor takes it back before the
    // object is gone.
    HistoryFrame() { Library::GetInstance()->SetMainFrame(this); }
    ~HistoryFrame() override { Library::GetInstance()->SetMainFrame(nullptr); }
    // Calls are appended in order: the size tells how often the history was started, and back() is
    // the latest start.
    void ResetStateRecords(int kind, const QString& path) override { records.emplace_back(kind, path); }
    void Set3DStateRecording(bool on) override { recording = on; }

    std::vector<std::pair<int, QString>> records;
    bool recording = false;
};

// Stands in for an avatar manager with a single flag as its state. The flag starts as true so that
// a call hiding the arrangement points leaves a visible change.
class ArrangementAvatars : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return shown; }
    void SetShowArrangementPoint(bool show) override { shown = show; }
    void RefreshSkinning() override {}
    bool shown = true;
};

// Kept outside the fixture because the applier set in SetUp is a lambda without captures. SetUp
// puts it back to zero, so each test counts from its own start.
int appliedDefaults = 0;

// The member order matters: the frame is built before the scene and destroyed after it, so the
// Library has a main frame for the whole life of the scene.
class SceneGraphNewScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        // The Library is one instance shared by the tests, so each test first resets the document
        // that an earlier one may have filled.
        library->InitializeDocument();
        appliedDefaults = 0;
        // The applier counts its calls and still applies the background image, so a test can tell
        // how many times a new scene asked for its defaults.
        SceneGraph::SetSceneDefaultsApplier([](SceneGraph& scene) {
            ++appliedDefaults;
            scene.ApplyDefaultBackgroundImage();
        });
    }

    // Passes null for both pointer arguments and drops the cloth ids, which these tests do not
    // look at. The flags that vary are whether a file is opened and whether the scene is a fashion
    // show.
    void NewScene(const QString& path, bool openFile, bool fashionShow = false)
    {
        QString clothIds;
        scene.NewScene(path, nullptr, nullptr, clothIds, openFile, false, fashionShow);
    }

    // The fixed contents of a new scene, whatever came before.
    void ExpectFixedContents()
    {
        Transformer3D* root = scene.GetSimulationRoot();
        EXPECT_EQ(root->GetSceneObjects().size(), 1u);
        EXPECT_EQ(library->GetSimulationProperties().GetParent(), root);
        // The size is asserted before the first controller is read. A failed ASSERT leaves this
        // helper alone; the calling test goes on with its next line.
        ASSERT_EQ(root->GetControllers().size(), 1u);
        EXPECT_NE(dynamic_cast<WindController*>(root->GetControllers()[0]), nullptr);
        EXPECT_EQ(root->GetControllers()[0], library->GetWindController());
        EXPECT_EQ(library->GetControllers().size(), 1u);
        // The expected number of lights is taken from a second scene set to preset 0 instead of a
        // written number, so the check follows the preset if its lights change.
        SceneGraph preset0;
        preset0.SetLightPreset(0);
        EXPECT_EQ(QuilvanixTest::Lights(scene).size(), QuilvanixTest::Lights(preset0).size());
    }

    // Lists the names of files and folders directly inside the process data folder. Tests compare
    // a list taken before a load with one taken after it, which shows a work copy left behind as
    // well as an entry removed by mistake.
    static QStringList ProcessFolderEntries()
    {
        return QDir(GetProcessDataFolder(true)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    Library* library = nullptr;
    HistoryFrame frame;
    SceneGraph scene;
};

TEST_F(SceneGraphNewScene, WithoutAFileItBuildsTheFixedContentsOnceAndStartsTheHistory)
{
    // A second new scene replaces what the first added.
    for (int run = 1; run <= 2; ++run) {
        NewScene(QString(), false);
        ExpectFixedContents();
        // The count equals the run number, 1 after the first scene and 2 after the second, so each
        // new scene applies the defaults exactly once.
        EXPECT_EQ(appliedDefaults, run);
    }
    // Two scenes give two records. The latest must be kind 0 with an empty path, the start of a
    // history that has no project file behind it.
    ASSERT_EQ(frame.records.size(), 2u);
    EXPECT_EQ(frame.records.back(), std::make_pair(0, QString()));
    EXPECT_TRUE(frame.recording);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(SceneGraphNewScene, AMissingProjectFileIsReportedAndLeavesTheNewEmptyScene)
{
    const QString path = QStringLiteral("/nonexistent/shirt.zprj");
    NewScene(path, true);
    ASSERT_EQ(Messages().Count(), 1);
    // The whole text is compared, with the path inside it, so any change to the wording of this
    // message has to be made here too.
    EXPECT_EQ(Messages().Last().text, "Failed to read the ZPrj file, /nonexistent/shirt.zprj file is not exist.");
    ExpectFixedContents();
    // The history is started even though the file could not be opened: the user is left with a new
    // scene that can be edited and undone.
    ASSERT_EQ(frame.records.size(), 1u);
    EXPECT_TRUE(frame.recording);
    // The record holds the four letters NULL as its path, not an empty string, when no project is
    // open.
    EXPECT_EQ(library->GetFileRecord(Library::kProjectFileRecord)->path, "NULL");
}

TEST_F(SceneGraphNewScene, OpeningAFileRemovesOnlyTheWorkCopyItMade)
{
    QTemporaryDir userFolder;
    QString workFolder;
    ASSERT_TRUE(GetWritableWorkFolder(workFolder));
    // A file in a folder of the user, and one in a work folder of this
    // process (an extracted package, an autosave): neither folder, nor what
    // lies beside the file, may go with the work copy.
    for (const QString& folder : {userFolder.path() + QLatin1Char('/'), workFolder}) {
        SCOPED_TRACE(folder.toStdString());
        // The name is appended without a separator, so both folder strings must end in a slash.
        // QTemporaryDir::path() has none, which is why the list above adds it.
        const QString path = folder + QStringLiteral("shirt.zprj");
        const QString beside = folder + QStringLiteral("notes.txt");
        // Each QFile is closed at the end of its turn, so the bytes are on disk before NewScene
        // reads them.
        for (const QString& file : {path, beside}) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("not a container");
        }
        // Taken after both files are written, so they belong to the list and whatever differs
        // afterwards comes from NewScene.
        const QStringList before = ProcessFolderEntries();

        NewScene(path, true);
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_TRUE(QFileInfo::exists(beside));
        EXPECT_EQ(ProcessFolderEntries(), before);
        // A file that is no container still becomes the current project path. The damaged
        // container of the next test differs: there the record stays at NULL.
        EXPECT_EQ(library->GetFileRecord(Library::kProjectFileRecord)->path, path);
        ExpectFixedContents();
    }
}

TEST_F(SceneGraphNewScene, AContainerThatCannotBeReadIsLoggedAndLeavesTheNewEmptyScene)
{
    QTemporaryDir folder;
    const QString member = folder.filePath(QStringLiteral("meta.txt"));
    const QString path = folder.filePath(QStringLiteral("shirt.zprj"));
    {
        // The inner braces end the QFile, which flushes and closes it, before the archive is made
        // from its content.
        QFile out(member);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(4096, 'm'));
    }
    {
        // The writer also lives in a block of its own, so it is gone before the finished file is
        // cut short.
        KqFile writer(path, KQFILE_USING_FILEPATH, KqFileTypeProject);
        ASSERT_TRUE(writer.CompressToArchive(path, {member}, {}));
        ASSERT_TRUE(writer.SaveFile());
    }
    // The header promises more content than the file holds.
    QFile cut(path);
    // The last 100 bytes are cut off and the start of the file stays whole, so it is still taken
    // for a container and the reading fails later, on the content.
    ASSERT_TRUE(cut.resize(cut.size() - 100));
    const QStringList before = ProcessFolderEntries();

    NewScene(path, true);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().errorCode, "E12013");
    // The part after "log=" is left open, since it depends on where the reading stopped.
    EXPECT_TRUE(Messages().Last().text.startsWith("Failed to read the ZPrj file - " + path + ", log="))
        << Messages().Last().text.toStdString();
    EXPECT_EQ(ProcessFolderEntries(), before);
    EXPECT_EQ(library->GetFileRecord(Library::kProjectFileRecord)->path, "NULL");
    ExpectFixedContents();
}

TEST_F(SceneGraphNewScene, TheFashionShowListsItsGarmentsShowsItsFirstStageAndHidesTheGround)
{
    QuilvanixTest::TemporaryDataFolder data;
    ASSERT_TRUE(QDir().mkpath(data.FilePath("FashionShowView/Model/Cloth")));
    ASSERT_TRUE(QDir().mkpath(data.FilePath("FashionShowView/Model/Stage")));
    // The garments are given out of order and with the extension in both cases, and they are
    // empty. The expected list is a_coat.ZPRJ, then b_dress.zprj: sorted by name, matched without
    // regard to case, without readme.txt and without a need for content.
    const std::pair<const char*, QByteArray> files[] = {
        {"FashionShowView/Model/Cloth/b_dress.zprj", ""},
        {"FashionShowView/Model/Cloth/a_coat.ZPRJ", ""},
        {"FashionShowView/Model/Cloth/readme.txt", ""},
        {"FashionShowView/Model/Stage/runway.obj", "v 0 0 0\nv 1000 0 0\nv 0 0 1000\nf 1 2 3\n"},
        // A model without faces stays out; the others still come.
        {"FashionShowView/Model/Stage/broken.obj", "v 0 0 0\n"},
        {"FashionShowView/Model/Stage/studio.obj", "v 0 0 0\nv 0 1000 0\nv 1000 0 0\nf 1 2 3\n"},
    };
    for (const auto& [name, bytes] : files) {
        QFile out(data.FilePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // The path is empty although openFile is true; the third argument makes this a fashion show,
    // which fills its lists from the data folder.
    NewScene(QString(), true, true);
    ASSERT_EQ(scene.GetShowGarmentFiles().size(), 2u);
    EXPECT_TRUE(scene.GetShowGarmentFiles()[0].endsWith("a_coat.ZPRJ"));
    EXPECT_TRUE(scene.GetShowGarmentFiles()[1].endsWith("b_dress.zprj"));
    // Three models are on disk and two become stages. The stage and file lists run in parallel, so
    // leaving out broken.obj must shift neither against the other.
    ASSERT_EQ(scene.GetStages().size(), 2u);
    ASSERT_EQ(scene.GetStageFiles().size(), 2u);
    EXPECT_TRUE(scene.GetStageFiles()[0].endsWith("runway.obj"));
    EXPECT_TRUE(scene.GetStageFiles()[1].endsWith("studio.obj"));
    // The first stage is current and hangs under the simulation root. The second is loaded but has
    // no parent, which keeps it out of the tree until it is chosen.
    EXPECT_EQ(scene.GetCurrentStage(), scene.GetStages()[0]);
    EXPECT_EQ(scene.GetStages()[0]->GetParent(), scene.GetSimulationRoot());
    EXPECT_EQ(scene.GetStages()[1]->GetParent(), nullptr);
    EXPECT_FALSE(scene.IsGroundPlaneShown());
    EXPECT_FALSE(library->GetClothDisplayState().ShowInternalLine);
    // A fashion show starts no 3D-state history, unlike the scenes of the tests above.
    EXPECT_TRUE(frame.records.empty());
    ExpectFixedContents();

    // The next new scene takes the show's stages away again.
    NewScene(QString(), false);
    EXPECT_TRUE(scene.GetStages().empty());
    EXPECT_EQ(scene.GetCurrentStage(), nullptr);
    // An empty stage list does not prove that the model left the tree, so the children of the root
    // are checked by name as well.
    for (Transformer* child : scene.GetSimulationRoot()->GetChildren())
        EXPECT_NE(child->GetName(), "runway");
}

TEST_F(SceneGraphNewScene, TheDefaultBackgroundComesFromTheAssetsFolder)
{
    QuilvanixTest::TemporaryDataFolder data;
    const QString assetsCopy = GetAssetsFolderPath() + kBackground;
    // A copy left in the assets folder by an earlier run would be found at once, so it goes before
    // the case with no image in either place.
    QFile::remove(assetsCopy);
    // Without a shipped image there is none.
    EXPECT_EQ(SceneGraph::PrepareDefaultBackgroundImage(), QString());

    ASSERT_TRUE(QDir().mkpath(QFileInfo(data.FilePath(kBackground)).absolutePath()));
    // The picture has one colour throughout, so a single pixel is enough to tell it from the dark
    // red one made further down.
    QImage shipped(4, 4, QImage::Format_RGB32);
    shipped.fill(Qt::darkCyan);
    ASSERT_TRUE(shipped.save(data.FilePath(kBackground), "PNG"));
    // The assets folder lacks it: the shipped one is put there and used.
    scene.ApplyDefaultBackgroundImage();
    // The setting must name the copy in the assets folder, not the shipped file it was made from.
    EXPECT_EQ(ReadSettingValue("Path", "InitBgTextureImageFilePath").toString(), assetsCopy);
    ASSERT_TRUE(QFileInfo(assetsCopy).isFile());
    EXPECT_EQ(QImage(assetsCopy).pixel(0, 0), shipped.pixel(0, 0));
    EXPECT_EQ(scene.GetBackgroundImagePath(), assetsCopy);

    // A picture of the user's own in the assets folder stays as it is.
    QImage own(4, 4, QImage::Format_RGB32);
    own.fill(Qt::darkRed);
    ASSERT_TRUE(own.save(assetsCopy, "PNG"));
    EXPECT_EQ(SceneGraph::PrepareDefaultBackgroundImage(), assetsCopy);
    EXPECT_EQ(QImage(assetsCopy).pixel(0, 0), own.pixel(0, 0));
    // The assets folder outlives this test, so the red picture is removed again; otherwise later
    // scenes would take it as their default.
    QFile::remove(assetsCopy);
    scene.ClearBackgroundImage();
}

TEST_F(SceneGraphNewScene, ReplacingTheAnimationKeepsSpeedAndFrameRateFromItsStart)
{
    auto* controller = AnimationController::GetPlaybackController();
    ASSERT_NE(controller, nullptr);
    controller->AddAnimation(new QuilvanixTest::ProbeAnimation(0.0f, 4.0f), true, false);
    // These values show what a replacement keeps and what it resets: speed 2, rate 24 and real
    // time must survive, while repeat goes off and the time leaves 1.5 for the start.
    controller->fSpeed = 2.0f;
    controller->uiFPS = 24;
    controller->bRepeat = true;
    controller->bRealTime = true;
    controller->SetCurrentTimeValue(1.5f);

    // Replacing by null does nothing: the old animation stays in place, repeat and the time 1.5
    // are kept, and no simulation state is marked as saved.
    scene.ReplaceAnimation(nullptr);
    EXPECT_EQ(controller->GetInstanceCount(), 1u);
    EXPECT_TRUE(controller->bRepeat);
    EXPECT_EQ(controller->GetCurrentTime(), 1.5f);
    EXPECT_FALSE(scene.IsSimulationStateSaved());

    // A cache of its own rate, which the controller would otherwise adopt.
    auto* pose = new QuilvanixTest::CacheAnimation({0.5f, 1.0f, 1.5f}, false, 60);
    scene.ReplaceAnimation(pose);
    // A count of 1 shows that the old animation was removed and not just joined by the new one; it
    // also guards the access to index 0.
    ASSERT_EQ(controller->GetInstanceCount(), 1u);
    EXPECT_EQ(controller->GetInstanceAnimation(0), pose);
    EXPECT_EQ(controller->fSpeed, 2.0f);
    // The rate is still the 24 set above and not the 60 the cache was built with.
    EXPECT_EQ(controller->uiFPS, 24u);
    EXPECT_TRUE(controller->bRealTime);
    EXPECT_FALSE(controller->bRepeat);
    EXPECT_EQ(controller->GetCurrentTime(), controller->GetStartTime());
    EXPECT_TRUE(scene.IsSimulationStateSaved());
}

TEST_F(SceneGraphNewScene, ReplacingTheAnimationWakesTheClothAndHidesTheArrangementPoints)
{
    ArrangementAvatars avatars;
    library->SetAvatar(&avatars);
    Controller cloth;
    // Put to sleep first, so that the active state checked below can come only from the
    // replacement.
    cloth.SetActive(false);
    library->SetClothController(&cloth);

    scene.ReplaceAnimation(new QuilvanixTest::ProbeAnimation(0.0f, 1.0f));
    EXPECT_TRUE(cloth.IsActive());
    EXPECT_FALSE(avatars.shown);
    // The avatars and the controller are locals and the Library holds plain pointers to them, so
    // both are unset before the test returns.
    library->SetClothController(nullptr);
    library->SetAvatar(nullptr);
}

// The start document a fresh machine opens: the shipped default project
// brings its avatar with the arrangement points and no garment.
TEST_F(SceneGraphNewScene, TheShippedDefaultProjectOpensWithItsAvatarAndNoGarment)
{
    Avatar avatars;
    library->SetAvatar(&avatars);
    NewScene(QStringLiteral(QV_TEST_DATA_DIR "/../../data/Project/Untitled_Tz.ZPrj"), true);
    EXPECT_EQ(Messages().Count(), 0);
    // Index 0 holds a root and index 1 gives null, so the project brought exactly one avatar.
    EXPECT_NE(avatars.GetAvatarRootAt(0), nullptr);
    EXPECT_EQ(avatars.GetAvatarRootAt(1), nullptr);
    QStringList points;
    // The names are collected first so that a failure can print the whole list.
    for (Arrangement* point : library->GetArrangements())
        points << point->GetName();
    EXPECT_TRUE(points.contains(QStringLiteral("Front")) && points.contains(QStringLiteral("Back")))
        << points.join(' ').toStdString();
    EXPECT_EQ(library->GetClothController(), nullptr);
    const ClothItems* garment = library->GetPatternEditorItems();
    // Both states count as no garment: no pattern items at all, or items without a pattern.
    EXPECT_TRUE(garment == nullptr || garment->GetPatterns().empty());
    EXPECT_EQ(library->GetFileRecord(Library::kProjectFileRecord)->path.endsWith(QLatin1String("Untitled_Tz.ZPrj")),
              true);
    // The avatar roots hang in the scene's tree: they go before it.
    avatars.Clear();
    library->SetAvatar(nullptr);
}

} // namespace
