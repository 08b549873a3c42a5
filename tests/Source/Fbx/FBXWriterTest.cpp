// The FBX export: the file versions, and the texture files written beside
// the FBX file (converted, never renamed; unique names; shared files for
// the same image; the ZIP list).
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Source/Fbx/FBXWriter.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"

using namespace Quilvane;

namespace {

constexpr int kNormalMapType = 4;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WritePicture(const QString& path, QRgb colour, const char* format)
{
    QImage picture(4, 3, QImage::Format_RGB888);
    picture.fill(colour);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(picture.save(path, format));
    return path;
}

// A TIFF, written through FreeImage as Qt here reads no TIFF.
QString WriteTiff(const QString& path, QRgb colour)
{
    FIBITMAP* bitmap = FreeImage_Allocate(4, 3, 24);
    RGBQUAD value{static_cast<BYTE>(qBlue(colour)), static_cast<BYTE>(qGreen(colour)), static_cast<BYTE>(qRed(colour)),
                  0};
    for (unsigned y = 0; y < 3; ++y)
        for (unsigned x = 0; x < 4; ++x)
            FreeImage_SetPixelColor(bitmap, x, y, &value);
    EXPECT_TRUE(FreeImage_Save(FIF_TIFF, bitmap, QFile::encodeName(path).constData(), 0));
    FreeImage_Unload(bitmap);
    return path;
}

class FBXWriterTextureTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    MeshExchangeOption options;
    QString fbxPath() const { return dir.filePath(QStringLiteral("out/shirt.fbx")); }
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("out"))));
    }
};

} // namespace

TEST(FBXWriter, FileVersionsFollowTheDialogsOrder)
{
    const std::vector<std::pair<int, QString>> cases{{0, QStringLiteral("FBX201600")},
                                                     {1, QStringLiteral("FBX201400")},
                                                     {2, QStringLiteral("FBX201300")},
                                                     {3, QStringLiteral("FBX201200")},
                                                     {4, QString()},
                                                     {-1, QString()}};
    for (const auto& [index, name] : cases)
        EXPECT_EQ(FBXWriter::FileVersionName(index), name) << index;
}

TEST(FBXWriter, TakesScaleVersionAndAsciiFromTheOptions)
{
    MeshExchangeOption options;
    options.scale = 0.1f;
    options.fbxSdkVersion = 3;
    const FBXWriter writer(QStringLiteral("/tmp/a.fbx"), options, false, true);
    EXPECT_TRUE(writer.IsOk());
    EXPECT_TRUE(writer.IsAscii());
    EXPECT_FLOAT_EQ(writer.GetScale(), 0.1f);
}

TEST_F(FBXWriterTextureTest, ATiffBecomesARealPngWithItsPixels)
{
    Texture texture(WriteTiff(dir.filePath(QStringLiteral("tex/denim.tif")), qRgb(10, 200, 30)), QString());
    ASSERT_NE(texture.GetImage(), nullptr);
    FBXWriter writer(fbxPath(), options, false, false);
    QStringList files;
    const QString written = writer.ExportTextureFile(&texture, kFbxTextureRelative, 100, files);
    EXPECT_EQ(written, dir.filePath(QStringLiteral("out/denim.png")));
    EXPECT_TRUE(ReadAll(written).startsWith(QByteArray("\x89PNG", 4)));
    const QImage back(written);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(4, 3));
    EXPECT_EQ(back.pixel(2, 1), qRgb(10, 200, 30));
    // Only the ZIP mode lists the files it writes.
    EXPECT_TRUE(files.isEmpty());
}

TEST_F(FBXWriterTextureTest, AbsoluteModeNamesTheImageAndWritesNothing)
{
    const QString source = WritePicture(dir.filePath(QStringLiteral("tex/a.png")), qRgb(1, 2, 3), "PNG");
    Texture texture(source, QString());
    FBXWriter writer(fbxPath(), options, false, false);
    QStringList files;
    EXPECT_EQ(writer.ExportTextureFile(&texture, kFbxTextureAbsolute, 100, files), source);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/a.png"))));
    Texture empty;
    EXPECT_TRUE(writer.ExportTextureFile(&empty, kFbxTextureRelative, 100, files).isEmpty());
    EXPECT_TRUE(writer.ExportTextureFile(nullptr, kFbxTextureRelative, 100, files).isEmpty());
}

TEST_F(FBXWriterTextureTest, SameNamedImagesGetFilesOfTheirOwnAndOneImageSharesOne)
{
    const QString red = WritePicture(dir.filePath(QStringLiteral("a/denim.png")), qRgb(255, 0, 0), "PNG");
    const QString blue = WritePicture(dir.filePath(QStringLiteral("b/DENIM.png")), qRgb(0, 0, 255), "PNG");
    const QString jpeg = WritePicture(dir.filePath(QStringLiteral("c/denim.JPEG")), qRgb(0, 255, 0), "JPG");
    Texture first(red, QString());
    Texture again(red, QString());
    Texture second(blue, QString());
    Texture third(jpeg, QString());
    FBXWriter writer(fbxPath(), options, false, false);
    QStringList files;
    const QString one = writer.ExportTextureFile(&first, kFbxTextureZip, 100, files);
    const QString two = writer.ExportTextureFile(&second, kFbxTextureZip, 100, files);
    const QString three = writer.ExportTextureFile(&third, kFbxTextureZip, 100, files);
    EXPECT_EQ(writer.ExportTextureFile(&again, kFbxTextureZip, 100, files), one);
    EXPECT_EQ(one, dir.filePath(QStringLiteral("out/denim.png")));
    EXPECT_EQ(two, dir.filePath(QStringLiteral("out/DENIM_1.png")));
    EXPECT_EQ(three, dir.filePath(QStringLiteral("out/denim.jpg")));
    // PNG and JPEG files are copied byte for byte.
    EXPECT_EQ(ReadAll(one), ReadAll(red));
    EXPECT_EQ(ReadAll(two), ReadAll(blue));
    EXPECT_EQ(ReadAll(three), ReadAll(jpeg));
    EXPECT_EQ(files, (QStringList{one, two, three}));
}

TEST_F(FBXWriterTextureTest, ANormalMapOfIntensityZeroIsFlat)
{
    const QString source = WritePicture(dir.filePath(QStringLiteral("tex/bumps.jpg")), qRgb(30, 60, 90), "JPG");
    Texture texture(source, QString());
    ASSERT_NE(texture.GetImage(), nullptr);
    texture.SetTextureType(kNormalMapType);
    texture.GetImage()->SetNormalIntensity(0);
    FBXWriter writer(fbxPath(), options, false, false);
    QStringList files;
    const QString written = writer.ExportTextureFile(&texture, kFbxTextureRelative, 100, files);
    EXPECT_EQ(written, dir.filePath(QStringLiteral("out/bumps.png")));
    const QImage back(written);
    ASSERT_FALSE(back.isNull());
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            ASSERT_EQ(back.pixel(x, y), qRgb(128, 128, 255)) << x << "," << y;
}
