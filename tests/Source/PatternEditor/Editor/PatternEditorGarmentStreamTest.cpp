// The 2D garment of the older pattern-and-cloth stream read into the editor:
// each version reads exactly its sections, an added garment is one "Add
// Garment" step, and a stream cut or refused anywhere leaves the editor's
// garment as it was.
#include <cstdint>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimPattern.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SubLayer.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/SewnPatterns.h"
#include "support/WarningCapture.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

class GarmentStreamTest : public WithFabric {
protected:
    void TearDown() override { garment.ClearGarment(); }

    PatternEditor& editor() { return garment.editor; }

    bool Import(FILE* file, int version, bool add)
    {
        DXFImportOption options;
        options.add = add;
        return editor().ReadGarmentStream(file, version, options, false);
    }

    LibraryPatternEditor garment;
};

} // namespace

// Each version reads the sections it holds and no more: the sentinel after
// the garment is where the reader stops. Topstitch styles come from 228,
// dummy shapes (read and dropped) from 240 to 262, the UV guide box from 264.
TEST_F(GarmentStreamTest, EachVersionReadsItsSectionsToTheEnd)
{
    struct Case {
        int version;
        bool topStitch;
        bool uvGuide;
    };
    for (const Case& c :
         {Case{226, false, false}, Case{228, true, false}, Case{241, true, false}, Case{245, true, false},
          Case{263, true, false}, Case{264, true, true}, Case{277, true, true}}) {
        SCOPED_TRACE(c.version);
        editor().GetUVGuideBox()->SetCorners(vec2(0.0f, 0.0f), vec2(1.0f, 1.0f));
        editor().SetLockUVGuide(false);
        StreamFile file(SampleGarment2DStream(c.version).ToByteArray());
        ASSERT_TRUE(Import(file.get(), c.version, false));
        EXPECT_TRUE(AtStreamSentinel(file.get()));
        bool hasEdge = false;
        for (const TopStitchStyleProperty* style : Library::GetInstance()->GetListedTopStitchStyles())
            hasEdge = hasEdge || (style && style->GetName() == QStringLiteral("Edge"));
        EXPECT_EQ(hasEdge, c.topStitch);
        const BoundingRectangle& box = *editor().GetUVGuideBox();
        EXPECT_EQ(box.GetMax().y, c.uvGuide ? 220.0f : 1.0f);
        EXPECT_EQ(box.GetMin().x, c.uvGuide ? 10.0f : 0.0f);
        EXPECT_EQ(editor().IsUVGuideLocked(), c.uvGuide);
        EXPECT_TRUE(editor().GetPatterns().empty());
        garment.ClearGarment();
    }
}

// An added stream garment is one undo step named "Add Garment", appended
// after the editor's patterns; undoing it leaves the garment as it was.
TEST_F(GarmentStreamTest, AddingIsOneAddGarmentStep)
{
    const std::vector<Pattern*> before = garment.AddSewnPair();
    const int64_t steps = editor().GetUndoRecordCount();
    StreamFile file(SampleGarment2DStream(228).ToByteArray());

    ASSERT_TRUE(Import(file.get(), 228, true));

    ASSERT_EQ(editor().GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor().GetUndoRecord(static_cast<size_t>(steps))->GetText(), QStringLiteral("Add Garment"));
    ASSERT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_EQ(editor().GetPatterns()[0], before[0]);
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    editor().Undo();
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
}

// A stream cut at any length, a dummy shape whose shape stream cannot be
// followed, or a pattern whose own stream is refused: the import fails and
// the open garment, its fabric list and its undo stack stay as they were.
TEST_F(GarmentStreamTest, ACutOrRefusedStreamLeavesTheGarmentAsItWas)
{
    garment.AddSewnPair();
    Library* library = Library::GetInstance();
    const size_t fabrics = library->GetListedFabrics().size();
    const size_t registered = library->GetPatterns().size();
    const int64_t steps = editor().GetUndoRecordCount();
    const auto expectUnchanged = [&] {
        EXPECT_EQ(editor().GetPatterns().size(), 2u);
        EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
        EXPECT_EQ(editor().GetUndoRecordCount(), steps);
        EXPECT_EQ(library->GetListedFabrics().size(), fabrics);
        EXPECT_EQ(library->GetPatterns().size(), registered);
    };

    const QByteArray whole = Garment2DStream(241, {{{"Shell", 0.0003f, 0.6f, 0.6f, 0.5f}}, {"Edge"}}).ToByteArray();
    for (qsizetype length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        WarningCapture warnings;
        StreamFile file(whole.left(length));
        EXPECT_FALSE(Import(file.get(), 241, true));
        expectUnchanged();
    }

    Garment2DStreamFields dummies;
    dummies.dummyShapeCount = 1;
    Garment2DStreamFields patterns;
    patterns.patternCount = 2;
    patterns.rawPatterns = ByteLayout().U32(0).Zeros(64).bytes;
    for (const Garment2DStreamFields& fields : {dummies, patterns}) {
        WarningCapture warnings;
        StreamFile file(Garment2DStream(241, fields).ToByteArray());
        EXPECT_FALSE(Import(file.get(), 241, true));
        EXPECT_FALSE(warnings.Warnings().isEmpty());
        expectUnchanged();
    }
}

// The section records read against patterns the list holds: positions past
// the list (or naming another kind) leave that end unset, a cut is refused.
TEST_F(GarmentStreamTest, SectionRecordsNameOnlyPatternsOfTheirKind)
{
    const std::vector<Pattern*> p = garment.AddEdgePatterns(2);
    auto* strip = new TrimPattern({vec2(0, 300), vec2(100, 300), vec2(100, 310), vec2(0, 310)}, {0, 0, 0, 0});
    editor().GetPatterns().AddPattern(strip, nullptr);
    editor().AddChild(strip);
    WarningCapture warnings;

    // Sub-layers count from the base.
    SubLayer layer;
    StreamFile layers(ByteLayout().U32(1).U32(0).U8(0).U32(0).U32(7).U8(1).ToByteArray());
    ASSERT_TRUE(layer.ReadStream(layers.get(), editor().GetPatterns(), 1));
    EXPECT_EQ(layer.GetMainPattern(), strip);
    EXPECT_EQ(layer.GetSubPattern(), p[1]);
    EXPECT_FALSE(layer.GetDirection());
    ASSERT_TRUE(layer.ReadStream(layers.get(), editor().GetPatterns(), 0));
    EXPECT_FALSE(layer.IsComplete());
    EXPECT_FALSE(layer.ReadStream(layers.get(), editor().GetPatterns(), 0));

    // A piping takes a trim pattern only; its name comes from 248.
    const auto pipingStream = [](uint32_t pattern, bool named) {
        ByteLayout w;
        w.U32(0).U32(pattern).U32(0).F32(2.0f).F32(5.0f);
        if (named)
            w.Text("Cord");
        return w.ToByteArray();
    };
    Piping piping;
    const QString defaultName = piping.GetName();
    StreamFile onStrip(pipingStream(2, false));
    ASSERT_TRUE(piping.LoadLegacy(onStrip.get(), 247, editor().GetPatterns(), 0, editor().GetSeamLinePairGroups(), 0));
    EXPECT_EQ(piping.GetPattern(), strip);
    EXPECT_EQ(piping.GetDiameter(), 5.0f);
    EXPECT_EQ(piping.GetName(), defaultName);
    Piping other;
    StreamFile onPattern(pipingStream(0, true));
    ASSERT_TRUE(other.LoadLegacy(onPattern.get(), 248, editor().GetPatterns(), 0, editor().GetSeamLinePairGroups(), 0));
    EXPECT_EQ(other.GetPattern(), nullptr);
    EXPECT_EQ(other.GetName(), QStringLiteral("Cord"));
    const QByteArray named = pipingStream(2, true);
    StreamFile cut(named.left(named.size() - 1));
    EXPECT_FALSE(Piping().LoadLegacy(cut.get(), 248, editor().GetPatterns(), 0, editor().GetSeamLinePairGroups(), 0));

    // An arbiter needs a styled head and a styled hole.
    ButtonHead head;
    ButtonArbiter arbiter;
    StreamFile pair(ByteLayout().U32(0).U32(0).U32(0).ToByteArray());
    ASSERT_TRUE(arbiter.LoadLegacy(pair.get(), {&head}, {}));
    EXPECT_EQ(arbiter.GetHead(), &head);
    EXPECT_FALSE(arbiter.HasStyledPair());
    EXPECT_FALSE(arbiter.LoadLegacy(pair.get(), {&head}, {}));
}

// The pattern list: the size state replaces the list's when opening and is
// dropped when adding; a class code no writer makes is refused before any
// pattern is made.
TEST_F(GarmentStreamTest, PatternListSizeStateAndClassCodes)
{
    const QByteArray sized = ByteLayout().U32(1).U32(2).Text("S").Text("M").U32(0).ToByteArray();
    std::vector<Shape2D*> created;
    PatternList opened;
    StreamFile first(sized);
    ASSERT_TRUE(opened.LoadFromStream(first.get(), 230, QString(), nullptr, false, 0, created));
    EXPECT_EQ(opened.GetSizeNames(), (std::vector<QString>{QStringLiteral("S"), QStringLiteral("M")}));
    EXPECT_EQ(opened.GetCurrentSizeIndex(), 1u);
    PatternList added;
    StreamFile second(sized);
    ASSERT_TRUE(added.LoadFromStream(second.get(), 230, QString(), nullptr, true, 0, created));
    EXPECT_TRUE(added.GetSizeNames().empty());

    WarningCapture warnings;
    PatternList refused;
    StreamFile unknown(ByteLayout().U32(0).U32(0).U32(1).U32(9).Zeros(16).ToByteArray());
    EXPECT_FALSE(refused.LoadFromStream(unknown.get(), 230, QString(), nullptr, false, 0, created));
    EXPECT_TRUE(refused.empty());
    EXPECT_TRUE(created.empty());
    // A count the stream cannot hold is refused at once.
    StreamFile huge(ByteLayout().U32(0).U32(0).U32(0x40000000u).Zeros(16).ToByteArray());
    EXPECT_FALSE(refused.LoadFromStream(huge.get(), 230, QString(), nullptr, false, 0, created));
    EXPECT_TRUE(created.empty());
}

// Sources without a reader in this program are refused and change nothing.
TEST_F(GarmentStreamTest, DxfAndAmxSourcesAreRefused)
{
    garment.AddEdgePatterns(1);
    WarningCapture warnings;
    for (int kind : {1, 2}) {
        DXFImportOption options;
        options.loadKind = kind;
        options.filePath = QStringLiteral("/nowhere/pattern.dxf");
        EXPECT_FALSE(editor().ImportGarment(nullptr, 1000, options, false));
    }
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    EXPECT_EQ(warnings.Warnings().size(), 2);
}
