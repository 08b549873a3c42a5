// The window's open dialog by file kind and its loader: the dialog's folder
// and filters, the save question, the kind that follows the chosen filter,
// the checks before a load, and what the project, garment and avatar kinds
// do.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include "FileType.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Messages;
using QuilvanixTest::ShippedProject;

namespace {

// The garment filter as the built list spells it, with *.vadi first. The stored lists in the tests
// below put *.pac first, which makes them a different text for the same kind.
const QString kGarmentFilter = QStringLiteral("Garment File (*.vadi *.pac *.png)");
const QString kProjectFilter = QStringLiteral("Project File (*.Zprj *.png)");
// A real garment package. Tests load it in place or copy it into a temporary folder under another
// name.
const QString kGarmentPackage = QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/map-form-package.vadi");

// Asks the library and not a window, so it sees whatever document is current. Missing garment
// items and an empty pattern list both count as no patterns.
bool HasPatterns()
{
    const ClothItems* garment = Library::GetInstance()->GetPatternEditorItems();
    return garment != nullptr && !garment->GetPatterns().empty();
}

// A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on. The
// file is closed when it goes out of scope, so the bytes are on disk on return.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A window whose document says whether it is modified, whose open dialog
// records what it was shown and answers with a path and a filter, and
// whose scene has an avatar manager.
class OpeningWindow : public Quilvanix {
public:
    // What one call of the open dialog was given, kept so that a test can compare it afterwards.
    struct Dialog {
        QString folder;
        QString filterList;
    };
    OpeningWindow()
    {
        // The library gets a pointer to a member of this window, which the destructor has to take
        // back. Two windows alive at once would compete for that one place.
        Library::GetInstance()->SetAvatar(&avatars);
        askOpenFileName = [this](const QString& folder, const QString& filterList, QString* selectedFilter) {
            // Each dialog adds an entry, so an empty list proves that none was shown.
            dialogs.push_back({folder, filterList});
            // As the dialog does, the first filter stays selected unless
            // the user picks another.
            *selectedFilter = answerFilter.isEmpty() ? filterList.section(QLatin1Char('\n'), 0, 0) : answerFilter;
            // Empty unless a test sets it, which is what a cancelled file dialog returns; the open
            // then ends without a load.
            return answerPath;
        };
    }
    // Runs before the base class destructor, while the scene can still be reached. The avatars
    // member is gone by the time the base is destroyed, so the library must have dropped its
    // pointer by then.
    ~OpeningWindow() override
    {
        avatars.Clear();
        Library::GetInstance()->SetAvatar(nullptr);
        if (SceneGraph* scene = Get3DSceneGraph())
            scene->ClearBackgroundImage();
    }
    // The dialog callback captures this and the library points at avatars, so a copy would still
    // refer to the window it was copied from.
    OpeningWindow(const OpeningWindow&) = delete;
    OpeningWindow& operator=(const OpeningWindow&) = delete;
    // Lets a test decide whether an open has unsaved changes to ask about.
    bool IsDocumentModified() const override { return modified; }
    // Reports success without writing anything. SaveProjectFile is not replaced, and the camera
    // test uses it to write a real project.
    bool SaveFileByKind(int, int, const QString&, bool) override { return true; }

    // Loads a path without dialog or settings and drops the folder that the loader reports. The
    // import test calls LoadFileByKind itself because it checks those two.
    bool LoadPath(int kind, const QString& path)
    {
        QString folder;
        return LoadFileByKind(kind, false, nullptr, folder, QString(), path, false, true, true);
    }
    // Index 0 is the scene's first avatar; tests ask for index 1 to see whether a second one was
    // added.
    bool HasAvatar(int index) const { return avatars.GetAvatarRootAt(index) != nullptr; }

    bool modified = false;
    QString answerPath;
    // Left empty, the dialog answers with the first filter of the list it was shown.
    QString answerFilter;
    std::vector<Dialog> dialogs;
    Avatar avatars;
};

// Without a camera this gives the origin, which differs from the position saved in the camera
// test, so a missing camera cannot pass for a kept one.
vec3 CameraPosition(Quilvanix& window)
{
    const Camera* camera = window.Get3DSceneGraph()->GetCurrentCamera();
    return camera != nullptr ? camera->GetPosition() : vec3(0.0f, 0.0f, 0.0f);
}

// Exact comparison is intended: the saved coordinates 123, 456 and 789 are whole numbers that a
// float holds without rounding.
bool SamePosition(const vec3& a, const vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

TEST(QuilvanixOpenByKind, TheFilterListStartsWithTheCurrentFilterAndAnAddOffersTheShorterList)
{
    // The list is one string with a filter per line, so splitting at the line breaks gives the
    // entries in the order they are offered.
    const QStringList openList =
        Quilvanix::BuildOpenFilterList(QStringLiteral("OBJ File (*.obj *.zip)"), false).split(QLatin1Char('\n'));
    const QStringList addList =
        Quilvanix::BuildOpenFilterList(QStringLiteral("OBJ File (*.obj *.zip)"), true).split(QLatin1Char('\n'));
    EXPECT_EQ(openList.first(), QStringLiteral("OBJ File (*.obj *.zip)"));
    // The OBJ filter is the current one and also a regular entry, so it has to move to the front
    // and not appear twice.
    EXPECT_EQ(openList.count(QStringLiteral("OBJ File (*.obj *.zip)")), 1);
    EXPECT_EQ(openList.size(), 22);
    const QStringList addLeavesOut = {
        QStringLiteral("Accessory File (*.zacs)"),
        QStringLiteral("Pose File (*.pos)"),
        QStringLiteral("Motion File (*.mtn)"),
        QStringLiteral("Camera Projection File (*.cmp)"),
        QStringLiteral("Camera Transformation File (*.cmt)"),
        QStringLiteral("Configuration File (*.cfg)"),
        QStringLiteral("MYU File (*.amx)"),
        QStringLiteral("FBX File (*.fbx)"),
        QStringLiteral("Alembic File (HDF5) (*.abc)"),
        QStringLiteral("Maya Cache File (*.mc)"),
        QStringLiteral("Maya Cache File (*.mcx)"),
        QStringLiteral("Point Cache File (*.pc2)"),
        QStringLiteral("MDD Cache File (*.mdd)"),
    };
    // The expected add list is derived from the open list, so the order of what remains is
    // compared too. Of the 22 entries 13 go, which leaves 9.
    QStringList expectedAdd = openList;
    for (const QString& filter : addLeavesOut) {
        // Guards the list above: removing a filter that the open list does not hold would change
        // nothing and prove nothing.
        EXPECT_TRUE(openList.contains(filter)) << filter.toStdString();
        expectedAdd.removeAll(filter);
    }
    EXPECT_EQ(addList, expectedAdd);

    // A current filter of another spelling of case is not offered twice;
    // the Sansar filter comes last, with its switch.
    const QStringList project =
        Quilvanix::BuildOpenFilterList(QStringLiteral("project file (*.zprj *.png)"), true).split(QLatin1Char('\n'));
    // The current filter is in lower case, so the regular spelling must be recognised as the same
    // filter and left out.
    EXPECT_EQ(project.count(QStringLiteral("Project File (*.Zprj *.png)")), 0);
    EXPECT_FALSE(project.contains(QStringLiteral("Sansar File (*.zeru *.sim)")));
    Library::GetInstance()->InitPlugIns(0);
    // The same function left the filter out a moment ago, so the switch is read each time a list
    // is built. It is not switched off again here; the refusal test below sets it to the state it
    // needs.
    Library::GetInstance()->SetPlugInEnabled(105, true);
    EXPECT_EQ(Quilvanix::BuildOpenFilterList(kGarmentFilter, true).split(QLatin1Char('\n')).last(),
              QStringLiteral("Sansar File (*.zeru *.sim)"));
}

TEST(QuilvanixOpenByKind, TheDialogStartsInTheKindsFolderWithItsFiltersAndAsksToSaveOnlyWhenReplacing)
{
    // The folder expected for kinds that have no remembered folder yet.
    const QString assets = GetAssetsFolderPath();
    // One open and what its dialog must receive. When listOf and filterList are both empty, the
    // dialog is expected to get an empty filter list.
    struct Case {
        const char* name;
        int kind;
        bool add;
        const char* key; // written to "Path" first, when set
        const char* keyValue;
        QString folder;
        QString filterList;
        // Being no add is not enough to ask: kinds 5, 20, 70 and 39 replace nothing and stay
        // silent, while 45 and 44 ask.
        bool asks;
        // The list that starts with this filter, in place of filterList.
        QString listOf;
    };
    const QString objFilter = QStringLiteral("OBJ File (*.obj *.zip)");
    const Case cases[] = {
        {"obj, no folder yet", 12, true, nullptr, nullptr, assets, QString(), false, objFilter},
        {"obj, remembered folder", 12, true, "CurrentOBJFilePath", "/srv/meshes/", QStringLiteral("/srv/meshes/"),
         QString(), false, objFilter},
        {"environment: its filter alone", 5, false, nullptr, nullptr, assets,
         QStringLiteral("Environment File (*.dae *.obj *.zip)"), false, QString()},
        {"background image", 20, false, nullptr, nullptr, assets + QStringLiteral("Preferences/3D_Background_Image"),
         GetOpenFilterOfKind(FileType::BackgroundImage), false, QString()},
        {"optitex: no filter", 45, false, nullptr, nullptr, assets, QString(), true, QString()},
        {"lectra", 44, false, "CurrentLectraFilePath", "/srv/mdl/", QStringLiteral("/srv/mdl/"),
         QStringLiteral("Lectra File (*.mdl)"), true, QString()},
        {"garment added", 0, true, nullptr, nullptr, GetLastFolderPath(kFolderGarment), QString(), false,
         kGarmentFilter},
        {"modular structure", 70, false, nullptr, nullptr, QString(), QStringLiteral("Modular Structure File (*.zmdr)"),
         false, QString()},
        {"a kind the dialog does not know", 39, false, nullptr, nullptr, QString(), QString(), false, QString()},
    };
    // A new window for each row, so the recorded dialogs belong to that row alone.
    for (const Case& c : cases) {
        OpeningWindow window;
        // Always modified, so a missing question is due to the kind or the add and not to an
        // unchanged document.
        window.modified = true;
        // Written before the open, which takes its start folder from this key.
        if (c.key != nullptr)
            QSettings().setValue(QStringLiteral("Path/") + QLatin1String(c.key), QLatin1String(c.keyValue));
        Messages().Reset();
        // "No": the document is not saved and the open goes on.
        Messages().SetDefaultAnswer(1);
        // The window's switches decide the list's last filter.
        const QString filterList = c.listOf.isEmpty() ? c.filterList : Quilvanix::BuildOpenFilterList(c.listOf, c.add);

        // No answer path is set, so the open stops after the dialog and no file is needed.
        window.OpenFileByKind(c.kind, c.add, false);

        // Has to be an ASSERT, because the checks below read the first entry.
        ASSERT_EQ(window.dialogs.size(), 1u) << c.name;
        EXPECT_EQ(window.dialogs[0].folder, c.folder) << c.name;
        EXPECT_EQ(window.dialogs[0].filterList, filterList) << c.name;
        // Compares in both directions: a question that should not have been asked fails the row as
        // well.
        EXPECT_EQ(Messages().Texts().contains(QStringLiteral("File not saved. Do you want to save?")), c.asks)
            << c.name;
        // Settings outlast the test, and the row without a remembered folder only holds while its
        // key is absent.
        if (c.key != nullptr)
            QSettings().remove(QStringLiteral("Path/") + QLatin1String(c.key));
    }
}

TEST(QuilvanixOpenByKind, CancellingTheSaveQuestionShowsNoDialogAndAStoredListIsOfferedAsItIs)
{
    OpeningWindow window;
    window.modified = true;
    // Here 2 cancels, unlike the 1 of the test above, which declines to save and lets the open go
    // on.
    Messages().QueueAnswer(2);
    window.OpenFileByKind(FileType::Garment, false, false);
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(window.dialogs.empty());

    // Joined with double semicolons instead of line breaks. The dialog must receive this text
    // unchanged, without sorting or added filters.
    const QString stored = QStringLiteral("Garment File (*.pac *.vadi *.png);;Pose File (*.pos)");
    window.SetFileFilterList(stored);
    window.OpenFileByKind(FileType::FromFilterList, false, false);
    ASSERT_EQ(window.dialogs.size(), 1u);
    EXPECT_EQ(window.dialogs[0].filterList, stored);
    // Still the one question from before: the document is modified as ever, but opening from a
    // stored list does not ask at this point.
    EXPECT_EQ(Messages().Count(), 1);
}

TEST(QuilvanixOpenByKind, TheKindFollowsTheChosenFilterAndAThumbnailOpensItsDocument)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Only the package form lies beside the thumbnail: the garment falls
    // back from "pac" to "vadi".
    ASSERT_TRUE(QFile::copy(kGarmentPackage, folder.filePath(QStringLiteral("coat.vadi"))));
    WriteFile(folder.filePath(QStringLiteral("coat.png")), "thumbnail");
    QuilvanixTest::InstallPatternEditorQueries();
    OpeningWindow window;
    window.answerPath = folder.filePath(QStringLiteral("coat.png"));
    // Differs from the kind passed to the open below, so the result shows which of the two
    // decides.
    window.answerFilter = kGarmentFilter;

    // "Open Project", and the user picked the garment filter.
    window.OpenFileByKind(FileType::Project, false, false);

    // The thumbnail's bytes are no image, so silence here means that the loader went to the
    // document beside it and did not read the picture.
    EXPECT_EQ(Messages().Texts(), QStringList());
    EXPECT_TRUE(HasPatterns());
    // A garment brings patterns but no avatar, unlike the shipped project, which puts one at index
    // 0.
    EXPECT_FALSE(window.HasAvatar(0));
    // The title names the package that was loaded, not the thumbnail that was picked.
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("coat.vadi"));
    // The folder is stored with a trailing slash, under the garment's own key and under the
    // general one.
    EXPECT_EQ(QSettings().value(QStringLiteral("Path/CurrentPacFilePath")).toString(), folder.path() + "/");
    EXPECT_EQ(QSettings().value(QStringLiteral("Path/LastFilePath")).toString(), folder.path() + "/");
}

TEST(QuilvanixOpenByKind, AStoredListTakesTheKindOfThePickedFilterAndAKindThisVersionLacksIsRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString garment = folder.filePath(QStringLiteral("coat.vadi"));
    ASSERT_TRUE(QFile::copy(kGarmentPackage, garment));
    WriteFile(folder.filePath(QStringLiteral("walk.pos")), "a pose");
    WriteFile(folder.filePath(QStringLiteral("scene.zeru")), "a scene");
    QuilvanixTest::InstallPatternEditorQueries();
    OpeningWindow window;
    // The last part expects a refusal, so the switch must be off whatever ran earlier.
    Library::GetInstance()->SetPlugInEnabled(105, false);
    window.SetFileFilterList(QStringLiteral("Garment File (*.pac *.vadi *.png);;Pose File (*.pos)"));

    // The pose filter: a pose needs an avatar, which the scene lacks.
    window.answerPath = folder.filePath(QStringLiteral("walk.pos"));
    window.answerFilter = QStringLiteral("Pose File (*.pos)");
    window.OpenFileByKind(FileType::FromFilterList, false, false);
    // Only a pose asks for an avatar, so this message shows that the kind came from the picked
    // filter and not from the garment filter that starts the list.
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("No Avatars found.")});

    // The garment filter the list starts with, in its own spelling.
    Messages().Reset();
    window.answerPath = garment;
    // This spelling differs from the built list's garment filter, so it must be recognised by more
    // than an exact match with that text.
    window.answerFilter = QStringLiteral("Garment File (*.pac *.vadi *.png)");
    window.OpenFileByKind(FileType::FromFilterList, false, false);
    EXPECT_EQ(Messages().Texts(), QStringList());
    EXPECT_TRUE(HasPatterns());

    // "Open Project", and the user picked a filter of a switched-off kind.
    Messages().Reset();
    window.answerPath = folder.filePath(QStringLiteral("scene.zeru"));
    window.answerFilter = QStringLiteral("Sansar File (*.zeru *.sim)");
    window.OpenFileByKind(FileType::Project, false, false);
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("This file format is not supported in this version.")});
    // A refused load must leave the views as usable as a finished one.
    EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
}

TEST(QuilvanixOpenByKind, AProjectThumbnailOpensTheProjectWhichKeepsItsOwnCamera)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString project = folder.filePath(QStringLiteral("look.zprj"));
    // A project whose camera looks from where no fit of the scene would.
    const vec3 saved(123.0f, 456.0f, 789.0f);
    {
        // This window lives in its own block because its destructor clears the library's avatar
        // pointer. If it went after the second window had registered, it would take away that
        // window's avatars.
        OpeningWindow window;
        ASSERT_TRUE(window.LoadPath(FileType::Project, ShippedProject()));
        ASSERT_NE(window.Get3DSceneGraph()->GetCurrentCamera(), nullptr);
        // Set after the load, since loading a project brings in the camera stored with it.
        window.Get3DSceneGraph()->GetCurrentCamera()->SetPosition(saved);
        ASSERT_TRUE(window.SaveProjectFile(project, QString(), false, false, false, false));
    }
    WriteFile(folder.filePath(QStringLiteral("look.png")), "thumbnail");
    WriteFile(folder.filePath(QStringLiteral("body.zip")), "an archive");
    OpeningWindow window;
    // No filter is set, so the first one of the list is taken and the kind stays that of a
    // project.
    window.answerPath = folder.filePath(QStringLiteral("look.png"));
    Messages().Reset();

    window.OpenFileByKind(FileType::Project, false, false);

    EXPECT_EQ(Messages().Texts(), QStringList());
    EXPECT_TRUE(window.HasAvatar(0));
    EXPECT_EQ(window.GetDocumentTitle(), QStringLiteral("look.zprj"));
    // The file record must name the project itself; with the thumbnail's path in it, the document
    // would be known under the wrong file.
    EXPECT_EQ(Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord)->path, project);
    EXPECT_TRUE(SamePosition(CameraPosition(window), saved));

    // Any other kind frames the scene, even one that loads nothing: an
    // avatar archive.
    EXPECT_TRUE(window.LoadPath(FileType::Avatar, folder.filePath(QStringLiteral("body.zip"))));
    EXPECT_FALSE(SamePosition(CameraPosition(window), saved));
    // No second avatar came in, so the camera moved although the load added nothing.
    EXPECT_FALSE(window.HasAvatar(1));
}

TEST(QuilvanixOpenByKind, AFileThatIsMissingEmptyOrNeedsPatternsLoadsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file exists but has no bytes, which separates the corrupted file message from the
    // invalid path message.
    WriteFile(folder.filePath(QStringLiteral("empty.vadi")), QByteArray());
    WriteFile(folder.filePath(QStringLiteral("buttons.trm")), "a trim package");
    struct Case {
        int kind;
        const char* file;
        const char* message;
    };
    // Each row stops at a different check. The trim file exists and has content, so it gets as far
    // as the question whether there are patterns, and a new window has none.
    const Case cases[] = {
        {FileType::Garment, "gone.vadi", "Failed to load. Invalid file path."},
        {FileType::Garment, "empty.vadi", "Failed to load. Corrupted File."},
        {FileType::Project, "gone.zprj", "Failed to load. Invalid file path."},
        {FileType::Trim, "buttons.trm", "Failed to Open. Create a pattern first."},
    };
    for (const Case& c : cases) {
        OpeningWindow window;
        Messages().Reset();
        EXPECT_FALSE(window.LoadPath(c.kind, folder.filePath(QLatin1String(c.file)))) << c.file;
        EXPECT_EQ(Messages().Texts(), QStringList{QLatin1String(c.message)}) << c.file;
        EXPECT_FALSE(HasPatterns()) << c.file;
        // An empty title shows that the document did not take the name of a file that failed to
        // load.
        EXPECT_EQ(window.GetDocumentTitle(), QString()) << c.file;
        EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled()) << c.file;
    }
}

TEST(QuilvanixOpenByKind, CancellingTheAddQuestionLeavesTheSceneAndAnswersFalse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Plain text is enough, because the load is cancelled at the question and is expected to end
    // without a message about the content.
    WriteFile(folder.filePath(QStringLiteral("second.avt")), "an avatar package");
    ASSERT_TRUE(QFile::copy(kGarmentPackage, folder.filePath(QStringLiteral("dress.vadi"))));
    QuilvanixTest::InstallPatternEditorQueries();
    {
        // An avatar package over the avatar of the scene.
        OpeningWindow window;
        ASSERT_TRUE(window.LoadPath(FileType::Project, ShippedProject()));
        int asked = 0;
        // Takes the place of the add dialog. Only accepted is set, since the other answers do not
        // matter once it is false.
        window.askAddAvatar = [&](bool& accepted, bool&, bool&, vec3&, float&) {
            ++asked;
            accepted = false;
        };
        // Drops what the project load may have reported, so the check below sees the second load
        // alone.
        Messages().Reset();
        EXPECT_FALSE(window.LoadPath(FileType::Avatar, folder.filePath(QStringLiteral("second.avt"))));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Messages().Texts(), QStringList());
        EXPECT_TRUE(window.HasAvatar(0));
        EXPECT_FALSE(window.HasAvatar(1));
        EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
    }
    {
        // A garment over the patterns of the document.
        OpeningWindow window;
        ASSERT_TRUE(window.LoadPath(FileType::Garment, kGarmentPackage));
        ASSERT_TRUE(HasPatterns());
        // The second file is a copy of the same package. Adding it would raise this count, while
        // replacing the document would keep the count but change the title to dress.vadi, so both
        // are compared.
        const size_t patterns = Library::GetInstance()->GetPatternEditorItems()->GetPatterns().size();
        const QString title = window.GetDocumentTitle();
        int asked = 0;
        window.askAddGarment = [&](bool& accepted, bool&, vec3&) {
            ++asked;
            accepted = false;
        };
        Messages().Reset();
        EXPECT_FALSE(window.LoadPath(FileType::Garment, folder.filePath(QStringLiteral("dress.vadi"))));
        // Asked exactly once: zero would mean that the load ended before the question.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Messages().Texts(), QStringList());
        EXPECT_EQ(Library::GetInstance()->GetPatternEditorItems()->GetPatterns().size(), patterns);
        EXPECT_EQ(window.GetDocumentTitle(), title);
        EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
    }
}

TEST(QuilvanixOpenByKind, AFileHandedOverByKindOpensWithoutADialog)
{
    OpeningWindow window;
    // The path is handed over directly, so the window's dialog answers are left unset.
    window.OpenFileOfKind(FileType::Project, ShippedProject(), false);
    EXPECT_TRUE(window.dialogs.empty());
    EXPECT_TRUE(window.HasAvatar(0));
    EXPECT_EQ(Messages().Texts(), QStringList());
}

TEST(QuilvanixOpenByKind, AModularPresetsThumbnailIsFoundByNameInAnyCase)
{
    QTemporaryDir presets;
    ASSERT_TRUE(presets.isValid());
    ASSERT_TRUE(QDir(presets.path()).mkpath(QStringLiteral("Tops")) &&
                QDir(presets.path()).mkpath(QStringLiteral("Dresses")));
    // No picture is created beside the structure. The expected Wrap.png is therefore a path
    // derived from the file found, not proof that a thumbnail exists.
    WriteFile(presets.filePath(QStringLiteral("Dresses/Wrap.zmdr")), "structure");
    // Same base name in another folder but a different extension; matching by name alone could
    // give Tops/Wrap.png.
    WriteFile(presets.filePath(QStringLiteral("Tops/Wrap.txt")), "not a structure");
    // The search takes its folder from this setting, so it is written before the first call.
    QSettings().setValue(QStringLiteral("Path/ModularPresetFolderPath"), presets.path());

    // The name is asked for in lower case, but the answer keeps the file's own spelling.
    EXPECT_EQ(Quilvanix::FindModularPresetThumbnail(QStringLiteral("wrap")),
              presets.filePath(QStringLiteral("Dresses/Wrap.png")));
    // A name without a match and an empty name both give an empty path, so an empty name must not
    // match the first preset found.
    EXPECT_EQ(Quilvanix::FindModularPresetThumbnail(QStringLiteral("Shirt")), QString());
    EXPECT_EQ(Quilvanix::FindModularPresetThumbnail(QString()), QString());
}

TEST(QuilvanixOpenByKind, AnImportRemembersItsFolderAlsoWhenItsReaderIsMissing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("studio.png"));
    // A real picture this time, because the background image load is expected to succeed.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(picture));
    const QString cache = folder.filePath(QStringLiteral("walk.pc2"));
    WriteFile(cache, "a point cache");
    OpeningWindow window;
    ASSERT_TRUE(window.LoadPath(FileType::Project, ShippedProject()));
    QSettings settings;
    // The loader gets the settings already inside this group, so its keys are relative:
    // LastImageFilePath ends up as Path/LastImageFilePath.
    settings.beginGroup(QStringLiteral("Path"));
    Messages().Reset();

    // Filled by the loader with the folder of the file it was given.
    QString start;
    EXPECT_TRUE(window.LoadFileByKind(FileType::BackgroundImage, false, &settings, start, QString(), picture, false,
                                      true, true));
    EXPECT_EQ(window.Get3DSceneGraph()->GetBackgroundImagePath(), picture);
    EXPECT_EQ(settings.value(QStringLiteral("LastImageFilePath")).toString(), folder.path() + "/");
    EXPECT_EQ(start, folder.path() + "/");

    // The load fails for want of a reader, yet the folder has to be stored under the point cache
    // key all the same.
    EXPECT_FALSE(
        window.LoadFileByKind(FileType::PointCache, true, &settings, start, QString(), cache, false, true, true));
    ASSERT_EQ(Messages().Count(), 1);
    // The message has to name the file, so that the user can tell which import failed.
    EXPECT_TRUE(Messages().Last().text.contains(cache));
    EXPECT_EQ(settings.value(QStringLiteral("CurrentPointCacheFilePath")).toString(), folder.path() + "/");
    EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
}
