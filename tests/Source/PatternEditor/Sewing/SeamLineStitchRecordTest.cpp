/*
 * Saves seam-line stitch pairs, reads them back into new pairs and compares the two, for the keyed
 * map form and for the byte stream form. Each test builds a two-sided seam with SewnEdges,
 * attaches a pair to its group, writes it, and reads it with the same group. The map reader also
 * needs the pattern list and the style lists, because a record refers to shapes and styles that
 * must be looked up again. Style lists come either from the shared Library or from lists the
 * caller passes, so a test that adds to the Library has to clear it before its local styles go out
 * of scope.
 */
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/StitchPairRecords.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;
using QuilvanixTest::SewnEdges;

namespace {

class SeamLineStitchRecordTest : public ::testing::Test {
protected:
    // The Library is one shared instance that outlives the fixture object, so each test adds a
    // further fabric to it and none is taken out here.
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }

    // The stitches' spans and types must come back as written, and with
    // members their flags, styles and scales (which the stream form does
    // not carry).
    static void ExpectSameStitches(const SeamLineStitchPair& read, const SeamLineStitchPair& written,
                                   bool members = true)
    {
        for (int side = 0; side < 2; ++side) {
            const std::vector<SeamLineStitch*>& got = read.GetStitches(side);
            const std::vector<SeamLineStitch*>& want = written.GetStitches(side);
            // The size check has to stop the helper before got is indexed with want's count. A
            // failed ASSERT leaves this helper only; the calling test runs on.
            ASSERT_EQ(got.size(), want.size()) << side;
            for (size_t j = 0; j < got.size(); ++j) {
                SCOPED_TRACE(testing::Message() << "side " << side << " stitch " << j);
                EXPECT_EQ(got[j]->GetShape(), want[j]->GetShape());
                EXPECT_EQ(got[j]->GetStartLine(), want[j]->GetStartLine());
                EXPECT_EQ(got[j]->GetEndLine(), want[j]->GetEndLine());
                // Ratios are compared exactly, without a tolerance: a stored float has to come
                // back bit for bit.
                EXPECT_EQ(got[j]->GetStartRatio(), want[j]->GetStartRatio());
                EXPECT_EQ(got[j]->GetEndRatio(), want[j]->GetEndRatio());
                EXPECT_EQ(got[j]->GetDirection(), want[j]->GetDirection());
                EXPECT_EQ(got[j]->GetThickLineType(), want[j]->GetThickLineType());
                // The stream form ends here for a stitch. What follows would compare values that a
                // stream-read stitch never received.
                if (!members)
                    continue;
                // A stitch's record names its topstitch style only; one
                // without reads the style the index 0 names.
                if (want[j]->GetTopStitchStyle() != nullptr)
                    EXPECT_EQ(got[j]->GetTopStitchStyle(), want[j]->GetTopStitchStyle());
                EXPECT_EQ(got[j]->GetFlip(), want[j]->GetFlip());
                EXPECT_EQ(got[j]->GetWidthScale(), want[j]->GetWidthScale());
            }
        }
    }

    // The calls qualified with ThickParametricLine read the value stored in the pair itself. The
    // pair's own getter of the same name asks its stitches instead, which would hide a field that
    // was not read back.
    static void ExpectSamePairFields(const SeamLineStitchPair& read, const SeamLineStitchPair& written)
    {
        EXPECT_EQ(read.GetStartRatio(), written.GetStartRatio());
        EXPECT_EQ(read.GetEndRatio(), written.GetEndRatio());
        EXPECT_EQ(read.ThickParametricLine::GetExtendStart(), written.ThickParametricLine::GetExtendStart());
        EXPECT_EQ(read.ThickParametricLine::GetExtendEnd(), written.ThickParametricLine::GetExtendEnd());
        EXPECT_EQ(read.ThickParametricLine::GetFlip(), written.ThickParametricLine::GetFlip());
        EXPECT_EQ(read.GetSewingDirection(), written.GetSewingDirection());
        EXPECT_EQ(read.ThickParametricLine::GetCurved(), written.ThickParametricLine::GetCurved());
        EXPECT_EQ(read.GetThickLineType(), written.GetThickLineType());
        EXPECT_EQ(read.GetType(), written.GetType());
    }
};

} // namespace

// A topstitch with a listed style over two lines of side 0 and one of side
// 1, read back onto the same patterns.
TEST_F(SeamLineStitchRecordTest, MapRoundTripKeepsStitchesStylesAndFlags)
{
    // Side 0 has lines of 100 and 300 mm, side 1 one line of 400 mm. The stretch 0.1 to 0.8 runs
    // from 40 to 320 mm, so side 0 gets stitches of 60 and 220 mm and side 1 one of 280 mm.
    SewnEdges seam({0, 100, 400}, 2, {0, 400}, 1);
    TopStitchStyleProperty style;
    PuckeringProperty puckering;
    // The record stores a place in a list, not the style itself, so the style has to be listed
    // before Save and still be listed at Load.
    Library::GetInstance()->GetListedTopStitchStyles().push_back(&style);
    Library::GetInstance()->GetListedPuckeringStyles().push_back(&puckering);

    SeamLineStitchPair written;
    written.SetStitchType(SeamLineStitchPair::kTopstitch);
    written.Attach(seam.group.get(), 0.1f, 0.8f, false);
    written.SetStitchStyle(&style);
    // This takes the style off side 1, so the comparison meets stitches with a style as well as
    // one without.
    written.SetTopStitchStyleDirectionType(ThickParametricLine::kStyleOnSideA);
    written.SetFlip(true);
    written.SetExtendEnd(true);
    written.SetCurved(true);
    written.SetSewingDirection(true);
    // The comparison helpers do not look at the puckering. That it leaves no trace in the record
    // shows further down, where the pair that was read writes the same bytes.
    written.GetStitches(1)[0]->ThickParametricLine::SetPuckering(&puckering, true);

    KqVariantMap map;
    written.Save(map);
    // Stitches are written as lists, one per side; the single-stitch keys are still accepted by
    // Load but must not be written. The name is not stored either.
    for (const char* key : {"mapSeamLineStitch0", "mapSeamLineStitch1", "qsName", "mapParamLine"})
        EXPECT_FALSE(KqVariantMapContains(map, key)) << key;

    SeamLineStitchPair read;
    read.Load(map, 300, seam.group.get(), seam.patterns, 0, QString(),
              ThickLineStyles::OfLibrary(*Library::GetInstance()));
    EXPECT_EQ(read.GetOwnerGroup(), seam.group.get());
    ExpectSamePairFields(read, written);
    ExpectSameStitches(read, written);
    EXPECT_EQ(read.GetTopStitchStyleDirectionType(), ThickParametricLine::kStyleOnSideA);
    // As no name is stored, Load builds one from the ID of the pair being read, not from the ID of
    // the pair that was written.
    EXPECT_EQ(read.GetName(), QStringLiteral("SeamLine Stitch Pair_%1").arg(read.GetID()));

    // Written again, the record is the same.
    KqVariantMap again;
    read.Save(again);
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    // Comparing whole byte vectors also catches a difference in a key that the helpers above do
    // not check.
    ASSERT_TRUE(KqVariantMapToByteVector(map, first));
    ASSERT_TRUE(KqVariantMapToByteVector(again, second));
    EXPECT_EQ(first, second);

    // The stitches are deleted while the styles and patterns they point to still exist.
    read.DeleteStitches();
    written.DeleteStitches();
    // The Library holds addresses of this test's local styles. Clearing the lists keeps those from
    // dangling and leaves them empty for tests that count on that.
    Library::GetInstance()->GetListedTopStitchStyles().clear();
    Library::GetInstance()->GetListedPuckeringStyles().clear();
}

// The walk's own style lists, not the Library's (empty here): the writer
// stores the style's place in its list, and the reader counts that place
// from its own base in its own list.
TEST_F(SeamLineStitchRecordTest, TheWalksOwnStyleListsNameTheStyles)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    TopStitchStyleProperty earlier;
    TopStitchStyleProperty style;
    PuckeringProperty puckering;
    // Lists of local objects are built with false, since a list must not delete what lives on the
    // stack. The pair lists further down that receive objects made with new are built with true.
    TopStitchStylePropertyLibrary writtenStyles(false);
    writtenStyles.push_back(&earlier);
    writtenStyles.push_back(&style);
    PuckeringPropertyLibrary writtenPuckering(false);
    writtenPuckering.push_back(&puckering);
    SeamLineStitchPair written;
    written.SetStitchType(SeamLineStitchPair::kTopstitch);
    written.Attach(seam.group.get(), 0.1f, 0.8f, false);
    written.SetStitchStyle(&style);
    written.GetStitches(0)[0]->ThickParametricLine::SetPuckering(&puckering, true);

    // Only styles marked as used in the document are counted.
    earlier.SetUsed(true);
    style.SetUsed(true);
    auto storedIndex = [](const KqVariantMap& map) {
        KqVariantArray stitches;
        KqVariantMap stitch;
        // The value -2 is returned when the list, its first entry or the index is missing, so a
        // failed lookup cannot pass for the expected 1 or 0.
        int index = -2;
        if (KqVariantMapGetList(map, "listSeamLineStitch0", stitches) && !stitches.empty() && stitches[0].toMap(stitch))
            KqVariantMapGetInt(stitch, "iIndex", index);
        return index;
    };
    // Two used styles are listed, so earlier counts as 0 and style as 1. Were earlier not marked
    // as used, style would be stored as 0 and could not be told from a style that is not found.
    KqVariantMap map;
    written.Save(map, ThickLineStyles{writtenStyles, writtenPuckering});
    EXPECT_EQ(storedIndex(map), 1);
    KqVariantMap againstLibrary;
    // Without lists of its own, Save looks in the Library, which is empty here. The style is not
    // found and 0 is stored.
    written.Save(againstLibrary);
    EXPECT_EQ(storedIndex(againstLibrary), 0);

    // The reader's lists hold two styles of its own before the file's.
    TopStitchStyleProperty own0;
    TopStitchStyleProperty own1;
    PuckeringProperty ownPuckering;
    TopStitchStylePropertyLibrary readStyles(false);
    for (TopStitchStyleProperty* listed : {&own0, &own1, &earlier, &style})
        readStyles.push_back(listed);
    PuckeringPropertyLibrary readPuckering(false);
    readPuckering.push_back(&ownPuckering);
    readPuckering.push_back(&puckering);
    SeamLineStitchPair read;
    // The base for styles is 2 and the stored index 1, so the reader takes place 3, which is
    // style. Without the base it would take place 1, own1. The last argument is the matching base
    // for puckerings.
    read.Load(map, 300, seam.group.get(), seam.patterns, 0, QString(),
              ThickLineStyles{readStyles, readPuckering, 2, 1});
    ASSERT_EQ(read.GetStitches(0).size(), 1u);
    EXPECT_EQ(read.GetStitches(0)[0]->GetTopStitchStyle(), &style);
    // A seam-line stitch's record does not name a puckering.
    EXPECT_EQ(read.GetStitches(0)[0]->GetPuckering(), nullptr);

    read.DeleteStitches();
    written.DeleteStitches();
}

// The map is put together by hand and holds stitch entries but none of the pair's own keys, so
// each pair field checked below is either a default or taken from a stitch.
TEST_F(SeamLineStitchRecordTest, OlderSingleStitchKeysComeFirstAndMissingKeysKeepTheDefaults)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLineStitchPair written;
    written.SetStitchType(SeamLineStitchPair::kPuckering);
    written.Attach(seam.group.get(), 0.2f, 0.4f, false);
    KqVariantMap stitchMap;
    // This saves one stitch by itself, through the base class, to get a valid entry that can be
    // placed under both kinds of key.
    written.GetStitches(0)[0]->ThickParametricLine::Save(stitchMap, true,
                                                         ThickLineStyles::OfLibrary(*Library::GetInstance()));

    KqVariantMap map;
    KqVariantMapInsert(map, "mapSeamLineStitch0", KqVariantFromMap(stitchMap));
    KqVariantMapInsert(map, "listSeamLineStitch0",
                       KqVariantFromList({KqVariantFromMap(stitchMap), KqVariantFromMap(stitchMap)}));
    SeamLineStitchPair read;
    read.Load(map, 300, seam.group.get(), seam.patterns, 0, QString(),
              ThickLineStyles::OfLibrary(*Library::GetInstance()));
    // One stitch comes from the single key and two from the list, 1 + 2 = 3: neither key replaces
    // the other.
    EXPECT_EQ(read.GetStitches(0).size(), 3u);
    EXPECT_TRUE(read.GetStitches(1).empty());
    // The stitches were laid over 0.2 to 0.4, yet the pair reads 0 to 1. A missing ratio is not
    // worked out from the stitches.
    EXPECT_EQ(read.GetStartRatio(), 0.0f);
    EXPECT_EQ(read.GetEndRatio(), 1.0f);
    EXPECT_EQ(read.GetTopStitchStyleDirectionType(), ThickParametricLine::kStyleOnBothSides);
    // The map holds no type for the pair; it is taken from the stitch on side 0, and the element
    // type 61 follows from it.
    EXPECT_EQ(read.GetThickLineType(), SeamLineStitchPair::kPuckering);
    EXPECT_EQ(read.GetType(), 61);

    // No stitch on side 0: the type stays the thick line's default.
    SeamLineStitchPair empty;
    const QString name = empty.GetName();
    // An empty map and a null group are both accepted. The pair keeps the name it was built with.
    empty.Load(KqVariantMap(), 300, nullptr, seam.patterns, 0, QString(),
               ThickLineStyles::OfLibrary(*Library::GetInstance()));
    EXPECT_EQ(empty.GetThickLineType(), 0);
    EXPECT_EQ(empty.GetName(), name);
    EXPECT_EQ(empty.GetType(), 55);
}

// Values no pair can have are refused; the pair keeps what it had, and a
// stitch whose shape is not in the pattern list is dropped.
TEST_F(SeamLineStitchRecordTest, DamagedRecordsKeepDefaults)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLineStitchPair written;
    written.SetStitchType(SeamLineStitchPair::kTopstitch);
    written.Attach(seam.group.get(), 0.2f, 0.4f, false);
    KqVariantMap map;
    written.Save(map);
    // The good value is taken out first, so that the damaged one is the sole entry under its key.
    // A ratio of 7 lies outside the range 0 to 1.
    KqVariantMapRemove(map, "fRatioStart");
    KqVariantMapInsert(map, "fRatioStart", KqVariantFromFloat(7.0f));
    KqVariantMapRemove(map, "enTopStitchStyleDirectionType");
    KqVariantMapInsert(map, "enTopStitchStyleDirectionType", KqVariantFromFloat(1.0f));

    SeamLineStitchPair read;
    read.Load(map, 300, seam.group.get(), seam.patterns, 0, QString(),
              ThickLineStyles::OfLibrary(*Library::GetInstance()));
    // The start falls back to the default 0, not to the 0.2 that was written, while the undamaged
    // end ratio is still read: one bad field does not reject the record.
    EXPECT_EQ(read.GetStartRatio(), 0.0f);
    EXPECT_EQ(read.GetEndRatio(), written.GetEndRatio());
    EXPECT_EQ(read.GetTopStitchStyleDirectionType(), ThickParametricLine::kStyleOnBothSides);

    // Side 1's stitch lies on the pattern b, which this list lacks, so it cannot be resolved. Side
    // 0 loads as usual, which leaves a pair with stitches on one side.
    PatternList onlyA(false);
    onlyA.push_back(seam.a.get());
    SeamLineStitchPair partly;
    partly.Load(map, 300, seam.group.get(), onlyA, 0, QString(), ThickLineStyles::OfLibrary(*Library::GetInstance()));
    EXPECT_EQ(partly.GetStitches(0).size(), 1u);
    EXPECT_TRUE(partly.GetStitches(1).empty());
}

TEST_F(SeamLineStitchRecordTest, ListsWriteOneMapPerPairAndReadEveryEntry)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLineStitchPairList written(true);
    for (int type : {SeamLineStitchPair::kTopstitch, SeamLineStitchPair::kPuckering}) {
        auto* pair = new SeamLineStitchPair();
        pair->SetStitchType(type);
        pair->Attach(seam.group.get(), 0.1f, 0.9f, false);
        written.push_back(pair);
    }
    KqVariantArray array;
    written.Save(array, ThickLineStyles::OfLibrary(*Library::GetInstance()));
    ASSERT_EQ(array.size(), 2u);
    // This entry is a number, not a map. It still yields a pair, so the pairs read keep the same
    // positions as the entries in the array.
    array.push_back(KqVariantFromInt(5));

    SeamLineStitchPairList read(true);
    read.Load(array, 300, seam.group.get(), seam.patterns, 0, QString(),
              ThickLineStyles::OfLibrary(*Library::GetInstance()));
    ASSERT_EQ(read.size(), 3u);
    ExpectSamePairFields(*read[0], *written[0]);
    ExpectSameStitches(*read[1], *written[1]);
    // The pair made from the number has no stitches but does belong to the group. Code that walks
    // a loaded list has to allow for an empty pair.
    EXPECT_FALSE(read[2]->HasStitchesOnSide(0));
    EXPECT_EQ(read[2]->GetOwnerGroup(), seam.group.get());
}

TEST_F(SeamLineStitchRecordTest, StreamRoundTripAndShortStreams)
{
    SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    // The stream reader is handed this pair where the map reader gets a pattern list, so both of
    // its sides are given their shapes before anything is read.
    SeamLinePair seamLinePair;
    seamLinePair.GetSide(0).SetShape(seam.a.get());
    seamLinePair.GetSide(1).SetShape(seam.b.get());

    SeamLineStitchPairList written(true);
    auto* pair = new SeamLineStitchPair();
    pair->SetStitchType(SeamLineStitchPair::kTopstitch);
    pair->Attach(seam.group.get(), 0.3f, 0.6f, false);
    pair->SetFlip(true);
    // The list takes the pair over, but the plain pointer stays valid for the comparisons below as
    // long as written exists.
    written.push_back(pair);
    const std::vector<uint8_t> bytes = QuilvanixTest::StreamBytesOf(written);
    ASSERT_FALSE(bytes.empty());

    SeamLineStitchPairList read(true);
    EXPECT_TRUE(QuilvanixTest::ReadStitchPairStream(bytes, 280, &seamLinePair, seam.group.get(), read));
    ASSERT_EQ(read.size(), 1u);
    ExpectSamePairFields(*read[0], *pair);
    ExpectSameStitches(*read[0], *pair, false);
    EXPECT_TRUE(read[0]->GetStitches(0)[0]->IsOnFirstSide());
    EXPECT_FALSE(read[0]->GetStitches(1)[0]->IsOnFirstSide());

    // A missing side-1 stitch still gives side 1 one default stitch.
    std::vector<uint8_t> oneSided = QuilvanixTest::StreamOfPairWithoutSide1(*pair);
    SeamLineStitchPairList sided(true);
    EXPECT_TRUE(QuilvanixTest::ReadStitchPairStream(oneSided, 280, &seamLinePair, seam.group.get(), sided));
    ASSERT_EQ(sided.size(), 1u);
    ASSERT_EQ(sided[0]->GetStitches(1).size(), 1u);
    // The default stitch has no shape, so code using a pair read from a stream must check for null
    // before following it.
    EXPECT_EQ(sided[0]->GetStitches(1)[0]->GetShape(), nullptr);
    EXPECT_FLOAT_EQ(sided[0]->GetStartRatio(), 0.3f);

    // Cut short: the pair read so far is kept, reading stops.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 3);
    SeamLineStitchPairList shortened(true);
    // The result is false although the list holds a pair. A caller that wants all or nothing has
    // to look at the result, not at the size of the list.
    EXPECT_FALSE(QuilvanixTest::ReadStitchPairStream(cut, 280, &seamLinePair, seam.group.get(), shortened));
    EXPECT_EQ(shortened.size(), 1u);

    // A count the stream cannot hold reads nothing.
    std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0};
    SeamLineStitchPairList none(true);
    // This fails before the first pair is made, unlike the shortened stream above, which fails
    // after it.
    EXPECT_FALSE(QuilvanixTest::ReadStitchPairStream(huge, 280, &seamLinePair, seam.group.get(), none));
    EXPECT_TRUE(none.empty());
}
