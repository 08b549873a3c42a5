// The thick line: construction and copies, presets, its bands, the corner
// types of outer seam allowances and its records.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/BindedTrimObject.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/InstructionLine.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/PatternStreamLayout.h"
#include "support/layouts/StreamFile.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using QuilvanixTest::Rect;
using namespace QuilvanixTest;

namespace {

class ThickParametricLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fabric goes into the library before the pattern is built, and each test gets a
        // pattern of its own.
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        pattern = std::make_unique<Pattern>(Rect(0, 0, 100, 100));
        // The shader switch belongs to a global object. It is remembered here and put back in
        // TearDown, so a test that changes it does not affect those that run later.
        savedShader = GraphicOption::GetInstance()->GetUseShader();
    }
    void TearDown() override
    {
        // The pattern lists its allowances as bare pointers, while the fixture owns the lines.
        // Members are destroyed in reverse order, so owned goes before pattern; without this clear
        // the pattern would be destroyed with a list of dead pointers.
        pattern->GetOuterSeamAllowanceLines().clear();
        GraphicOption::GetInstance()->SetUseShader(savedShader);
    }
    Line* LineAt(size_t i) const { return pattern->GetLineList()[i]; }

    // An outer seam allowance on outline line i, listed on the pattern.
    ThickParametricLine* Allowance(size_t i)
    {
        // The line covers the whole of outline line i, from ratio 0 to 1, with thick line type 13,
        // the type of an outer seam allowance.
        owned.push_back(std::make_unique<ThickParametricLine>(pattern.get(), LineAt(i), LineAt(i), 0.0f, 1.0f, 13));
        pattern->GetOuterSeamAllowanceLines().push_back(owned.back().get());
        return owned.back().get();
    }

    // A style of one enabled stitch entry of the type name and line count.
    static void GiveStitch(TopStitchStyleProperty& style, const char* typeName, int lines)
    {
        auto stitch = std::make_unique<StitchProperty>();
        stitch->SetEnabled(true);
        stitch->SetStitchTypeName(QString::fromLatin1(typeName));
        stitch->SetNumberOfLines(lines);
        // The style takes over the stitch, so tests that want to change it later fetch it again
        // through GetMultiStitch.
        style.GetMultiStitch()->AppendStitch(std::move(stitch));
    }

    std::unique_ptr<Pattern> pattern;
    std::vector<std::unique_ptr<ThickParametricLine>> owned;
    bool savedShader = true;
};

} // namespace

TEST_F(ThickParametricLineTest, ConvertedAndCopiedLinesCarryWhatTheirTypeAsks)
{
    // The style is declared before the lines that use it and so outlives them; each line holding
    // it counts as one reference.
    TopStitchStyleProperty style;
    ThickParametricLine source(pattern.get(), LineAt(0), LineAt(0), 0.2f, 0.7f, 3);
    source.SetFlip(true);
    source.SetCurveRadius(2.0f);
    source.SetTopStitchStyle(&style, false);
    ASSERT_EQ(style.GetReferCount(), 1u);

    // An outer seam allowance made from it takes neither flags nor presets.
    ThickParametricLine allowance(source, 13);
    EXPECT_FALSE(allowance.GetFlip());
    // The radius is 5 and not the source's 2: a line of type 13 starts from its own defaults.
    EXPECT_EQ(allowance.GetCurveRadius(), 5.0f);
    EXPECT_EQ(allowance.GetTopStitchStyle(), nullptr);
    EXPECT_EQ(allowance.GetType(), 73);
    ThickParametricLine stitch(source, 5);
    EXPECT_TRUE(stitch.GetFlip());
    EXPECT_EQ(stitch.GetTopStitchStyle(), &style);
    // The source and the type 5 line hold the style. The allowance in between added nothing.
    EXPECT_EQ(style.GetReferCount(), 2u);

    // A copy that drops the presets leaves the count alone.
    ThickParametricLine dropped(false);
    // The second argument leaves the presets behind, while the flags and the name still come
    // across.
    dropped.CopyFrom(&source, true);
    EXPECT_EQ(dropped.GetTopStitchStyle(), nullptr);
    EXPECT_EQ(style.GetReferCount(), 2u);
    EXPECT_TRUE(dropped.GetFlip());
    EXPECT_EQ(dropped.GetName(), source.GetName());

    // A mirrored mapped copy turns the ratios and the direction.
    const std::map<const Line*, Line*> images{{LineAt(0), LineAt(2)}};
    // The last argument asks for a mirrored copy. Each ratio r becomes 1 - r and keeps its role:
    // the start 0.2 turns into 0.8 and the end 0.7 into 0.3. The start is then larger than the
    // end, which fits the turned direction.
    std::unique_ptr<ThickParametricLine> mirrored(source.MakeMappedCopy(images, pattern.get(), false));
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->GetStartLine(), LineAt(2));
    EXPECT_FLOAT_EQ(mirrored->GetStartRatio(), 0.8f);
    EXPECT_FLOAT_EQ(mirrored->GetEndRatio(), 0.3f);
    EXPECT_NE(mirrored->GetDirection(), source.GetDirection());
    // The map has no image for the source's line, so no copy is made and the caller has to expect
    // null.
    EXPECT_EQ(source.MakeMappedCopy({}, pattern.get(), true), nullptr);
}

// A selected thick line captures itself; a copy holds trims of its own.
TEST_F(ThickParametricLineTest, SelectionCapturesTheLineAndCopiesOwnTheirTrims)
{
    ThickParametricLine line(pattern.get(), LineAt(0), LineAt(0), 0.2f, 0.7f, 3);
    std::vector<SelectedElement> captured;
    line.CollectSelectionStates(captured);
    // A line that is not selected adds nothing, so the vector holds selected elements alone.
    EXPECT_TRUE(captured.empty());
    line.Select();
    line.CollectSelectionStates(captured);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].GetElement(), &line);

    const std::vector<std::vector<vec2>> quads{{vec2(0, 0), vec2(4, 0), vec2(4, 1), vec2(0, 1)}};
    // The line takes over the trim and deletes it in DeleteTrims, so it has to come from new.
    line.AddTrim(new BindedTrimObject(2, nullptr, {}, quads, 0.5f, pattern.get()));
    auto copy = std::make_unique<ThickParametricLine>(false);
    copy->CopyFrom(&line);
    ASSERT_EQ(copy->GetTrims().size(), 1u);
    const BindedTrimObject* trim = copy->GetTrims()[0];
    // The copy makes a trim object of its own. Sharing the pointer would let both lines delete the
    // same trim.
    EXPECT_NE(trim, line.GetTrims()[0]);
    EXPECT_EQ(trim->GetRenderType(), 2);
    EXPECT_EQ(trim->GetPattern(), pattern.get());
    EXPECT_EQ(trim->GetLift(), 0.5f);
    ASSERT_EQ(trim->GetQuads().size(), 1u);
    EXPECT_EQ(trim->GetQuads()[0][1].x, 4.0f);
    EXPECT_EQ(trim->GetRenderShape(), nullptr);
    // Each line deletes its own trims.
    line.DeleteTrims();
    // Reading the copy's trim after the source has deleted its own shows that the two share no
    // data.
    EXPECT_EQ(copy->GetTrims()[0]->GetQuads().size(), 1u);
}

TEST_F(ThickParametricLineTest, DefaultPickingTakesTheCurrentStyleElseTheFirst)
{
    TopStitchStyleProperty first;
    TopStitchStyleProperty second;
    // This is the list of the global library, so whatever is added here has to be taken out again
    // before the test ends.
    TopStitchStylePropertyLibrary& listed = Library::GetInstance()->GetListedTopStitchStyles();
    listed.push_back(&first);
    listed.push_back(&second);
    {
        // With no style marked as default, the first in the list is picked. The surrounding block
        // ends the lives of these lines before the reference count is checked.
        ThickParametricLine picked(true);
        EXPECT_EQ(picked.GetTopStitchStyle(), &first);
        second.MarkDefault();
        ThickParametricLine current(true);
        EXPECT_EQ(current.GetTopStitchStyle(), &second);
        // Without the argument no style is picked, even though the library has a default by now.
        ThickParametricLine plain;
        EXPECT_EQ(plain.GetTopStitchStyle(), nullptr);
    }
    // Each line gives its reference back when it is destroyed.
    EXPECT_EQ(first.GetReferCount(), 0u);
    // The qualified call runs the plain vector's clear, which drops the pointers and deletes
    // nothing. The styles are locals of this test, so they must be neither deleted by the list nor
    // left in it.
    listed.std::vector<TopStitchStyleProperty*>::clear();
}

// Rows of a zigzag-like seam-line stitch lie on the side of the seam's side;
// other lines and other stitches lay theirs with side code 0.
TEST_F(ThickParametricLineTest, StitchBandsFollowRowsTypesAndSides)
{
    TopStitchStyleProperty overlock;
    GiveStitch(overlock, "Overlock", 3);
    struct Case {
        int type;
        bool firstSide;
        int side;
    };
    // The same three-row stitch in each case: on type 5 the side code is 3 for the first side and
    // 4 for the other, on type 3 it is 0.
    for (const Case c : {Case{5, true, 3}, Case{5, false, 4}, Case{3, true, 0}}) {
        SCOPED_TRACE(c.type);
        ThickParametricLine line(pattern.get(), LineAt(0), LineAt(0), 0.0f, 1.0f, c.type);
        // The side has to be set before the style, because giving the line a style lays the bands
        // at once and each band stores its side.
        line.SetFirstSide(c.firstSide);
        line.SetTopStitchStyle(&overlock);
        ASSERT_EQ(line.GetRegions().size(), 3u);
        for (uint32_t row = 0; row < 3; ++row) {
            EXPECT_EQ(line.GetRegions()[row]->GetKind(), ThickRegionKind::Stitch);
            EXPECT_EQ(line.GetRegions()[row]->GetSide(), c.side);
            EXPECT_EQ(line.GetRegions()[row]->GetRow(), row);
        }
        // Laying them again retires the old ones.
        line.RebuildStitchRegions();
        // Replaced bands are not deleted straight away. They move to the retired list and live on
        // until DeleteRetiredRegions is called.
        EXPECT_EQ(line.GetRetiredRegions().size(), 3u);
        line.DeleteRetiredRegions();
        EXPECT_TRUE(line.GetRetiredRegions().empty());
    }
    // An unset line count (0 stores 10000) lays no band; 1 lays one; a
    // hem lays none.
    for (const auto& [lines, type, bands] : {std::tuple{0, 3, 0u}, std::tuple{1, 3, 1u}, std::tuple{1, 1, 0u}}) {
        TopStitchStyleProperty style;
        GiveStitch(style, "Straight", lines);
        ThickParametricLine line(pattern.get(), LineAt(0), LineAt(0), 0.0f, 1.0f, type);
        line.SetTopStitchStyle(&style);
        EXPECT_EQ(line.GetRegions().size(), bands) << lines << " " << type;
    }
}

TEST_F(ThickParametricLineTest, WithoutShadersNoPuckeringOrSeamNormalMapBand)
{
    PuckeringProperty puckering;
    for (const bool shader : {false, true}) {
        // The switch is set before the lines get their presets, because the bands are laid at that
        // moment.
        GraphicOption::GetInstance()->SetUseShader(shader);
        ThickParametricLine outer(pattern.get(), LineAt(0), LineAt(0), 0.0f, 1.0f, 7);
        outer.SetPuckering(&puckering);
        // The line accepts the puckering either way; without shaders it just lays no band for it.
        EXPECT_EQ(outer.GetRegions().size(), shader ? 1u : 0u);
        ThickParametricLine seam(pattern.get(), LineAt(0), LineAt(0), 0.0f, 1.0f, 4);
        seam.SetSeamLineNormalMap(std::make_shared<SeamLineNormalMapProperty>(), true);
        // The seam's normal map brings two bands where the puckering above brings one.
        EXPECT_EQ(seam.GetRegions().size(), shader ? 2u : 0u);
    }
}

TEST_F(ThickParametricLineTest, TheWidthIsSetOnlyOnASingleBandAndAboveZero)
{
    ThickParametricLine* line = Allowance(0);
    // The band keeps the pointer as the width it owns, so the float is made with new and not
    // deleted here.
    line->CreateRegionWithSide(new float(-10.0f), 1, -10.0f, false);
    const float before = *line->GetRegions()[0]->GetOwnedWidth();
    for (float width : {0.0f, -3.0f}) {
        line->SetOuterSeamAllowanceWidthInDisplayUnit(width);
        // Zero and negative widths are ignored and the stored -10 stays. A positive width would be
        // the only way to change it.
        EXPECT_EQ(*line->GetRegions()[0]->GetOwnedWidth(), before) << width;
    }
    line->CreateRegion(new float(-4.0f), -4.0f, false);
    // CreateRegion is given no side and chooses one itself, here side 2 for the second band.
    EXPECT_EQ(line->GetRegions()[1]->GetSide(), 2);
    // With two bands there is no single offset to report, so the result is 0 although neither
    // width is.
    EXPECT_EQ(line->GetSingleRegionOffset(), 0.0f);
}

TEST_F(ThickParametricLineTest, CornerTypesFollowTheNeighbours)
{
    ThickParametricLine* before = Allowance(0);
    ThickParametricLine* middle = Allowance(1);
    ThickParametricLine* after = Allowance(2);
    EXPECT_EQ(middle->GetStartNeighbour(), before);
    EXPECT_EQ(middle->GetEndNeighbour(), after);
    EXPECT_FALSE(after->HasEndNeighbour());

    // Joined corner index 2 is stored as type 5 at both ends. The facing ends of the two
    // neighbours get the same type, since a corner belongs to both lines that meet there.
    middle->SetJoinedCornerType(2, 3);
    EXPECT_EQ(middle->GetStartOuterSeamAllowanceType(), 5);
    EXPECT_EQ(middle->GetEndOuterSeamAllowanceType(), 5);
    EXPECT_EQ(before->GetEndOuterSeamAllowanceType(), 5);
    EXPECT_EQ(after->GetStartOuterSeamAllowanceType(), 5);
    // Index 6 is not taken up and the corner stays as it was.
    middle->SetJoinedCornerType(6, 3);
    EXPECT_EQ(middle->GetStartOuterSeamAllowanceType(), 5);

    // A joined type at an end without a neighbour stores 9; a free-end
    // type there is kept, and is 9 at an end with one.
    after->SetEndOuterSeamAllowanceType(4);
    EXPECT_EQ(after->GetEndOuterSeamAllowanceType(), 9);
    after->SetEndOuterSeamAllowanceType(2);
    EXPECT_EQ(after->GetEndFreeEndType(), 2);
    // This end has a neighbour, so the call changes nothing: the joined type 5 stays, and asking
    // for a free-end type gives 9, which stands for none.
    middle->SetStartFreeEndType(1);
    EXPECT_EQ(middle->GetStartOuterSeamAllowanceType(), 5);
    EXPECT_EQ(middle->GetStartFreeEndType(), 9);
    // Type 0 is a free-end type, so at a joined end it is stored as 9, and the neighbour's facing
    // end follows.
    middle->SetStartOuterSeamAllowanceType(0);
    EXPECT_EQ(middle->GetStartOuterSeamAllowanceType(), 9);
    EXPECT_EQ(before->GetEndOuterSeamAllowanceType(), 9);

    // Neither end qualifies: no index and a null icon.
    middle->SetSelectedPart(0);
    EXPECT_EQ(middle->GetJoinedCornerIndex(), 9);
    EXPECT_TRUE(middle->GetJoinedCornerIcon().isNull());
    middle->SetSelectedPart(2);
    // The index can only come from the end, which still stores type 5; the start was set to 9
    // above. It is the same 2 that SetJoinedCornerType was given.
    EXPECT_EQ(middle->GetJoinedCornerIndex(), 2);
}

TEST_F(ThickParametricLineTest, RecordsKeepTheirKeysAndTheOffsetBand)
{
    TopStitchStylePropertyLibrary styles(false);
    PuckeringPropertyLibrary puckerings(false);
    PuckeringProperty puckering;
    // The puckering has index 0 in this list, and the type 8 record below finds it through its
    // "iIndex" of 0.
    puckerings.push_back(&puckering);
    const ThickLineStyles none{styles, puckerings};

    // Without "iIndex" the flags and type load, the name and code stay.
    KqVariantMap partial;
    KqVariantMapInsert(partial, "enThickLineType", KqVariantFromInt(3));
    KqVariantMapInsert(partial, "bFlip", KqVariantFromBool(true));
    ThickParametricLine read;
    ASSERT_TRUE(read.Load(partial, 1000, pattern.get(), false, none));
    EXPECT_EQ(read.GetThickLineType(), 3);
    EXPECT_TRUE(read.GetFlip());
    // The record carries no name, so the line keeps the one made from its own ID.
    EXPECT_EQ(read.GetName(), QStringLiteral("ParamLine_%1").arg(read.GetID()));
    // The thick line type was loaded as 3, yet the element code is still that of a fresh line.
    // Compare the complete type 13 record below, which ends up with 73.
    EXPECT_EQ(read.GetType(), 29);

    // A type-13 record builds its offset band; a type-8 one takes its
    // puckering and a zero band.
    KqVariantMap allowance;
    KqVariantMapInsert(allowance, "enThickLineType", KqVariantFromInt(13));
    KqVariantMapInsert(allowance, "fOuterSeamAllowanceOffset", KqVariantFromFloat(10.0f));
    KqVariantMapInsert(allowance, "enStartOuterSeamAllowanceType", KqVariantFromInt(1));
    KqVariantMapInsert(allowance, "iIndex", KqVariantFromInt(0));
    ThickParametricLine band;
    ASSERT_TRUE(band.Load(allowance, 1000, pattern.get(), false, none));
    ASSERT_EQ(band.GetRegions().size(), 1u);
    // The offset of the record becomes the width of the one band, which lies on side 1.
    EXPECT_EQ(*band.GetRegions()[0]->GetOwnedWidth(), 10.0f);
    EXPECT_EQ(band.GetRegions()[0]->GetSide(), 1);
    EXPECT_EQ(band.GetStartOuterSeamAllowanceType(), 1);
    EXPECT_EQ(band.GetType(), 73);
    KqVariantMap seam;
    KqVariantMapInsert(seam, "enThickLineType", KqVariantFromInt(8));
    KqVariantMapInsert(seam, "fOuterSeamAllowanceOffset", KqVariantFromFloat(10.0f));
    KqVariantMapInsert(seam, "iIndex", KqVariantFromInt(0));
    ThickParametricLine puckered;
    ASSERT_TRUE(puckered.Load(seam, 1000, pattern.get(), false, none));
    EXPECT_EQ(puckered.GetPuckering(), &puckering);
    ASSERT_EQ(puckered.GetRegions().size(), 1u);
    // The record holds the same offset of 10 as the one before, but type 8 does not use it for its
    // band.
    EXPECT_EQ(*puckered.GetRegions()[0]->GetOwnedWidth(), 0.0f);
}

// The index counts from the base of the styles that an added garment's list
// put after the document's own.
TEST_F(ThickParametricLineTest, TheStoredIndexCountsFromTheBase)
{
    // The styles live in this array and the list just points to them, so it is built with false
    // and must not delete them.
    TopStitchStyleProperty listed[5];
    TopStitchStylePropertyLibrary styles(false);
    for (TopStitchStyleProperty& style : listed)
        styles.push_back(&style);
    PuckeringPropertyLibrary puckerings(false);
    KqVariantMap record;
    KqVariantMapInsert(record, "enThickLineType", KqVariantFromInt(3));
    KqVariantMapInsert(record, "iIndex", KqVariantFromInt(1));
    // The stored index is 1 both times. With base 3 it means 3 + 1 = 4, with base 0 it means 1.
    for (const auto& [base, want] : {std::pair{3, 4}, std::pair{0, 1}}) {
        ThickParametricLine line;
        ASSERT_TRUE(line.Load(record, 1000, pattern.get(), false, ThickLineStyles{styles, puckerings, base, 0}));
        EXPECT_EQ(line.GetTopStitchStyle(), &listed[want]) << base;
    }
}

// Streams before 228 hold nothing; 229 no type, 250 bCurved; the list of
// 276 makes its lines stitches, 277 keeps the stored types.
TEST_F(ThickParametricLineTest, OlderStreamsReadWhatTheirVersionHolds)
{
    TopStitchStylePropertyLibrary styles(false);
    PuckeringPropertyLibrary puckerings(false);
    const ThickLineStyles none{styles, puckerings};
    struct Case {
        int version;
        bool typeStored;
        bool curvedStored;
    };
    for (const Case c : {Case{227, false, false}, Case{229, false, false}, Case{250, true, true}}) {
        SCOPED_TRACE(c.version);
        // The temporary file vanishes when it is closed, and the pointer's deleter closes it even
        // if an assertion leaves the test early.
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
        // The fields are written in the order in which the reader takes them: three flags, the
        // type, the curved flag and the index. A version that lacks a field must not have it in
        // the stream, or all that follows would shift.
        if (c.version >= 228) {
            WriteStreamBool(file.get(), true);
            WriteStreamBool(file.get(), false);
            WriteStreamBool(file.get(), true);
            if (c.typeStored)
                WriteStreamInt32(file.get(), 13);
            if (c.curvedStored)
                WriteStreamBool(file.get(), true);
            WriteStreamInt32(file.get(), 0);
        }
        // A marker right after the record. Reading it back intact shows that the line took exactly
        // the bytes of its version, neither more nor fewer.
        WriteStreamUInt32(file.get(), 0xC0FFEEu);
        std::rewind(file.get());
        ThickParametricLine line;
        ASSERT_TRUE(line.ReadLegacyStream(file.get(), c.version, pattern.get(), false, none));
        uint32_t sentinel = 0;
        ASSERT_TRUE(ReadStreamUInt32(file.get(), sentinel));
        EXPECT_EQ(sentinel, 0xC0FFEEu);
        // Version 227 reads nothing and still succeeds, so the line keeps its defaults.
        EXPECT_EQ(line.GetFlip(), c.version >= 228);
        EXPECT_EQ(line.GetThickLineType(), c.typeStored ? 13 : 0);
        EXPECT_EQ(line.GetCurved(), c.curvedStored);
    }
    for (const auto& [version, type] : {std::pair{276, 3}, std::pair{277, 13}}) {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
        ThickParametricLine written(pattern.get(), LineAt(0), LineAt(0), 0.0f, 1.0f, 13);
        // The list reader expects the number of lines first and then the lines themselves. The
        // bytes are the same for both versions, so just the version passed to the reader decides
        // the type.
        WriteStreamUInt32(file.get(), 1);
        ASSERT_TRUE(written.WriteLegacyStream(file.get(), false));
        std::rewind(file.get());
        ThickParametricLineList list(true);
        ASSERT_TRUE(list.ReadLegacyStream(file.get(), version, pattern.get(), false, none));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->GetThickLineType(), type) << version;
    }
}

// The oldest decorative stitches embed their stitch: each brings a style of
// its own, which an equal listed style stands for.
TEST_F(ThickParametricLineTest, OldestDecorativeStitchesBringTheirStyleOnce)
{
    {
        ByteLayout bytes = DecorStitchList(241, {{1}, {1}});
        StreamFile file(bytes.U32(kStreamSentinel).ToByteArray());
        ThickParametricLineList list(true);
        std::vector<TopStitchStyleProperty*> added;
        ASSERT_TRUE(list.ReadLegacyDecorStitchStream(file.get(), 241, pattern.get(), QString(), added));
        EXPECT_TRUE(AtStreamSentinel(file.get()));
        ASSERT_EQ(list.size(), 2u);
        // One new style for two lines: it is reported once, put into the library's list and
        // referred to twice.
        ASSERT_EQ(added.size(), 1u);
        const auto& listed = Library::GetInstance()->GetListedTopStitchStyles();
        EXPECT_NE(std::find(listed.begin(), listed.end(), added[0]), listed.end());
        EXPECT_EQ(added[0]->GetReferCount(), 2u);
        for (const ThickParametricLine* line : list) {
            EXPECT_EQ(line->GetTopStitchStyle(), added[0]);
            EXPECT_EQ(line->GetThickLineType(), 3);
            EXPECT_EQ(line->GetName(), QStringLiteral("Stitch_%1").arg(line->GetID()));
            EXPECT_EQ(line->GetStartLine(), LineAt(1));
            EXPECT_FLOAT_EQ(line->GetEndRatio(), 0.7f);
            EXPECT_TRUE(line->GetFlip());
            EXPECT_FALSE(line->GetExtendStart());
            EXPECT_TRUE(line->GetExtendEnd());
        }
        ASSERT_EQ(added[0]->GetMultiStitch()->GetStitchCount(), 1);
        EXPECT_FLOAT_EQ(added[0]->GetMultiStitch()->GetStitch(0)->GetOffset(), 4.0f);
    }
    // Up to 81 the stitch's values follow the span, and its picture is
    // named by its preset.
    for (const int version : {80, 81}) {
        SCOPED_TRACE(version);
        ByteLayout bytes;
        WriteDecorStitch(bytes, version, {2, "Zig"});
        StreamFile file(bytes.U32(kStreamSentinel).ToByteArray());
        ThickParametricLine line;
        std::vector<TopStitchStyleProperty*> added;
        ASSERT_TRUE(line.ReadLegacyDecorStitch(file.get(), version, pattern.get(), QString(), added));
        // The reader has to stop exactly at the marker, whether or not the name is in the record.
        EXPECT_TRUE(AtStreamSentinel(file.get()));
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(line.GetStartLine(), LineAt(2));
        EXPECT_TRUE(line.GetFlip());
        EXPECT_TRUE(line.GetCurved());
        EXPECT_TRUE(line.GetExtendStart());
        EXPECT_FALSE(line.GetExtendEnd());
        const StitchProperty* stitch = added[0]->GetMultiStitch()->GetStitch(0);
        EXPECT_FLOAT_EQ(stitch->GetOffsetInUnit(), 6.0f);
        EXPECT_FLOAT_EQ(stitch->GetThicknessInUnit(), 1.0f);
        EXPECT_FLOAT_EQ(stitch->GetStitchLengthInUnit(), 4.0f);
        const QString preset = version > 80 ? QStringLiteral("Zig") : QString();
        EXPECT_EQ(stitch->GetSTPName(), preset);
        EXPECT_TRUE(stitch->GetTexturePath().endsWith("Preset/Sewing/Topstitch_Image/Tz/" + preset + ".png"));
    }
    // A stream cut inside its stitch is refused.
    const QByteArray whole = DecorStitchList(241, {{1}}).ToByteArray();
    // Taking off the last two bytes leaves a stream whose start is fine, so the failure comes only
    // after part of the stitch has been read.
    StreamFile cut(whole.left(whole.size() - 2));
    ThickParametricLineList list(true);
    std::vector<TopStitchStyleProperty*> added;
    EXPECT_FALSE(list.ReadLegacyDecorStitchStream(cut.get(), 241, pattern.get(), QString(), added));
    // The line that could not be read in full does not stay in the list.
    EXPECT_TRUE(list.empty());
}

// One puckering band covers every row of its stitch: centred on the rows at
// o, o + d, ... and 40 mm plus the rows' spread wide.
TEST_F(ThickParametricLineTest, PuckeringBandsCoverTheRowsOfTheirStitch)
{
    struct Case {
        int rows;
        bool enabled;
        float bandOffset;
        float bandWidth;
    };
    // With o = 5 and d = 2, n rows spread over (n - 1) × 2 mm. Three rows lie at 5, 7 and 9, so
    // the centre is 7 and the width 40 + 4 = 44. The last case has a disabled stitch, whose band
    // must not be touched.
    for (const Case c : {Case{1, true, 5.0f, 40.0f}, Case{2, true, 6.0f, 42.0f}, Case{3, true, 7.0f, 44.0f},
                         Case{3, false, -1.0f, -1.0f}}) {
        SCOPED_TRACE(c.rows);
        TopStitchStyleProperty style;
        GiveStitch(style, "Straight", c.rows);
        MultiStitchProperty& multi = *style.GetMultiStitch();
        StitchProperty& stitch = *multi.GetStitch(0);
        stitch.SetOffset(5.0f);
        stitch.SetStitchDistance(2.0f);
        // The expected numbers depend on these two values, so the test stops here if the setters
        // stored something else.
        ASSERT_FLOAT_EQ(stitch.GetOffset(), 5.0f);
        ASSERT_FLOAT_EQ(stitch.GetStitchDistance(), 2.0f);
        stitch.SetEnabled(c.enabled);
        ASSERT_EQ(multi.GetPuckeringCount(), 1);
        PuckeringProperty& puckering = *multi.GetPuckering(0);
        // The value -1 marks a band that has not been worked out. In the disabled case it must
        // still be there at the end.
        puckering.SetBandOffset(-1.0f);
        puckering.SetBandWidth(-1.0f);
        ThickParametricLine line(pattern.get(), LineAt(0), LineAt(0), 0.0f, 1.0f, 3);
        // Giving the line its style is what works out the band, so the rows, the offset and the
        // distance all have to be in place by now.
        line.SetTopStitchStyle(&style);
        EXPECT_FLOAT_EQ(puckering.GetBandOffset(), c.bandOffset);
        EXPECT_FLOAT_EQ(puckering.GetBandWidth(), c.bandWidth);
    }
}

// Flip and both-sides flags, and a seam's second band, count only on a
// shape that is not a pattern.
TEST_F(ThickParametricLineTest, OnlyAShapeThatIsNoPatternIsPlain)
{
    Shape2D plain(Rect(0, 0, 10, 10), nullptr, true, false, false);
    const ThickParametricLine onPlain(&plain, plain.GetLineList()[0], plain.GetLineList()[0], 0.0f, 1.0f, 3);
    const ThickParametricLine onPattern(pattern.get(), LineAt(0), LineAt(0), 0.0f, 1.0f, 3);
    const ThickParametricLine onNothing;
    EXPECT_TRUE(onPlain.IsOnPlainShape());
    EXPECT_FALSE(onPattern.IsOnPlainShape());
    // A line without a shape is not on a plain shape either, so a false result does not mean that
    // there is a pattern.
    EXPECT_FALSE(onNothing.IsOnPlainShape());
}

// An instruction line's record carries its type and scale; it reads back as
// an instruction line, and a type outside the icons' range shows no symbol.
TEST_F(ThickParametricLineTest, InstructionLineRecordsReadBackAsInstructionLines)
{
    TopStitchStylePropertyLibrary styles(false);
    PuckeringPropertyLibrary puckerings(false);
    const ThickLineStyles none{styles, puckerings};
    InstructionLine gather(pattern.get(), LineAt(1), LineAt(1), 0.25f, 0.75f, InstructionLine::kGather);
    gather.SetScale(150.0f);
    // Type 99 lies outside the known instruction types. It can be written to a record, but comes
    // back as kNone.
    InstructionLine odd(pattern.get(), LineAt(1), LineAt(1), 0.25f, 0.75f, 99);
    ThickParametricLineList written;
    written.push_back(&gather);
    written.push_back(&odd);
    KqVariantArray records;
    // The outline's line list goes to the writer and later to the reader, so the record can name a
    // line by its place in that list and find it again.
    written.WriteRecords(records, pattern->GetLineList(), none);
    ASSERT_EQ(records.size(), 2u);

    ThickParametricLineList read(true);
    ASSERT_TRUE(read.ReadRecords(records, 1000, pattern.get(), pattern->GetLineList(), none));
    ASSERT_EQ(read.size(), 2u);
    // The list has to choose the class from the record. If it made a plain thick line here, the
    // instruction type and the scale would be lost.
    const auto* first = dynamic_cast<const InstructionLine*>(read[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetThickLineType(), 14);
    EXPECT_EQ(first->GetInstructionType(), InstructionLine::kGather);
    EXPECT_FLOAT_EQ(first->GetScale(), 150.0f);
    EXPECT_EQ(first->GetStartLine(), LineAt(1));
    EXPECT_FLOAT_EQ(first->GetEndRatio(), 0.75f);
    const auto* second = dynamic_cast<const InstructionLine*>(read[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetInstructionType(), InstructionLine::kNone);
}
