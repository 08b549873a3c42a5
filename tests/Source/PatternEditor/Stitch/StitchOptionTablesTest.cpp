/*
 * Checks the choice lists offered for stitches, the functions that turn a list index into
 * millimetres, the conversion between thread thickness and textile units, and the choice of a
 * texture file by thread thickness. The functions are called without an object, so the tests share
 * no state and can run in any order. Only the last test needs the disk: it fills a temporary
 * folder with empty files, which means that the lookups it checks can go only by file name and
 * existence, not by picture content.
 */
#include <gtest/gtest.h>

#include <set>

#include <QFile>
#include <QTemporaryDir>

#include "Source/PatternEditor/Stitch/StitchOptionTables.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

using namespace Quilvane;

namespace {

// Creates an empty file, or empties an existing one; the QFile destructor closes it. ASSERT_TRUE
// needs a function returning void and leaves only this helper on failure, so a calling test
// records the failure but runs on.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(StitchOptionTables, ListsHaveTheirEntriesInOrder)
{
    EXPECT_EQ(StitchOptionTables::GetOffsetList().size(), 12);
    EXPECT_EQ(StitchOptionTables::GetOffsetList()[1], QStringLiteral("0\""));
    EXPECT_EQ(StitchOptionTables::GetDistanceTabList(), StitchOptionTables::GetOffsetList());
    // One entry fewer than the offset list: there is no zero inch here, so index 1 is already 1/16
    // inch. The same index therefore means different sizes in the two lists.
    EXPECT_EQ(StitchOptionTables::GetDistanceList().size(), 11);
    EXPECT_EQ(StitchOptionTables::GetDistanceList()[1], QStringLiteral("1/16\""));
    EXPECT_EQ(StitchOptionTables::GetPickIntervalList().last(), QStringLiteral("1/32\""));
    const QStringList spi = StitchOptionTables::GetSpiList();
    // Asserted rather than expected, because spi[20] below would index past the end of a shorter
    // list.
    ASSERT_EQ(spi.size(), 21);
    EXPECT_EQ(spi[0], QStringLiteral("N/A"));
    EXPECT_EQ(spi[20], QStringLiteral("SPI-20"));
    EXPECT_EQ(StitchOptionTables::GetNumberOfLinesList().join(','), QStringLiteral("0,1,2,3,4,5"));
    EXPECT_EQ(StitchOptionTables::GetFaceList().join(','), QStringLiteral("Both,Front,Back"));
}

TEST(StitchOptionTables, IndicesSetTheirSizesOrLeaveTheValue)
{
    // The function pointer lets one loop run every table. mm is the value expected after the call,
    // also where the call reports false.
    struct Case {
        bool (*apply)(int, float&);
        int k;
        bool sets;
        float mm;
    };
    // The result and the size are separate answers. One past the end of the offset and distance
    // lists reports true and sets 0, while the pick-interval and SPI tables report false and keep
    // the value. Sizes are inches times 25.4: 3/16 gives 4.7625. SPI counts stitches per inch, so
    // SPI-10 gives 25.4 / 10 = 2.54.
    const Case cases[] = {
        {StitchOptionTables::OffsetForIndex, 0, false, 9.0f}, // "N/A" leaves a typed offset
        {StitchOptionTables::OffsetForIndex, -3, false, 9.0f}, // so does a bad index
        {StitchOptionTables::OffsetForIndex, 1, true, 0.0f}, // "0\""
        {StitchOptionTables::OffsetForIndex, 4, true, 4.7625f}, // "3/16\""
        {StitchOptionTables::OffsetForIndex, 11, true, 25.4f}, // "1\""
        {StitchOptionTables::OffsetForIndex, 12, true, 0.0f}, // beyond the list
        {StitchOptionTables::DistanceTabForIndex, 2, true, 1.5875f},
        {StitchOptionTables::DistanceForIndex, 10, true, 25.4f},
        {StitchOptionTables::DistanceForIndex, 3, true, 4.7625f},
        {StitchOptionTables::DistanceForIndex, 11, true, 0.0f},
        {StitchOptionTables::PickIntervalForIndex, 2, true, 12.7f},
        {StitchOptionTables::PickIntervalForIndex, 7, false, 9.0f},
        {StitchOptionTables::SpiLengthForIndex, 10, true, 2.54f},
        {StitchOptionTables::SpiLengthForIndex, 21, false, 9.0f},
    };
    for (const Case& c : cases) {
        // Set afresh for each case; 9 matches none of the table sizes, so a value left alone can
        // be told from one that was written.
        float mm = 9.0f;
        EXPECT_EQ(c.apply(c.k, mm), c.sets) << c.k;
        EXPECT_FLOAT_EQ(mm, c.mm) << c.k;
    }
}

TEST(StitchOptionTables, UnitListNamesTheLengthUnitOnlyForSmallUnits)
{
    EXPECT_EQ(StitchOptionTables::GetThreadThicknessUnitList(4).last(), QStringLiteral("Millimeters"));
    EXPECT_EQ(StitchOptionTables::GetThreadThicknessUnitList(3).last(), QStringLiteral("Centimeters"));
    EXPECT_EQ(StitchOptionTables::GetThreadThicknessUnitList(2).last(), QStringLiteral("Inches"));
    // Codes 0 and 1 add no length unit, so four entries remain, whereas 2, 3 and 4 above end the
    // list with a unit name.
    EXPECT_EQ(StitchOptionTables::GetThreadThicknessUnitList(0).size(), 4);
    EXPECT_EQ(StitchOptionTables::GetThreadThicknessUnitList(1).size(), 4);
}

TEST(StitchOptionTables, ThreadThicknessInTextileUnits)
{
    using enum ThreadThicknessUnit;
    struct Case {
        ThreadThicknessUnit unit;
        double value; // of 0.25 mm
    };
    // The expected values agree with one another: 50 tex is 9 * 50 = 450 denier, metric is 1000 /
    // 50 = 20, and ticket is three times metric, 60. The length unit passes the 0.25 through
    // unchanged.
    for (const Case& c :
         {Case{Tex, 50.0}, Case{Ticket, 60.0}, Case{Metric, 20.0}, Case{Denier, 450.0}, Case{LengthUnit, 0.25}}) {
        const int unit = static_cast<int>(c.unit);
        EXPECT_NEAR(StitchOptionTables::ThreadThicknessInUnit(0.25, unit), c.value, 1e-9) << unit;
        // Starts from the table's value, not from the result above, so an error in one direction
        // can't cancel one in the other.
        EXPECT_NEAR(StitchOptionTables::ThreadThicknessFromUnit(c.value, unit), 0.25, 1e-12) << unit;
    }
    // Ticket and metric numbers are reciprocal, falling as the thread gets heavier, so a zero
    // would mean a division by zero. Both directions must answer 0 instead.
    for (int unit : {static_cast<int>(Ticket), static_cast<int>(Metric)}) {
        EXPECT_EQ(StitchOptionTables::ThreadThicknessFromUnit(0.0, unit), 0.0);
        EXPECT_EQ(StitchOptionTables::ThreadThicknessInUnit(0.0, unit), 0.0);
    }
}

TEST(StitchOptionTables, BaseTextureNameDropsSizeAndThicknessMarkers)
{
    // Folder, extension, the numbered size markers and the thickness marker all go in a single
    // call.
    EXPECT_EQ(StitchOptionTables::GetBaseTextureName(QStringLiteral("/a/stitch_L1_S2_T3_thick.png")),
              QStringLiteral("stitch"));
    EXPECT_EQ(StitchOptionTables::GetBaseTextureName(QStringLiteral("zig_thick.png")), QStringLiteral("zig"));
    EXPECT_EQ(StitchOptionTables::GetBaseTextureName(QStringLiteral("zig.thin.png")), QStringLiteral("zig"));
    EXPECT_EQ(StitchOptionTables::GetBaseTextureName(QStringLiteral("zig_verythin.png")), QStringLiteral("zig"));
    // Markers are case-sensitive; "_L" alone is no size marker.
    EXPECT_EQ(StitchOptionTables::GetBaseTextureName(QStringLiteral("Zig_THICK_L2.png")),
              QStringLiteral("Zig_THICK_L2"));
}

// The files are added one by one between the checks, and each answer depends on those already
// there, so the order of the steps matters.
TEST(StitchOptionTables, TextureVariantFollowsTheThreadThickness)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString texture = folder.filePath(QStringLiteral("zig.png"));
    Touch(texture);
    const QString zig = QStringLiteral("Zigzag");
    // No variant on disk: the plain texture.
    EXPECT_EQ(StitchOptionTables::TextureForThreadThickness(texture, zig, 0.2f), texture);
    Touch(folder.filePath(QStringLiteral("zig.verythin.png")));
    EXPECT_EQ(StitchOptionTables::TextureForThreadThickness(texture, zig, 0.2f),
              folder.filePath(QStringLiteral("zig.verythin.png")));
    // Both spellings now exist for the same thickness, and the underscore form wins over the dot
    // form.
    Touch(folder.filePath(QStringLiteral("zig_verythin.png")));
    EXPECT_EQ(StitchOptionTables::TextureForThreadThickness(texture, zig, 0.2f),
              folder.filePath(QStringLiteral("zig_verythin.png")));
    Touch(folder.filePath(QStringLiteral("zig_thick.png")));
    EXPECT_EQ(StitchOptionTables::TextureForThreadThickness(texture, zig, 0.7f),
              folder.filePath(QStringLiteral("zig_thick.png")));
    // The middle band and the basic types always take the texture itself.
    EXPECT_EQ(StitchOptionTables::TextureForThreadThickness(texture, zig, 0.5f), texture);
    EXPECT_EQ(StitchOptionTables::TextureForThreadThickness(texture, QStringLiteral("Basic"), 0.2f), texture);

    // Collecting ignores the thickness: it gives the texture itself and those variants that exist.
    // No thin variant was created, so none is expected.
    std::set<QString> files;
    StitchOptionTables::CollectTextureFiles(texture, files);
    EXPECT_EQ(files, (std::set<QString>{texture, folder.filePath(QStringLiteral("zig.verythin.png")),
                                        folder.filePath(QStringLiteral("zig_verythin.png")),
                                        folder.filePath(QStringLiteral("zig_thick.png"))}));
    // Emptied first, so that anything found afterwards can only come from the call with the empty
    // path.
    files.clear();
    StitchOptionTables::CollectTextureFiles(QString(), files);
    EXPECT_TRUE(files.empty());
}
