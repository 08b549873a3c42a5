// The window's writers behind the save-by-kind command: the garment and
// project packages named by a picked thumbnail, the avatar package written
// with the other avatars hidden, the preconditions and their messages, and
// failed saves that leave the old file and the records as they were.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include "FileType.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "support/AvatarScene.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// PreviewRecorder compares hideFlags with this number as a whole, not bit by bit, so a render with
// any other value leaves no entry in avatarPreviews.
constexpr int kAvatarPreviews = 3582;

// What the containers see when they render their previews: which avatars
// are visible, per container that renders avatar previews.
class PreviewRecorder : public KqFileSnapshotSource {
public:
    explicit PreviewRecorder(QuilvanixTest::AvatarScene& scene) : scene(scene) {}
    QImage RenderThumbnail(int, int, int) override { return QImage(); }
    // Leaves the three images untouched and reads the visibility of the roots at the moment of the
    // call. That is the one point where a temporary hiding can be seen: by the time the save
    // returns, the avatars are expected to be visible again.
    void RenderPreviews(int, int hideFlags, QImage&, QImage&, QImage&) override
    {
        if (hideFlags != kAvatarPreviews)
            return;
        std::vector<bool> visible;
        for (Transformer3D* root : scene.Roots())
            visible.push_back(root->IsVisible());
        avatarPreviews.push_back(visible);
    }
    // Claims success without writing a file, so no sidecar image turns up in the folder during the
    // tests.
    bool WriteSidecarThumbnail(const QString&, int, int, int) override { return true; }

    QuilvanixTest::AvatarScene& scene;
    // One entry per avatar render in call order, each with one flag per root in the order of
    // scene.Roots(). With two avatars, {{false, true}} means a single render that showed the
    // second one alone.
    std::vector<std::vector<bool>> avatarPreviews;
};

class SaveByKind : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SaveDispatcher* dispatcher = window.GetSaveDispatcher();
        // Picks the first line of the filter list and takes the front name from the queue. An
        // empty queue gives an empty name, which is what a cancelled Qt file dialog returns.
        dispatcher->askSaveFileName = [this](const QString&, const QString& filters, QString* selected) {
            *selected = filters.section(QLatin1Char('\n'), 0, 0);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        // Every path passes this check, so a refusal of a name such as missing/silk.zfab has to
        // come from further along in the save.
        dispatcher->canWrite = [](const QString&) { return true; };
        SetKqFileSnapshotSource(&previews);
    }

    // The dialog's next answer: a file in the folder.
    void Answer(const QString& name) { answers << folder.filePath(name); }
    // Queues one name and saves at once. A name the save does not take stays in the queue and
    // would be handed to the next save, so a save that skips the dialog shifts the answers that
    // follow.
    bool Save(int kind, const QString& name, bool keepObjFlags = true)
    {
        Answer(name);
        return window.SaveFileByKind(kind, 0, QString(), keepObjFlags);
    }
    QString PathOf(const QString& name) const { return folder.filePath(name); }
    // Ends in a slash because the remembered Path/ settings are compared with it character by
    // character.
    QString Folder() const { return folder.path() + QLatin1Char('/'); }
    // A key that was never written reads as an empty string, which cannot equal Folder(), so a
    // save that forgets to store its folder fails the comparison.
    static QString PathKey(const char* key) { return QSettings().value(QStringLiteral("Path/") + key).toString(); }
    // Refers to the record inside the one Library, not to a copy: what a save writes there shows
    // through the same reference. The pointer is dereferenced unchecked, so the index must be one
    // the library has a record for.
    static FileRecord& Record(int index) { return *Library::GetInstance()->GetFileRecord(index); }
    // A file that cannot be opened looks the same as an empty one, so compare the result with
    // contents that are not empty.
    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Replaces whatever the file held, and counts a partial write as a failure.
    static bool WriteAll(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // Reads the type from the header on disk, so the extension plays no part. A missing or damaged
    // container gives -1, which fails a comparison with a real type.
    static int ContainerType(const QString& path)
    {
        KqFile file(path, KQFILE_USING_FILEPATH);
        return file.IsHeaderValid() ? file.GetType() : -1;
    }
    // Description files this save left behind anywhere it works.
    QStringList LeftDescriptions() const
    {
        QStringList found;
        // Both trees are walked down to their subfolders, because a save may work in the process
        // data folder as well as beside the picked file.
        for (const QString& root : {GetProcessDataFolder(false), folder.path()}) {
            QDirIterator it(root, {QStringLiteral("*.dan"), QStringLiteral("*.DAN")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                found << it.next();
        }
        return found;
    }
    // The shipped test garment opened into the window's editor.
    void OpenGarment()
    {
        // The window opens a copy, so the path it remembers lies in the temporary folder and not
        // among the test data. QFile::copy does not overwrite, so this can succeed only once per
        // test.
        const QString copy = PathOf(QStringLiteral("opened.vadi"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/map-form-package.vadi"), copy));
        window.OpenGarmentByPath(copy, false);
        const ClothItems* garment = Library::GetInstance()->GetPatternEditorItems();
        ASSERT_TRUE(garment != nullptr && !garment->GetPatterns().empty());
        // Opening may leave messages of its own; dropping them lets a test expect an empty list
        // after its saves.
        Messages().Reset();
    }

    QTemporaryDir folder;
    QStringList answers;
    // The window finds the document's editor as the start-up makes it.
    bool queries = (QuilvanixTest::InstallPatternEditorQueries(), true);
    // Members are built in declaration order, so the queries initialiser above has already run
    // when this constructor starts. Moving it below the window would install the queries too late.
    Quilvanix window;
    // Gone before the window, whose scene outlives the avatars' tree.
    QuilvanixTest::AvatarScene avatars;
    // Holds a reference to avatars, so it is declared after them: built later and destroyed first.
    PreviewRecorder previews{avatars};
};

} // namespace

TEST_F(SaveByKind, GarmentKindsWriteThePackageBesideAPickedThumbnail)
{
    OpenGarment();
    // A thumbnail extension is replaced whatever its case, and a bare name gets the extension of
    // its kind: dress.PNG becomes dress.vadi and coat becomes coat.vadi.
    const struct {
        int kind;
        const char* picked;
        const char* written;
    } cases[] = {
        {FileType::Garment, "shirt.png", "shirt.pac"},
        {FileType::Vadi, "dress.PNG", "dress.vadi"},
        {FileType::Vadi, "coat", "coat.vadi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        EXPECT_TRUE(Save(c.kind, QString::fromLatin1(c.picked)));
        const QString written = PathOf(QString::fromLatin1(c.written));
        // The .pac file is expected to hold the same container type as the .vadi files; the two
        // kinds differ here in the file name alone.
        EXPECT_EQ(ContainerType(written), KqFileTypeVadi);
        EXPECT_EQ(Record(Library::kGarmentFileRecord).path, written);
        EXPECT_EQ(PathKey("CurrentPacFilePath"), Folder());
    }
    // A picked thumbnail is not overwritten by the package.
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("shirt.png"))));
    EXPECT_EQ(Messages().Texts(), QStringList());
}

TEST_F(SaveByKind, AGarmentWithoutPatternsIsRefusedAndKeepsItsRecord)
{
    // Gives the record a known path first, so that a save which updated it before checking for
    // patterns would be noticed.
    Record(Library::kGarmentFileRecord).SetFromPath(PathOf(QStringLiteral("before.vadi")));
    EXPECT_FALSE(Save(FileType::Vadi, QStringLiteral("empty.vadi")));
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Failed to save. No patterns.")});
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("empty.vadi"))));
    EXPECT_EQ(Record(Library::kGarmentFileRecord).path, PathOf(QStringLiteral("before.vadi")));
}

TEST_F(SaveByKind, WithoutAvatarOrAnimationTheSaveSaysSoAndWritesNothing)
{
    const struct {
        int kind;
        const char* name;
        const char* message;
    } cases[] = {
        {FileType::Avatar, "body.avt", "No Avatar data available."},
        {FileType::Animation, "walk.anm", "No Animation data available."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round must start with an empty list, since the comparison below covers all messages
        // and not just the last.
        Messages().Reset();
        EXPECT_FALSE(Save(c.kind, QString::fromLatin1(c.name)));
        EXPECT_EQ(Messages().Texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_FALSE(QFile::exists(PathOf(QString::fromLatin1(c.name))));
    }
}

TEST_F(SaveByKind, TheAvatarSaveWritesTheLastAvatarAloneInItsPreviews)
{
    AvatarRoot* first = avatars.AddDressedAvatar();
    AvatarRoot* last = avatars.AddDressedAvatar();
    // Twice in a row: the second replaces the first and leaves nothing else.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Without this the second round would find two entries and fail the comparison with one
        // render.
        previews.avatarPreviews.clear();
        // Round 0 keeps the OBJ export flags and round 1 does not, so the flag checks have to wait
        // until after the loop.
        EXPECT_TRUE(Save(FileType::Avatar, QStringLiteral("body"), round == 0));
        const QString path = PathOf(QStringLiteral("body.avt"));
        EXPECT_EQ(ContainerType(path), KqFileTypeAvatar);
        EXPECT_EQ(previews.avatarPreviews, (std::vector<std::vector<bool>>{{false, true}}));
        EXPECT_TRUE(first->IsVisible());
        EXPECT_TRUE(last->IsVisible());
        EXPECT_EQ(Record(Library::kAvatarFileRecord).path, path);
        EXPECT_EQ(PathKey("CurrentAvatarFilePath"), Folder());
        EXPECT_EQ(LeftDescriptions(), QStringList());
    }
    // The second save was asked not to keep the OBJ export flags: the saved
    // avatar's hierarchy loses them, the other avatar keeps its own.
    EXPECT_FALSE(last->IsExportOBJEnabled());
    // The first child is checked as well as the root, which shows that the flag is cleared down
    // the hierarchy.
    EXPECT_FALSE(static_cast<Transformer3D*>(last->GetChildren().front())->IsExportOBJEnabled());
    EXPECT_TRUE(first->IsExportOBJEnabled());
    EXPECT_EQ(Messages().Texts(), QStringList());
}

TEST_F(SaveByKind, AFailedAvatarSaveKeepsTheOldFileAndTheRecord)
{
    AvatarRoot* root = avatars.AddDressedAvatar();
    // A name with nothing before its extension names no description.
    const QString nameless = PathOf(QStringLiteral(".avt"));
    // Recognisable old contents make an overwritten or truncated file show up in the byte
    // comparison below.
    ASSERT_TRUE(WriteAll(nameless, "the avatar saved before"));
    EXPECT_FALSE(Save(FileType::Avatar, QStringLiteral(".avt")));
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Failed to save AVT file.")});
    EXPECT_EQ(ReadAll(nameless), QByteArray("the avatar saved before"));
    // A record without a file holds the text NULL, not an empty string.
    EXPECT_EQ(Record(Library::kAvatarFileRecord).path, QStringLiteral("NULL"));

    // The container cannot be written: reported with its code.
    Messages().Reset();
    const QString unreachable = PathOf(QStringLiteral("missing/body.avt"));
    // Called directly, past the dialog and its naming rules, so the path in the message is exactly
    // the one passed in. The parent folder does not exist, which is why the container cannot be
    // created.
    EXPECT_FALSE(window.SaveAvatarFile(&window, unreachable, root));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to save AVT file on Header Creation : ") + unreachable);
    EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("W14012"));
    EXPECT_EQ(Record(Library::kAvatarFileRecord).path, QStringLiteral("NULL"));
    // The avatar must be visible after a failed save too, not just after a successful one.
    EXPECT_TRUE(root->IsVisible());
}

TEST_F(SaveByKind, ThePropertiesQuestionSetsTheAvatarsIdAndFlagAndACancelChangesNothing)
{
    AvatarRoot* root = avatars.AddDressedAvatar();
    // Set beforehand so that the false given by the question is a visible change.
    root->SetUseOldPose();
    const QString idBefore = root->GetAvatarID();
    const QString path = PathOf(QStringLiteral("body.avt"));
    bool accept = false;
    // Fills in both values even when it returns false, so a cancel is told by the return value
    // alone and the filled-in values must then be dropped. It captures accept by reference, so
    // setting that variable later changes the next reply.
    window.askAvatarProperties = [&](QWidget*, QString& id, bool& oldPose) {
        id = QStringLiteral("Tall");
        oldPose = false;
        return accept;
    };
    EXPECT_FALSE(window.SaveAvatarFileWithProperties(&window, path, root, true));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(root->GetAvatarID(), idBefore);
    EXPECT_TRUE(root->IsUseOldPose());

    accept = true;
    EXPECT_TRUE(window.SaveAvatarFileWithProperties(&window, path, root, true));
    EXPECT_EQ(ContainerType(path), KqFileTypeAvatar);
    EXPECT_EQ(root->GetAvatarID(), QStringLiteral("Tall"));
    EXPECT_FALSE(root->IsUseOldPose());
}

TEST_F(SaveByKind, AProjectPacksEachAvatarThroughTheWindowsAvatarSave)
{
    avatars.AddDressedAvatar();
    avatars.AddDressedAvatar();
    FileRecord& avatarRecord = Record(Library::kAvatarFileRecord);
    // Stands for an avatar file the user already has open; packing the project's members must not
    // replace it.
    avatarRecord.SetFromPath(PathOf(QStringLiteral("mine.avt")));
    EXPECT_TRUE(Save(FileType::Project, QStringLiteral("look.png")))
        << Messages().Texts().join(QLatin1Char('\n')).toStdString();
    // The picked thumbnail name look.png turns into look.zprj, with the extension in lower case.
    // The record is compared with this exact spelling.
    const QString path = PathOf(QStringLiteral("look.zprj"));
    EXPECT_EQ(ContainerType(path), KqFileTypeProject);
    // Each member shows its own avatar only.
    EXPECT_EQ(previews.avatarPreviews, (std::vector<std::vector<bool>>{{true, false}, {false, true}}));
    for (Transformer3D* root : avatars.Roots())
        EXPECT_TRUE(root->IsVisible());
    EXPECT_EQ(Record(Library::kProjectFileRecord).path, path);
    EXPECT_EQ(PathKey("CurrentProjectFilePath"), Folder());
    // The members were saved in the work folder: the user's avatar file
    // stays the current one.
    EXPECT_EQ(avatarRecord.path, PathOf(QStringLiteral("mine.avt")));
    EXPECT_EQ(LeftDescriptions(), QStringList());
}

TEST_F(SaveByKind, SceneFilesAreWrittenAndRememberTheirFolder)
{
    // The settings keys are spelt out because they do not follow from the kinds: points.arr is
    // remembered under CurrentPlacementFilePath and volumes.pan under CurrentBoardFilePath.
    const struct {
        int kind;
        const char* name;
        const char* key;
    } cases[] = {
        {FileType::CameraProjection, "view.cmp", "CurrentCameraProjectionFilePath"},
        {FileType::CameraTransformation, "view.cmt", "CurrentCameraTransformationFilePath"},
        {FileType::ArrangementPoint, "points.arr", "CurrentPlacementFilePath"},
        {FileType::ArrangementBoundingVolume, "volumes.pan", "CurrentBoardFilePath"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Save(c.kind, QString::fromLatin1(c.name)));
        // QFileInfo reports size 0 for a missing file, so this covers both a file that was not
        // written and an empty one.
        EXPECT_TRUE(QFileInfo(PathOf(QString::fromLatin1(c.name))).size() > 0);
        EXPECT_EQ(PathKey(c.key), Folder());
    }
    EXPECT_EQ(Messages().Texts(), QStringList());
}

TEST_F(SaveByKind, AFabricSavedUnderAnotherNameTakesThatName)
{
    Library* library = Library::GetInstance();
    // front() below needs a listed fabric, so one is added if the library has none.
    if (library->GetListedFabrics().empty())
        library->AddFabric(std::make_shared<Fabric>(), false, false);
    const std::shared_ptr<Fabric> fabric = library->GetListedFabrics().front();
    fabric->SetName(QStringLiteral("Cotton"));

    // The suggested name kept: the fabric keeps its own.
    Answer(QStringLiteral("Cotton.zfab"));
    // The picked name equals the suggested one, so the user has not renamed anything.
    EXPECT_TRUE(window.SaveFileByKind(FileType::Zfab, 0, QStringLiteral("Cotton.zfab"), true));
    EXPECT_EQ(fabric->GetName(), QStringLiteral("Cotton"));
    EXPECT_EQ(PathKey("CurrentFabricFilePath"), Folder());
    // Without a suggested name the file's base name always wins.
    EXPECT_TRUE(Save(FileType::Zfab, QStringLiteral("denim.wash.zfab")));
    // The base name ends at the first dot: denim.wash.zfab names the fabric denim, while the file
    // keeps its full name.
    EXPECT_EQ(fabric->GetName(), QStringLiteral("denim"));
    EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("denim.wash.zfab"))));

    // A failed write gives the fabric its name back.
    Messages().Reset();
    EXPECT_FALSE(Save(FileType::Zfab, QStringLiteral("missing/silk.zfab")));
    // Had the failed save kept its new name, the fabric would now be called silk.
    EXPECT_EQ(fabric->GetName(), QStringLiteral("denim"));
    // Other messages may come before this one, so just the last is compared.
    ASSERT_GE(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to save the ZFAB file."));
    EXPECT_EQ(Messages().Last().type, 2);
}

TEST_F(SaveByKind, TheFirstSelectedButtonStyleIsWrittenAsItsPackage)
{
    Library* library = Library::GetInstance();
    Messages().Reset();
    // Nothing selected: nothing is written and nothing said.
    EXPECT_TRUE(Save(FileType::ButtonHead, QStringLiteral("none.btn")));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("none.btn"))));

    auto* style = new ButtonHeadStyle();
    style->SetName(QStringLiteral("Round"));
    // The first flag has to leave the style selected, as the assertion below confirms, because the
    // save looks for a selected style.
    library->AddButtonHeadStyle(style, true, false);
    ASSERT_TRUE(style->IsSelected());
    EXPECT_TRUE(Save(FileType::ButtonHead, QStringLiteral("Brass.old.btn")));
    EXPECT_EQ(style->GetName(), QStringLiteral("Brass"));
    EXPECT_EQ(ContainerType(PathOf(QStringLiteral("Brass.old.btn"))), KqFileTypeButton);
    EXPECT_EQ(PathKey("CurrentBTNFilePath"), Folder());
    EXPECT_EQ(Messages().Texts(), QStringList());

    // A model that does not read: the writer's reason follows the message.
    ASSERT_TRUE(WriteAll(PathOf(QStringLiteral("bad.obj")), "not a model"));
    // The file exists but does not parse as a model, so the failure comes from reading it and not
    // from a missing path.
    style->SetObjPath(PathOf(QStringLiteral("bad.obj")));
    EXPECT_FALSE(Save(FileType::ButtonHead, QStringLiteral("Bad.btn")));
    ASSERT_GE(Messages().Count(), 1);
    // Message and reason are joined without a space between them, and the reason ends in one; the
    // comparison is exact on both points.
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Failed to save the BTN file.Invalid OBJ File. "));
    EXPECT_EQ(Messages().Last().type, 2);
}
