// Shapes, shape lists, memos and dummy shapes of the older garment stream:
// each version reads its own fields and stops where the shape ends; a cut or
// malformed shape is refused and leaves the shape as it was.
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Source/Common/LegacyStream.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Annotation2D.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DList.h"
#include "support/SewnPatterns.h"
#include "support/WarningCapture.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/PatternStreamLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

QByteArray ShapeBytes(int version, const ShapeStreamFields& fields = ShapeStreamFields())
{
    ByteLayout w;
    WriteStreamShape(w, version, fields);
    return w.U32(kStreamSentinel).ToByteArray();
}

// A text shape of the version: colour and hole lines, the folded line
// (43 on), bending lines with indices 3 and 4 (34 on), the modification mode
// (up to 30), a transform moving by (5, 6), two points and no lines.
std::string TextShape(int version)
{
    std::string text = "Color: 1 0.5 0\nIsHole: 1\n";
    if (version >= 43)
        text += "Folded: 0\n";
    if (version >= 34)
        text += "Bending 0.5 0.25\nBendingWingIndexCount: 2\n3 4 \n";
    if (version <= 30)
        text += "ModifMode: 2\n";
    return text + "Transformer: 1 0 5 0 1 6\nPointCount: 2\n0 0 10 0 \nLineCount: 0\n\n";
}

// Patterns need a fabric in the Library.
class Shape2DLegacyStream : public WithFabric {};

} // namespace

TEST_F(Shape2DLegacyStream, TextHeaderFieldsComeAndGoWithTheVersion)
{
    struct Row {
        int version;
        bool folded;
        float scale;
        float angle;
        size_t wings;
    };
    // Up to 37 the bending scale read is replaced by 1.0; up to 30 there are
    // no bending lines at all.
    // Without the folded line (below 43) the shape keeps its default.
    for (const Row& row : {Row{30, true, 1.0f, 0.0f, 0}, Row{35, true, 1.0f, 0.25f, 2}, Row{40, true, 0.5f, 0.25f, 2},
                           Row{45, false, 0.5f, 0.25f, 2}}) {
        SCOPED_TRACE(row.version);
        StreamFile file(QByteArray::fromStdString(TextShape(row.version) + "X"));
        Shape2D shape;
        ASSERT_TRUE(shape.ReadLegacy(file.get(), row.version, nullptr, QString(), 100));
        EXPECT_TRUE(shape.IsHole());
        EXPECT_EQ(shape.IsRenderFolded(), row.folded);
        EXPECT_EQ(shape.GetInnerBKScale(), row.scale);
        EXPECT_EQ(shape.GetInnerRestSineAngle(), row.angle);
        ASSERT_EQ(shape.GetBendingWingIndices().size(), row.wings);
        if (row.wings == 2) {
            EXPECT_EQ(shape.GetBendingWingIndices()[1], 104u);
        }
        EXPECT_EQ(shape.GetPointList().size(), 2u);
        EXPECT_EQ(shape.GetLocalMatrix()[6], 5.0f);
        EXPECT_EQ(std::fgetc(file.get()), 'X');
    }
}

TEST_F(Shape2DLegacyStream, BinaryShapesReadTheirVersionsFieldsToTheEnd)
{
    ShapeStreamFields fields;
    fields.translation = vec2(7.0f, 8.0f);
    fields.memos = {{"Grain", {1.0f, 2.0f}}, {"Fold", {3.0f, 4.0f}}};
    // Memos ride on the shape from 53 to 264; the sketch fields come at 83,
    // the comment at 87, the decorative, thick-line and puckering lists at
    // 76, 228 and 277 (empty here).
    for (int version : {52, 53, 82, 87, 228, 264, 265, 277}) {
        SCOPED_TRACE(version);
        StreamFile file(ShapeBytes(version, fields));
        Pattern owner;
        Shape2D shape;
        ASSERT_TRUE(shape.ReadLegacy(file.get(), version, &owner, QString(), 10));
        EXPECT_TRUE(AtStreamSentinel(file.get()));
        EXPECT_EQ(shape.GetOwnerPattern(), &owner);
        EXPECT_TRUE(shape.IsRenderFolded());
        EXPECT_EQ(shape.GetInnerBKScale(), 0.5f);
        EXPECT_EQ(shape.GetBendingWingIndices(), (std::vector<uint32_t>{13, 14}));
        EXPECT_EQ(shape.GetLocalMatrix()[6], 7.0f);
        ASSERT_EQ(shape.GetPointList().size(), 4u);
        EXPECT_EQ(shape.GetLineList().size(), 4u);
        EXPECT_EQ(shape.GetLineList()[3]->GetEndPoint(), shape.GetPointList()[0]);
        EXPECT_EQ(owner.listMemo.size(), version >= 53 && version <= 264 ? 2u : 0u);
        if (!owner.listMemo.empty()) {
            EXPECT_EQ(owner.listMemo[1]->GetText(), QStringLiteral("Fold"));
        }
        EXPECT_EQ(shape.GetSketchThickness(), version >= 83 ? 2.0f : Shape2D().GetSketchThickness());
        EXPECT_EQ(shape.GetCommentIndex(), version >= 87 ? 5u : Shape2D().GetCommentIndex());
        // The pattern's own reader hands its memos to their owning list.
        for (Annotation2D* memo : owner.listMemo)
            delete memo;
        owner.listMemo.clear();
    }
}

// The decorative stitches name the shape's own lines once it is read; the
// thick-line and puckering lists that follow are read too.
TEST_F(Shape2DLegacyStream, DecorativeStitchesLieOnTheReadOutline)
{
    ShapeStreamFields fields;
    fields.decorStitches = DecorStitchList(241, {{1}, {3}}).bytes;
    StreamFile file(ShapeBytes(241, fields));
    Pattern owner;
    Shape2D shape;
    ASSERT_TRUE(shape.ReadLegacy(file.get(), 241, &owner, QString(), 0));
    EXPECT_TRUE(AtStreamSentinel(file.get()));
    const ThickParametricLineList& stitches = shape.GetDecorStitches();
    ASSERT_EQ(stitches.size(), 2u);
    EXPECT_EQ(stitches[0]->GetShape(), &shape);
    EXPECT_EQ(stitches[0]->GetStartLine(), shape.GetLineList()[1]);
    EXPECT_EQ(stitches[1]->GetEndLine(), shape.GetLineList()[3]);
    EXPECT_EQ(stitches[1]->GetTopStitchStyle(), stitches[0]->GetTopStitchStyle());
    EXPECT_TRUE(shape.GetOuterPuckering().empty());
}

TEST_F(Shape2DLegacyStream, CutOrUnreadableShapesAreRefusedUnchanged)
{
    const QByteArray whole = ShapeBytes(100);
    for (qsizetype length = 0; length < whole.size() - 4; ++length) {
        SCOPED_TRACE(length);
        WarningCapture warnings;
        StreamFile file(whole.left(length));
        Shape2D shape;
        EXPECT_FALSE(shape.ReadLegacy(file.get(), 100, nullptr, QString(), 0));
        EXPECT_TRUE(shape.GetPointList().empty());
        EXPECT_TRUE(shape.GetBendingWingIndices().empty());
    }

    // A huge bending-wing count, a singular matrix and a decorative-stitch
    // count with no stitch after it.
    ShapeStreamFields manyWings;
    manyWings.wings.clear();
    QByteArray hugeCount = ShapeBytes(100, manyWings);
    hugeCount.replace(10, 4, QByteArray("\xff\xff\xff\x7f", 4));
    QByteArray singular = ShapeBytes(100);
    singular.replace(22, 4, QByteArray(4, '\0'));
    singular.replace(38, 4, QByteArray(4, '\0'));
    ByteLayout stitched;
    ShapeStreamFields plain;
    plain.points.clear();
    WriteStreamShape(stitched, 100, plain);
    QByteArray withStitch = stitched.ToByteArray();
    // Empty outline: header 14 + wings 8, matrix 36, two counts, memo count;
    // the decorative count follows.
    withStitch.replace(14 + 8 + 36 + 12, 4, QByteArray("\x01\0\0\0", 4));
    for (const QByteArray& bytes : {hugeCount, singular, withStitch}) {
        WarningCapture warnings;
        StreamFile file(bytes);
        Shape2D shape;
        EXPECT_FALSE(shape.ReadLegacy(file.get(), 100, nullptr, QString(), 0));
        EXPECT_TRUE(shape.GetPointList().empty());
        EXPECT_FALSE(warnings.Warnings().isEmpty());
    }
}

TEST_F(Shape2DLegacyStream, ShapeListsInBothForms)
{
    StreamFile text(
        QByteArray::fromStdString("ShapeCount: 2\nShape[0]\n" + TextShape(45) + "Shape[1]\n" + TextShape(45) + "X"));
    Pattern owner;
    Shape2DList fromText(true);
    ASSERT_TRUE(fromText.ReadLegacy(text.get(), 45, &owner, QString(), 0));
    ASSERT_EQ(fromText.size(), 2u);
    EXPECT_EQ(fromText[1]->GetParent(), &owner);
    EXPECT_EQ(std::fgetc(text.get()), 'X');

    ByteLayout binary;
    binary.U32(2);
    WriteStreamShape(binary, 230, ShapeStreamFields());
    WriteStreamShape(binary, 230, ShapeStreamFields());
    StreamFile two(binary.U32(kStreamSentinel).ToByteArray());
    Shape2DList fromBinary(true);
    ASSERT_TRUE(fromBinary.ReadLegacy(two.get(), 230, nullptr, QString(), 0));
    EXPECT_EQ(fromBinary.size(), 2u);
    EXPECT_TRUE(AtStreamSentinel(two.get()));

    WarningCapture warnings;
    StreamFile huge(ByteLayout().U32(0x7FFFFFFFu).Zeros(64).ToByteArray());
    Shape2DList refused(true);
    EXPECT_FALSE(refused.ReadLegacy(huge.get(), 230, nullptr, QString(), 0));
    EXPECT_TRUE(refused.empty());
}

TEST_F(Shape2DLegacyStream, MemoListsByVersion)
{
    struct Row {
        int version;
        bool block;
    };
    // No list at or below 52; the memo type follows each memo above 1000.
    for (const Row& row : {Row{52, false}, Row{53, true}, Row{1000, true}, Row{1001, true}}) {
        SCOPED_TRACE(row.version);
        ByteLayout w;
        if (row.block) {
            w.U32(1);
            WriteStreamMemo(w, row.version, {"Hem", {4.0f, 5.0f}});
        }
        StreamFile file(w.U32(kStreamSentinel).ToByteArray());
        Shape2D owner;
        Annotation2DList memos(true);
        ASSERT_TRUE(memos.LoadLegacy(file.get(), row.version, &owner));
        EXPECT_TRUE(AtStreamSentinel(file.get()));
        ASSERT_EQ(memos.size(), row.block ? 1u : 0u);
        if (row.block) {
            EXPECT_EQ(memos[0]->GetText(), QStringLiteral("Hem"));
            EXPECT_EQ(memos[0]->GetPosition2D().y, 5.0f);
            EXPECT_EQ(memos[0]->GetParent(), &owner);
        }
    }

    WarningCapture warnings;
    StreamFile longText(ByteLayout().U32(1).U32(0x10000).Raw("short").ToByteArray());
    Annotation2DList refused(true);
    EXPECT_FALSE(refused.LoadLegacy(longText.get(), 100, nullptr));
    EXPECT_TRUE(refused.empty());
}

TEST_F(Shape2DLegacyStream, DummyShapesKeepTheirKindAndLayer)
{
    ByteLayout w;
    w.U32(1);
    ShapeStreamFields fields;
    fields.points.clear();
    WriteStreamShape(w, 241, fields);
    w.I32(DummyChalk).I32(7);
    StreamFile file(w.U32(kStreamSentinel).ToByteArray());
    DummyShape2DList dummies;
    ASSERT_TRUE(dummies.ReadLegacy(file.get(), 241, nullptr, QString()));
    ASSERT_EQ(dummies.size(), 1u);
    EXPECT_EQ(dummies[0]->GetDummyType(), DummyChalk);
    EXPECT_EQ(dummies[0]->GetLayerForDXF(), 7);
    EXPECT_EQ(dummies[0]->GetType(), 31);
    EXPECT_TRUE(AtStreamSentinel(file.get()));
    for (DummyShape2D* dummy : dummies)
        delete dummy;

    StreamFile empty(QByteArray("DummyShapeCount: 0\nX"));
    DummyShape2DList none;
    EXPECT_TRUE(none.ReadLegacy(empty.get(), 46, nullptr, QString()));
    EXPECT_EQ(std::fgetc(empty.get()), 'X');
    WarningCapture warnings;
    StreamFile text(QByteArray("DummyShapeCount: 1\nDummyShape[0]\n"));
    EXPECT_FALSE(none.ReadLegacy(text.get(), 46, nullptr, QString()));
    EXPECT_TRUE(none.empty());
}
