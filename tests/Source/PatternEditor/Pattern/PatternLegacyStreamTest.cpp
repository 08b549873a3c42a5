// Patterns and pins of the older garment stream, read alone and as the
// stream garment's pattern list: each version reads its own fields up to the
// end of the pattern; a cut or unreadable pattern is refused, and the garment
// read takes the editor back to what it held.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "support/SewnPatterns.h"
#include "support/WarningCapture.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/PatternStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

QByteArray PatternBytes(int version, const PatternStreamFields& fields = PatternStreamFields())
{
    ByteLayout w;
    WriteStreamPattern(w, version, fields);
    return w.U32(kStreamSentinel).ToByteArray();
}

} // namespace

TEST(PinLegacyStream, GroupNumbersFromTheStreamOrTheCounter)
{
    const auto pinBytes = [](int version) {
        ByteLayout w;
        w.F32(0.25f).F32(1.0f).F32(2.0f).U32(3).Bool(true).U32(4).U32(5);
        w.F32(0.5f).F32(0.25f).F32(0.25f).U32(6).U32(7);
        if (version > 208)
            w.U32(40);
        return w.ToByteArray();
    };
    struct Row {
        int version;
        unsigned int group;
        unsigned int counterAfter;
    };
    // Up to 208 the counter numbers the pin; later pins keep their own number
    // and move the counter past it.
    for (const Row& row : {Row{208, 9, 10}, Row{209, 40, 41}}) {
        SCOPED_TRACE(row.version);
        StreamFile file(pinBytes(row.version));
        unsigned int counter = 9;
        Pin pin(0.0f, 0, 0, 77);
        ASSERT_TRUE(pin.ReadLegacy(file.get(), row.version, counter));
        EXPECT_EQ(pin.GetGroupIndex(), row.group);
        EXPECT_EQ(counter, row.counterAfter);
        EXPECT_EQ(pin.GetAlpha(), 0.25f);
        EXPECT_EQ(pin.GetLocalPointIndex(), 3u);
        EXPECT_TRUE(pin.IsAttached());
        EXPECT_EQ(pin.GetColliderVertexCount(), 7u);
        EXPECT_EQ(pin.GetPatternID(), 77u);
    }

    StreamFile cut(pinBytes(209).left(40));
    unsigned int counter = 9;
    Pin pin(0.0f, 0, 0, 77);
    EXPECT_FALSE(pin.ReadLegacy(cut.get(), 209, counter));
    EXPECT_EQ(counter, 9u);
    EXPECT_EQ(pin.GetLocalPointIndex(), 0u);
}

class PatternLegacyStreamTest : public WithFabric {};

TEST_F(PatternLegacyStreamTest, EachVersionReadsItsFieldsToTheEnd)
{
    PatternStreamFields fields;
    fields.innerShapes.resize(1);
    // Start and end of four notches; the starts place them. The last start,
    // the square's centre, lies exactly 5 mm from every side and gets none.
    fields.notchPoints = {{1.0f, 0.0f}, {1.0f, 1.0f}, {10.0f, 5.0f}, {9.0f, 5.0f},
                          {0.0f, 7.0f}, {1.0f, 7.0f}, {5.0f, 5.0f},  {5.0f, 6.0f}};
    struct Row {
        int version;
        float thickness;
        unsigned int pinGroup;
        size_t memos;
        size_t notches;
    };
    // The thickness loses 0.5 up to 265; pins number themselves from 209;
    // notch points come before 214; the vertices carry only 3D positions
    // from 221; memos follow from 265 (before it they ride on the shapes:
    // none here).
    for (const Row& row :
         {Row{205, 1.0f, 1, 0, 3}, Row{213, 1.0f, 40, 0, 3}, Row{214, 1.0f, 40, 0, 0}, Row{220, 1.0f, 40, 0, 0},
          Row{221, 1.0f, 40, 0, 0}, Row{265, 1.0f, 40, 1, 0}, Row{266, 1.5f, 40, 1, 0}}) {
        SCOPED_TRACE(row.version);
        WarningCapture warnings;
        StreamFile file(PatternBytes(row.version, fields));
        Pattern pattern;
        unsigned int counter = 1;
        PatternRecordOptions options;
        options.pinGroupCounter = &counter;
        ASSERT_TRUE(pattern.ReadLegacyStream(file.get(), row.version, options));
        EXPECT_TRUE(AtStreamSentinel(file.get()));
        EXPECT_EQ(pattern.GetName(), QStringLiteral("Front"));
        EXPECT_EQ(pattern.GetFabric(), Library::GetInstance()->GetFabrics()[0]);
        EXPECT_TRUE(pattern.bDraped);
        EXPECT_EQ(pattern.fEdgeLength, Pattern::kMinEdgeLength);
        EXPECT_EQ(pattern.fAdditionalRenderingThickness, row.thickness);
        EXPECT_EQ(pattern.GetPointList().size(), 4u);
        size_t notches = 0;
        for (Line* line : pattern.GetLineList())
            notches += line->GetNotches().size();
        EXPECT_EQ(notches, row.notches);
        ASSERT_EQ(pattern.listInnerShape.size(), 1u);
        EXPECT_EQ(pattern.listInnerShape[0]->GetParent(), &pattern);
        EXPECT_EQ(pattern.uiVertexCount2D, 4u);
        EXPECT_EQ(pattern.uiTriangleCount, 2u);
        ASSERT_EQ(pattern.GetOwnVertexCount(), 4u);
        EXPECT_EQ(pattern.GetPositions()[2].x, 10.0f);
        EXPECT_EQ(pattern.GetPositions()[2].z, 1.0f);
        ASSERT_EQ(pattern.listPin->size(), 1u);
        EXPECT_EQ((*pattern.listPin)[0]->GetGroupIndex(), row.pinGroup);
        EXPECT_EQ((*pattern.listPin)[0]->GetPatternID(), pattern.GetID());
        EXPECT_EQ(pattern.bReinforced, row.version >= 208);
        EXPECT_EQ(pattern.qsCategoryForDXF, row.version >= 229 ? QStringLiteral("Shell") : QString());
        ASSERT_EQ(pattern.listMemo.size(), row.memos);
        if (row.memos != 0) {
            EXPECT_EQ(pattern.listMemo[0]->GetText(), QStringLiteral("Check fit"));
        }
    }
}

TEST_F(PatternLegacyStreamTest, CutOrUnreadablePatternsAreRefused)
{
    // Every cut of the pattern is refused without reading past it.
    const QByteArray whole = PatternBytes(230);
    for (qsizetype length = 0; length < whole.size() - 4; ++length) {
        SCOPED_TRACE(length);
        WarningCapture warnings;
        StreamFile file(whole.left(length));
        Pattern pattern;
        EXPECT_FALSE(pattern.ReadLegacyStream(file.get(), 230, PatternRecordOptions()));
    }

    PatternStreamFields printed;
    printed.printCount = 1;
    WarningCapture warnings;
    StreamFile file(PatternBytes(230, printed));
    Pattern pattern;
    EXPECT_FALSE(pattern.ReadLegacyStream(file.get(), 230, PatternRecordOptions()));
    EXPECT_TRUE(warnings.Warnings().join('\n').contains(QStringLiteral("prints")));
}

TEST_F(PatternLegacyStreamTest, AStreamGarmentWithPatternsOpensInTheEditor)
{
    LibraryPatternEditor garment;
    const std::shared_ptr<Fabric> before = Library::GetInstance()->GetFabrics()[0];
    Garment2DStreamFields fields;
    fields.fabrics = {{"Shell", 0.0003f, 0.6f, 0.6f, 0.5f}};
    fields.patternCount = 2;
    ByteLayout raw;
    for (int i = 0; i < 2; ++i) {
        raw.U32(0); // a plain pattern
        WriteStreamPattern(raw, 241, PatternStreamFields());
    }
    fields.rawPatterns = raw.bytes;
    StreamFile file(Garment2DStream(241, fields).U32(kStreamSentinel).ToByteArray());
    DXFImportOption options;
    ASSERT_TRUE(garment.editor.ReadGarmentStream(file.get(), 241, options, false));
    EXPECT_TRUE(AtStreamSentinel(file.get()));
    ASSERT_EQ(garment.editor.GetPatterns().size(), 2u);
    auto* second = dynamic_cast<Pattern*>(garment.editor.GetPatterns()[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), QStringLiteral("Front"));
    // The garment's own fabric took the place of the document's.
    ASSERT_EQ(Library::GetInstance()->GetFabrics().size(), 1u);
    EXPECT_EQ(second->GetFabric(), Library::GetInstance()->GetFabrics()[0]);
    EXPECT_NE(second->GetFabric(), before);
    garment.ClearGarment();
}
