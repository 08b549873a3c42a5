// The started program's 2D display and fabric commands through the window's
// own actions: "Show Mesh" draws the pattern's mesh over it and takes it off
// again; "Assign to New Fabric" gives the selected pattern a fabric of its
// own as one step that undoes.
// With QV_SCREENSHOT_DIR=<folder> the window's picture goes there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QWheelEvent>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

// Repaints the 2D window, lets the events settle and reads its frame back. The 32 bit format
// without alpha leaves two pictures comparable by colour alone.
QImage Picture2D(Quilvanix& window)
{
    window.Repaint2DWidget();
    Settle(10);
    return window.Get2DViewWidget()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

// Wheel steps over the point until the pattern's width of millimetres
// spans at least the pixels.
void ZoomOnto(View2DWidget& host, const vec2& at, float millimetres, int pixels)
{
    // The view map is built anew at each call, so the measure follows the zoom: the pixels between
    // the point and one lying the given millimetres to its right.
    const auto span = [&] {
        const QuilvanixTest::ViewMap map(host);
        return map.ToPixel(at + vec2(millimetres, 0)).x() - map.ToPixel(at).x();
    };
    // Which way the wheel zooms in is the view control's choice.
    int direction = -120;
    // At most 40 wheel steps, so a view that stops zooming can't hang the test; the loop may then
    // end short of the wanted span without a failure here.
    for (int step = 0; step < 40 && span() < pixels; ++step) {
        const int was = span();
        const QPointF pixel(QuilvanixTest::ViewMap(host).ToPixel(at));
        QWheelEvent wheel(pixel, QPointF(host.mapToGlobal(pixel.toPoint())), QPoint(), QPoint(0, direction),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&host, &wheel);
        Settle(2);
        // A step that made the span smaller, say from 100 pixels to 90, went the wrong way, and
        // the next steps turn the wheel the other way.
        if (span() < was)
            direction = -direction;
    }
}

// Counts the pixels whose colours differ. Pictures of different sizes count as wholly different,
// which also keeps b from being read outside its bounds.
int DifferentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

} // namespace

// Compares three pictures of the same view: plain, with the mesh, and plain again. Nothing else
// may change the view or the selection between them, or pixels would differ for other reasons than
// the mesh.
TEST(StartedProgram2DDisplay, ShowMeshDrawsThePatternsMeshAndTakesItOffAgain)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    QuilvanixTest::AddSquarePattern(*editor);
    Library::GetInstance()->ClearSelection();
    ZoomOnto(*window->Get2DViewWidget(), vec2(0, 200), 400.0f, 250);
    ASSERT_NE(window->action_ShowMesh, nullptr);
    ASSERT_FALSE(window->action_ShowMesh->isChecked());

    const QImage plain = Picture2D(*window);
    window->action_ShowMesh->trigger();
    EXPECT_NE(editor->GetDisplayFlags() & 0x2u, 0u);
    const QImage meshed = Picture2D(*window);
    EXPECT_GT(DifferentPixels(plain, meshed), 200) << "no mesh drawn over the pattern";
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(meshed, QStringLiteral("ShowMesh2D.png")));

    window->action_ShowMesh->trigger();
    EXPECT_EQ(editor->GetDisplayFlags() & 0x2u, 0u);
    EXPECT_EQ(DifferentPixels(plain, Picture2D(*window)), 0) << "the mesh stayed";
}

// Two patterns start on one shared fabric and the command runs with just the first selected: that
// one must leave the fabric, the other must keep it. Fabrics are compared by pointer.
TEST(StartedProgram2DDisplay, AssignToNewFabricGivesTheSelectedPatternItsOwnFabricAndUndoes)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Library* library = Library::GetInstance();
    Pattern* front = QuilvanixTest::AddSquarePattern(*editor);
    Pattern* back = QuilvanixTest::AddPattern(*editor, {{300, 0}, {700, 0}, {700, 400}, {300, 400}});
    const std::shared_ptr<Fabric> shared = front->GetFabricConst();
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(back->GetFabricConst(), shared);
    const size_t listed = library->GetListedFabrics().size();

    library->ClearSelection();
    front->Select();
    ASSERT_TRUE(window->actionAssign_To_New_Fabric->isEnabled());
    // Read after the selection is made, so the difference checked below is the command's own step.
    const int64_t steps = editor->GetUndoRecordCount();
    window->actionAssign_To_New_Fabric->trigger();
    Settle(10);
    EXPECT_NE(front->GetFabricConst(), shared);
    EXPECT_EQ(back->GetFabricConst(), shared);
    EXPECT_EQ(library->GetListedFabrics().size(), listed + 1);
    // Asserted rather than expected, since the next line reads the last record, which an empty
    // stack doesn't have.
    ASSERT_EQ(editor->GetUndoRecordCount(), steps + 1);
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Assign to New Fabric"));
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("AssignToNewFabric.png")));

    window->OnEditUndo();
    Settle(10);
    // The same Fabric object has to come back, not an equal copy; the local shared pointer keeps
    // it alive meanwhile.
    EXPECT_EQ(front->GetFabricConst(), shared);
    // The fabric list goes back; the new fabric stays in the document.
    EXPECT_EQ(library->GetListedFabrics().size(), listed);
}
