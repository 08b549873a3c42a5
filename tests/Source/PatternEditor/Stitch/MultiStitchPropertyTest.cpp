/*
 * Builds multi-line topstitch presets in memory, from a keyed record or from an older binary
 * stream, and checks the offsets, line counts and puckering entries that result. FillLines sets up
 * five lines with chosen distances and flags, LayOutStitchOffsets turns the distances into running
 * offsets, and Offsets gathers them for comparison as one vector. Distances pass through the
 * display unit held by the shared Library, while offsets stay in millimetres, so a test that
 * changes the unit has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

#include <QImage>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "support/TestEnvironment.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Five lines with the distances and enabled flags given, mm; the active
// count is the number of lines on.
void FillLines(MultiStitchProperty& preset, const float (&distances)[5], const bool (&enabled)[5])
{
    // The five lines must exist before the loop below asks for them by index.
    preset.CreateDefaultStitches(QStringLiteral("Twin"));
    // Setting the count switches lines on and off itself, so it comes before the loop; the flags
    // written there then have the last word.
    preset.SetLineCount(static_cast<int>(std::count(std::begin(enabled), std::end(enabled), true)));
    for (int i = 0; i < 5; ++i) {
        // The setter takes a value in the display unit, so the millimetres are converted first:
        // with inches chosen, 25.4 goes in as 1.
        preset.GetStitch(i)->SetStitchDistanceTab(Library::GetInstance()->ToDisplayUnit(distances[i]));
        preset.GetStitch(i)->SetEnabled(enabled[i]);
    }
}

// Reads the stored offsets as they stand, without laying the lines out again, so a comparison
// before and after a call shows whether that call moved a line.
std::vector<float> Offsets(const MultiStitchProperty& preset)
{
    std::vector<float> offsets;
    for (int i = 0; i < preset.GetStitchCount(); ++i)
        offsets.push_back(preset.GetStitch(i)->GetOffset());
    return offsets;
}

} // namespace

TEST(MultiStitchProperty, OffsetsAddTheDistancesOfTheEnabledLines)
{
    // Line 4 is off: its own distance does not count.
    MultiStitchProperty preset;
    FillLines(preset, {0.0f, 2.0f, 3.0f, 4.0f, 5.0f}, {true, true, true, true, false});
    preset.SetAdditionalOffset(1.0f);
    preset.LayOutStitchOffsets();
    EXPECT_EQ(Offsets(preset), (std::vector<float>{1.0f, 3.0f, 6.0f, 10.0f, 10.0f}));

    // The record keeps offsets from 0; the preset in memory keeps its base.
    KqVariantMap map;
    preset.Save(map);
    // Repeats the check after Save, because saving shifts the written offsets by the base and must
    // not leave that shift in the preset.
    EXPECT_EQ(Offsets(preset), (std::vector<float>{1.0f, 3.0f, 6.0f, 10.0f, 10.0f}));
    KqVariantArray lines;
    ASSERT_TRUE(KqVariantMapGetList(map, "listStitch", lines));
    ASSERT_EQ(lines.size(), 5u);
    KqVariantMap first;
    ASSERT_TRUE(lines[0].toMap(first));
    // Starts at a value the record cannot hold here, so a lookup that wrote nothing would not pass
    // for the expected 0.
    float offset = -1.0f;
    ASSERT_TRUE(KqVariantMapGetFloat(first, "fOffset", offset));
    EXPECT_EQ(offset, 0.0f);

    MultiStitchProperty read;
    read.LoadFromMap(map, QString(), 1000);
    EXPECT_TRUE(read == preset);
    EXPECT_EQ(read.GetAdditionalOffset(), 1.0f);
    // The record holds offsets from 0 and the base apart from them, so reading has to add the 1
    // back to reach the same five values.
    EXPECT_EQ(Offsets(read), Offsets(preset));

    // Fewer than five lines are not laid out.
    MultiStitchProperty two;
    two.AppendStitch(std::make_unique<StitchProperty>());
    two.AppendStitch(std::make_unique<StitchProperty>());
    const std::vector<float> before = Offsets(two);
    // A base of 9 would show in both offsets if the layout ran on this two-line preset.
    two.SetAdditionalOffset(9.0f);
    two.LayOutStitchOffsets();
    EXPECT_EQ(Offsets(two), before);
}

TEST(MultiStitchProperty, ThePreviewKeepsLinesOfDamagedOffsetsInsideItsBand)
{
    // A line pushed far below zero, or to a distance that is no number,
    // still draws inside the band a quarter to three quarters down: at its
    // top edge, above the first line.
    for (float damaged : {-1e15f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        MultiStitchProperty preset;
        FillLines(preset, {0.0f, 5.0f, damaged, 1.0f, 1.0f}, {true, true, true, true, true});
        for (int i = 0; i < 5; ++i) {
            FaceMaterial* thread = preset.GetStitch(i)->GetCurrentMaterial();
            ASSERT_NE(thread, nullptr);
            // Black thread on the white background lets the scan below find the drawn rows by
            // looking for pixels that are not white.
            thread->SetColor(vec4(0.0f, 0.0f, 0.0f, 1.0f));
        }
        preset.SetAdditionalOffset(2.0f);
        preset.RenderPreview(96, 96, 1);
        const QImage& preview = preset.GetPreviewPixmap();
        ASSERT_EQ(preview.size(), QSize(96, 96));
        // Stays -1 if nothing is drawn, which then fails the lower bound of 20, so an empty
        // preview cannot pass.
        int firstRow = -1;
        int lastRow = -1;
        for (int y = 0; y < preview.height(); ++y) {
            for (int x = 0; x < preview.width(); ++x) {
                if (preview.pixel(x, y) != qRgb(255, 255, 255)) {
                    firstRow = firstRow < 0 ? y : firstRow;
                    lastRow = y;
                }
            }
        }
        // The band of a 96 pixel preview runs from row 24 to row 72. The 4 extra rows on either
        // side leave room for the thickness of a line centred on the edge.
        EXPECT_GE(firstRow, 24 - 4) << damaged;
        EXPECT_LE(firstRow, 24) << damaged;
        EXPECT_LE(lastRow, 72 + 4) << damaged;
    }
}

TEST(MultiStitchProperty, LineCountsAreHeldToOneToFive)
{
    // The count asked for, the count the preset then reports, and the number of lines left
    // switched on.
    struct Case {
        int count;
        int stored;
        int enabled;
    };
    for (const Case& c : {Case{7, 5, 5}, Case{-3, 1, 1}, Case{0, 0, 1}, Case{3, 3, 3}}) {
        MultiStitchProperty preset;
        // All lines start switched off, so the lines found on afterwards were switched on by
        // SetLineCount.
        FillLines(preset, {0.0f, 2.0f, 0.0f, 0.0f, 0.0f}, {false, false, false, false, false});
        preset.SetLineCount(c.count);
        EXPECT_EQ(preset.GetLineCount(), c.stored) << c.count;
        EXPECT_EQ(preset.CountEnabledStitches(), c.enabled) << c.count;
        EXPECT_TRUE(preset.GetStitch(0)->IsEnabled());
    }
    // A line switched on becomes line 0, with the 1/16" distance when it
    // has none.
    MultiStitchProperty preset;
    FillLines(preset, {0.0f, 2.0f, 0.0f, 0.0f, 0.0f}, {true, false, false, false, false});
    preset.GetStitch(0)->SetStitchTypeName(QStringLiteral("Zigzag"));
    preset.SetLineCount(4);
    EXPECT_EQ(preset.GetStitch(3)->GetStitchTypeName(), "Zigzag");
    EXPECT_FLOAT_EQ(preset.GetStitch(3)->GetStitchDistanceTab(), 1.5875f);
}

TEST(MultiStitchProperty, EveryStitchLineHasItsPuckeringEntry)
{
    // The older stream holds five lines and one entry: four are added.
    ByteLayout w;
    w.Text("Twin").U32(5);
    for (const StitchFields& line : FiveStitchLines("thread.png"))
        WriteStitch(w, 270, line);
    // The entry count is 1 although five lines precede it, so the loader has to fill up the list
    // itself.
    w.U32(1);
    WritePuckering(w, 270, {"entry", 6, 40});
    StreamFile file(w.bytes);
    MultiStitchProperty preset;
    ASSERT_TRUE(preset.LoadFromStream(file.get(), QString(), 270));
    ASSERT_EQ(preset.GetStitchCount(), 5);
    ASSERT_EQ(preset.GetPuckeringCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(preset.GetPuckering(i)->GetType(), PuckeringProperty::kTopStitchEntryType);
    // A new entry has intensity 10, so -7 shows that entry 0 came from the stream and was not
    // replaced when the others were added.
    EXPECT_EQ(preset.GetPuckering(0)->GetIntensity(), -7);

    // A record with more entries than lines loses the surplus.
    KqVariantMap map;
    KqVariantArray lines;
    KqVariantArray entries;
    for (int i = 0; i < 2; ++i) {
        KqVariantMap line;
        StitchProperty().Save(line);
        KqVariantArrayAppendIfSet(lines, KqVariantFromMap(line));
    }
    for (int i = 0; i < 4; ++i) {
        KqVariantMap entry;
        PuckeringProperty().Save(entry);
        KqVariantArrayAppendIfSet(entries, KqVariantFromMap(entry));
    }
    // A plain number among the entries is not a record; reading has to cope with it and still end
    // with one entry per line.
    KqVariantArrayAppendIfSet(entries, KqVariantFromInt(3));
    KqVariantMapInsert(map, "listStitch", KqVariantFromList(lines));
    KqVariantMapInsert(map, "listPuckering", KqVariantFromList(entries));
    MultiStitchProperty read;
    read.LoadFromMap(map, QString(), 1000);
    EXPECT_EQ(read.GetStitchCount(), 2);
    EXPECT_EQ(read.GetPuckeringCount(), 2);
    // The map carries no name, so the preset falls back to this one.
    EXPECT_EQ(read.GetPresetName(), "None");
    EXPECT_TRUE(read.GetStitch(0)->IsEnabled());
    read.CheckPuckeringEntries();
}

TEST(MultiStitchProperty, RecordsWithoutTheDistanceFlagAreReordered)
{
    // Offsets 2, 6, 1, 0, 0 with the second, fourth and fifth off: the
    // enabled lines first by offset, the distances from the offsets.
    KqVariantMap map;
    KqVariantArray lines;
    const float offsets[] = {2.0f, 6.0f, 1.0f, 0.0f, 0.0f};
    const bool enabled[] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i) {
        StitchProperty line;
        line.SetOffset(offsets[i]);
        line.SetEnabled(enabled[i]);
        KqVariantMap lineMap;
        line.Save(lineMap);
        KqVariantArrayAppendIfSet(lines, KqVariantFromMap(lineMap));
    }
    KqVariantMapInsert(map, "listStitch", KqVariantFromList(lines));
    MultiStitchProperty read;
    read.LoadFromMap(map, QString(), 1000);
    ASSERT_EQ(read.GetStitchCount(), 5);
    // The enabled lines have offsets 2 and 1. The smaller becomes the base, and the zeros of the
    // disabled lines do not pull it down.
    EXPECT_EQ(read.GetAdditionalOffset(), 1.0f);
    std::vector<float> distances;
    for (int i = 0; i < 5; ++i)
        distances.push_back(read.GetStitch(i)->GetStitchDistanceTab());
    // Sorted, the enabled offsets are 1 and 2, giving distances 0 and 2 - 1 = 1. The disabled
    // lines follow with 0, so the old 6 disappears.
    EXPECT_EQ(distances, (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f, 0.0f}));
    // Laid out again from base 1: 1 + 0 = 1, 1 + 1 = 2, and the three disabled lines stay at 2.
    EXPECT_EQ(Offsets(read), (std::vector<float>{1.0f, 2.0f, 2.0f, 2.0f, 2.0f}));
    // The record has no puckering list at all, so all five entries are made on loading.
    EXPECT_EQ(read.GetPuckeringCount(), 5);
}

TEST(MultiStitchProperty, AssignCopiesEveryLineAndEntry)
{
    MultiStitchProperty source;
    FillLines(source, {0.0f, 2.0f, 3.0f, 0.0f, 0.0f}, {true, true, true, false, false});
    source.GetPuckering(1)->SetDensity(77);
    source.SetAdditionalOffset(2.0f);
    source.SetStitchOffsetIndex(4);
    MultiStitchProperty copy(source);
    EXPECT_TRUE(copy == source);
    // The copy owns its own line objects; sharing them would let an edit of one preset change the
    // other.
    EXPECT_NE(copy.GetStitch(0), source.GetStitch(0));
    EXPECT_EQ(copy.GetPuckering(1)->GetDensity(), 77);
    copy.GetPuckering(1)->SetDensity(10);
    // Only an entry of the copy was changed, so this shows both that entries are not shared and
    // that comparison looks into them.
    EXPECT_TRUE(copy != source);
}

TEST(MultiStitchProperty, LinesAreLaidOutInMillimetresWhateverTheDisplayUnit)
{
    // The Library is shared by the whole test program, so this setting reaches beyond the presets
    // of this test.
    Library::GetInstance()->SetUnitCode(kUnitInch);
    MultiStitchProperty preset;
    FillLines(preset, {0.0f, 25.4f, 12.7f, 0.0f, 0.0f}, {true, true, true, false, false});
    preset.SetAdditionalOffset(2.0f);
    preset.LayOutStitchOffsets();
    EXPECT_FLOAT_EQ(preset.GetStitch(0)->GetOffset(), 2.0f);
    // FillLines hands over 25.4 mm as 1 inch; the layout has to turn it back before adding: 2 +
    // 25.4 = 27.4, then 27.4 + 12.7 = 40.1.
    EXPECT_FLOAT_EQ(preset.GetStitch(1)->GetOffset(), 27.4f);
    EXPECT_FLOAT_EQ(preset.GetStitch(2)->GetOffset(), 40.1f);
    // Later tests compare distances in millimetres. The checks above are EXPECTs, which do not
    // leave the test on failure, so this line is still reached.
    Library::GetInstance()->SetUnitCode(kUnitMillimetre);
}
