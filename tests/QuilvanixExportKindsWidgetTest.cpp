// The capture and metadata kinds of the save dispatcher: the snapshot
// dialog that writes the 3D window's picture where the user chose and gives
// the view back as it found it, the failures that write nothing, and the
// document saved with its metadata only when the document itself was saved.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "Dialog/DialogMultiview.h"
#include "FileType.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Common/ZipPackage.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// A window whose 3D view renders a known picture and whose project save
// succeeds or fails as the test says.
class CaptureWindow : public Quilvanix {
public:
    // The requested size is ignored and the fixed picture returned, while the scene's state at the
    // moment of the call is recorded. A null picture makes the render count as failed, which is
    // how the tests reach the dialog's error path.
    QImage Render3DCapture(int, int) override
    {
        SceneGraph* scene = Get3DSceneGraph();
        // This has to be sampled during the render, because the scene's flag reads false again
        // once the dialog has closed. An entry is pushed even without a scene or camera, so both
        // vectors grow by exactly one per render.
        renderedTransparent.push_back(scene != nullptr && scene->IsTransparentBackground());
        Camera* camera = scene != nullptr ? scene->GetCurrentCamera() : nullptr;
        renderedEyes.push_back(camera != nullptr ? camera->GetPosition() : vec3());
        return picture;
    }
    // Takes the place of the real project save, so the metadata steps around it can be tested
    // without a real document. On success it leaves two files side by side, the project and its
    // thumbnail.
    bool SaveProjectFile(const QString& path, const QString&, bool, bool, bool, bool) override
    {
        // Counted before the failure check, so a refused save is counted as well.
        ++projectSaves;
        if (!projectSaveSucceeds)
            return false;
        QFile file(path);
        // write() returns the number of bytes written, and "project" has 7, so a short write also
        // fails the save.
        if (!file.open(QIODevice::WriteOnly) || file.write("project") != 7)
            return false;
        file.close();
        // completeBaseName() drops only the last suffix, so "<folder>/look.Zprj" gives
        // "<folder>/look.png". Saving a null picture returns false and so fails the whole project
        // save.
        return picture.save(QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                            QStringLiteral(".png"));
    }

    QImage picture;
    // Tests that compare these vectors clear them just before the render they measure.
    std::vector<bool> renderedTransparent;
    std::vector<vec3> renderedEyes;
    bool projectSaveSucceeds = true;
    int projectSaves = 0;
};

// Drives the window's save dispatcher without a real file dialog. Save() queues a name, the
// replaced askSaveFileName hands it out, and the tests then look at the files in the temporary
// folder, the recorded messages and the restored view.
class ExportKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The format has no alpha channel and PNG is lossless, so a written pixel can be compared
        // for exact equality with red.
        window.picture = QImage(32, 24, QImage::Format_RGB32);
        window.picture.fill(Qt::red);
        SaveDispatcher* dispatcher = window.GetSaveDispatcher();
        // Answers the file name question with the next queued path and the first of the
        // newline-separated filters. An empty queue gives an empty string, as a cancelled dialog
        // would, and keeps takeFirst() from being called on an empty list.
        dispatcher->askSaveFileName = [this](const QString&, const QString& filters, QString* selected) {
            ++dialogs;
            *selected = filters.section(QLatin1Char('\n'), 0, 0);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        dispatcher->canWrite = [](const QString&) { return true; };
        // Cleared as the last step, so that messages from building the window do not count against
        // a test.
        Messages().Reset();
    }
    // QSettings outlives the test. Removing the parent key also removes everything
    // StoreMetaDataOptions() stored below it, so no later test sees these options.
    void TearDown() override { QSettings().remove(QStringLiteral("saveMetaData")); }

    // The name is queued before the dispatcher runs, because it asks for it during the call. A
    // name that is not asked for stays in the queue and answers the next save.
    bool Save(int kind, const QString& name)
    {
        answers << folder.filePath(name);
        return window.SaveFileByKind(kind, 0, QString(), true);
    }
    QString PathOf(const QString& name) const { return folder.filePath(name); }
    // The capture's dialog over the 3D window, sized so that every save
    // passes its size checks.
    DialogMultiview* ShownDialog()
    {
        DialogMultiview* dialog = window.GetMultiviewDialog();
        // Null stands for a dialog that is missing or hidden, so a test can also use this to check
        // that none came up.
        if (dialog == nullptr || !dialog->isVisible())
            return nullptr;
        // The preset is found by its exact text. If the entry were renamed, findText() would
        // return -1 and the combo box would be left with no selection.
        auto* preset = dialog->findChild<QComboBox*>(QStringLiteral("SizeComB"));
        preset->setCurrentIndex(preset->findText(QStringLiteral("640 x 480 (4:3)")));
        return dialog;
    }
    static void Click(DialogMultiview* dialog, const char* button)
    {
        // click() emits the signal before it returns, so directly connected slots have run and
        // their results can be checked on the next line. The name must be that of an existing
        // button, as the pointer is not checked.
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    }
    // Must be called before the save that is to use the options.
    static void StoreMetaDataOptions(bool showAgain, int images, bool plainFolder)
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("saveMetaData/dialog_Setting"));
        settings.setValue(QStringLiteral("showAgain"), showAgain);
        settings.setValue(QStringLiteral("ImageNumber"), images);
        settings.setValue(QStringLiteral("SaveType"), plainFolder);
    }
    // The view is free again: no popup, the snapshot locks released.
    void ExpectViewReleased() const
    {
        EXPECT_FALSE(Library::GetInstance()->IsPopupOpen());
        if (window.actionFold_Pattern != nullptr) {
            EXPECT_TRUE(window.actionFold_Pattern->isEnabled());
        }
    }

    QTemporaryDir folder;
    QStringList answers;
    // Counts the questions for a file name, not the openings of the snapshot dialog.
    int dialogs = 0;
    // The window finds the document's editor as the start-up makes it.
    bool queries = (QuilvanixTest::InstallPatternEditorQueries(), true);
    // Declared last on purpose: members are built in order, so the editor queries are installed
    // before the window exists. They are destroyed in reverse, so the folder and the answers used
    // by the dispatcher's callback outlive the window.
    CaptureWindow window;
};

} // namespace

TEST_F(ExportKinds, ACaptureOpensTheDialogWhoseSaveWritesThePngAndGivesTheViewBack)
{
    const struct {
        int kind;
        int mode;
    } cases[] = {
        {FileType::ScreenCapture, DialogMultiview::SingleMode},
        {FileType::CapturePng, DialogMultiview::MultiviewMode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The name carries no suffix, for example "front" followed by the kind's number, so
        // finding the file with ".png" shows that the save added it.
        const QString name = QStringLiteral("front%1").arg(c.kind);
        ASSERT_TRUE(Save(c.kind, name));
        // The chosen folder is already remembered, with a trailing slash, before the dialog's own
        // button is clicked.
        EXPECT_EQ(QSettings().value(QStringLiteral("Path/CurrentScreenCaptureFilePath")).toString(),
                  folder.path() + QLatin1Char('/'));
        DialogMultiview* dialog = ShownDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetMode(), c.mode);
        // Nothing is written before "Save", and the view stays locked.
        EXPECT_FALSE(QFileInfo::exists(PathOf(name + QStringLiteral(".png"))));
        EXPECT_TRUE(Library::GetInstance()->IsPopupOpen());
        Click(dialog, "okButton");
        const QImage written(PathOf(name + QStringLiteral(".png")));
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(written.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_FALSE(dialog->isVisible());
        ExpectViewReleased();
    }
    EXPECT_EQ(Messages().Texts(), QStringList());
}

TEST_F(ExportKinds, ACaptureThatCannotBeTakenWritesNothingAndSaysWhy)
{
    KqMainDockWidget* dock = window.Get3DWindowDock();
    ASSERT_NE(dock, nullptr);
    // The 3D window closed: no dialog.
    dock->setVisible(false);
    EXPECT_FALSE(Save(FileType::ScreenCapture, QStringLiteral("shot.png")));
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("Snapshot is only available when the 3D window is displayed.")});
    EXPECT_EQ(ShownDialog(), nullptr);
    ExpectViewReleased();

    // Nothing rendered: the dialog says so and stays open for another try.
    dock->setVisible(true);
    window.picture = QImage();
    // Drops the message of the first half, so the comparison below sees only what the failed
    // render reports.
    Messages().Reset();
    // The save call succeeds although nothing can be rendered, since it only opens the dialog. The
    // failure appears once the button is clicked.
    ASSERT_TRUE(Save(FileType::ScreenCapture, QStringLiteral("shot.png")));
    DialogMultiview* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
    Click(dialog, "okButton");
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("The 3D view could not be rendered.")});
    EXPECT_TRUE(dialog->isVisible());
    Click(dialog, "cancelButton");
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("shot.png"))));
    ExpectViewReleased();
}

TEST_F(ExportKinds, TheDialogGivesBackTheEditModeCameraAndDisplayFlagsItFound)
{
    SceneGraph* scene = window.Get3DSceneGraph();
    View3DBase* view = window.Get3DView();
    ASSERT_TRUE(scene && view && scene->GetCurrentCamera());
    Camera* camera = scene->GetCurrentCamera();
    // Edit mode, camera and flags are given recognisable values before the dialog opens, so a
    // reset to defaults would not pass for a restore.
    view->SetEditMode(Tool3DTapeMeasure, true);
    camera->LookAt(vec3(300.0f, 1200.0f, 2500.0f), vec3(0.0f, 1000.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    const mat4 before = camera->GetViewMatrix();
    scene->SetDisplayFlagPair(true, false);
    // Both ways out of the dialog must restore the view. The second pass relies on the state the
    // first one gave back, as nothing is set up again in between.
    for (const char* button : {"okButton", "cancelButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Save(FileType::MultiViewCapture, QStringLiteral("views.png")));
        DialogMultiview* dialog = ShownDialog();
        ASSERT_NE(dialog, nullptr);
        // No tool acts on the view while the dialog is up.
        EXPECT_EQ(Library::GetInstance()->GetCurrent3DTool(), 0);
        // The second flag was set to false above, so reading true here proves that the dialog
        // changes it and that the later check tests a real restore.
        EXPECT_TRUE(scene->GetDisplayFlagPairSecond());
        Click(dialog, button);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Library::GetInstance()->GetCurrent3DTool(), Tool3DTapeMeasure);
        EXPECT_TRUE(scene->GetDisplayFlagPairFirst());
        EXPECT_FALSE(scene->GetDisplayFlagPairSecond());
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(camera->GetViewMatrix().m[i], before.m[i]) << i;
    }
}

TEST_F(ExportKinds, TheSnapshotRendersTransparentOnlyWhenAskedAndPresetsStandAtTheStoredDistance)
{
    SceneGraph* scene = window.Get3DSceneGraph();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetCurrentCamera(), nullptr);
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        ASSERT_TRUE(Save(FileType::ScreenCapture, QStringLiteral("shot.png")));
        DialogMultiview* dialog = ShownDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("transparentCheckBox"))->setChecked(transparent);
        // Discards renders made while the dialog was opened or its box was ticked. The comparison
        // after the click then demands exactly one render with the asked background.
        window.renderedTransparent.clear();
        Click(dialog, "okButton");
        EXPECT_EQ(window.renderedTransparent, std::vector<bool>{transparent});
        // The window's own background setting is left as it was.
        EXPECT_FALSE(scene->IsTransparentBackground());
    }
    // The front view (position 0) circles the avatar at the given distance.
    for (float distance : {2500.0f, 8000.0f}) {
        SCOPED_TRACE(distance);
        window.renderedEyes.clear();
        window.RenderMultiviewView(0, nullptr, QSize(64, 48), false, distance);
        ASSERT_EQ(window.renderedEyes.size(), 1u);
        const vec3 eye = window.renderedEyes.front();
        // Only x and z enter the distance, so the camera's height does not matter. The tolerance
        // is relative: about 0.25 at 2500 and 0.8 at 8000.
        EXPECT_NEAR(std::sqrt(eye.x * eye.x + eye.z * eye.z), distance, distance * 1e-4f);
    }
}

TEST_F(ExportKinds, AFailedDocumentSaveGetsNoMetadata)
{
    // The same options as in the successful project save below, so the absence of an image folder
    // and a zip comes from the failed document save.
    StoreMetaDataOptions(true, 3, false);
    window.projectSaveSucceeds = false;
    // The garment fails as an empty garment does.
    const struct {
        int kind;
        const char* name;
        const char* written;
    } cases[] = {
        {FileType::ProjectWithMetaData, "look", "look.Zprj"},
        {FileType::GarmentWithMetaData, "shirt", "shirt.vadi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_FALSE(Save(c.kind, name));
        EXPECT_FALSE(QFileInfo::exists(PathOf(QString::fromLatin1(c.written))));
        EXPECT_FALSE(QFileInfo::exists(PathOf(name + QStringLiteral("_Image"))));
        EXPECT_FALSE(QFileInfo::exists(PathOf(name + QStringLiteral(".zip"))));
    }
    // Two saves were tried but only the project one goes through SaveProjectFile(), hence one
    // call. That override reports no message itself.
    EXPECT_EQ(window.projectSaves, 1);
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Failed to save. No patterns.")});
}

TEST_F(ExportKinds, AProjectWithMetadataIsPackedWithItsThumbnailAndImages)
{
    StoreMetaDataOptions(true, 3, false);
    EXPECT_TRUE(Save(FileType::ProjectWithMetaData, QStringLiteral("look")));
    // The metadata follows the name chosen for the project, without a second question.
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("look.Zprj"))).isFile());
    EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("look_Image/look_0.png"))).isFile());

    QStringList extracted;
    QString into;
    QString log;
    ASSERT_TRUE(UnzipToFolder(PathOf(QStringLiteral("look.zip")), extracted, into, log, true)) << log.toStdString();
    QStringList entries;
    // The extracted paths are made relative to the extraction folder, so they can be compared with
    // the names inside the package.
    for (const QString& path : extracted)
        entries << QDir(into).relativeFilePath(path);
    // Makes the check independent of the order in the archive. The comparison goes by character
    // code, so "look.Zprj" comes before "look.png", and both before "look_Image", as '.' is lower
    // than '_'.
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("look.Zprj"), QStringLiteral("look.png"),
                                    QStringLiteral("look_Image/look_0.png")}));
    QDir(into).removeRecursively();
    EXPECT_EQ(Messages().Texts(), QStringList());
}

TEST_F(ExportKinds, EachMetadataSaveOfAFileGetsAFreshImageFolder)
{
    const QString shirt = PathOf(QStringLiteral("shirt.vadi"));
    // SaveMetaData() is called directly, with no document written first. The first call uses the
    // plain folder name and the next two append _0 and _1, so three calls must not reach _2.
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(window.SaveMetaData(shirt, 1, FileType::GarmentWithMetaData, false, {}));
    for (const char* name : {"shirt_Image", "shirt_Image_0", "shirt_Image_1"})
        EXPECT_TRUE(QFileInfo(PathOf(QString::fromLatin1(name))).isDir()) << name;
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("shirt_Image_2"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("shirt.zip"))));
}
