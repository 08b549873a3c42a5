/*
 * Checks the pictures that UpdateColorwayThumbnails draws for a stitch, one for each colourway
 * row, by reading single pixels of each front face's swatch. A drawn picture is 100 by 100 pixels
 * at 7 pixels to the millimetre; an empty one is 50 by 50, so the size alone tells the two apart.
 * The tests change the stitch or its textures, call the update and then look at the swatches,
 * which are as old as the last update.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

using namespace Quilvane;

namespace {

const QRgb kClear = qRgba(0, 0, 0, 0);

// Two colourways (red and blue thread); an enabled stitch 1 mm wide (7
// pixels) with 2 mm stitches, textured in every row with a white picture
// file.
class StitchPropertyImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library* library = Library::GetInstance();
        // Both colourways must be in the library before the stitch is made, since its material
        // rows are expected to match them one for one.
        library->EnsureFirstColorway();
        library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway B"), QImage(), 1);
        ASSERT_TRUE(folder.isValid());
        texturePath = folder.filePath(QStringLiteral("thread.png"));
        // White takes on the thread colour without mixing, so the tests can compare pixels with
        // the exact colour of the row.
        QImage white(16, 16, QImage::Format_ARGB32);
        white.fill(qRgba(255, 255, 255, 255));
        ASSERT_TRUE(white.save(texturePath));

        stitch = std::make_unique<StitchProperty>();
        ASSERT_EQ(stitch->GetMaterials().GetRowCount(), 2);
        stitch->SetEnabled(true);
        // A new stitch has its line count unset.
        stitch->SetNumberOfLines(1);
        stitch->SetThickness(1.0f);
        stitch->SetStitchLength(2.0f);
        Row(0)->SetColor(vec4(1, 0, 0, 1));
        Row(1)->SetColor(vec4(0, 0, 1, 1));
        for (int row = 0; row < 2; ++row)
            Row(row)->AddTexture(NewTexture(texturePath));
    }

    // Registers the texture with the library and hands back the pointer, which the callers then
    // add to a material.
    static Texture* NewTexture(const QString& path)
    {
        auto* texture = new Texture(path, kTextureBaseColor);
        Library::GetInstance()->AppendTexture(texture);
        return texture;
    }

    FaceMaterial* Row(int row) const { return stitch->GetMaterials().GetRow(row)->GetFace(kFaceFront); }
    QRgb Pixel(int row, int x, int y) const { return Row(row)->GetSwatchPixmap().pixel(x, y); }

    QTemporaryDir folder;
    QString texturePath;
    std::unique_ptr<StitchProperty> stitch;
};

} // namespace

TEST_F(StitchPropertyImagesTest, OneLineGivesEachRowADoubledBandInItsOwnColour)
{
    stitch->SetNumberOfLines(1);
    stitch->UpdateColorwayThumbnails();
    const QRgb colours[] = {qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 255)};
    for (int row = 0; row < 2; ++row) {
        // The size is asserted first, because reading pixel (50, 55) needs a picture that large.
        ASSERT_EQ(Row(row)->GetSwatchPixmap().size(), QSize(100, 100)) << row;
        // Band 14 pixels high, centred: rows 42 to 55.
        EXPECT_EQ(Pixel(row, 50, 42), colours[row]) << row;
        EXPECT_EQ(Pixel(row, 50, 55), colours[row]) << row;
        EXPECT_EQ(Pixel(row, 50, 41), kClear) << row;
        EXPECT_EQ(Pixel(row, 50, 56), kClear) << row;
    }
}

TEST_F(StitchPropertyImagesTest, SeveralLinesAreSpacedAndTheUsedRowsCentred)
{
    // Two lines 4 mm apart: step (28 - 7) / 2 = 10, margin 7; the used 34
    // bottom rows (lines at rows 85 and 68) move to rows 33 to 66.
    stitch->SetNumberOfLines(2);
    stitch->SetStitchDistance(4.0f);
    // Gaps of 1 mm (7 pixels) after each 14-pixel stitch.
    stitch->SetStitchSpace(1.0f);
    stitch->UpdateColorwayThumbnails();
    const QRgb red = qRgba(255, 0, 0, 255);
    // Moving the used rows up by (100 - 34) / 2 = 33 takes the lines from 85 and 68 to 52 and 35.
    // Each is 7 pixels high, giving rows 52 to 58 and 35 to 41, with row 46 in the gap between
    // them.
    EXPECT_EQ(Pixel(0, 5, 52), red);
    EXPECT_EQ(Pixel(0, 5, 58), red);
    EXPECT_EQ(Pixel(0, 5, 35), red);
    EXPECT_EQ(Pixel(0, 5, 41), red);
    EXPECT_EQ(Pixel(0, 5, 46), kClear);
    EXPECT_EQ(Pixel(0, 5, 20), kClear);
    // Along a line the pattern repeats every 14 + 7 = 21 columns: column 16 falls in the gap,
    // column 22 in the second stitch.
    EXPECT_EQ(Pixel(0, 16, 55), kClear);
    EXPECT_EQ(Pixel(0, 22, 55), red);
}

TEST_F(StitchPropertyImagesTest, DisabledOrUntexturedRowsGiveAnEmptyPicture)
{
    Row(1)->ClearTextures();
    stitch->UpdateColorwayThumbnails();
    EXPECT_EQ(Row(0)->GetSwatchPixmap().size(), QSize(100, 100));
    // Only the row without a texture gets the small empty picture; the other row is still drawn.
    EXPECT_EQ(Row(1)->GetSwatchPixmap().size(), QSize(50, 50));
    EXPECT_EQ(Pixel(1, 0, 0), kClear);

    stitch->SetEnabled(false);
    stitch->UpdateColorwayThumbnails();
    EXPECT_EQ(Row(0)->GetSwatchPixmap().size(), QSize(50, 50));
}

TEST_F(StitchPropertyImagesTest, AFileThatIsNoPictureStopsTheRebuild)
{
    const QString bogus = folder.filePath(QStringLiteral("bogus.png"));
    QFile file(bogus);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    Row(0)->AddTexture(NewTexture(bogus));
    stitch->UpdateColorwayThumbnails();
    // Row 1 has a good texture, yet loses its swatch too: a file that exists but can't be decoded
    // ends the update for all rows.
    EXPECT_FALSE(Row(0)->HasSwatch());
    EXPECT_FALSE(Row(1)->HasSwatch());

    // A missing file only leaves the band unpainted.
    Row(0)->AddTexture(NewTexture(folder.filePath(QStringLiteral("gone.png"))));
    // Here the update goes on past row 0, so row 1 gets its blue band again.
    stitch->UpdateColorwayThumbnails();
    EXPECT_EQ(Pixel(0, 50, 48), kClear);
    EXPECT_EQ(Pixel(1, 50, 48), qRgba(0, 0, 255, 255));
}

TEST_F(StitchPropertyImagesTest, AbsurdSizesFromADocumentStayBounded)
{
    // None of these values can go into pixel arithmetic unchecked: 1e9 mm at 7 pixels each exceeds
    // a 32-bit integer, NaN has no integer value, and drawing two billion lines would not end in
    // reasonable time. The picture must still have its normal size.
    stitch->SetThickness(1.0e9f);
    stitch->SetStitchLength(std::numeric_limits<float>::quiet_NaN());
    stitch->SetStitchDistance(-1.0e9f);
    stitch->SetNumberOfLines(2000000000);
    stitch->UpdateColorwayThumbnails();
    EXPECT_EQ(Row(0)->GetSwatchPixmap().size(), QSize(100, 100));
}

TEST_F(StitchPropertyImagesTest, AWideBandIsCappedToThePictureAndKeepsItsLastRowClear)
{
    // 10 mm doubled is 140 pixels: capped at 100 with no margin, the band
    // starts one row above the picture and leaves its bottom row clear.
    stitch->SetThickness(10.0f);
    // At 20 mm the first stitch is 140 pixels long and spans the whole width, so column 50 can't
    // fall into a gap.
    stitch->SetStitchLength(20.0f);
    stitch->UpdateColorwayThumbnails();
    EXPECT_EQ(Row(0)->GetSwatchPixmap().size(), QSize(100, 100));
    EXPECT_EQ(Pixel(0, 50, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(Pixel(0, 50, 98), qRgba(255, 0, 0, 255));
    EXPECT_EQ(Pixel(0, 50, 99), kClear);
}
