/*
 * Checks a single puckering style: what its setters correct, what assignment and comparison cover,
 * how records of several ages are read, and how its image reaches the face material and the
 * preview icon. The kind set by SetType selects the table of preset images, so tests that depend
 * on it set the kind before the preset type or a load. Setting an image path alone is followed by
 * ApplyPresetImage where a texture is needed. The image tests write small pictures into a
 * temporary folder that lives as long as the test.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "support/TestEnvironment.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(PuckeringProperty, ConstructionSetsTheLibraryTexts)
{
    PuckeringProperty named(QStringLiteral("Puckering 3"));
    EXPECT_EQ(named.GetName(), "Puckering 3");
    EXPECT_EQ(named.GetType(), 62);
    EXPECT_EQ(named.GetDefaultItemName(), "Default Puckering");
    EXPECT_EQ(named.GetNameStem(), "Puckering");
    EXPECT_TRUE(named.GetThirdText().isEmpty());
    EXPECT_EQ(named.GetPresetName(), "cotton_seam_puckering.jpg");
    EXPECT_EQ(named.GetIntensity(), 10);

    PuckeringProperty unnamed;
    EXPECT_TRUE(unnamed.GetName().isEmpty());
    EXPECT_EQ(unnamed.GetType(), 62);
}

TEST(PuckeringProperty, AssignmentCopiesTheLookButNotNameOrIdentity)
{
    PuckeringProperty source(QStringLiteral("Satin"));
    source.SetDensity(70);
    source.SetHeight(3.5f);
    source.SetLockAspectRatio(true);
    // Being the default belongs to this one style and must not travel with the assignment below.
    source.MarkDefault();

    PuckeringProperty target(QStringLiteral("Denim"));
    // Stands in for two lines holding the style, so the check after the assignment can tell a kept
    // count from a copied one.
    target.SetReferCount(2);
    target.SetListed(false);
    const unsigned int id = target.GetID();

    target = source;

    EXPECT_TRUE(target == source);
    EXPECT_EQ(target.GetName(), "Denim");
    EXPECT_EQ(target.GetDensity(), 70);
    // Lines that share the style keep holding it.
    EXPECT_EQ(target.GetReferCount(), 2u);
    EXPECT_EQ(target.GetID(), id);
    EXPECT_FALSE(target.IsListed());
    EXPECT_FALSE(target.IsDefault());
    // Takes back the two holders set by hand before the style goes out of scope.
    target.SetReferCount(0);

    // A copy is a new style with an ID of its own, though it compares equal.
    const PuckeringProperty copy(source);
    EXPECT_NE(copy.GetID(), source.GetID());
    EXPECT_TRUE(copy == source);
}

TEST(PuckeringProperty, EqualityIgnoresNameAndLegacyWidth)
{
    PuckeringProperty a(QStringLiteral("Same"));
    PuckeringProperty b(QStringLiteral("Same"));
    b.SetName(QStringLiteral("Other"));
    // The legacy width can differ without making two styles unequal, unlike the stitch distance
    // changed below.
    b.SetLegacyWidth(9);
    EXPECT_TRUE(a == b);

    b.SetStitchDistance(1.5f);
    EXPECT_TRUE(a != b);
}

TEST(PuckeringProperty, IntensityStepsOverZero)
{
    // Zero is not stored. It becomes 1 with the sign opposite to the previous value, so stepping
    // down from 1 reaches -1 and stepping up from -1 reaches 1. A new style has intensity 10,
    // hence -1 first.
    PuckeringProperty style;
    style.SetIntensity(0);
    EXPECT_EQ(style.GetIntensity(), -1);
    style.SetIntensity(0);
    EXPECT_EQ(style.GetIntensity(), 1);
    style.SetIntensity(-4);
    EXPECT_EQ(style.GetIntensity(), -4);
    style.SetIntensity(-3);
    style.SetIntensity(0);
    // The previous value was -3, so zero moves on to the positive side, however large the step.
    EXPECT_EQ(style.GetIntensity(), 1);
    style.SetIntensity(10);
    style.SetIntensity(0);
    EXPECT_EQ(style.GetIntensity(), -1);
}

TEST(PuckeringProperty, MapRecordRoundTripsAndReadsOlderKeys)
{
    PuckeringProperty source(QStringLiteral("Satin"));
    source.SetStitchDistance(2.5f);
    source.SetNumberOfLines(3);
    source.SetSideType(2);
    source.SetRenderType(1);
    source.SetIntensity(-6);
    source.SetHeight(3.25f);
    source.SetDensity(70);
    source.SetLockAspectRatio(true);
    KqVariantMap map;
    source.Save(map);
    PuckeringProperty read;
    read.LoadFromMap(map, QString(), 1000);
    // Comparison leaves the name out, so the name is checked on its own below.
    EXPECT_TRUE(read == source);
    EXPECT_EQ(read.GetName(), "Satin");
    EXPECT_EQ(read.GetHeight(), 3.25f);
    EXPECT_TRUE(read.IsAspectRatioLocked());

    // Older records: a whole-number height wins over the float one, and
    // any older density reads as 100 percent.
    struct Case {
        int legacyHeight;
        int legacyDensity;
        float height;
        int density;
    };
    // A legacy value of 0 counts as absent: height 0 lets 2.5 through and density 0 lets 40
    // through. Legacy height 7 replaces 2.5, and legacy density 20 gives 100, neither 20 nor 40.
    const Case cases[] = {{7, 0, 7.0f, 40}, {0, 0, 2.5f, 40}, {0, 20, 2.5f, 100}};
    for (const Case& c : cases) {
        KqVariantMap older;
        KqVariantMapInsert(older, "iHeight", KqVariantFromInt(c.legacyHeight));
        KqVariantMapInsert(older, "fHeight", KqVariantFromFloat(2.5f));
        KqVariantMapInsert(older, "iDensity", KqVariantFromInt(c.legacyDensity));
        KqVariantMapInsert(older, "iDensityNew", KqVariantFromInt(40));
        PuckeringProperty style;
        style.LoadFromMap(older, QString(), 1000);
        EXPECT_EQ(style.GetHeight(), c.height) << c.legacyHeight;
        EXPECT_EQ(style.GetDensity(), c.density) << c.legacyDensity;
    }
}

TEST(PuckeringProperty, PresetTypesOutsideTheirTableReadAsNone)
{
    // A topstitch entry has 11 preset images, the other kinds 7.
    struct Case {
        int code;
        int stored;
        int expected;
    };
    // Type numbers start at 0, so 7 images allow 0 to 6 and 11 images allow 0 to 10. The pairs 6
    // and 7, and 10 and 11, sit on either side of those ends.
    const Case cases[] = {{62, 6, 6}, {62, 7, 0}, {62, -1, 0}, {45, 10, 10}, {45, 11, 0}, {48, 3, 3}};
    for (const Case& c : cases) {
        KqVariantMap map;
        KqVariantMapInsert(map, "enPresetType", KqVariantFromInt(c.stored));
        PuckeringProperty style;
        // The kind has to be set before loading, because it decides which range the stored number
        // is checked against.
        style.SetType(c.code);
        // Starts from 2, so an expected 0 proves the load reset the type and did not just leave it
        // alone.
        style.SetPresetType(2);
        style.LoadFromMap(map, QString(), 1000);
        EXPECT_EQ(style.GetPresetType(), c.expected) << c.code << ' ' << c.stored;
    }
    PuckeringProperty style;
    // The setter applies the same check as the loader: 9 is past the 7 images of a new style's
    // kind and falls back to 0.
    style.SetPresetType(9);
    EXPECT_EQ(style.GetPresetType(), 0);
    EXPECT_TRUE(style.GetPresetImagePath().isEmpty());
}

TEST(PuckeringProperty, PresetImagesComeFromTheTableOfTheKind)
{
    PuckeringProperty entry;
    // The kind comes first, since the number set next is looked up in that kind's table.
    entry.SetType(PuckeringProperty::kTopStitchEntryType);
    entry.SetPresetType(6);
    EXPECT_TRUE(
        entry.GetSourceFilePath().endsWith("Preset/Sewing/Puckering_Image/seam_puckering/cotton_seam_puckering.jpg"));
    PuckeringProperty allowance;
    allowance.SetType(PuckeringProperty::kSeamAllowanceType);
    allowance.SetPresetType(1);
    EXPECT_TRUE(allowance.GetSourceFilePath().endsWith("Preset/Sewing/Puckering_Image/seam_allowance/sijub01.jpg"));

    // Type 0 has no image: the face material lets go of its textures.
    QTemporaryDir folder;
    const QString path = folder.filePath("ruche.png");
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));
    PuckeringProperty style;
    style.SetSourceFilePath(path);
    style.ApplyPresetImage();
    // Makes sure there is a texture to lose before type 0 is chosen.
    ASSERT_NE(style.GetTexture(), nullptr);
    // The texture goes at once; ApplyPresetImage is not called again.
    style.SetPresetType(0);
    EXPECT_TRUE(style.GetSourceFilePath().isEmpty());
    EXPECT_EQ(style.GetTexture(), nullptr);
}

TEST(PuckeringProperty, SidesAndLineCounts)
{
    PuckeringProperty entry;
    entry.SetType(PuckeringProperty::kTopStitchEntryType);
    entry.SetNumberOfLines(1);
    // One line gives 3 side choices and two lines give 5; a style that is not a topstitch entry
    // offers none.
    EXPECT_EQ(entry.GetSideChoices().size(), 3);
    entry.SetNumberOfLines(2);
    EXPECT_EQ(entry.GetSideChoices().size(), 5);
    EXPECT_TRUE(PuckeringProperty().GetSideChoices().isEmpty());

    // From preset index 3 on a new line count brings the side back.
    struct Case {
        int presetIndex;
        int side;
    };
    // With preset index 4 the side 2 falls back to 0 when the line count is set; with index 2 it
    // stays.
    for (const Case& c : {Case{4, 0}, Case{2, 2}}) {
        PuckeringProperty style;
        style.SetType(PuckeringProperty::kTopStitchEntryType);
        style.SelectPreset(c.presetIndex);
        style.SetSideType(2);
        // Comes after SetSideType on purpose, because the call under test is the one that may
        // reset the side.
        style.SetNumberOfLines(2);
        EXPECT_EQ(style.GetSideType(), c.side) << c.presetIndex;
    }
    PuckeringProperty style;
    // A negative index is held at 0.
    style.SelectPreset(-2);
    EXPECT_EQ(style.GetPresetIndex(), 0);
}

TEST(PuckeringProperty, CopiesShareNoFaceMaterialAndCompareTheirTextures)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("ruche.png");
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(path));
    PuckeringProperty source;
    source.SetSourceFilePath(path);
    source.ApplyPresetImage();
    ASSERT_NE(source.GetTexture(), nullptr);
    // Only the style itself holds its face material.
    EXPECT_EQ(source.GetFaceMaterial()->GetReferCount(), 1u);

    PuckeringProperty copy(source);
    // Each style has its own material, so removing textures from one cannot strip the other.
    EXPECT_NE(copy.GetFaceMaterial(), source.GetFaceMaterial());
    ASSERT_NE(copy.GetTexture(), nullptr);
    EXPECT_EQ(copy.GetTexture()->GetFileName(), path);
    EXPECT_TRUE(copy == source);

    PuckeringProperty bare;
    bare.SetSourceFilePath(path);
    bare.GetFaceMaterial()->RemoveAllTextures();
    // The paths are the same and only the loaded texture is missing, so the path alone does not
    // make two styles equal.
    EXPECT_TRUE(bare != source);
}

TEST(PuckeringProperty, OlderBinaryRecordsAtTheVersionEdges)
{
    // 234 brings the preset index, 236 the side, 277 the name, 279 the
    // density; before 279 it is computed from the width: (30 - 6) * 3.33.
    for (int version : {233, 234, 235, 236, 250, 276, 277, 278, 279}) {
        SCOPED_TRACE(version);
        ByteLayout w;
        WritePuckering(w, version, {"Ruche", 6, 40});
        // A marker right after the record. It reads back whole only if the loader consumed exactly
        // the bytes this version has, neither more nor fewer.
        w.U32(0xC0FFEEu);
        StreamFile file(w.bytes);
        PuckeringProperty style(QStringLiteral("Before"));
        ASSERT_TRUE(style.LoadFromBinary(file.get(), QString(), version));
        uint32_t sentinel = 0;
        ASSERT_EQ(std::fread(&sentinel, 4, 1, file.get()), 1u);
        EXPECT_EQ(sentinel, 0xC0FFEEu);
        // Before 277 the record has no name, so the style keeps the one it was built with.
        EXPECT_EQ(style.GetName(), version >= 277 ? "Ruche" : "Before");
        EXPECT_EQ(style.GetPresetIndex(), version >= 234 ? 3 : 0);
        EXPECT_EQ(style.GetSideType(), version >= 236 ? 1 : 0);
        // From 279 on the stored 40 is used. Earlier the density comes from the width: 24 * 3.33 =
        // 79.92, rounded to 80.
        EXPECT_EQ(style.GetDensity(), version >= 279 ? 40 : 80);
        EXPECT_EQ(style.GetIntensity(), -7);
        EXPECT_EQ(style.GetHeight(), 4.0f);
        EXPECT_TRUE(style.IsAspectRatioLocked());
    }
    // A record that ends early changes nothing.
    ByteLayout w;
    WritePuckering(w, 279, {"Ruche", 6, 40});
    // Cuts near the start, in the middle and one byte before the end, so a failure on the very
    // last field also has to leave the style untouched.
    for (size_t cut : {size_t(3), w.bytes.size() / 2, w.bytes.size() - 1}) {
        StreamFile file(w.bytes, cut);
        PuckeringProperty style(QStringLiteral("Kept"));
        const PuckeringProperty before(style);
        EXPECT_FALSE(style.LoadFromBinary(file.get(), QString(), 279)) << cut;
        EXPECT_EQ(style.GetName(), "Kept");
        // Comparison skips the name, which is why the line above checks it separately.
        EXPECT_TRUE(style == before);
    }
}

TEST(PuckeringProperty, PreviewShowsATopLeftStripOfTheImage)
{
    // 300 x 100: three heights wide, the whole picture (left red, right
    // blue); 90 x 300: a third of the width high (the top 30 rows red).
    QTemporaryDir folder;
    struct Case {
        int w;
        int h;
        QColor left;
        QColor right;
    };
    const Case cases[] = {{300, 100, Qt::red, Qt::blue}, {90, 300, Qt::red, Qt::red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        QImage picture(c.w, c.h, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                // Wide pictures are red in the left half, tall ones in the top 30 rows; the rest
                // stays blue.
                if ((c.w > c.h && x < c.w / 2) || (c.w <= c.h && y < 30))
                    picture.setPixelColor(x, y, Qt::red);
            }
        }
        // The width in the name gives each case a file of its own, so the second picture does not
        // overwrite the first.
        const QString path = folder.filePath(QStringLiteral("p%1.png").arg(c.w));
        ASSERT_TRUE(picture.save(path));
        PuckeringProperty style;
        style.SetSourceFilePath(path);
        style.ApplyPresetImage();
        style.UpdatePreviewPixmap();
        const QImage& icon = style.GetPreviewPixmap();
        ASSERT_EQ(icon.size(), QSize(37, 37));
        // Both samples lie near the left and right edges at mid height. The 300 x 100 strip shows
        // red then blue; the 90 x 30 strip is red throughout, and blue there would mean rows below
        // 30 were used.
        EXPECT_EQ(icon.pixelColor(2, 17), c.left);
        EXPECT_EQ(icon.pixelColor(34, 17), c.right);
    }
    PuckeringProperty none;
    // Without a texture there is nothing to draw, and the update leaves the style without a
    // preview.
    none.GetFaceMaterial()->RemoveAllTextures();
    none.UpdatePreviewPixmap();
    EXPECT_FALSE(none.HasPreviewPixmap());
}
