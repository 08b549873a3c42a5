// The capture and metadata kinds of the save dispatcher: the 3D window's
// picture written where the user chose and the view given back, the
// failures that write nothing, and the document saved with its metadata
// only when the document itself was saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include "FileType.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// A window whose 3D view renders a known picture and whose project save
// succeeds or fails as the test says.
class CaptureWindow : public Quilvanix {
public:
    QImage Render3DCapture(int, int) override { return picture; }
    bool SaveProjectFile(const QString& path, const QString&, bool, bool, bool, bool) override
    {
        ++projectSaves;
        if (!projectSaveSucceeds)
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("project") != 7)
            return false;
        file.close();
        return picture.save(QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                            QStringLiteral(".png"));
    }

    QImage picture;
    bool projectSaveSucceeds = true;
    int projectSaves = 0;
};

class ExportKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        window.picture = QImage(32, 24, QImage::Format_RGB32);
        window.picture.fill(Qt::red);
        SaveDispatcher* dispatcher = window.GetSaveDispatcher();
        dispatcher->askSaveFileName = [this](const QString&, const QString& filters, QString* selected) {
            ++dialogs;
            *selected = filters.section(QLatin1Char('\n'), 0, 0);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        dispatcher->canWrite = [](const QString&) { return true; };
        Messages().Reset();
    }
    void TearDown() override { QSettings().remove(QStringLiteral("saveMetaData")); }

    bool Save(int kind, const QString& name)
    {
        answers << folder.filePath(name);
        return window.SaveFileByKind(kind, 0, QString(), true);
    }
    QString PathOf(const QString& name) const { return folder.filePath(name); }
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
    int dialogs = 0;
    // The window finds the document's editor as the start-up makes it.
    bool queries = (QuilvanixTest::InstallPatternEditorQueries(), true);
    CaptureWindow window;
};

} // namespace

TEST_F(ExportKinds, ACaptureWritesTheViewsPictureAsPngAndGivesTheViewBack)
{
    for (int kind : {FileType::ScreenCapture, FileType::CapturePng}) {
        SCOPED_TRACE(kind);
        const QString name = QStringLiteral("front%1").arg(kind);
        ASSERT_TRUE(Save(kind, name));
        const QImage written(PathOf(name + QStringLiteral(".png")));
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(written.size(), window.picture.size());
        EXPECT_EQ(written.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(QSettings().value(QStringLiteral("Path/CurrentScreenCaptureFilePath")).toString(),
                  folder.path() + QLatin1Char('/'));
        ExpectViewReleased();
    }
    EXPECT_EQ(Messages().Texts(), QStringList());
}

TEST_F(ExportKinds, ACaptureThatCannotBeTakenWritesNothingAndSaysWhy)
{
    KqMainDockWidget* dock = window.Get3DWindowDock();
    ASSERT_NE(dock, nullptr);
    struct Case {
        const char* name;
        bool hideDock;
        bool renders;
        QString message;
    };
    const Case cases[] = {
        {"3D window closed", true, true, QStringLiteral("Snapshot is only available when the 3D window is displayed.")},
        {"nothing rendered", false, false, QStringLiteral("Failed to save images.")},
    };
    const QImage picture = window.picture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dock->setVisible(!c.hideDock);
        window.picture = c.renders ? picture : QImage();
        Messages().Reset();
        EXPECT_FALSE(Save(FileType::ScreenCapture, QStringLiteral("shot.png")));
        EXPECT_EQ(Messages().Texts(), QStringList{c.message});
        EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("shot.png"))));
        ExpectViewReleased();
    }
}

TEST_F(ExportKinds, AFailedDocumentSaveGetsNoMetadata)
{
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
    EXPECT_EQ(window.projectSaves, 1);
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Failed to save. No patterns.")});
}

TEST_F(ExportKinds, AProjectWithMetadataIsPackedWithItsThumbnailAndImages)
{
    StoreMetaDataOptions(true, 3, false);
    EXPECT_TRUE(Save(FileType::ProjectWithMetaData, QStringLiteral("look")));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("look.Zprj"))).isFile());
    EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("look_Image/look_0.png"))).isFile());

    QStringList extracted;
    QString into;
    QString log;
    ASSERT_TRUE(UnzipToFolder(PathOf(QStringLiteral("look.zip")), extracted, into, log, true)) << log.toStdString();
    QStringList entries;
    for (const QString& path : extracted)
        entries << QDir(into).relativeFilePath(path);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("look.Zprj"), QStringLiteral("look.png"),
                                    QStringLiteral("look_Image/look_0.png")}));
    QDir(into).removeRecursively();
    EXPECT_EQ(Messages().Texts(), QStringList());
}

TEST_F(ExportKinds, EachMetadataSaveOfAFileGetsAFreshImageFolder)
{
    const QString shirt = PathOf(QStringLiteral("shirt.vadi"));
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(window.SaveMetaData(shirt, 1, FileType::GarmentWithMetaData, false, {}));
    for (const char* name : {"shirt_Image", "shirt_Image_0", "shirt_Image_1"})
        EXPECT_TRUE(QFileInfo(PathOf(QString::fromLatin1(name))).isDir()) << name;
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("shirt_Image_2"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("shirt.zip"))));
}
