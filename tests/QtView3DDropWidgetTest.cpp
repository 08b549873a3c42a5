// Drops on the 3D window away from every piece: what a file does by its
// kind and contents, which drops are refused, and that only local regular
// files count (HTML text and remote addresses never become a path).
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "QtView3D.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"
#include "support/widgets/DropEvents.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

const QString kUnsupported = QStringLiteral("This file format is not supported in this version.");

class QtView3DDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        view = std::make_unique<QtView3D>(&mainWindow, nullptr);
        view->SetMainFrame(&frame);
        frame.Set3DView(view.get());
        Messages().Reset();
    }
    void TearDown() override
    {
        Library::GetInstance()->SetDropEnabled(true);
        view->ClearBackgroundImage();
        frame.Set3DView(nullptr);
        view.reset();
    }

    QString Text(const QString& name, const QByteArray& bytes = "text")
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString Picture(const QString& name, const char* format)
    {
        const QString path = folder.filePath(name);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    bool DropFiles(const QStringList& entries) { return DropOnScene(*view, *FileDropData(entries), QPointF(5, 5)); }
    // The main frame's calls since the last look.
    QStringList Calls()
    {
        QStringList calls = frame.calls;
        frame.calls.clear();
        return calls;
    }

    QTemporaryDir folder;
    QWidget mainWindow;
    RecordingMainFrame frame;
    std::unique_ptr<QtView3D> view;
};

TEST_F(QtView3DDropTest, AFileGoesByItsKindAndEveryDropEndsWithTheRefresh)
{
    const QString project = Text(QStringLiteral("Shirt.zprj"));
    const QString notes = Text(QStringLiteral("notes.txt"));
    const QString style = Text(QStringLiteral("Stitch.SST"));
    // Named as a picture, but not one: the contents decide.
    const QString fake = Text(QStringLiteral("fake.png"));

    EXPECT_TRUE(DropFiles({project}));
    EXPECT_EQ(Calls(),
              (QStringList{QStringLiteral("OpenDroppedFile(%1)").arg(project), QStringLiteral("RefreshAfterDrop")}));

    for (const QString& unsupported : {notes, fake}) {
        SCOPED_TRACE(unsupported.toStdString());
        Messages().Reset();
        EXPECT_TRUE(DropFiles({unsupported}));
        EXPECT_EQ(Messages().Texts(), QStringList{kUnsupported});
        EXPECT_EQ(Calls(), QStringList{QStringLiteral("RefreshAfterDrop")});
    }

    // Upper-case extensions count as their lower-case kind.
    Messages().Reset();
    EXPECT_TRUE(DropFiles({style}));
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Please apply to a 2D Topstitch.")});
}

TEST_F(QtView3DDropTest, APngOnEmptySpaceBecomesTheBackgroundAndABmpDoesNot)
{
    const QString bmp = Picture(QStringLiteral("plain.bmp"), "BMP");
    EXPECT_TRUE(DropFiles({bmp}));
    EXPECT_TRUE(view->GetBackgroundImagePath().isEmpty());
    EXPECT_TRUE(Messages().Texts().isEmpty());

    const QString png = Picture(QStringLiteral("sky.png"), "PNG");
    EXPECT_TRUE(DropFiles({png}));
    EXPECT_EQ(view->GetBackgroundImagePath(), png);
    EXPECT_TRUE(view->IsBackgroundImageShown());
}

TEST_F(QtView3DDropTest, OnlyTheFirstLocalRegularFileIsTaken)
{
    const QString first = Text(QStringLiteral("first.zprj"));
    const QString second = Text(QStringLiteral("second.zprj"));
    // A remote address and a folder are passed over.
    EXPECT_TRUE(DropFiles({QStringLiteral("https://example.com/x.zprj"), folder.path(), first, second}));
    EXPECT_EQ(Calls(),
              (QStringList{QStringLiteral("OpenDroppedFile(%1)").arg(first), QStringLiteral("RefreshAfterDrop")}));
}

TEST_F(QtView3DDropTest, DropsWithoutALocalFileAreRefusedUntouched)
{
    const QString project = Text(QStringLiteral("Shirt.zprj"));
    // HTML from a browser names no file, even when its text is a path.
    QMimeData html;
    html.setHtml(project);
    EXPECT_FALSE(DropOnScene(*view, html, QPointF(5, 5)));
    EXPECT_FALSE(DropFiles({QStringLiteral("https://example.com/x.zprj")}));
    EXPECT_FALSE(DropFiles({folder.filePath(QStringLiteral("missing.zprj"))}));

    // The drop switch off: not even a drag is taken.
    Library::GetInstance()->SetDropEnabled(false);
    EXPECT_FALSE(DropFiles({project}));
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    enter.setMimeData(FileDropData({project}).get());
    QApplication::sendEvent(view.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(QtView3DDropTest, ListDragsWithoutTheirSourceOrPieceApplyNothing)
{
    const int steps = static_cast<int>(frame.calls.size());
    // No fabric list widget, and no picking tool for a button under the
    // pointer: nothing is applied and the drop still ends.
    EXPECT_TRUE(DropOnScene(*view, *ListDropData(QStringLiteral("34"), "0"), QPointF(5, 5), &mainWindow));
    EXPECT_TRUE(DropOnScene(*view, *ListDropData(QStringLiteral("51"), "0"), QPointF(5, 5)));
    EXPECT_FALSE(DropOnScene(*view, *ListDropData(QStringLiteral("51"), "0"), QPointF(5, 5), &mainWindow));
    EXPECT_EQ(frame.calls.size(), steps + 2);
}

} // namespace
