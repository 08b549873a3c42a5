/*
 * Checks the preview window for a library entry: how much room its pictures get, how many labels
 * it builds and which pixmap ends up in each. The tests write real files into a temporary folder,
 * wrap a file name into an entry and hand that to the window or straight to the image loader.
 * Results are read back from the labels, from child widgets and from the message recorder the test
 * program shares. The expected sizes follow from one chain: screen widths and x give the room, and
 * the room gives the picture side.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>

#include <vector>

#include "AssetBrowser/FinderViewPreview.h"
#include "AssetBrowser/LibraryFileEntry.h"
#include "KqWidget/TitleBar.h"
#include "Source/Common/KqFile.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// Only widths are collected, since the room is worked out from their sum: screens of 1920 and 2560
// count as one strip of 4480 pixels.
QList<int> CurrentScreenWidths()
{
    QList<int> widths;
    for (const QScreen* screen : QGuiApplication::screens())
        widths.append(screen->geometry().width());
    return widths;
}

// Each test gets a folder of its own, and QTemporaryDir removes it with its files when the fixture
// is destroyed.
class FinderViewPreviewTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // usable folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // The file need not exist: the entry only joins the name to the folder's path, which lets a
    // test ask for a missing picture.
    LibraryFileEntry EntryOf(const QString& name) const
    {
        LibraryFileEntry entry;
        entry.name = name;
        entry.type = 1;
        entry.path = Path(name);
        return entry;
    }

    // ASSERT macros return from the enclosing function, so this helper must return void. A failure
    // leaves only the helper; the calling test is marked failed but goes on.
    void WriteImage(const QString& name, int width, int height) const
    {
        QImage image(width, height, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, so it is filled before it is saved.
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(Path(name), "PNG"));
    }

    void WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        // The file is closed when this local goes out of scope, so the bytes are on disk before
        // the caller opens a preview.
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QImage Filled(int side, Qt::GlobalColor color)
    {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }

    // The x at which the screens leave the least room, so that the pictures
    // are small whatever the screens of the run.
    static int RightEdge()
    {
        // A window at this x has total - total = 0 pixels left, which is raised to 210. That makes
        // a single image 210 a side and each of three pictures 210 / 3 = 70.
        int total = 0;
        for (int width : CurrentScreenWidths())
            total += width;
        return total;
    }

    // Measures the picture and not the label around it; a null pixmap gives 0 by 0.
    static QSize PixmapSize(const QLabel* label) { return label->pixmap().size(); }

    QTemporaryDir folder;
};

TEST(FinderViewPreviewSize, ThePicturesTakeTheRoomRightOfThePointOnTheScreens)
{
    struct Case {
        QList<int> screens;
        int x;
        int available;
        int imageSide;
        int containerSide;
    };
    // The room is the sum of the widths minus x, at least 210. An image takes all of it and a
    // container picture a third, both capped at 500. For 1920 + 2560 - 1000 = 3480, a third is
    // 1160, so both are 500; for 1000, the third is cut to 333.
    const std::vector<Case> cases = {
        {{1920}, 1500, 420, 420, 140},
        // 120 pixels are raised to the least room.
        {{1920}, 1800, 210, 210, 70},
        {{1920, 2560}, 1000, 3480, 500, 500},
        {{1920}, 2500, 210, 210, 70},
        {{1920}, 0, 1920, 500, 500},
        {{1000}, 0, 1000, 500, 333},
    };
    for (const Case& item : cases) {
        const int available = FinderViewPreview::AvailableWidth(item.screens, item.x);
        EXPECT_EQ(available, item.available) << item.x;
        EXPECT_EQ(FinderViewPreview::PictureSide(true, available), item.imageSide) << item.x;
        EXPECT_EQ(FinderViewPreview::PictureSide(false, available), item.containerSide) << item.x;
    }
}

TEST_F(FinderViewPreviewTest, AnImageIsFittedIntoOneSquareLabelUnderATitleBarWithTheName)
{
    WriteImage("wide.png", 100, 50);
    WriteImage("tall.png", 50, 100);
    // Uses the same x of 0 as the previews below, so the expected side holds on whatever screens
    // the run has.
    const int side = FinderViewPreview::PictureSide(true, FinderViewPreview::AvailableWidth(CurrentScreenWidths(), 0));
    // The longer edge fills the square and the other keeps the proportion: with a side of 500, a
    // 100 by 50 picture becomes 500 by 250.
    for (const auto& [name, expected] : {std::pair{QStringLiteral("wide.png"), QSize(side, side / 2)},
                                         std::pair{QStringLiteral("tall.png"), QSize(side / 2, side)}}) {
        FinderViewPreview preview(EntryOf(name), nullptr, 0, 0, nullptr);
        EXPECT_EQ(preview.GetPictureWidth(), side);
        EXPECT_EQ(preview.GetPictureHeight(), side);
        const QList<QLabel*> labels = preview.GetPictureLabels();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0]->size(), QSize(side, side));
        // Equal minimum and maximum sizes pin the label, so a layout cannot stretch it.
        EXPECT_EQ(labels[0]->minimumSize(), labels[0]->maximumSize());
        EXPECT_EQ(PixmapSize(labels[0]), expected) << name.toStdString();

        auto* titleBar = preview.findChild<TitleBar*>();
        ASSERT_NE(titleBar, nullptr);
        EXPECT_EQ(titleBar->GetTitle(), name);
        // Only the item that opened the window closes it.
        EXPECT_EQ(titleBar->GetCloseMode(), 1);
        EXPECT_TRUE(preview.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(preview.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        ASSERT_NE(preview.findChild<QFrame*>("WindowFrame"), nullptr);
        EXPECT_TRUE(preview.findChild<QFrame*>("WindowFrame")->styleSheet().contains("pop_img_titlebar_bg.png"));
        ASSERT_NE(preview.findChild<QFrame*>("IconFrame"), nullptr);
    }
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(FinderViewPreviewTest, AContainerShowsItsThreePreviewsAndKeepsThoseOfTheStoredSize)
{
    {
        // The writer has its own block so that it is gone before the preview opens the same path.
        KqFile writer(Path("shirt.zprj"), KQFILE_USING_FILEPATH, KqFileTypeProject);
        writer.SetThumbnail(Filled(70, Qt::green));
        writer.SetPreviewImages(Filled(FinderViewPreview::kMaximumPictureSide, Qt::red), Filled(200, Qt::green),
                                Filled(140, Qt::blue));
        ASSERT_TRUE(writer.SetContent("content"));
        ASSERT_TRUE(writer.SaveFile());
    }
    FinderViewPreview preview(EntryOf("shirt.zprj"), nullptr, RightEdge(), 0, nullptr);
    EXPECT_EQ(preview.GetPictureWidth(), 70);
    const QList<QLabel*> labels = preview.GetPictureLabels();
    ASSERT_EQ(labels.size(), 3);
    for (const QLabel* label : labels)
        EXPECT_EQ(label->size(), QSize(70, 70));
    // The first picture was stored at the maximum side and keeps its 500 pixels in a label of 70,
    // while the 200 and 140 ones are scaled down to the label.
    EXPECT_EQ(PixmapSize(labels[0]), QSize(500, 500));
    EXPECT_EQ(PixmapSize(labels[1]), QSize(70, 70));
    EXPECT_EQ(PixmapSize(labels[2]), QSize(70, 70));
    EXPECT_EQ(labels[1]->alignment(), Qt::AlignHCenter | Qt::AlignBottom);
}

TEST_F(FinderViewPreviewTest, ADamagedContainerOrAnEmptyNameShowsEmptyLabels)
{
    // The content is unreadable, yet three labels are still expected, only without pictures.
    WriteBytes("broken.zprj", QByteArray(64, 'z'));
    {
        FinderViewPreview preview(EntryOf("broken.zprj"), nullptr, RightEdge(), 0, nullptr);
        const QList<QLabel*> labels = preview.GetPictureLabels();
        ASSERT_EQ(labels.size(), 3);
        for (const QLabel* label : labels)
            EXPECT_TRUE(label->pixmap().isNull());
    }
    // Without a name only the frame and the title bar are shown, even where
    // the path names a picture.
    WriteImage("picture.png", 20, 20);
    LibraryFileEntry unnamed = EntryOf("picture.png");
    // The path still leads to a valid picture, so the three empty labels, instead of one filled
    // label, show that the name decides.
    unnamed.name.clear();
    FinderViewPreview preview(unnamed, nullptr, RightEdge(), 0, nullptr);
    const QList<QLabel*> labels = preview.GetPictureLabels();
    ASSERT_EQ(labels.size(), 3);
    for (const QLabel* label : labels) {
        EXPECT_TRUE(label->pixmap().isNull());
        EXPECT_EQ(label->size(), QSize(70, 70));
    }
    ASSERT_NE(preview.findChild<TitleBar*>(), nullptr);
    EXPECT_TRUE(preview.findChild<TitleBar*>()->GetTitle().isEmpty());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(FinderViewPreviewTest, ATextureDescriptionShowsThePictureSavedBesideIt)
{
    WriteBytes("denim.xtex", "<texture/>");
    WriteBytes("plain.xtex", "<texture/>");
    WriteImage("denim.png", 300, 150);
    FinderViewPreview denim(EntryOf("denim.xtex"), nullptr, RightEdge(), 0, nullptr);
    ASSERT_EQ(denim.GetPictureLabels().size(), 1);
    // A texture gets the single image side of 210, so 300 by 150 is scaled by 0.7 to 210 by 105.
    EXPECT_EQ(PixmapSize(denim.GetPictureLabels()[0]), QSize(210, 105));
    FinderViewPreview plain(EntryOf("plain.xtex"), nullptr, RightEdge(), 0, nullptr);
    ASSERT_EQ(plain.GetPictureLabels().size(), 1);
    // No picture of the same base name lies beside this one, which leaves the label empty without
    // a message.
    EXPECT_TRUE(plain.GetPictureLabels()[0]->pixmap().isNull());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(FinderViewPreviewTest, APictureNotReadCompletelyShowsNothingAndAnUnknownTypeIsTold)
{
    EXPECT_TRUE(FinderViewPreview::LoadPreviewImage(EntryOf("missing.png"), 100, 100).isNull());
    // The system's status files give bytes while their size on disk is 0,
    // as a file still being copied gives fewer bytes than its size.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/status"), Path("copying.png")));
    EXPECT_TRUE(FinderViewPreview::LoadPreviewImage(EntryOf("copying.png"), 100, 100).isNull());
    // Undecodable bytes do raise a message, as the next case shows, so a count of 0 means both
    // files above were given up before decoding.
    EXPECT_EQ(Messages().Count(), 0) << "the bytes were not decoded";

    // These bytes can be read in full but are no image, so the loader returns a null image and
    // reports the full path.
    WriteBytes("junk.png", QByteArray(100, 'j'));
    EXPECT_TRUE(FinderViewPreview::LoadPreviewImage(EntryOf("junk.png"), 100, 100).isNull());
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Unsupported Image file type : ") + Path("junk.png"));

    WriteImage("whole.png", 40, 20);
    // Small pictures are enlarged too: 40 by 20 grows by 2.5 to reach the width of 100.
    EXPECT_EQ(FinderViewPreview::LoadPreviewImage(EntryOf("whole.png"), 100, 100).size(), QSize(100, 50));
}

} // namespace
