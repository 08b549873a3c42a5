// A picture is known by its contents, not its name; only regular files are
// read.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Source/Ingredient/Material/PictureFileType.h"

using namespace Quilvane;

TEST(PictureFileType, ThePictureLibraryDecidesFromTheContents)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    // The format is passed by name because QImage::save would otherwise take it from the suffix,
    // and "dat" names no picture format.
    const QString renamed = folder.filePath(QStringLiteral("picture.dat"));
    ASSERT_TRUE(image.save(renamed, "PNG"));
    const QString bmp = folder.filePath(QStringLiteral("picture.bmp"));
    ASSERT_TRUE(image.save(bmp, "BMP"));
    const QString text = folder.filePath(QStringLiteral("text.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture at all");
    // Closing flushes the text to disk, so the check below reads real non-picture bytes under a
    // .png name and not an empty file.
    file.close();

    EXPECT_TRUE(IsPictureFileByContents(renamed));
    EXPECT_TRUE(IsPictureFileByContents(bmp));
    EXPECT_FALSE(IsPictureFileByContents(text));
    // The folder exists but is not a regular file; the last two paths lead to no file, and all
    // three answer false.
    EXPECT_FALSE(IsPictureFileByContents(folder.path()));
    EXPECT_FALSE(IsPictureFileByContents(folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(IsPictureFileByContents(QString()));
}
