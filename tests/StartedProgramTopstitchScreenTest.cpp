// Topstitches drawn with the mouse in the started program's 2D window: the
// segment mode covers the outline line under a click with a topstitch that
// shows its band along the edge, one step "Add Topstitch" that the Edit
// menu's Undo takes back; the free mode covers the outline between two
// clicks. With QV_SCREENSHOT_DIR=<folder> the pictures go there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Action/PatternWindowTopstitchPuckeringAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/ViewPictures.h"

using namespace Quilvane;
using QuilvanixTest::Grab2D;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedEditor;

namespace {

// A wheel notch on the 2D window at the pixel: towards the user (negative)
// shows less of the patterns, larger.
void Wheel(View2DWidget& host, QPoint at, int delta)
{
    QWheelEvent event(QPointF(at), QPointF(host.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&host, &event);
    Settle(1);
}

// Pixels of the rows y - halfHeight to y + halfHeight that differ between
// the two pictures.
int ChangedNearRow(const QImage& a, const QImage& b, int y, int halfHeight)
{
    int changed = 0;
    for (int row = std::max(0, y - halfHeight); row <= std::min(a.height() - 1, y + halfHeight); ++row)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, row) != b.pixel(x, row))
                ++changed;
    return changed;
}

// The square's bottom edge (from (-200, 0) to (200, 0)).
Line* BottomEdge(Pattern& pattern)
{
    for (Line* line : pattern.GetLineList()) {
        const vec2 a = LineDetail::Map2D(pattern.GetWorldMatrix(), line->EvaluateAt(0.0f));
        const vec2 b = LineDetail::Map2D(pattern.GetWorldMatrix(), line->EvaluateAt(1.0f));
        if (std::fabs(a.y) < 1e-3f && std::fabs(b.y) < 1e-3f)
            return line;
    }
    return nullptr;
}

// The program's current topstitch style, with one enabled stitch 20 mm wide
// in dashes of a striped image of its own (a stitch is
// made when the style has none: a run without the preset files).
TopStitchStyleProperty* CurrentStyleWithStripedStitch(Library& library, const QTemporaryDir& folder)
{
    TopStitchStylePropertyLibrary& listed = library.GetListedTopStitchStyles();
    TopStitchStyleProperty* style = listed.empty() ? nullptr : listed.front();
    for (TopStitchStyleProperty* each : listed) {
        if (each != nullptr && each->IsDefault()) {
            style = each;
            break;
        }
    }
    MultiStitchProperty* multi = style != nullptr ? style->GetMultiStitch() : nullptr;
    if (multi == nullptr)
        return nullptr;
    if (multi->GetStitchCount() == 0)
        multi->CreateDefaultStitches(QStringLiteral("None"));
    StitchProperty* stitch = multi->GetStitch(0);
    if (stitch == nullptr)
        return nullptr;
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int x = 0; x < 64; x += 16) {
        painter.fillRect(x, 0, 8, 64, QColor(200, 30, 30));
        painter.fillRect(x + 8, 0, 8, 64, QColor(250, 230, 40));
    }
    painter.end();
    const QString path = folder.filePath(QStringLiteral("striped_stitch.png"));
    if (!image.save(path))
        return nullptr;
    style->SetTextureStitch(true);
    stitch->SetEnabled(true);
    stitch->SetNumberOfLines(1);
    stitch->SetThickness(20.0f);
    stitch->SetStitchLength(30.0f);
    stitch->SetStitchSpace(8.0f);
    stitch->SetTexturePath(path);
    auto texture = std::make_unique<Texture>(path, QFileInfo(path).absolutePath());
    FaceMaterial* material = stitch->GetCurrentMaterial();
    if (texture->GetImage() == nullptr || material == nullptr)
        return nullptr;
    Texture* kept = texture.release();
    library.AppendTexture(kept);
    material->SetBaseColorTexture(kept);
    return style;
}

const UnReFunction* TopRecord(const PatternEditor& editor)
{
    const size_t position = editor.GetUndoPosition();
    return position > 0 ? editor.GetUndoRecord(position - 1) : nullptr;
}

} // namespace

TEST(StartedProgramTopstitch, AClickInTheSegmentModeLaysATopstitchWithItsBandAlongTheEdgeAndUndoTakesItBack)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    View2DWidget* host = window->Get2DViewWidget();
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_NE(pattern, nullptr);
    Line* bottom = BottomEdge(*pattern);
    ASSERT_NE(bottom, nullptr);

    QTemporaryDir images;
    ASSERT_TRUE(images.isValid());
    TopStitchStyleProperty* style = CurrentStyleWithStripedStitch(*Library::GetInstance(), images);
    ASSERT_NE(style, nullptr);

    window->actionSegment_Stitching->trigger();
    Settle(10);
    ASSERT_EQ(editor->GetEditMode(), 29);
    auto* tool = dynamic_cast<PatternWindowTopstitchPuckeringAction*>(editor->GetCompanionTool());
    ASSERT_NE(tool, nullptr) << "the segment mode has no tool of its own";

    window->Repaint2DWidget();
    Settle(10);
    // Closer on the bottom edge, so that the band lies well apart from it.
    const QPoint onEdgeFar = QuilvanixTest::ViewMap(*host).ToPixel(vec2(0.0f, 0.0f));
    for (int i = 0; i < 8; ++i)
        Wheel(*host, onEdgeFar, -120);
    window->Repaint2DWidget();
    Settle(10);
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);
    const QImage plain = Grab2D(*window);

    // Hovering the bottom edge shows the preview over that line alone.
    const QPoint onEdge = map.ToPixel(vec2(60.0f, 0.0f));
    mouse.Move(onEdge);
    Settle(5);
    EXPECT_TRUE(tool->IsPreviewShown());
    ASSERT_NE(editor->GetGhostThickLine(), nullptr);
    EXPECT_EQ(editor->GetGhostThickLine()->GetStartLine(), bottom);
    EXPECT_EQ(editor->GetGhostThickLine()->GetThickLineType(), ThickParametricLine::kTopStitchPreview);
    const QImage hovered = Grab2D(*window);
    EXPECT_TRUE(KeepScreenshot(hovered, QStringLiteral("TopstitchHover2D.png")));
    EXPECT_GT(ChangedNearRow(plain, hovered, onEdge.y(), 6), 20) << "no preview along the edge";

    const size_t stepsBefore = editor->GetUndoPosition();
    mouse.Press(onEdge);
    mouse.Release(onEdge);
    Settle(10);
    ASSERT_EQ(pattern->GetDecorStitches().size(), 1u);
    ThickParametricLine* topstitch = pattern->GetDecorStitches().front();
    EXPECT_EQ(topstitch->GetThickLineType(), ThickParametricLine::kStitch);
    EXPECT_EQ(topstitch->GetStartLine(), bottom);
    EXPECT_EQ(topstitch->GetEndLine(), bottom);
    EXPECT_FLOAT_EQ(topstitch->GetStartRatio(), 0.0f);
    EXPECT_FLOAT_EQ(topstitch->GetEndRatio(), 1.0f);
    EXPECT_TRUE(topstitch->IsSelected());
    EXPECT_EQ(topstitch->GetTopStitchStyle(), style) << "not the program's current style";
    EXPECT_FALSE(topstitch->GetRegions().empty()) << "the topstitch made no band";
    ASSERT_EQ(editor->GetUndoPosition(), stepsBefore + 1);
    ASSERT_NE(TopRecord(*editor), nullptr);
    EXPECT_EQ(TopRecord(*editor)->GetText(), QStringLiteral("Add Topstitch"));

    // The band shows away from the pointer's own preview: move the pointer
    // off the pattern first.
    mouse.Move(map.ToPixel(vec2(0.0f, 800.0f)));
    Settle(5);
    const QImage stitched = Grab2D(*window);
    EXPECT_TRUE(KeepScreenshot(stitched, QStringLiteral("Topstitch2D.png")));
    // Beside the edge, clear of the line's path: the band alone, a
    // third of its width off the line on either side.
    const int third = std::abs(map.ToPixel(vec2(60.0f, 20.0f / 3.0f)).y() - onEdge.y());
    ASSERT_GE(third, 4) << "the view is too far for the band";
    const auto beside = [&](const QImage& picture) {
        return ChangedNearRow(plain, picture, onEdge.y() - third, 1) +
               ChangedNearRow(plain, picture, onEdge.y() + third, 1);
    };
    EXPECT_GT(beside(stitched), 100) << "no band beside the bottom edge";
    // The preview is the line with its end points, no band.
    EXPECT_LT(beside(hovered), 20) << "the preview is more than the line";

    window->action_EditUndo->trigger();
    Settle(10);
    EXPECT_TRUE(pattern->GetDecorStitches().empty());
    EXPECT_EQ(editor->GetUndoPosition(), stepsBefore);
}

TEST(StartedProgramTopstitch, TwoClicksInTheFreeModeCoverTheOutlineBetweenThem)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    View2DWidget* host = window->Get2DViewWidget();
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_NE(pattern, nullptr);
    Line* bottom = BottomEdge(*pattern);
    ASSERT_NE(bottom, nullptr);

    window->actionFree_Stitching->trigger();
    Settle(10);
    ASSERT_EQ(editor->GetEditMode(), 30);
    window->Repaint2DWidget();
    Settle(10);
    // Closer, so that the clicks lie well apart from the edge's ends in a
    // pattern window of any width.
    const QPoint middle = QuilvanixTest::ViewMap(*host).ToPixel(vec2(0.0f, 0.0f));
    for (int i = 0; i < 8; ++i)
        Wheel(*host, middle, -120);
    window->Repaint2DWidget();
    Settle(10);
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);

    // From x = -100 to x = 100 along the bottom edge, rightwards.
    mouse.Click(map.ToPixel(vec2(-100.0f, 0.0f)));
    EXPECT_EQ(editor->GetGhostPoints().size(), 1u);
    EXPECT_TRUE(pattern->GetDecorStitches().empty());
    mouse.Move(map.ToPixel(vec2(0.0f, 0.0f)));
    mouse.Move(map.ToPixel(vec2(100.0f, 0.0f)));
    EXPECT_TRUE(KeepScreenshot(Grab2D(*window), QStringLiteral("TopstitchFree2D.png")));
    mouse.Press(map.ToPixel(vec2(100.0f, 0.0f)));
    mouse.Release(map.ToPixel(vec2(100.0f, 0.0f)));
    Settle(10);

    ASSERT_EQ(pattern->GetDecorStitches().size(), 1u);
    const ThickParametricLine* topstitch = pattern->GetDecorStitches().front();
    EXPECT_EQ(topstitch->GetStartLine(), bottom);
    EXPECT_EQ(topstitch->GetEndLine(), bottom);
    const vec2 from = LineDetail::Map2D(pattern->GetWorldMatrix(), topstitch->GetStartPosition());
    const vec2 to = LineDetail::Map2D(pattern->GetWorldMatrix(), topstitch->GetEndPosition());
    // Within the few pixels of the clicks.
    EXPECT_NEAR(std::min(from.x, to.x), -100.0f, 8.0f);
    EXPECT_NEAR(std::max(from.x, to.x), 100.0f, 8.0f);
    EXPECT_NEAR(topstitch->GetLength(false), 200.0f, 16.0f) << "the line went the long way round";
    EXPECT_TRUE(editor->GetGhostPoints().empty());
    ASSERT_NE(TopRecord(*editor), nullptr);
    EXPECT_EQ(TopRecord(*editor)->GetText(), QStringLiteral("Add Topstitch"));
}

// The 2D window's segment-puckering command enters mode 54, where a click on
// an outline line lays puckering over it in one step "Add Puckering" and a
// second click there is refused with a message; the seam-puckering command
// enters mode 55 with the same tool.
TEST(StartedProgramTopstitch, ThePuckeringCommandsEnterTheirModesAndAClickLaysPuckeringOnce)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    View2DWidget* host = window->Get2DViewWidget();
    QtView2D* view = host->GetScene();
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    Line* bottom = BottomEdge(*pattern);
    ASSERT_NE(bottom, nullptr);

    view->OnSegmentPuckering();
    Settle(10);
    ASSERT_EQ(editor->GetEditMode(), 54);
    ASSERT_NE(dynamic_cast<PatternWindowTopstitchPuckeringAction*>(editor->GetCompanionTool()), nullptr);
    window->Repaint2DWidget();
    Settle(10);
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);
    QuilvanixTest::Messages().Reset();
    mouse.Click(map.ToPixel(vec2(60.0f, 0.0f)));
    Settle(10);
    ASSERT_EQ(pattern->GetOuterPuckering().size(), 1u);
    const ThickParametricLine* puckering = pattern->GetOuterPuckering().front();
    EXPECT_EQ(puckering->GetThickLineType(), ThickParametricLine::kOuterLinePuckering);
    EXPECT_EQ(puckering->GetStartLine(), bottom);
    EXPECT_EQ(puckering->GetEndLine(), bottom);
    ASSERT_NE(TopRecord(*editor), nullptr);
    EXPECT_EQ(TopRecord(*editor)->GetText(), QStringLiteral("Add Puckering"));
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);

    const size_t steps = editor->GetUndoPosition();
    mouse.Click(map.ToPixel(vec2(-60.0f, 0.0f)));
    Settle(10);
    EXPECT_EQ(pattern->GetOuterPuckering().size(), 1u);
    EXPECT_EQ(editor->GetUndoPosition(), steps);
    EXPECT_EQ(QuilvanixTest::Messages().Texts(), QStringList{QStringLiteral("Puckering has already been applied.")});

    view->OnSeamLinePuckering();
    Settle(10);
    EXPECT_EQ(editor->GetEditMode(), 55);
    EXPECT_NE(dynamic_cast<PatternWindowTopstitchPuckeringAction*>(editor->GetCompanionTool()), nullptr);
}

// A right click in the segment-topstitch mode: over nothing the general
// menu's code; over a pattern without a topstitch under the pointer the
// topstitch lines menu, which the window opens for a click inside the
// pattern; over a topstitch no menu.
TEST(StartedProgramTopstitch, ARightClickInTheSegmentModeAsksForTheMenuOfWhatLiesUnderIt)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    View2DWidget* host = window->Get2DViewWidget();
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    window->actionSegment_Stitching->trigger();
    Settle(10);
    ASSERT_EQ(editor->GetEditMode(), 29);
    auto* tool = dynamic_cast<PatternWindowTopstitchPuckeringAction*>(editor->GetCompanionTool());
    ASSERT_NE(tool, nullptr);
    window->Repaint2DWidget();
    Settle(10);
    const QuilvanixTest::ViewMap map(*host);
    QuilvanixTest::Mouse mouse(*host);

    const vec2 onEdge(60.0f, 0.0f);
    EXPECT_EQ(tool->PopupMenuCodeAt(vec2(0.0f, 900.0f)), 1);
    EXPECT_EQ(tool->PopupMenuCodeAt(onEdge), 27);

    QMenu* lines = window->GetTopStitchLinesMenu();
    ASSERT_NE(lines, nullptr);
    const QPoint inside = map.ToPixel(vec2(0.0f, 200.0f));
    mouse.Move(inside);
    mouse.Send(QEvent::MouseButtonPress, inside, Qt::RightButton, Qt::RightButton);
    mouse.Send(QEvent::MouseButtonRelease, inside, Qt::RightButton, Qt::NoButton);
    Settle(10);
    EXPECT_TRUE(lines->isVisible()) << "the topstitch lines menu did not open";
    EXPECT_TRUE(pattern->GetDecorStitches().empty());
    lines->hide();
    Settle(5);

    const QPoint at = map.ToPixel(onEdge);
    mouse.Click(at);
    Settle(10);
    ASSERT_EQ(pattern->GetDecorStitches().size(), 1u);
    EXPECT_EQ(tool->PopupMenuCodeAt(onEdge), 0);
}
