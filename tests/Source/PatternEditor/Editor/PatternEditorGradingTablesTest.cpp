// The editor's grading rule tables: look-up by name, the patterns that
// refer to them, their place in the garment record, and a curve point put
// on a graded pattern.
#include <cmath>
#include <memory>
#include <vector>

#include <QSettings>
#include <QtAlgorithms>
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"
#include "support/SewnPatterns.h"
#include "support/ViewControlCodes.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace QuilvanixTest {
namespace {

// Gives each test an editor with a fake 2D window, the regular mouse preset and the left button
// held, so that presses can be sent straight to the editor. Patterns refer to tables by name only,
// so a test may add either one first or leave the table out.
class GradingTablesTest : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        garment.frame.Set2DWindowHost(&window);
        QSettings settings;
        settings.beginGroup(QStringLiteral("preference/View Control"));
        // A stored view control entry is removed before the preset is written, so the mouse
        // mapping does not depend on earlier settings.
        settings.remove(QStringLiteral("3D ViewControl"));
        ASSERT_TRUE(WriteViewControlPreset(settings, ViewControlRegularMouse));
        Library::GetInstance()->ClearSelection();
        Hold(kLeft);
    }
    void TearDown() override
    {
        // Clearing the garment leaves the rule tables in the editor, so they are freed separately.
        // qDeleteAll frees the objects but keeps the pointers, hence the clear that follows.
        garment.ClearGarment();
        qDeleteAll(tables());
        tables().clear();
        Hold(0);
        Library::GetInstance()->SetHeldMouseButtons(0);
        WithFabric::TearDown();
    }

    PatternEditor& editor() { return garment.editor; }
    std::vector<GradingRuleTable*>& tables() { return editor().GetGradingRuleTables(); }

    static void Hold(int buttons)
    {
        // Key bits are reset with every change of buttons, so no modifier key affects a press.
        Library::GetInstance()->SetHeldKeyBits(0);
        Library::GetInstance()->SetHeldMouseButtons(buttons);
    }

    GradingRuleTable* AddTable(const QString& name, const QStringList& sizes, int base)
    {
        // The table is allocated here and stays in the editor's list until the test or TearDown
        // deletes it. The returned pointer survives later additions, since only the list's
        // pointers move.
        tables().push_back(new GradingRuleTable(name, sizes, base));
        return tables().back();
    }

    // A 100 mm square at the origin in the editor's list, graded by table.
    Pattern* AddSquare(const QString& table)
    {
        // The caller gets a plain pointer, because release gives up ownership. The pattern goes
        // into both the pattern list and the editor's children.
        Pattern* pattern = MakeSquarePattern(100.0f).release();
        pattern->SetGradeRuleName(table);
        pattern->RefreshBounds(true, false);
        editor().GetPatterns().AddPattern(pattern, nullptr);
        editor().AddChild(pattern);
        return pattern;
    }

    // A press of the curve point mode on the pattern at the world point.
    void PressCurvePoint(vec2 at)
    {
        // The mode is set only when it differs, so a second press in the same test continues in
        // the mode already active.
        if (editor().GetEditMode() != 16)
            window.SetMode(16);
        int cursor = -1;
        editor().OnMousePress(at, at, cursor, false, at);
        int releaseCursor = -1;
        int dragMode = -1;
        vec2 delta(0, 0);
        // The release completes the click; without it the next press would come while this one is
        // still open.
        editor().PreprocessRelease(releaseCursor, dragMode, delta);
    }

    // One position per factor, in the order of the sizes: (100, 100) with 0.9, 1.0 and 1.1 gives
    // (90, 90), (100, 100) and (110, 110).
    static std::vector<vec2> Scaled(const vec2& p, std::initializer_list<float> factors)
    {
        std::vector<vec2> out;
        for (float f : factors)
            out.push_back(vec2(p.x * f, p.y * f));
        return out;
    }

    LibraryPatternEditor garment;
    Fake2DWindow window;
};

// Both coordinates within 0.01.
::testing::AssertionResult Near(const vec2& actual, float x, float y)
{
    if (std::fabs(actual.x - x) <= 0.01f && std::fabs(actual.y - y) <= 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << x << ", " << y
                                         << ")";
}

TEST_F(GradingTablesTest, TablesAreFoundByNameIgnoringCaseAndGiveTheirPatternsSizes)
{
    GradingRuleTable* shirt = AddTable(QStringLiteral("Shirt"), {"S", "M", "L"}, 1);
    AddTable(QStringLiteral("Empty"), {}, 0);
    EXPECT_EQ(editor().FindGradingRuleTable(QStringLiteral("SHIRT")), shirt);
    EXPECT_EQ(editor().FindGradingRuleTable(QStringLiteral("Coat")), nullptr);

    // A name in another case still finds its table. A missing table, an empty name and a table
    // without sizes all fall back to one size with base index 0.
    const struct {
        const char* table;
        unsigned int sizes;
        int base;
    } cases[] = {{"shirt", 3, 1}, {"Coat", 1, 0}, {"", 1, 0}, {"Empty", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        Pattern* pattern = AddSquare(QString::fromLatin1(c.table));
        EXPECT_EQ(pattern->GetSizeCount(), c.sizes);
        EXPECT_EQ(editor().GetPatternBaseSizeIndex(pattern), c.base);
    }
    EXPECT_EQ(editor().GetPatternBaseSizeIndex(nullptr), 0);
}

TEST_F(GradingTablesTest, RenamingATableRepointsOnlyThePatternsOfItsName)
{
    GradingRuleTable* table = AddTable(QStringLiteral("A1"), {"S", "M"}, 0);
    // The names a1 and A1 both match the table because case is ignored; A2 must stay as it is.
    Pattern* lower = AddSquare(QStringLiteral("a1"));
    Pattern* upper = AddSquare(QStringLiteral("A1"));
    Pattern* other = AddSquare(QStringLiteral("A2"));
    table->SetName(QStringLiteral("B1"));
    EXPECT_EQ(table->GetName(), QStringLiteral("B1"));
    EXPECT_EQ(lower->GetGradingTableName(), QStringLiteral("B1"));
    EXPECT_EQ(upper->GetGradingTableName(), QStringLiteral("B1"));
    EXPECT_EQ(other->GetGradingTableName(), QStringLiteral("A2"));
    // The two sizes show that the pattern still finds its table under the new name.
    EXPECT_EQ(lower->GetSizeCount(), 2u);
    // Naming a table for a reader leaves the patterns alone.
    table->AssignName(QStringLiteral("C1"));
    EXPECT_EQ(lower->GetGradingTableName(), QStringLiteral("B1"));
}

TEST_F(GradingTablesTest, TheTablesGoIntoTheGarmentRecordAndComeBackWithoutTheirRules)
{
    GradingRuleTable* table = AddTable(QStringLiteral("Shirt"), {"S", "M"}, 1);
    table->SetGradeRuleUnit(QStringLiteral("METRIC"));
    // The table is given a rule so that the empty rule list after loading shows that rules are not
    // kept in the record.
    table->SetGradeRule(1, {{QStringLiteral("S"), vec2(-1, 0)}});
    AddSquare(QStringLiteral("Shirt"));
    KqVariantMap editorMap;
    ASSERT_TRUE(editor().SaveGarmentRecord(editorMap));
    KqVariantArray written;
    ASSERT_TRUE(KqVariantMapGetList(editorMap, "listRuleTables", written));
    EXPECT_EQ(written.size(), 1u);
    // The copy record of the patterns holds no tables.
    KqVariantMap copy;
    editor().SaveCopyRecord(copy);
    EXPECT_FALSE(KqVariantMapContains(copy, "listRuleTables"));
    KqVariantMap file;
    // The loader looks for the editor's record under this key of the file map, so the saved map is
    // wrapped before it is read back.
    KqVariantMapInsert(file, "mapPatternEditor", KqVariantFromMap(editorMap));

    garment.ClearGarment();
    // The tables have to go as well as the garment, so that what is found after loading can only
    // come from the record.
    qDeleteAll(tables());
    tables().clear();
    DXFImportOption options;
    options.add = false;
    editor().LoadGarmentRecord(file, QString(), 1000, options, nullptr);
    ASSERT_EQ(tables().size(), 1u);
    const GradingRuleTable* read = tables().front();
    EXPECT_EQ(read->GetName(), QStringLiteral("Shirt"));
    EXPECT_EQ(read->GetSizeNameList(), (QStringList{"S", "M"}));
    EXPECT_EQ(read->GetDefaultSizeIndex(), 1);
    EXPECT_TRUE(read->IsMetric());
    EXPECT_TRUE(read->GetGradeRules().empty());
    ASSERT_EQ(editor().GetPatterns().size(), 1u);
    // Two sizes mean that the loaded pattern kept its table name and finds the loaded table by it.
    EXPECT_EQ(editor().GetPatterns()[0]->GetSizeCount(), 2u);

    // An added garment brings its tables after the editor's.
    options.add = true;
    // The same record read again brings a second table of the same name; it is added to the list
    // and not merged.
    editor().LoadGarmentRecord(file, QString(), 1000, options, nullptr);
    EXPECT_EQ(tables().size(), 2u);
}

TEST_F(GradingTablesTest, ACurvePointOnAGradedLineMovesWithItsNeighboursInEverySize)
{
    AddTable(QStringLiteral("Shirt"), {"S", "M", "L"}, 1);
    Pattern* square = AddSquare(QStringLiteral("Shirt"));
    // Each size is the square scaled about the origin.
    for (Point* point : square->GetPointList())
        point->SetSizePositions(Scaled(point->GetPosition2D(), {0.9f, 1.0f, 1.1f}));
    // The top line runs from (100, 100) to (0, 100), so positions along it are counted from the
    // right corner.
    Line* top = square->GetLineList()[2];

    PressCurvePoint(vec2(40, 100));
    ASSERT_EQ(top->GetControlPoints().size(), 1u);
    Point* first = top->GetControlPoints()[0];
    ASSERT_EQ(first->GetSizeCount(), 3u);
    // The press is 60 of 100 along the line. In the smallest size the right corner moves by (-10,
    // -10) and the left one by (0, -10), so the point moves by 0.4 * -10 = -4 in x and by -10 in
    // y, from (40, 100) to (36, 90).
    EXPECT_TRUE(Near(first->GetSizePositions()[0], 36.0f, 90.0f));
    EXPECT_TRUE(Near(first->GetSizePositions()[1], 40.0f, 100.0f));
    EXPECT_TRUE(Near(first->GetSizePositions()[2], 44.0f, 110.0f));

    // A point already on the line keeps its own sizes when another comes.
    first->SetSizePositions({vec2(30, 95), vec2(40, 100), vec2(50, 105)});
    PressCurvePoint(vec2(80, 100));
    ASSERT_EQ(top->GetControlPoints().size(), 2u);
    // The new point lies nearer the line's start at x = 100, so it goes in front and the first
    // point moves to index 1.
    EXPECT_EQ(top->GetControlPoints()[1], first);
    EXPECT_TRUE(Near(first->GetSizePositions()[0], 30.0f, 95.0f));
    // Between the corner (100, 100) and the first point, a third of the way.
    const Point* second = top->GetControlPoints()[0];
    ASSERT_EQ(second->GetSizeCount(), 3u);
    // In the smallest size the corner moves by (-10, -10) and the first point by (-10, -5). Two
    // thirds of the one and one third of the other give about (-10, -8.33), so (80, 100) goes to
    // (70, 91.67).
    EXPECT_TRUE(Near(second->GetSizePositions()[0], 80.0f - 20.0f / 3.0f - 10.0f / 3.0f, 90.0f + 5.0f / 3.0f));
    EXPECT_TRUE(Near(second->GetSizePositions()[2], 80.0f + 20.0f / 3.0f + 10.0f / 3.0f, 110.0f - 5.0f / 3.0f));

    // Undone, the records hand the points back to be freed.
    editor().Undo();
    // Each press left its own undo step, so two undos empty the line.
    editor().Undo();
    EXPECT_TRUE(top->GetControlPoints().empty());
}

TEST_F(GradingTablesTest, ACurvePointOnALineWithoutSizesStillHasOnePositionPerSize)
{
    AddTable(QStringLiteral("Shirt"), {"S", "M"}, 0);
    Pattern* square = AddSquare(QStringLiteral("Shirt"));
    Pattern* plain = AddSquare(QString());
    // The second square is moved clear of the first, so a press at x = 340 can only meet this one.
    // Its bounds are refreshed because the move came after AddSquare had set them.
    plain->TranslateByWorldOffset(vec2(300, 0));
    plain->RefreshBounds(true, false);

    PressCurvePoint(vec2(40, 100));
    const PointList& points = square->GetLineList()[2]->GetControlPoints();
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(points[0]->GetSizeCount(), 2u);
    // The corners have no positions of their own per size, so there is no movement to pass on and
    // both sizes get the pressed position.
    for (const vec2& sized : points[0]->GetSizePositions())
        EXPECT_TRUE(Near(sized, 40.0f, 100.0f));

    PressCurvePoint(vec2(340, 100));
    const PointList& plainPoints = plain->GetLineList()[2]->GetControlPoints();
    ASSERT_EQ(plainPoints.size(), 1u);
    // A pattern without a table has a single size, so its new point has one position too.
    EXPECT_EQ(plainPoints[0]->GetSizeCount(), 1u);
    // One undo for each of the two presses, the later one on the plain square first.
    editor().Undo();
    editor().Undo();
}

} // namespace
} // namespace QuilvanixTest
