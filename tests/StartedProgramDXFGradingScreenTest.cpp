// The grading of a pattern drawing in the started program: a drawing of a
// piece in two sizes brings its grading rule table, which a project save and
// open keep, and a curve point put on its pattern in the 2D window has a
// position in both sizes.
// With QV_SCREENSHOT_DIR=<folder> the window's pictures go there.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/IndependentReaders.h"
#include "support/TestEnvironment.h"
#include "support/widgets/DrawingCommands.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"

using namespace Quilvane;
using QuilvanixTest::EditorOf;
using QuilvanixTest::kDoNotSave;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

// The front piece in sizes S (380 mm wide) and M (400 mm wide, the sample
// size), one block each, in the cutting-room layers.
const char* kTwoSizeScript = R"(
import sys, ezdxf
doc = ezdxf.new('R12')
for name in ['1', '2']:
    doc.layers.add(name)
for size, width in (('S', 380.0), ('M', 400.0)):
    block = doc.blocks.new(name='FRONT_' + size)
    corners = [(0, 0), (width, 0), (width, 400), (0, 400)]
    block.add_polyline2d(corners + [corners[0]], dxfattribs={'layer': '1'})
    for p in corners:
        block.add_point(p, dxfattribs={'layer': '2'})
    block.add_text('PIECE NAME: FRONT', dxfattribs={'layer': '1', 'insert': (150, 200)})
    block.add_text('SIZE: ' + size, dxfattribs={'layer': '1', 'insert': (150, 180)})
    block.add_text('SAMPLE SIZE: M', dxfattribs={'layer': '1', 'insert': (150, 160)})
    doc.modelspace().add_blockref('FRONT_' + size, (0, 0))
doc.saveas(sys.argv[1])
)";

// Null covers an empty document, one with several patterns, and a single shape that is not a
// Pattern, so callers need just one null check.
Pattern* OnlyPattern(PatternEditor& editor)
{
    return editor.GetPatterns().size() == 1 ? dynamic_cast<Pattern*>(editor.GetPatterns()[0]) : nullptr;
}

// The outline point of the pattern at the local position, or null.
Point* PointAt(const Pattern& pattern, const vec2& local)
{
    // Positions are floats, so a point within 0.01 of the wanted place counts as a match.
    for (Point* point : pattern.GetPointList()) {
        if (Vec2Distance(point->GetPosition2D(), local) < 0.01f)
            return point;
    }
    return nullptr;
}

// Each test gets its own started program and temporary folder. The import helper leaves the
// two-size piece in the document, and the size check can be run on any editor and pattern, so it
// serves both before saving and after reopening.
class StartedProgramDXFGrading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // the window without checking it.
        ASSERT_TRUE(program.started) << "the default avatar never came";
        window = program.window;
        QuilvanixTest::SwitchOnDrawingCommands(*window);
        ASSERT_TRUE(folder.isValid());
    }

    // Opens the two-size drawing through the File menu's import; its one
    // pattern, or null.
    Pattern* ImportTwoSizes()
    {
        const QString path = folder.filePath(QStringLiteral("front.dxf"));
        const QuilvanixTest::ProcessOutput written = QuilvanixTest::RunPython(kTwoSizeScript, {path});
        // ASSERT cannot be used in a function that returns a value, so a failure is only noted
        // here and the caller's null check on the pattern ends the test.
        EXPECT_TRUE(written.finished && QFileInfo(path).isFile()) << qPrintable(written.err);
        // Counts how often the import asks for a file, which shows whether the action reached the
        // command.
        int asked = 0;
        window->askOpenFileName = [&](const QString&, const QString&, QString*) {
            ++asked;
            return path;
        };
        // Queued ahead of the import so that the answer is already waiting if the program asks
        // about saving the current document.
        QuilvanixTest::Messages().QueueAnswer(kDoNotSave);
        // The start-up may leave the action out; its slot is what it runs.
        if (window->action_ImportDXF != nullptr)
            window->action_ImportDXF->trigger();
        Settle(10);
        // The slot runs only if no file was asked for; calling it regardless would import the
        // drawing twice when the action is connected.
        if (asked == 0)
            window->OnImportDXF();
        Settle(10);
        // The hook refers to the local path and counter, which end with this function, so it must
        // not stay installed.
        window->askOpenFileName = nullptr;
        return OnlyPattern(*EditorOf(*window));
    }

    // A failed ASSERT leaves only this helper, and the calling test carries on. The callers'
    // SCOPED_TRACE labels tell which of the two runs failed.
    static void ExpectTwoSizes(PatternEditor& editor, Pattern& pattern)
    {
        ASSERT_EQ(editor.GetGradingRuleTables().size(), 1u);
        const GradingRuleTable* table = editor.GetGradingRuleTables().front();
        EXPECT_EQ(table->GetSizeNameList(), (QStringList{"S", "M"}));
        // Index 1 is M, the sample size named in the drawing, so the pattern's own outline is the
        // 400 wide one.
        EXPECT_EQ(table->GetDefaultSizeIndex(), 1);
        // The pattern refers to its table by name, and looking that name up must give the very
        // table the editor lists.
        EXPECT_EQ(editor.FindGradingRuleTable(pattern.GetGradingTableName()), table);
        EXPECT_EQ(pattern.GetSizeCount(), 2u);
        // The corner of the wider size at its S position.
        const Point* corner = PointAt(pattern, vec2(400, 0));
        ASSERT_NE(corner, nullptr);
        ASSERT_EQ(corner->GetSizeCount(), 2u);
        // Size positions follow the order of the table's names: entry 0 is S, where the corner
        // found at x 400 lies at 380.
        EXPECT_NEAR(Vec2Distance(corner->GetSizePositions()[0], vec2(380, 0)), 0.0f, 0.01f);
    }

    StartedWindow program;
    Quilvanix* window = nullptr;
    QTemporaryDir folder;
};

// Runs the same size check on the imported and on the reopened pattern, with an emptied document
// in between, so what the second check finds must have come from the project file.
TEST_F(StartedProgramDXFGrading, AGradedImportSurvivesAProjectSaveAndOpen)
{
    if (!QuilvanixTest::PythonHasModule(QStringLiteral("ezdxf")))
        GTEST_SKIP() << QuilvanixTest::kEzdxfMissing;
    Pattern* front = ImportTwoSizes();
    ASSERT_NE(front, nullptr) << "the drawing gave no single pattern";
    {
        // The inner block ends this label before the save, so later failures are not reported as
        // part of the import.
        SCOPED_TRACE("imported");
        ExpectTwoSizes(*EditorOf(*window), *front);
    }

    const QString projectPath = program.home.filePath(QStringLiteral("graded.zprj"));
    // Stands in for the file dialog: it returns the path and reports the first of the
    // newline-separated filters as the chosen file type.
    window->GetSaveDispatcher()->askSaveFileName = [&projectPath](const QString&, const QString& filters,
                                                                  QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return projectPath;
    };
    ASSERT_NE(window->actionSave_Project, nullptr);
    window->actionSave_Project->trigger();
    Settle(10);
    ASSERT_TRUE(QFileInfo::exists(projectPath));
    ASSERT_NE(window->action_NewFile, nullptr);
    // Without this step the tables of the import could still be in memory and the reopening would
    // prove nothing.
    window->action_NewFile->trigger();
    Settle(10);
    EXPECT_TRUE(EditorOf(*window)->GetGradingRuleTables().empty()) << "a new document keeps no table";
    window->askOpenFileName = [&projectPath](const QString&, const QString&, QString*) { return projectPath; };
    ASSERT_NE(window->actionOpen_Project, nullptr);
    window->actionOpen_Project->trigger();
    window->askOpenFileName = nullptr;
    Settle(10);

    // Editor and pattern are fetched again, since the earlier pattern pointer belongs to the
    // document that was replaced.
    PatternEditor* editor = EditorOf(*window);
    Pattern* reopened = OnlyPattern(*editor);
    ASSERT_NE(reopened, nullptr);
    SCOPED_TRACE("reopened");
    ExpectTwoSizes(*editor, *reopened);
}

TEST_F(StartedProgramDXFGrading, ACurvePointOnAGradedPatternGetsAPositionPerSize)
{
    if (!QuilvanixTest::PythonHasModule(QStringLiteral("ezdxf")))
        GTEST_SKIP() << QuilvanixTest::kEzdxfMissing;
    Pattern* front = ImportTwoSizes();
    ASSERT_NE(front, nullptr) << "the drawing gave no single pattern";
    Point* start = PointAt(*front, vec2(0, 0));
    Point* end = PointAt(*front, vec2(400, 0));
    ASSERT_TRUE(start && end);
    Line* bottom = nullptr;
    // The bottom is the line that has both corners as end points, whichever way round it runs.
    for (Line* line : front->GetLineList()) {
        if (line->HasEndPoint(start) && line->HasEndPoint(end))
            bottom = line;
    }
    ASSERT_NE(bottom, nullptr);

    ASSERT_NE(window->action_Edit_Curve_Point, nullptr);
    // The curve point tool has to be active before the click, and the repaint settles before the
    // pixel position is worked out.
    window->action_Edit_Curve_Point->trigger();
    window->Repaint2DWidget();
    Settle(10);
    View2DWidget* host = window->Get2DViewWidget();
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);
    // The click needs two conversions: from the pattern's local coordinates to the 2D world, then
    // to a pixel. Local x 200 is half of the 400 wide bottom.
    const vec2 middle = LineDetail::Map2D(front->GetWorldMatrix(), vec2(200, 0));
    mouse.Click(map.ToPixel(middle));
    Settle(10);

    ASSERT_EQ(bottom->GetControlPoints().size(), 1u) << "the click put no curve point on the bottom line";
    const Point* added = bottom->GetControlPoints()[0];
    ASSERT_EQ(added->GetSizeCount(), 2u);
    // Half-way along the bottom in each size.
    const float x = added->GetPosition2D().x;
    // M is the size shown, so its stored position must equal the point's own.
    EXPECT_NEAR(added->GetSizePositions()[1].x, x, 0.01f);
    // The expected S position scales the x actually reached, because a click lands on a whole
    // pixel and may miss 200 slightly. An x of 200 gives 200 * 380 / 400 = 190.
    EXPECT_NEAR(added->GetSizePositions()[0].x, x * 380.0f / 400.0f, 0.5f);
    EXPECT_NEAR(added->GetSizePositions()[0].y, 0.0f, 0.01f);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("DXFGradedCurvePoint.png")));
}

} // namespace
