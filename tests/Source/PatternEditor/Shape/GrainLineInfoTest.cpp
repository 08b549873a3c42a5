/*
 * Checks a list that keeps one grain-line entry, an angle and a translation, for each colourway.
 * The list takes its length from the shared library when it is constructed, so the tests set the
 * colourway count first and build lists afterwards. Copying, loading from variants and loading
 * from a binary stream fit the stored entries to the current count: surplus ones are dropped and
 * gaps are filled from entry 0. Index errors are reported as assertions, which a guard counts.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Shape/GrainLineInfo.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

class GrainLineInfoTest : public ::testing::Test {
protected:
    // The current colourway stays 0 (choosing another needs an editor).
    void SetColorways(int count)
    {
        ColorWay& colorways = Library::GetInstance()->GetColorwaysRef();
        colorways.clear();
        for (int i = 0; i < count; ++i)
            colorways.emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
    }

    static GrainLineInfoList Numbered(int count)
    {
        GrainLineInfoList list;
        // Angles run 30, 60, 90 and are never 0, so a filled entry cannot be mistaken for an empty
        // one. The second bound stops at the list's own length when there are fewer colourways
        // than asked for.
        for (int i = 0; i < count && i < list.GetGrainLineCount(); ++i) {
            list.SetTranslationAt(i, vec2(static_cast<float>(i), static_cast<float>(10 * i)));
            list.SetAngleAt(i, static_cast<float>(i + 1) * 30.0f);
        }
        return list;
    }
};

TEST_F(GrainLineInfoTest, OneEntryPerColorwayAndCurrentAccess)
{
    SetColorways(3);
    GrainLineInfoList list;
    ASSERT_EQ(list.GetGrainLineCount(), 3);
    list.SetCurrentAngle(45.0f);
    list.SetCurrentTranslation(vec2(1, 2));
    EXPECT_EQ(list.GetAngleAt(0), 45.0f);
    EXPECT_EQ(list.GetTranslationAt(0).y, 2.0f);
    EXPECT_EQ(list.GetAngleAt(2), 0.0f);
    list.PropagateCurrentToAll();
    EXPECT_EQ(list.GetAngleAt(0), 45.0f);

    // An index equal to the count, here 3, is allowed and appends. After the insertion at 0 the
    // appended entry has moved on to index 4.
    list.InsertAt(3, GrainLineInfo(vec2(7, 7), 7.0f));
    list.InsertAt(0, GrainLineInfo(vec2(5, 5), 5.0f));
    EXPECT_EQ(list.GetGrainLineCount(), 5);
    EXPECT_EQ(list.GetAngleAt(0), 5.0f);
    EXPECT_EQ(list.GetAngleAt(4), 7.0f);
    list.RemoveAt(0);
    EXPECT_EQ(list.GetAngleAt(0), 45.0f);

    QuilvanixTest::ExpectAssertions guard;
    // Four entries are left, so index 4 is just past the end. This call and the next three bad
    // ones each add one assertion, giving 4, and leave the list alone; the read returns an empty
    // entry.
    list.InsertAt(9, GrainLineInfo());
    EXPECT_EQ(list.GetAt(4).fAngle, 0.0f);
    list.SetAngleAt(-1, 3.0f);
    list.RemoveAt(4);
    EXPECT_EQ(guard.Count(), 4);
    EXPECT_EQ(list.GetGrainLineCount(), 4);
    SetColorways(0);
    GrainLineInfoList empty;
    // With no colourways even the current index 0 is out of range, which gives angle 0 and the
    // fifth assertion.
    EXPECT_EQ(empty.GetCurrentAngle(), 0.0f);
    EXPECT_EQ(guard.Count(), 5);
}

TEST_F(GrainLineInfoTest, CopyFromRepeatsEntryZeroAndCopiesNothingFromEmpty)
{
    SetColorways(3);
    GrainLineInfoList target = Numbered(3);
    // The one-entry source has to be built while the count is 1; the count then goes back to 3 for
    // the target.
    SetColorways(1);
    const GrainLineInfoList one = Numbered(1);
    SetColorways(3);
    GrainLineInfoList copy;
    copy.CopyFrom(one);
    ASSERT_EQ(copy.GetGrainLineCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.GetAngleAt(i), 30.0f);

    SetColorways(0);
    const GrainLineInfoList empty;
    ASSERT_EQ(empty.GetGrainLineCount(), 0);
    SetColorways(3);
    // The target held 30, 60 and 90. An empty source has no entry 0 to repeat, so the length stays
    // 3 and the values are reset.
    target.CopyFrom(empty);
    ASSERT_EQ(target.GetGrainLineCount(), 3);
    EXPECT_EQ(target.GetAngleAt(2), 0.0f);
    EXPECT_TRUE(target.Equals(GrainLineInfoList()));
    EXPECT_FALSE(target.Equals(Numbered(3)));
}

TEST_F(GrainLineInfoTest, LoadFitsStoredEntriesToTheColorways)
{
    SetColorways(3);
    KqVariantArray stored;
    Numbered(3).Save(stored);
    ASSERT_EQ(stored.size(), 3u);

    struct Case {
        int colorways;
        std::vector<float> angles;
    };
    // Three stored angles meet two, three and five colourways: the third is dropped, all fit, or
    // places 3 and 4 repeat the 30 of entry 0.
    for (const Case& c : std::vector<Case>{{2, {30, 60}}, {3, {30, 60, 90}}, {5, {30, 60, 90, 30, 30}}}) {
        SetColorways(c.colorways);
        GrainLineInfoList list;
        list.Load(stored, 1000);
        ASSERT_EQ(list.GetGrainLineCount(), c.colorways);
        for (int i = 0; i < c.colorways; ++i)
            EXPECT_EQ(list.GetAngleAt(i), c.angles[static_cast<size_t>(i)]);
    }

    // Nothing stored, or items that are not maps: empty entries.
    GrainLineInfoList list = Numbered(5);
    // Five colourways are still set from the last case above, hence the length of 5.
    list.Load(KqVariantArray(), 1000);
    ASSERT_EQ(list.GetGrainLineCount(), 5);
    EXPECT_EQ(list.GetAngleAt(4), 0.0f);
    list.Load(KqVariantArray{KqVariantFromFloat(3.0f)}, 1000);
    EXPECT_EQ(list.GetAngleAt(0), 0.0f);

    // Absent or non-finite keys read as zero.
    KqVariantMap partial;
    KqVariantMapInsert(partial, "fAngle", KqVariantFromFloat(std::nanf("")));
    KqVariantMapInsert(partial, "v2Translation", KqVariantFromVec2(vec2(4, 5)));
    // The bad angle does not spoil the translation beside it, and the single stored entry is
    // repeated, so index 3 reads 4 as well.
    list.Load(KqVariantArray{KqVariantFromMap(partial)}, 1000);
    EXPECT_EQ(list.GetAngleAt(3), 0.0f);
    EXPECT_EQ(list.GetTranslationAt(3).x, 4.0f);
}

TEST_F(GrainLineInfoTest, LegacyStreamRoundTripsAndRefusesShortStreams)
{
    SetColorways(2);
    const GrainLineInfoList source = Numbered(2);
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(source.SaveLegacy(file));
    // Besides going back to the start, a reposition is required by C between writing to a stream
    // and reading from it.
    std::rewind(file);
    SetColorways(4);
    GrainLineInfoList read;
    ASSERT_TRUE(read.LoadLegacy(file));
    ASSERT_EQ(read.GetGrainLineCount(), 4);
    EXPECT_EQ(read.GetAngleAt(1), 60.0f);
    EXPECT_EQ(read.GetAngleAt(3), 30.0f);
    std::fclose(file);

    // A count the stream cannot hold leaves the list as it was.
    file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // The count announces a million entries but only one float follows. The load has to notice
    // this before it touches the list, so the 60 read earlier is still there.
    WriteStreamUInt32(file, 1000000);
    WriteStreamFloat(file, 1.0f);
    std::rewind(file);
    EXPECT_FALSE(read.LoadLegacy(file));
    EXPECT_EQ(read.GetAngleAt(1), 60.0f);
    std::fclose(file);

    // An empty stored list gives empty entries.
    file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Unlike the short stream, a count of 0 is valid: the load succeeds and resets all four
    // entries.
    WriteStreamUInt32(file, 0);
    std::rewind(file);
    ASSERT_TRUE(read.LoadLegacy(file));
    EXPECT_EQ(read.GetGrainLineCount(), 4);
    EXPECT_EQ(read.GetAngleAt(1), 0.0f);
    std::fclose(file);
}

} // namespace
