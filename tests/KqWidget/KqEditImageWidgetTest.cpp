// The image row of the widget kit: the thumbnail keeps the picture's shape
// inside 61 x 25, the browse button and a press on the thumbnail run the
// dialog (a cancel announces nothing), and a drop offers only a local
// regular file of a size a texture may have, never a remote address or
// dropped text.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include "KqWidget/KqEditImage.h"
#include "KqWidget/KqImageLabel.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestFiles.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// The rows of the thumbnail that hold the picture, and its columns.
struct Drawn {
    int top = -1;
    int bottom = -1;
    int width = 0;
};

Drawn DrawnPart(const QPixmap& thumbnail)
{
    const QImage image = thumbnail.toImage();
    Drawn drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            if (drawn.top < 0)
                drawn.top = y;
            drawn.bottom = y;
            drawn.width = std::max(drawn.width, x + 1);
        }
    }
    return drawn;
}

// Hands drops to the row as the window system would once it delivers them.
struct DropTarget : KqEditImage {
    using KqEditImage::dropEvent;
    using KqEditImage::KqEditImage;
};

struct DropLabel : KqImageLabel {
    using KqImageLabel::dropEvent;
    using KqImageLabel::KqImageLabel;
};

class ImageRow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Library::GetInstance()->SetDropEnabled(true);
        QObject::connect(&row, qOverload<const QString&>(&KqEditImage::ImageChanged),
                         [this](const QString& path) { announced.push_back(path); });
        picture = folder.filePath(QStringLiteral("picture.png"));
        QuilvanixTest::WriteTestFile(picture, "any bytes: the row does not read them");
    }

    void Drop(QMimeData& data)
    {
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        row.dropEvent(&event);
    }

    void DropUrls(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        Drop(data);
    }

    QTemporaryDir folder;
    DropTarget row{QStringLiteral("Texture"), nullptr, KqEditImage::PlainImages};
    std::vector<QString> announced;
    QString picture;
};

} // namespace

TEST_F(ImageRow, TheThumbnailFitsThePictureWithoutDistortingIt)
{
    struct Case {
        QSize picture;
        Drawn drawn;
    };
    // 200 x 100 would be 30 high: it fills the height (50 x 25) from the
    // left; 100 x 20 fills the width (61 x 12) centred at row 6.
    const Case cases[] = {{{200, 100}, {0, 24, 50}}, {{100, 20}, {6, 17, 61}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        QImage image(c.picture, QImage::Format_ARGB32);
        image.fill(Qt::red);
        row.SetFilePath(picture);
        row.SetThumbnail(&image);
        const QPixmap shown = row.lbModif->pixmap();
        ASSERT_EQ(shown.size(), QSize(61, 25));
        const Drawn drawn = DrawnPart(shown);
        EXPECT_EQ(drawn.top, c.drawn.top);
        EXPECT_EQ(drawn.bottom, c.drawn.bottom);
        EXPECT_EQ(drawn.width, c.drawn.width);
        EXPECT_EQ(row.lbModif->toolTip(), picture);
    }
    row.SetThumbnail(static_cast<const QImage*>(nullptr));
    EXPECT_TRUE(row.lbModif->pixmap().isNull());
    EXPECT_TRUE(row.lbModif->toolTip().isEmpty());
}

TEST_F(ImageRow, TheDialogAnnouncesAChosenFileAndNothingOnCancel)
{
    QString answer;
    int asked = 0;
    QString startFolder;
    row.SetOpenFileChooser([&](QWidget*, const QString&, const QString& start, const QString& filter) {
        ++asked;
        startFolder = start;
        EXPECT_TRUE(filter.startsWith(QStringLiteral("Image File (*.jpg *.jpeg *.png")));
        return answer;
    });
    row.SetFilePath(picture);

    row.btModif->setChecked(true);
    row.btModif->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(row.btModif->isChecked());
    // The dialog opens where the current file is.
    EXPECT_EQ(startFolder, QFileInfo(picture).absolutePath());

    // A press on the thumbnail runs it as well; a chosen file is announced
    // without being stored.
    answer = folder.filePath(QStringLiteral("other.png"));
    QuilvanixTest::SendMouse(row.lbModif, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(announced, std::vector<QString>{answer});
    EXPECT_EQ(row.GetFilePath(), picture);

    // A thumbnail renamed by a read-only editor takes no press.
    row.lbModif->setObjectName(QStringLiteral("lbModif Not Using"));
    QuilvanixTest::SendMouse(row.lbModif, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(asked, 2);
}

TEST_F(ImageRow, ADropOffersOnlyALocalRegularFileOfATexturesSize)
{
    const QString large = folder.filePath(QStringLiteral("large.png"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(KqEditImage::kMaxImageFileBytes + 1));
    }
    DropUrls({QUrl(QStringLiteral("https://example.org/picture.png"))});
    DropUrls({QUrl::fromLocalFile(folder.path())});
    DropUrls({QUrl::fromLocalFile(large)});
    DropUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.png")))});
    {
        QMimeData html;
        html.setHtml(picture);
        Drop(html);
        QMimeData text;
        text.setText(picture);
        Drop(text);
    }
    EXPECT_TRUE(announced.empty());

    // The first address that names such a file is taken.
    DropUrls({QUrl(QStringLiteral("https://example.org/picture.png")), QUrl::fromLocalFile(picture)});
    EXPECT_EQ(announced, std::vector<QString>{picture});

    // While the document takes no drops nothing is offered.
    Library::GetInstance()->SetDropEnabled(false);
    DropUrls({QUrl::fromLocalFile(picture)});
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ImageRow, TheTwoFormsShowOrHideTheCaption)
{
    KqEditImage plain;
    EXPECT_TRUE(plain.label->isHidden());
    EXPECT_EQ(plain.GetOwner(), nullptr);
    EXPECT_FALSE(row.label->isHidden());
    EXPECT_EQ(row.label->text(), QStringLiteral("Texture"));
    EXPECT_TRUE(row.acceptDrops());
    EXPECT_EQ(row.lbModif->styleSheet(), QStringLiteral("QToolTip {background: #FFFFDC;}"));
    EXPECT_FALSE(row.btModif->icon().isNull());
    EXPECT_FALSE(row.btDelete->icon().isNull());
}

TEST_F(ImageRow, TheDropLabelOffersTheSameFilesAsTheRow)
{
    DropLabel label;
    EXPECT_TRUE(label.acceptDrops());
    std::vector<QString> offered;
    QObject::connect(&label, &KqImageLabel::FileChanged, [&offered](const QString& path) { offered.push_back(path); });
    const auto drop = [&label](QMimeData& data) {
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        label.dropEvent(&event);
    };
    QMimeData html;
    html.setHtml(picture);
    drop(html);
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/picture.png")), QUrl::fromLocalFile(folder.path())});
    drop(remote);
    EXPECT_TRUE(offered.empty());
    QMimeData local;
    local.setUrls({QUrl::fromLocalFile(picture)});
    drop(local);
    EXPECT_EQ(offered, std::vector<QString>{picture});
}

TEST_F(ImageRow, WithoutACurrentFileTheDialogOpensInTheLastTextureFolder)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    settings.remove(QStringLiteral("LastLoadedTextureImageFilePath"));
    KqEditImage zipper(QStringLiteral("Texture"), nullptr, KqEditImage::ZipperPresetImages);
    EXPECT_EQ(row.DialogStartFolder(), GetAssetsFolderPath());
    EXPECT_EQ(zipper.DialogStartFolder(), GetAssetsFolderPath() + QStringLiteral("Preferences/Zipper_Preset/Image/"));

    settings.setValue(QStringLiteral("LastLoadedTextureImageFilePath"), folder.path() + QStringLiteral("/"));
    row.SetFilePath(folder.filePath(QStringLiteral("gone.png")));
    EXPECT_EQ(row.DialogStartFolder(), folder.path() + QStringLiteral("/"));
    EXPECT_EQ(zipper.DialogStartFolder(), folder.path() + QStringLiteral("/"));
}
