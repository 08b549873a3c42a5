#include <cmath>
#include <memory>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Simulation/Base/VectorMath.h"
#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/DXFPolyline.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/DXFPieceOutline.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"
#include "support/FreshPatternEditorTest.h"
#include "support/IndependentReaders.h"
#include "support/OutsideDrawing.h"
#include "support/PatternOutline.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::NotchCount;
using QuilvanixTest::OutlineCorners;

namespace {

DXFPolyline Polyline(const std::vector<vec2>& positions, const std::vector<int>& kinds, bool closed, uint32_t layer)
{
    std::vector<DXFPoint> points;
    for (size_t i = 0; i < positions.size(); ++i)
        points.emplace_back(positions[i], i < kinds.size() ? kinds[i] : 0, false);
    return DXFPolyline(points, closed, layer, 0);
}

// A prepared block: a 400 mm square whose top side is a curve through two
// points, named, with what a piece carries besides its outline.
DXFBlock SquareBlock(const QString& name, float size = 400.0f)
{
    DXFBlock block;
    block.pieceName = name;
    block.blockName = name;
    block.boundary =
        Polyline({{0, 0}, {size, 0}, {size, size}, {size * 0.66f, size * 1.1f}, {size * 0.33f, size * 1.1f}, {0, size}},
                 {0, 0, 0, 2, 2, 0}, true, 1);
    return block;
}

DXFPiece PieceOf(const DXFBlock& block)
{
    DXFPiece piece(block.pieceName);
    piece.GetBlocks().push_back(block);
    return piece;
}

class PatternListDXFImportTest : public QuilvanixTest::FreshPatternEditorTest {
protected:
    DXFImportOption Options() const
    {
        DXFImportOption options;
        options.loadKind = 1;
        options.filePath = QStringLiteral("/nowhere/garment.dxf");
        return options;
    }

    bool Import(DXFLoader& loader)
    {
        GradingRuleTable* table = nullptr;
        const bool imported =
            editor->GetPatterns().ImportDXF(editor.get(), loader, table, editor->GetPatterns().size());
        delete table;
        return imported;
    }

    Pattern* PatternAt(size_t i) { return dynamic_cast<Pattern*>(editor->GetPatterns()[i]); }
};

// The file's closing rule: ends within 0.1 close the line and drop the
// repeated point unless it is a handle (kinds 1 and 3); two points never
// close.
TEST(DXFPieceOutlineTest, TheClosingRuleKeepsHandlesAndNeverClosesTwoPoints)
{
    struct Case {
        std::vector<vec2> positions;
        int lastKind;
        size_t points;
        bool closed;
    } cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}, {0.05f, 0}}, 2, 3, true},
        {{{0, 0}, {10, 0}, {10, 10}, {0.05f, 0}}, 1, 4, true},
        {{{0, 0}, {10, 0}, {10, 10}, {0.05f, 0}}, 3, 4, true},
        {{{0, 0}, {10, 0}, {10, 10}, {0.2f, 0}}, 2, 4, false},
        {{{0, 0}, {20, 0}}, 0, 2, false},
        {{{0, 0}, {0.05f, 0}}, 0, 1, false},
    };
    for (const Case& c : cases) {
        std::vector<int> kinds(c.positions.size(), 2);
        kinds.back() = c.lastKind;
        const DXFShapePoints taken = TakeDXFShapePoints(Polyline(c.positions, kinds, false, 8));
        EXPECT_EQ(taken.positions.size(), c.points) << "last kind " << c.lastKind;
        EXPECT_EQ(taken.closed, c.closed) << "last kind " << c.lastKind;
        ASSERT_FALSE(taken.kinds.empty());
        EXPECT_EQ(taken.kinds.front(), 0);
        if (!taken.closed) {
            EXPECT_EQ(taken.kinds.back(), 0);
        }
    }
}

// A piece becomes a pattern of its outline and name at its file position;
// its internal line, drill hole and notch come along (the plain import makes
// base lines of internal lines), and every line carries the file and a line
// number that runs on over the pieces.
TEST_F(PatternListDXFImportTest, PiecesBecomePatternsWithTheirItemsAndNumberedLines)
{
    DXFLoader loader(Options());
    DXFBlock back = SquareBlock(QStringLiteral("BACK"));
    back.internalLines.push_back(Polyline({{100, 100}, {300, 100}}, {0, 0}, false, 8));
    back.drillHoles = Polyline({{200, 200}}, {0}, false, 13);
    DXFNotch notch;
    notch.v2StartPosition = vec2(200.0f, 1.0f);
    back.notches.push_back(notch);
    // A notch farther than 5 mm from every line belongs to none.
    notch.v2StartPosition = vec2(200.0f, 50.0f);
    back.notches.push_back(notch);
    DXFBlock front = SquareBlock(QStringLiteral("FRONT"), 200.0f);
    front.insertPosition = vec2(1000.0f, 0.0f);
    loader.GetPieces() = {PieceOf(back), PieceOf(front)};

    ASSERT_TRUE(Import(loader));
    ASSERT_EQ(editor->GetPatterns().size(), 2u);
    Pattern* first = PatternAt(0);
    Pattern* second = PatternAt(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetName(), QStringLiteral("BACK"));
    EXPECT_EQ(second->GetName(), QStringLiteral("FRONT"));

    const std::vector<vec2> corners = OutlineCorners(*first);
    ASSERT_EQ(corners.size(), 4u);
    const vec2 expected[] = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 0.01f);
        EXPECT_NEAR(corners[i].y, expected[i].y, 0.01f);
    }
    // The second piece stands at its insertion point.
    const std::vector<vec2> moved = OutlineCorners(*second);
    ASSERT_FALSE(moved.empty());
    EXPECT_NEAR(moved.front().x, 1000.0f, 0.01f);

    ASSERT_EQ(first->listDummyShape.size(), 2u);
    EXPECT_EQ(first->listDummyShape[0]->GetDummyType(), static_cast<int>(DummyPlain));
    EXPECT_EQ(first->listDummyShape[1]->GetDummyType(), static_cast<int>(DummyPointMarker));
    // A closed circle of four quarter curves.
    EXPECT_EQ(first->listDummyShape[1]->GetLineList().size(), 4u);
    EXPECT_EQ(NotchCount(*first), 1u);

    // Outline lines of the first piece, then its base line and marker, then
    // the second piece's outline: one running count from 1.
    std::vector<int> numbers;
    for (Pattern* pattern : {first, second}) {
        for (const Line* line : pattern->GetLineList())
            numbers.push_back(line->GetElementOrigin().iLineIndex);
        if (pattern == first) {
            for (DummyShape2D* dummy : pattern->listDummyShape)
                for (const Line* line : dummy->GetLineList())
                    numbers.push_back(line->GetElementOrigin().iLineIndex);
        }
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.front(), 1);
    for (size_t i = 1; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], numbers[i - 1] + 1) << "line " << i;
    EXPECT_EQ(first->GetElementOrigin().qsSourceName, QStringLiteral("/nowhere/garment.dxf"));
}

// With auto-trace the internal lines of the outline layers become inner
// shapes of the pattern (numbered by their place in the piece, from 1);
// lines of other layers stay base lines.
TEST_F(PatternListDXFImportTest, AutoTraceMakesInnerShapesOfTheOutlineLayers)
{
    DXFImportOption options = Options();
    options.autoTrace = true;
    DXFLoader loader(options);
    DXFBlock back = SquareBlock(QStringLiteral("BACK"));
    back.internalLines.push_back(Polyline({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, {0, 0, 0, 0}, true, 8));
    back.internalLines.push_back(Polyline({{200, 200}, {300, 300}}, {0, 0}, false, 4));
    loader.GetPieces() = {PieceOf(back)};

    ASSERT_TRUE(Import(loader));
    Pattern* pattern = PatternAt(0);
    ASSERT_TRUE(pattern);
    ASSERT_EQ(pattern->listInnerShape.size(), 1u);
    EXPECT_EQ(pattern->listInnerShape[0]->GetLineList().size(), 4u);
    EXPECT_EQ(pattern->listInnerShape[0]->GetLineList()[0]->GetElementOrigin().iShapeIndex, 1);
    ASSERT_EQ(pattern->listDummyShape.size(), 1u);
    EXPECT_EQ(pattern->listDummyShape[0]->GetLineList()[0]->GetElementOrigin().iShapeIndex, 2);
}

// An outline that crosses itself is not simulated as such: the pattern is
// its bounding rectangle, which carries the piece's own outline as a base
// line.
TEST_F(PatternListDXFImportTest, AnInvalidOutlineBecomesARectangleCarryingIt)
{
    DXFLoader loader(Options());
    DXFBlock bow;
    bow.pieceName = QStringLiteral("BOW");
    bow.boundary = Polyline({{0, 0}, {100, 100}, {100, 0}, {0, 100}}, {0, 0, 0, 0}, true, 1);
    loader.GetPieces() = {PieceOf(bow)};

    ASSERT_TRUE(Import(loader));
    ASSERT_EQ(editor->GetPatterns().size(), 1u);
    Pattern* pattern = PatternAt(0);
    ASSERT_TRUE(pattern);
    const std::vector<vec2> corners = OutlineCorners(*pattern);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[1].x, 100.0f, 0.01f);
    EXPECT_NEAR(corners[1].y, 0.0f, 0.01f);
    ASSERT_EQ(pattern->listDummyShape.size(), 1u);
    EXPECT_EQ(pattern->listDummyShape[0]->GetLineList().size(), 4u);
}

// A piece read in two sizes gives each outline point its position in both;
// the pattern is made from the base size.
TEST_F(PatternListDXFImportTest, AGradedPieceGivesEachPointItsSizePositions)
{
    DXFLoader loader(Options());
    DXFBlock small = SquareBlock(QStringLiteral("BACK"));
    small.sizeName = QStringLiteral("S");
    for (DXFPoint& point : small.boundary.GetPoints())
        point.SetGradePositions({point.GetPosition(), point.GetPosition() * 1.1f});
    DXFBlock medium = small;
    medium.sizeName = QStringLiteral("M");
    DXFPiece piece(QStringLiteral("BACK"));
    piece.GetBlocks() = {small, medium};
    loader.GetPieces() = {piece};

    ASSERT_TRUE(Import(loader));
    Pattern* pattern = PatternAt(0);
    ASSERT_TRUE(pattern);
    ASSERT_FALSE(pattern->GetPointList().empty());
    for (const Point* point : pattern->GetPointList()) {
        ASSERT_EQ(point->GetSizeCount(), 2u);
        EXPECT_NEAR(point->GetSizePositions()[1].x, point->GetSizePositions()[0].x * 1.1f, 0.01f);
    }
}

// Pieces whose outlines sum above 4.0e8 mm² are taken for a wrong unit and
// nothing is imported; pieces of no outline at all make nothing either.
TEST_F(PatternListDXFImportTest, AFileOfImplausibleSizeOrNoPiecesImportsNothing)
{
    DXFLoader large(Options());
    large.GetPieces() = {PieceOf(SquareBlock(QStringLiteral("HUGE"), 30000.0f))};
    EXPECT_FALSE(Import(large));
    EXPECT_TRUE(editor->GetPatterns().empty());

    DXFLoader empty(Options());
    EXPECT_FALSE(Import(empty));
    EXPECT_TRUE(editor->GetPatterns().empty());
}

// Rows of five by list position: from start 3 the patterns at 5 and 10 begin
// new rows at x = 0, each above the one before.
TEST_F(PatternListDXFImportTest, RowsBeginAtMultiplesOfTheListPosition)
{
    for (int i = 0; i < 11; ++i)
        AddPattern();
    PatternList& list = editor->GetPatterns();
    list.LayoutInRows(3, 5);
    const auto centre = [&](size_t i) { return list[i]->GetBounds().GetCenter(); };
    EXPECT_NEAR(centre(3).x, 0.0f, 0.01f);
    EXPECT_NEAR(centre(3).y, 0.0f, 0.01f);
    EXPECT_GT(centre(4).x, centre(3).x);
    EXPECT_NEAR(centre(4).y, 0.0f, 0.01f);
    EXPECT_NEAR(centre(5).x, 0.0f, 0.01f);
    EXPECT_GT(centre(5).y, 0.0f);
    EXPECT_NEAR(centre(6).y, centre(5).y, 0.01f);
    EXPECT_GT(centre(9).x, centre(6).x);
    EXPECT_NEAR(centre(10).x, 0.0f, 0.01f);
    EXPECT_GT(centre(10).y, centre(5).y);
}

// A refresh rebuilds the pattern of a known piece name from the file (one
// snapshot, no new pattern) and adds a pattern for a new name (no snapshot).
TEST_F(PatternListDXFImportTest, ARefreshRebuildsKnownPiecesAndAddsNewOnes)
{
    DXFLoader first(Options());
    first.GetPieces() = {PieceOf(SquareBlock(QStringLiteral("BACK")))};
    ASSERT_TRUE(Import(first));
    ASSERT_EQ(editor->GetPatterns().size(), 1u);

    DXFLoader changed(Options());
    DXFBlock moved = SquareBlock(QStringLiteral("BACK"));
    moved.boundary.GetPoints()[1].GetPosition() = vec2(450.0f, 0.0f);
    changed.GetPieces() = {PieceOf(moved), PieceOf(SquareBlock(QStringLiteral("SLEEVE"), 200.0f))};
    std::vector<Pattern*> added;
    std::vector<UndoPatternAndShape*> snapshots;
    editor->GetPatterns().RefreshFromDXF(editor.get(), changed, Options().filePath, added, snapshots, true);
    EXPECT_EQ(snapshots.size(), 1u);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.front()->GetName(), QStringLiteral("SLEEVE"));
    EXPECT_EQ(editor->GetPatterns().size(), 2u);
    const std::vector<vec2> corners = OutlineCorners(*PatternAt(0));
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[1].x, 450.0f, 0.01f);
    for (UndoPatternAndShape* snapshot : snapshots)
        delete snapshot;
}

// A file that cannot be read changes nothing and records nothing.
TEST_F(PatternListDXFImportTest, AnUnreadableDrawingChangesNothingAndRecordsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DXFImportOption options = Options();
    options.filePath = folder.filePath(QStringLiteral("missing.dxf"));
    const int64_t records = editor->GetUndoRecordCount();
    EXPECT_FALSE(editor->ImportGarment(nullptr, 1000, options, false));
    EXPECT_TRUE(editor->GetPatterns().empty());
    EXPECT_EQ(editor->GetUndoRecordCount(), records);
}

// The outside drawing imported into the editor as one "Import DXF" step: the
// outline's corners and the notch are read back.
void ExpectOutsideDrawingImports(PatternEditor& editor, const QString& path, const char* kind)
{
    const QuilvanixTest::ProcessOutput written =
        QuilvanixTest::WriteOutsideDrawing(path, 400.0f, QString::fromUtf8(kind));
    ASSERT_TRUE(written.finished) << qPrintable(written.err);
    DXFImportOption options;
    options.loadKind = 1;
    options.filePath = path;
    options.add = true;
    const int64_t steps = editor.GetUndoRecordCount();
    ASSERT_TRUE(editor.ImportGarment(nullptr, 1000, options, false));
    ASSERT_EQ(editor.GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor.GetUndoStack().back()->GetText(), QStringLiteral("Import DXF"));
    auto* pattern = dynamic_cast<Pattern*>(editor.GetPatterns().back());
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->GetName(), QStringLiteral("BACK"));
    const std::vector<vec2> corners = OutlineCorners(*pattern);
    ASSERT_EQ(corners.size(), 4u);
    for (const vec2& expected : {vec2(0, 0), vec2(400, 0), vec2(400, 400), vec2(0, 400)}) {
        bool found = false;
        for (const vec2& corner : corners)
            found = found || Vec2Distance(corner, expected) < 0.01f;
        EXPECT_TRUE(found) << expected.x << ", " << expected.y;
    }
    EXPECT_EQ(NotchCount(*pattern), 1u);
}

TEST_F(PatternListDXFImportTest, AnOutsideDrawingOfPolylinesImports)
{
    if (!QuilvanixTest::PythonHasModule(QStringLiteral("ezdxf")))
        GTEST_SKIP() << QuilvanixTest::kEzdxfMissing;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ExpectOutsideDrawingImports(*editor, folder.filePath(QStringLiteral("polyline.dxf")), "polyline");
}

// Lightweight polylines are read as lines of no cutting-room layer: the
// drawing has no piece outline, says so, and imports nothing.
TEST_F(PatternListDXFImportTest, AnOutsideDrawingOfLightweightPolylinesHasNoOutline)
{
    if (!QuilvanixTest::PythonHasModule(QStringLiteral("ezdxf")))
        GTEST_SKIP() << QuilvanixTest::kEzdxfMissing;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lwpolyline.dxf"));
    const QuilvanixTest::ProcessOutput written =
        QuilvanixTest::WriteOutsideDrawing(path, 400.0f, QStringLiteral("lwpolyline"));
    ASSERT_TRUE(written.finished) << qPrintable(written.err);
    DXFImportOption options = Options();
    options.filePath = path;
    QuilvanixTest::Messages().Reset();
    const int64_t steps = editor->GetUndoRecordCount();
    EXPECT_FALSE(editor->ImportGarment(nullptr, 1000, options, false));
    EXPECT_TRUE(editor->GetPatterns().empty());
    EXPECT_EQ(editor->GetUndoRecordCount(), steps);
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_TRUE(QuilvanixTest::Messages().Last().text.contains(QStringLiteral("DXF-AAMA or DXF-ASTM")));
}

} // namespace
