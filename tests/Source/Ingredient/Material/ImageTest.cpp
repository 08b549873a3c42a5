/*
 * Drives the image code through real files: most tests paint a small picture into a temporary
 * folder, load it and compare sizes, bytes and return values with worked-out numbers. Two
 * recording doubles stand in for the rendering side, one noting which build step an image reached
 * and one answering normal maps of a known size; each is installed through a free setter function
 * before the calls it has to observe. Later tests go through the library singleton, the puckering
 * generators and the picture writers, and check what lands on disk. A temporary folder vanishes
 * with its scope, so its files have to be read back before the test returns.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using QuilvanixTest::CorpusPath;

namespace {

// A PNG of the size written by Qt into the folder.
QString WritePng(const QTemporaryDir& dir, const QString& name, int width, int height,
                 QImage::Format format = QImage::Format_RGB888, QRgb fill = qRgb(200, 100, 50))
{
    // A new QImage holds uninitialised pixels, so the fill has to come before the save or the
    // file's contents would vary between runs.
    QImage picture(width, height, format);
    picture.fill(fill);
    const QString path = dir.filePath(name);
    // EXPECT rather than ASSERT: the fatal form returns without a value, which does not compile in
    // a function that returns a QString. A failed save therefore shows up here and again in the
    // caller's load.
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

// Records which builder each kind reached.
class RecordingBuilder : public ImageTextureBuilder {
public:
    // Each call appends its own word with a separator, so one string comparison checks which steps
    // ran, how often and in what order.
    void CreateTexture(Image&) override { calls += "create;"; }
    void CleanTextureColor(Image&) override { calls += "colour;"; }
    void UploadPendingBitmap(Image&) override { calls += "pending;"; }
    bool UploadPixels(Image& image) override
    {
        calls += "pixels;";
        // Emptying the buffer and answering true acts out a finished upload; the build-once test
        // then expects that this is not reached a second time.
        image.GetPixels().clear();
        return true;
    }
    std::string calls;
};

TEST(Image, LargePicturesLoadLimitedTo4096KeepingTheirAspect)
{
    QTemporaryDir dir;
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // One landscape, one portrait and one picture below the limit. The longer side becomes 4096
    // and the other follows: 2500 × 4096 / 5000 = 2048.
    for (const Case& c : {Case{5000, 2500, 4096, 2048}, Case{2500, 5000, 2048, 4096}, Case{300, 200, 300, 200}}) {
        Image image;
        ASSERT_TRUE(image.Load(WritePng(dir, QStringLiteral("big.png"), c.width, c.height)));
        EXPECT_EQ(image.GetWidth(), c.expectedWidth);
        EXPECT_EQ(image.GetHeight(), c.expectedHeight);
        EXPECT_EQ(image.GetSourceKind(), Image::kFromFile);
        EXPECT_EQ(image.GetBPP(), 24u);
        EXPECT_EQ(image.GetDescription().GetFormat(), 0);
        // Rows of 24-bit pixels padded to 4 bytes, bottom row first.
        EXPECT_EQ(image.GetPixels().size(), static_cast<size_t>((c.expectedWidth * 3 + 3) / 4 * 4) * c.expectedHeight);
        // The load scale is the limit over the longer side, 4096 / 5000 = 0.8192 for both large
        // pictures, and exactly 1 when nothing was shrunk.
        const float expectedScale = c.width > 4096 || c.height > 4096 ? 4096.0f / std::max(c.width, c.height) : 1.0f;
        EXPECT_FLOAT_EQ(image.GetLoadScale(), expectedScale);
        // The thumbnail's width is the fixed side, even for the upright picture, whose thumbnail
        // is higher than it is wide.
        EXPECT_EQ(image.GetThumbnail().width(), 200);
    }
}

TEST(Image, AlphaPicturesStay32BitsAndThumbnailsKeepTheAspectWithAFloor)
{
    QTemporaryDir dir;
    Image alpha;
    // The alpha of 4 makes the file carry a real alpha channel, which has to survive as 32 bits
    // and a different format number from the opaque pictures above.
    ASSERT_TRUE(alpha.Load(WritePng(dir, QStringLiteral("a.png"), 400, 300, QImage::Format_ARGB32, qRgba(1, 2, 3, 4))));
    EXPECT_EQ(alpha.GetBPP(), 32u);
    EXPECT_EQ(alpha.GetDescription().GetFormat(), 2);
    EXPECT_EQ(alpha.GetThumbnail().size(), QSize(200, 150));

    Image strip;
    ASSERT_TRUE(strip.Load(WritePng(dir, QStringLiteral("s.png"), 1000, 20)));
    EXPECT_EQ(strip.GetThumbnail().size(), QSize(200, 10));
    // A thin upright strip keeps the width and stops at the tallest side.
    Image upright;
    // At a width of 200 the true aspect would ask for 400000 rows (4000 × 200 / 2), so the height
    // is capped at 4096 and the aspect given up.
    ASSERT_TRUE(upright.Load(WritePng(dir, QStringLiteral("u.png"), 2, 4000)));
    EXPECT_EQ(upright.GetThumbnail().size(), QSize(200, 4096));
}

TEST(Image, FailedLoadsAnswerFalseKeepThePathAndBuildNothing)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("noise.png"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The data opens with the genuine PNG signature, so a check of the leading bytes alone would
    // accept it; the failure has to come from decoding.
    file.write("\x89PNG\r\n\x1a\n this is no picture");
    file.close();

    RecordingBuilder builder;
    SetImageTextureBuilder(&builder);
    for (const QString& path : {garbage, dir.filePath(QStringLiteral("missing.png"))}) {
        Image image;
        EXPECT_FALSE(image.Load(path));
        // The path is stored although the load failed, so the image still knows which file it was
        // meant to show.
        EXPECT_EQ(image.GetFilePath(), path);
        EXPECT_EQ(image.GetSourceKind(), Image::kNothing);
        EXPECT_FALSE(image.IsDescriptionValid());
        // A failed image has nothing to build: the update must not reach the builder, nor leave
        // the image asking for an upload afterwards.
        image.UpdateTexture();
        EXPECT_FALSE(image.NeedsUpload());
    }
    EXPECT_EQ(builder.calls, "");

    Image pdf(QStringLiteral("kept.png"));
    // PDF is turned away by its suffix, whatever the letter case, and before the path is stored.
    // That is why the earlier name survives here, while the failed loads above took over the new
    // path.
    EXPECT_FALSE(pdf.Load(QStringLiteral("/somewhere/vector.PDF")));
    EXPECT_EQ(pdf.GetFilePath(), QStringLiteral("kept.png"));
}

TEST(Image, UpdateTextureBuildsOnceByKind)
{
    QTemporaryDir dir;
    RecordingBuilder builder;
    SetImageTextureBuilder(&builder);
    Image picture;
    ASSERT_TRUE(picture.Load(WritePng(dir, QStringLiteral("p.png"), 3, 2)));
    // 3 pixels × 3 bytes = 9, padded to 12 bytes per row, times 2 rows = 24.
    EXPECT_EQ(picture.GetPixels().size(), 24u);
    picture.UpdateTexture();
    // The repeated call must add nothing to the record; a texture once built stays until it is
    // released.
    picture.UpdateTexture();
    // An image made from a description has no file pixels to send, so it takes the create step
    // instead of the pixel upload. Format 2 implies 32 bits per pixel.
    Image target(Texture2DDescription(8, 8, 2), 0x0DE1, 1);
    EXPECT_EQ(target.GetBPP(), 32u);
    target.UpdateTexture();
    EXPECT_EQ(builder.calls, "pixels;create;");

    // Without a builder the image waits for one.
    SetImageTextureBuilder(nullptr);
    // The target was already built above, so it has to be released first; otherwise the update
    // would have nothing to do and the missing builder would go unnoticed.
    target.ReleaseTexture();
    target.UpdateTexture();
    EXPECT_TRUE(target.NeedsUpload());
}

TEST(Image, ExifResolutionsAndTheirFallbacks)
{
    // The arguments are numerator, denominator and Exif unit, where 2 means per inch. 300 / 0.0254
    // is 11811.02, yet 11810 is expected: this pins the conversion as it is computed, and a
    // differently rounded formula would fail.
    EXPECT_EQ(DotsPerMeterFromExif(300, 1, 2), 11810u);
    // Unit 3 is per centimetre, so 120 × 100 = 12000.
    EXPECT_EQ(DotsPerMeterFromExif(120, 1, 3), 12000u);
    // Unit 1 names no physical unit; the plain quotient 5000 / 2 is taken without any scaling.
    EXPECT_EQ(DotsPerMeterFromExif(5000, 2, 1), 2500u);
    // A zero denominator states no resolution instead of dividing by zero.
    EXPECT_EQ(DotsPerMeterFromExif(300, 0, 2), 0u);
    EXPECT_EQ(DotsPerMeterFromExif(300, 0, 3), 0u);
    EXPECT_EQ(DotsPerMeterFromExif(0, 1, 2), 0u);
}

TEST(Image, LimitedSizesNeverReachZero)
{
    int width = 0;
    int height = 0;
    float scale = 0.0f;
    // Scaling by 4096 / 100000 leaves 2 × 0.04096 = 0.08 rows, which would truncate to an empty
    // picture; the short side is held at 1.
    LimitedSize(100000, 2, 4096, width, height, scale);
    EXPECT_EQ(width, 4096);
    EXPECT_EQ(height, 1);
    LimitedSize(3, 90000, 4096, width, height, scale);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 4096);
    // A side exactly at the limit is not reduced, so the comparison must be strict and the scale
    // stays 1.
    LimitedSize(4096, 10, 4096, width, height, scale);
    EXPECT_EQ(width, 4096);
    EXPECT_FLOAT_EQ(scale, 1.0f);
}

TEST(Image, NearestPowerOfTwoTiesGoUp)
{
    // 3 and 6 lie midway between two powers and go up, while 5 is closer to 4 and goes down. 4097
    // gives 4096, so a result can be smaller than its input and must not be used as a capacity for
    // it.
    const std::pair<uint32_t, uint32_t> cases[] = {{1, 1}, {2, 2}, {3, 4}, {5, 4}, {6, 8}, {1000, 1024}, {4097, 4096}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(NearestPowerOfTwo(n), expected) << n;
}

TEST(Image, UniqueFileNamesAndReloadWhenTheFileChanged)
{
    Image named(QStringLiteral("C:/a/b.c.png"));
    EXPECT_EQ(named.GetUniqueFileName(), QStringLiteral("C:/a/b.c.png"));
    // The flag switches from the full path to a short name: the file name up to its first dot, the
    // image's ID and the last suffix. "b.c.png" thus loses its ".c", and the ID keeps equal names
    // apart.
    named.SetDuplicatedFileName(true);
    EXPECT_EQ(named.GetUniqueFileName(), QStringLiteral("b_%1.png").arg(named.GetID()));

    QTemporaryDir dir;
    const QString path = WritePng(dir, QStringLiteral("r.png"), 10, 10);
    Image image;
    ASSERT_TRUE(image.Load(path));
    EXPECT_FALSE(image.IsFileModified());
    // The new width of 20 is what later proves that the file was decoded again and not just noted
    // as changed.
    WritePng(dir, QStringLiteral("r.png"), 20, 10);
    QFile touched(path);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // Both writes can fall within one tick of the file system's clock. Moving the time a minute
    // ahead makes the change visible however coarse the timestamps are.
    touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    touched.close();
    std::vector<Image*> reloaded;
    image.ReloadIfModifiedInto(reloaded);
    ASSERT_EQ(reloaded.size(), 1u);
    EXPECT_EQ(image.GetWidth(), 20);
}

// Stands in for the texture layer's pixel work: records the sizes it was
// given and answers a normal map of the array's own size.
class RecordingHelpers : public ImagePixelHelpers {
public:
    // The two in-place steps leave the pixels alone and only report the switch, so a test can play
    // a failing helper without preparing special data.
    bool MakeNormalMap(uint8_t*, int, int, int, float) override { return makeSucceeds; }
    bool ApplyNormalIntensity(uint8_t*, int, int, int, float) override { return makeSucceeds; }
    std::vector<uint8_t> NormalMapFromPixels(const uint8_t*, int width, int height, float) override
    {
        givenWidth = width;
        givenHeight = height;
        // Three bytes per pixel without row padding, all set to 7; the size comes from the
        // arguments, so a wrong size passed in also shows in the result.
        return std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 7);
    }
    bool makeSucceeds = true;
    int givenWidth = 0;
    int givenHeight = 0;
};

TEST(ImageDerivations, NormalMapPixelsUseThePaddedArraysOwnSize)
{
    QTemporaryDir dir;
    RecordingHelpers helpers;
    SetImagePixelHelpers(&helpers);
    Image image;
    ASSERT_TRUE(image.Load(WritePng(dir, QStringLiteral("n.png"), 6, 3)));
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> normal = image.GenerateNormalMapPixels(image.GetFilePath(), 10, width, height);
    // 6 pixels padded to 8; the height follows the aspect (8 / 6 × 3 = 4).
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
    // The helper has to be told the padded size. Given 6 × 3 for an array of 8 × 4, it would read
    // rows at the wrong offsets.
    EXPECT_EQ(helpers.givenWidth, 8);
    EXPECT_EQ(helpers.givenHeight, 4);
    EXPECT_EQ(normal.size(), 8u * 4u * 3u);
    // The derivation works on its own copy of the picture; the loaded image keeps its original
    // size.
    EXPECT_EQ(image.GetWidth(), 6);

    const std::vector<uint8_t> flat = image.MakeFlatNormalMapPixels(image.GetFilePath(), width, height);
    ASSERT_EQ(flat.size(), 8u * 4u * 3u);
    // Blue is stored first, so 255, 128, 128 is a normal pointing straight out of the surface.
    EXPECT_EQ(flat[0], 255);
    EXPECT_EQ(flat[1], 128);
    EXPECT_EQ(flat[2], 128);
}

TEST(ImageDerivations, InvertedNormalMapsNegateGreenAndRed)
{
    QTemporaryDir dir;
    Image image;
    // Stored blue, green, red: (10, 200, 100) in byte order.
    ASSERT_TRUE(image.Load(WritePng(dir, QStringLiteral("i.png"), 4, 1, QImage::Format_RGB888, qRgb(100, 200, 10))));
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> inverted = image.MakeInvertedNormalMapPixels(image.GetFilePath(), width, height);
    // Four pixels need no padding in either direction: 4 × 1 × 3 = 12 bytes.
    ASSERT_EQ(inverted.size(), 12u);
    EXPECT_EQ(inverted[0], 10);
    // The negation is that of a byte, 256 - 200 = 56 and 256 - 100 = 156, not the 255 - x of an
    // inverted colour. Blue is left as it was.
    EXPECT_EQ(inverted[1], 56);
    EXPECT_EQ(inverted[2], 156);
}

TEST(ImageDerivations, NormalMapWritersReportWhatTheyDidNotWrite)
{
    QTemporaryDir dir;
    RecordingHelpers helpers;
    Image image;
    ASSERT_TRUE(image.Load(WritePng(dir, QStringLiteral("w.png"), 8, 8)));
    const QString target = dir.filePath(QStringLiteral("out.png"));
    // No helper, or a helper that cannot make one: nothing written, false.
    EXPECT_FALSE(image.SaveGeneratedNormalMap(target));
    SetImagePixelHelpers(&helpers);
    helpers.makeSucceeds = false;
    EXPECT_FALSE(image.SaveNormalMapFromFile(target, 10));
    // A failing helper must stop the writer before the target is created, so no unfinished map is
    // left behind.
    EXPECT_FALSE(QFile::exists(target));
    helpers.makeSucceeds = true;
    EXPECT_TRUE(image.SaveGeneratedNormalMap(target));
    EXPECT_EQ(QImage(target).size(), QSize(8, 8));
    // Missing folders are not created; the writer reports the failure instead.
    EXPECT_FALSE(image.SaveGeneratedNormalMap(dir.filePath(QStringLiteral("no/such/out.png"))));

    const QString jpeg = dir.filePath(QStringLiteral("out.JPEG"));
    EXPECT_TRUE(image.SaveGeneratedNormalMap(jpeg));
    QFile written(jpeg);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // JPEG data starts with FF D8. Reading the bytes shows that the suffix chose the format, in
    // capitals and in its long spelling, where a check of the name alone would prove nothing.
    EXPECT_TRUE(written.read(2) == QByteArray("\xFF\xD8"));
}

TEST(ImageDerivations, CopiesKeepExistingFilesAndTintByChannel)
{
    QTemporaryDir dir;
    Image image;
    ASSERT_TRUE(image.Load(WritePng(dir, QStringLiteral("c.png"), 5, 5, QImage::Format_RGB888, qRgb(200, 100, 50))));
    const QString existing = WritePng(dir, QStringLiteral("existing.png"), 2, 2);
    // True here means that a file is present, not that it was copied: the 5 × 5 source leaves the
    // existing 2 × 2 picture untouched.
    EXPECT_TRUE(image.SaveFromFileToFile(existing));
    EXPECT_EQ(QImage(existing).size(), QSize(2, 2));

    const QString red = dir.filePath(QStringLiteral("red.png"));
    // The factors are given as red, green, blue although the pixels are stored blue first; swapped
    // channels would leave 50 in blue instead of 200 in red.
    ASSERT_TRUE(image.SaveDiffuseCombinedImage(red, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(QImage(red).pixel(2, 2), qRgb(200, 0, 0));
}

TEST(ImageLibrary, FindOrAddByFileAndVariant)
{
    QTemporaryDir dir;
    const QString path = WritePng(dir, QStringLiteral("lib.png"), 16, 16);
    ImageLibrary& images = Library::GetInstance()->GetImages();
    const unsigned first = images.AddImage(path);
    ASSERT_NE(first, ImageLibrary::kNotFound);
    // Adding a known path answers the existing index, whereas AddNewImage below makes a second
    // entry for the same file.
    EXPECT_EQ(images.AddImage(path), first);
    EXPECT_NE(images.AddNewImage(path), first);
    EXPECT_EQ(images.AddImage(QString()), ImageLibrary::kNotFound);
    EXPECT_EQ(images.AddImage(dir.filePath(QStringLiteral("gone.png"))), ImageLibrary::kNotFound);
    // With two entries for one path, the search answers the earlier one.
    EXPECT_EQ(images.Find(path, 1, {}), first);
    EXPECT_EQ(images.Find(QString(), 1, {}), ImageLibrary::kNotFound);
    // The variant number and its values belong to the key, so the same path with another variant
    // is not a match.
    EXPECT_EQ(images.Find(path, 2, {10, 20}), ImageLibrary::kNotFound);

    // A second file of the same name in another folder is a duplicate.
    QDir(dir.path()).mkdir(QStringLiteral("other"));
    // The twin differs in folder and letter case, so being flagged as a duplicate shows that only
    // the file name is compared, ignoring case.
    const QString twin = WritePng(dir, QStringLiteral("other/LIB.png"), 4, 4);
    const unsigned second = images.AddImage(twin);
    ASSERT_NE(second, ImageLibrary::kNotFound);
    EXPECT_TRUE(images[second]->IsDuplicatedFileName());

    // Nothing holds them: the refresh purges them all.
    images.UpdateTextures();
    EXPECT_TRUE(images.empty());
}

TEST(ImageLibrary, PuckeringPicturesAreCachedInTheWorkFolder)
{
    QTemporaryDir dir;
    const QString source =
        WritePng(dir, QStringLiteral("pucker.png"), 1400, 400, QImage::Format_RGB888, qRgb(128, 128, 255));
    const QString seam = ImageLibrary::GenerateNewSeamPuckeringFileName(source, 2, 3, 5);
    ASSERT_FALSE(seam.isEmpty());
    EXPECT_TRUE(seam.endsWith(QStringLiteral("/pucker.  W 2 H 3 I 5.png")));
    // Never beside the source: a document's folder does not choose where
    // the program writes.
    EXPECT_FALSE(seam.startsWith(dir.path()));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Generated"))).exists());
    // The distance enters the name multiplied by 1000, 2.5 becoming 2500, which keeps a decimal
    // point out of the file name.
    const QString stitch = ImageLibrary::GenerateNewStitchPuckeringFileName(source, 2, 0, 5, 3, 2.5f, 1);
    EXPECT_TRUE(stitch.endsWith(QStringLiteral("/pucker_W2_H0_I5_NumberOfLines3_Distance2500_Type1.png")));

    ASSERT_TRUE(ImageLibrary::GenerateSeamPuckeringImage(source, seam, 0, 0, 0));
    EXPECT_EQ(QImage(seam).size(), QSize(1540, 440));
    // The target already exists from the call before, and it is generated anew; these writers do
    // not keep an existing file as SaveFromFileToFile does.
    ASSERT_TRUE(ImageLibrary::GenerateSeamPuckeringImage(source, seam, 10, 10, 2));
    const QImage halved(seam);
    EXPECT_EQ(halved.size(), QSize(2800, 800));
    // The source's blue of 255 halved is 127.5, truncated to 127.
    EXPECT_EQ(qBlue(halved.pixel(5, 5)), 127);

    ASSERT_TRUE(ImageLibrary::GenerateStitchPuckeringImage(source, stitch, 0, 0, 1, 3, 2.5f, 0));
    EXPECT_EQ(QImage(stitch).size(), QSize(1400, 332));
    // Only the second size argument changes, from 0 to 2, yet both sides grow: 1400 × 332 becomes
    // 1540 × 393.
    ASSERT_TRUE(ImageLibrary::GenerateStitchPuckeringImage(source, stitch, 0, 2, 1, 3, 2.5f, 0));
    EXPECT_EQ(QImage(stitch).size(), QSize(1540, 393));
    ASSERT_TRUE(ImageLibrary::GenerateStitchPuckeringImage(source, stitch, 0, 0, 1, 1, 2.5f, 3));
    EXPECT_EQ(QImage(stitch).size(), QSize(1400, 300));

    // A distance of 30 and then a type of 6 are refused, each alone among arguments that passed
    // above, so the failure can be pinned on that one value.
    EXPECT_FALSE(ImageLibrary::GenerateStitchPuckeringImage(source, stitch, 0, 0, 1, 3, 30.0f, 0));
    EXPECT_FALSE(ImageLibrary::GenerateStitchPuckeringImage(source, stitch, 0, 0, 1, 3, 2.5f, 6));
    // One pixel wider than the 1400 accepted above, this source is refused.
    const QString wide = WritePng(dir, QStringLiteral("wide.png"), 1401, 400);
    EXPECT_FALSE(ImageLibrary::GenerateSeamPuckeringImage(wide, seam, 0, 0, 0));
}

// Pictures whose header asks for more than may be decoded, and a FIFO (which
// would block a reader that opened it): every reader refuses them alike, the
// same each time, and leaves its outputs as they were.
TEST(Image, PicturesRefusedFromTheirHeaderLeaveEveryReaderEmpty)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path :
         {CorpusPath("Image", "cut-icon-header.ico"), CorpusPath("Image", "oversized-16384x11000.bmp"), fifo}) {
        SCOPED_TRACE(qPrintable(path));
        // Repeating the load with a new image each time checks that a refusal leaves nothing
        // behind that would change the next answer.
        for (int attempt = 0; attempt < 3; ++attempt) {
            Image image;
            EXPECT_FALSE(image.Load(path));
            EXPECT_EQ(image.GetSourceKind(), Image::kNothing);
            EXPECT_TRUE(image.GetPixels().empty());
            EXPECT_TRUE(image.GetThumbnail().isNull());
            // The 7s, like the single 1.0 in the vector below, are markers that no reader would
            // produce, so an output written before the refusal would show.
            int width = 7;
            int height = 7;
            EXPECT_TRUE(image.LoadPixels24BPP(path, width, height).empty());
            std::vector<float> rgb = {1.0f};
            // Set again because the reader just called received the same two variables and is
            // checked only for its empty result.
            width = height = 7;
            EXPECT_FALSE(LoadFloatRGB(path, rgb, width, height));
            EXPECT_EQ(rgb, std::vector<float>{1.0f});
            EXPECT_EQ(width, 7);
            // Only the FIFO has no recognisable type. The two corpus files are known picture
            // types, so their refusal comes later than type detection.
            EXPECT_EQ(ImageFileTypeOf(path) < 0, path == fifo);
        }
    }
}

// The size a header states is read without decoding, through FreeImage or
// through Qt's reader (GIF), also for pictures that a load would refuse.
TEST(Image, DeclaredPixelsComeFromTheHeaderAlone)
{
    const std::vector<std::pair<QString, uint64_t>> rows = {
        {QStringLiteral("rgb-6x3.png"), 18},
        {QStringLiteral("oversized-16384x11000.bmp"), uint64_t(16384) * 11000},
        {QStringLiteral("cut-planar-1600x2800.pcx"), uint64_t(1600) * 2800},
        {QStringLiteral("frame-past-screen.gif"), 2},
        {QStringLiteral("not-an-image.png"), 0},
    };
    for (const auto& [name, pixels] : rows) {
        SCOPED_TRACE(qPrintable(name));
        EXPECT_EQ(DeclaredPicturePixels(CorpusPath("Image", name)), pixels);
    }
    // A file that does not exist answers 0, the same as one that is no picture; callers cannot
    // tell the two apart by this number.
    EXPECT_EQ(DeclaredPicturePixels(QStringLiteral("/nonexistent/picture.png")), 0u);
    // A 10754 x 2689 screen holding one 2 x 2 frame decodes as the screen.
    QTemporaryDir dir;
    const QString screen = dir.filePath(QStringLiteral("screen.gif"));
    QFile file(screen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("474946383961022a810a7c00002c000000000200020002440a003b"));
    file.close();
    // Counting only the 2 × 2 frame would give 4 and badly understate the memory that decoding the
    // whole screen takes.
    EXPECT_EQ(DeclaredPicturePixels(screen), uint64_t(10754) * 2689);
}

// Every picture writer replaces its target by a new file once the picture
// is whole: a second name of the old file (a hard link) keeps the old bytes,
// where writing in place would have changed them; the target keeps its mode.
TEST(Image, PictureWritersReplaceTheirTargetInsteadOfWritingIntoIt)
{
    QTemporaryDir dir;
    const QString source = WritePng(dir, QStringLiteral("source.png"), 1400, 400);
    // SetCameraFrame takes a bare pointer without a size, so the buffer has to match the camera's
    // fixed 320 × 240 frame at three bytes per pixel.
    const std::vector<uint8_t> frame(320 * 240 * 3, 90);
    const std::vector<float> face(4 * 2 * 3, 0.5f);
    RecordingHelpers helpers;
    // The normal map writer in the table needs a working helper; without one it would report false
    // and write nothing.
    SetImagePixelHelpers(&helpers);
    // Pairs a target name with the call that writes it. The suffix matters, as it can choose the
    // file format, and the lambdas capture the locals above by reference, so they may run only
    // inside this test.
    struct Writer {
        const char* name;
        std::function<bool(const QString&)> write;
    };
    const std::vector<Writer> writers = {
        {"camera-frame.png",
         [&](const QString& target) {
             Image image;
             image.SetCameraFrame(frame.data());
             return image.SaveCameraFrame(target);
         }},
        {"cube-face.hdr", [&](const QString& target) { return SaveFloatRGBAsHDR(face, 4, 2, target); }},
        {"tinted.png",
         [&](const QString& target) {
             Image image;
             return image.Load(source) && image.SaveDiffuseCombinedImage(target, 1.0f, 0.5f, 0.0f);
         }},
        {"normal.jpg",
         [&](const QString& target) {
             Image image;
             return image.Load(source) && image.SaveNormalMapFromFile(target, 10);
         }},
        {"seam-pucker.png",
         [&](const QString& target) { return ImageLibrary::GenerateSeamPuckeringImage(source, target, 0, 0, 0); }},
        {"stitch-pucker.png",
         [&](const QString& target) {
             return ImageLibrary::GenerateStitchPuckeringImage(source, target, 0, 2, 1, 3, 2.5f, 0);
         }},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QString target = dir.filePath(QLatin1String(writer.name));
        const QString witness = target + QStringLiteral(".old");
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
        old.close();
        // The link has to be made after the old bytes are written and before the writer runs: both
        // names then share one file, and only a replacement separates them.
        ASSERT_EQ(link(QFile::encodeName(target).constData(), QFile::encodeName(witness).constData()), 0);
        const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QFile::setPermissions(target, mode);
        ASSERT_TRUE(writer.write(target));
        // The old content is 9 bytes long, so a larger size shows that the target name now leads
        // to a new picture.
        EXPECT_GT(QFileInfo(target).size(), 9);
        QFile kept(witness);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("old bytes"));
        // Besides owner, group and others, Qt reports what the current user may do in separate
        // bits. These were not part of the mode that was set, so they are masked out before
        // comparing.
        EXPECT_EQ(QFile::permissions(target) & ~QFileDevice::Permissions(0x0F00), mode);
    }
}

} // namespace
