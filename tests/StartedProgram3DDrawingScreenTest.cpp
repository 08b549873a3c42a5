// What the started program's 3D window draws, read back from its frames:
// the cloth in its fabric's colour, the frame-rate line and the floor grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>

#include "InitializeApplication.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/Grid3DProperty.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::FindArrangement;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

namespace {

// The started program on the shipped project and avatar, for a user of its
// own.
class StartedProgram3DDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.home.isValid());
        ASSERT_TRUE(program.started) << "the default avatar never came";
        window = program.window;
        host3D = window->Get3DViewWidget();
        ASSERT_NE(host3D, nullptr);
        editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
        ASSERT_NE(editor, nullptr);
    }

    // A rectangle placed on the named arrangement of the avatar.
    Pattern* AddPanel(const QString& arrangement)
    {
        auto* pattern = new Pattern(std::vector<vec2>{{-200, 0}, {200, 0}, {200, 500}, {-200, 500}});
        PatternList added(false);
        added.push_back(pattern);
        editor->AddPatterns(added, false, nullptr);
        Settle();
        if (Arrangement* place = FindArrangement(arrangement))
            pattern->AssignArrangement(*place, false, true);
        Settle(10);
        return pattern;
    }

    QImage Frame()
    {
        // Painted now, as the display asks for it: a requested repaint of
        // a GL widget waits for the last frame to be composed.
        Settle(2);
        QPaintEvent event(host3D->rect());
        QCoreApplication::sendEvent(host3D, &event);
        return host3D->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    StartedWindow program;
    Quilvanix* window = nullptr;
    View3DWidget* host3D = nullptr;
    PatternEditor* editor = nullptr;
};

} // namespace

TEST_F(StartedProgram3DDrawing, ThePanelShowsItsFabricsColourLitFromTheFront)
{
    Pattern* panel = AddPanel(QStringLiteral("Front"));
    ASSERT_GT(panel->GetVertexCount(), 0u);
    std::shared_ptr<Fabric> fabric = panel->GetFabric();
    ASSERT_TRUE(fabric);
    Material* face = fabric->GetMaterial(0);
    ASSERT_NE(face, nullptr);
    Library::GetInstance()->ClearSelection();
    vec3 middle(0.0f, 0.0f, 0.0f);
    for (uint32_t v = 0; v < panel->GetVertexCount(); ++v)
        middle = middle + panel->GetPositions()[v] * (1.0f / static_cast<float>(panel->GetVertexCount()));

    struct Case {
        const char* name;
        vec4 colour;
        std::function<bool(const QColor&)> shows;
    };
    const Case cases[] = {
        // Red stays red: no grey veil over it.
        {"red", vec4(1.0f, 0.0f, 0.0f, 1.0f),
         [](const QColor& c) { return c.red() > 180 && c.green() < 50 && c.blue() < 50; }},
        // White facing the eye is near white, not the grey of a surface lit
        // from high above.
        {"white", vec4(1.0f, 1.0f, 1.0f, 1.0f),
         [](const QColor& c) { return c.red() > 210 && c.green() > 210 && c.blue() > 210; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        face->SetColor(c.colour);
        const QImage frame = Frame();
        KeepScreenshot(frame, QStringLiteral("panel-%1.png").arg(QLatin1String(c.name)));
        const Camera* camera = host3D->GetScene()->GetCurrentCamera();
        ASSERT_NE(camera, nullptr);
        const vec2 at = camera->ProjectToWindow(middle);
        const QColor shown = frame.pixelColor(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(c.shows(shown)) << shown.red() << ", " << shown.green() << ", " << shown.blue();
    }
}

namespace {

// The pixels of a frame that are much darker than the same pixel of
// another: where black text lies over the background.
QRect DarkerBounds(const QImage& frame, const QImage& before, const QRect& area, int* count = nullptr)
{
    QRect bounds;
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(before.pixel(x, y)) - qGray(frame.pixel(x, y)) > 60) {
                bounds |= QRect(x, y, 1, 1);
                ++found;
            }
    if (count != nullptr)
        *count = found;
    return bounds;
}

// How many pixels of the frame's dark text in the area and of the text set
// in black in the window's 12 pixel font disagree, the two aligned at the
// top left of their ink, against how many make up either.
std::pair<int, int> CompareWithTypeset(const QImage& frame, const QImage& before, const QRect& area,
                                       const QString& text)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    QImage typeset(metrics.horizontalAdvance(text) + 2, metrics.height() + 2, QImage::Format_ARGB32_Premultiplied);
    typeset.fill(Qt::transparent);
    {
        QPainter painter(&typeset);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(1, 1 + metrics.ascent(), text);
    }
    QRect ink;
    for (int y = 0; y < typeset.height(); ++y)
        for (int x = 0; x < typeset.width(); ++x)
            if (qAlpha(typeset.pixel(x, y)) > 90)
                ink |= QRect(x, y, 1, 1);
    const QRect shown = DarkerBounds(frame, before, area);
    const int width = std::max(ink.width(), shown.width());
    const int height = std::max(ink.height(), shown.height());
    int differing = 0;
    int either = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QPoint a = ink.topLeft() + QPoint(x, y);
            const QPoint b = shown.topLeft() + QPoint(x, y);
            const bool inked = typeset.rect().contains(a) && qAlpha(typeset.pixel(a)) > 90;
            const bool dark = frame.rect().contains(b) && qGray(before.pixel(b)) - qGray(frame.pixel(b)) > 60;
            differing += inked != dark ? 1 : 0;
            either += inked || dark ? 1 : 0;
        }
    return {differing, either};
}

int CountDifferences(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

} // namespace

// Show Frame Rate from the window's menu with a garment on the cloth: the
// polygon count and the speed line sit in the bottom left corner as two
// lines of dark text, the same from frame to frame where their words do not
// change, and no other pixel of the window changes.
TEST_F(StartedProgram3DDrawing, TheFrameRateLinesAreReadableInTheBottomLeftCorner)
{
    View3DBase* view = window->Get3DView();
    ASSERT_NE(view, nullptr);
    AddPanel(QStringLiteral("Front"));
    ASSERT_NE(Library::GetInstance()->GetClothController(), nullptr);
    ASSERT_FALSE(view->IsShowStatistics());
    // The speed line is written by the ticks that follow drawn frames.
    const QImage off = Frame();
    window->actionShow_Frame_Rate->trigger();
    ASSERT_TRUE(view->IsShowStatistics());
    for (int k = 0; k < 3; ++k)
        Frame();
    const QImage first = Frame();
    const QImage second = Frame();
    KeepScreenshot(first, QStringLiteral("frame-rate.png"));
    ASSERT_EQ(first.size(), off.size());
    const QRect frame = first.rect();

    int count = 0;
    const QRect text = DarkerBounds(first, off, frame, &count);
    ASSERT_FALSE(text.isEmpty()) << "no text was drawn";
    EXPECT_GE(text.left(), 8);
    EXPECT_LE(text.left(), 14);
    EXPECT_LE(text.width(), 700);
    EXPECT_GT(count, 300);
    // Two lines of a 12 pixel font, 20 pixels apart, the lower one 10
    // pixels up: a copy drawn again or shifted would join or add lines.
    std::vector<std::pair<int, int>> lines;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        if (DarkerBounds(first, off, QRect(text.left(), y, text.width(), 1)).isEmpty())
            continue;
        if (!lines.empty() && lines.back().second == y - 1)
            lines.back().second = y;
        else
            lines.emplace_back(y, y);
    }
    ASSERT_EQ(lines.size(), 2u) << text.top() << " to " << text.bottom();
    for (const auto& [top, bottom] : lines)
        EXPECT_LE(bottom - top + 1, 16) << top << " to " << bottom;
    EXPECT_GE(lines[1].second, frame.height() - 26);
    EXPECT_EQ(CountDifferences(first, off, frame.adjusted(0, 0, 0, -60)), 0);

    // The polygon count reads as its words: garbled glyphs or a copy beside
    // it differ from the typeset line in a large share of its ink.
    const auto* cloth = dynamic_cast<const ClothController*>(Library::GetInstance()->GetClothController());
    ASSERT_NE(cloth, nullptr);
    const QString words = QStringLiteral("Poly Count: %1 tris, %2 verts")
                              .arg(cloth->GetPatternTriangleCount())
                              .arg(cloth->GetVertexCount());
    const QRect polyLine(0, lines[0].first, frame.width(), lines[0].second - lines[0].first + 1);
    const auto [differing, either] = CompareWithTypeset(first, off, polyLine, words);
    EXPECT_LT(differing * 10, either) << differing << " of " << either << " pixels differ from \""
                                      << words.toStdString() << "\"";

    // The polygon count keeps every pixel between frames, the speed line
    // its "Speed:"; the numbers after it change.
    const QRect poly(text.left(), lines[0].first, text.width(), lines[0].second - lines[0].first + 1);
    EXPECT_EQ(CountDifferences(first, second, poly), 0);
    const QRect word(text.left(), lines[1].first, 38, lines[1].second - lines[1].first + 1);
    EXPECT_EQ(CountDifferences(first, second, word), 0);

    window->actionShow_Frame_Rate->trigger();
    EXPECT_FALSE(view->IsShowStatistics());
    EXPECT_TRUE(DarkerBounds(Frame(), off, frame).isEmpty());
}

// Seen from above, the floor grid shows beside the avatar and none of it
// over the cloth placed on the avatar: the cloth's pixels are the same with
// the grid shown and hidden.
TEST_F(StartedProgram3DDrawing, TheFloorGridSeenFromAboveLiesUnderTheCloth)
{
    View3DBase* view = window->Get3DView();
    ASSERT_NE(view, nullptr);
    Pattern* panel = AddPanel(QStringLiteral("Front"));
    ASSERT_GT(panel->GetVertexCount(), 0u);
    Camera* camera = view->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // High above and in front, looking down at the chest.
    camera->LookAt(vec3(0.0f, 4500.0f, 2500.0f), vec3(0.0f, 1200.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
    // Black opaque lines, unmistakable on the cloth.
    view->GetGrid3DProperty()->SetGridGrey(0);
    view->GetGrid3DProperty()->SetGridAlpha(255);
    view->GetGrid3DProperty()->SetAxisGrey(0);
    view->GetGrid3DProperty()->SetAxisAlpha(255);
    if (!view->IsGridShown())
        window->action_Show_3D_Grid->trigger();
    ASSERT_TRUE(view->IsGridShown());
    const QImage shown = Frame();
    window->action_Show_3D_Grid->trigger();
    ASSERT_FALSE(view->IsGridShown());
    const QImage hidden = Frame();
    KeepScreenshot(shown, QStringLiteral("grid-over-cloth.png"));

    // The panel's middle half, inside its outline on the screen.
    QRect cloth;
    for (uint32_t v = 0; v < panel->GetVertexCount(); ++v) {
        const vec2 at = camera->ProjectToWindow(panel->GetPositions()[v]);
        cloth |= QRect(static_cast<int>(at.x), static_cast<int>(at.y), 1, 1);
    }
    const QRect middle = cloth.adjusted(cloth.width() / 4, cloth.height() / 4, -cloth.width() / 4, -cloth.height() / 4);
    ASSERT_GT(middle.width() * middle.height(), 400);
    ASSERT_TRUE(shown.rect().contains(middle));
    EXPECT_EQ(CountDifferences(shown, hidden, middle), 0);
    // Around the avatar's feet the grid is there to be seen.
    const vec2 floor = camera->ProjectToWindow(vec3(600.0f, 0.0f, 600.0f));
    const QRect beside(static_cast<int>(floor.x) - 40, static_cast<int>(floor.y) - 40, 81, 81);
    ASSERT_TRUE(shown.rect().contains(beside));
    EXPECT_GT(CountDifferences(shown, hidden, beside), 40);
}

namespace {

// The pixels where two frames differ, each with its whole neighbourhood of
// the given reach: inside what one frame shows and the other not, away from
// its blended edge.
std::vector<QPoint> InsideDifference(const QImage& a, const QImage& b, int reach)
{
    const auto differs = [&](int x, int y) { return a.pixel(x, y) != b.pixel(x, y); };
    std::vector<QPoint> inside;
    for (int y = reach; y < a.height() - reach; ++y)
        for (int x = reach; x < a.width() - reach; ++x) {
            bool all = true;
            for (int dy = -reach; dy <= reach && all; ++dy)
                for (int dx = -reach; dx <= reach && all; ++dx)
                    all = differs(x + dx, y + dy);
            if (all)
                inside.emplace_back(x, y);
        }
    return inside;
}

int CountDifferences(const QImage& a, const QImage& b, const std::vector<QPoint>& at)
{
    int count = 0;
    for (const QPoint& p : at)
        count += a.pixel(p) != b.pixel(p) ? 1 : 0;
    return count;
}

} // namespace

// A panel simulated on the avatar, seen from the top view of the window's
// menu and from high in front while it hangs on the body and again once it
// has slid to the floor: where the avatar or the cloth is, the frame is the
// same with the grid shown and hidden, and the grid shows beside them.
TEST_F(StartedProgram3DDrawing, TheFloorGridStaysUnderTheAvatarAndTheDrapedClothSeenFromAbove)
{
    View3DBase* view = window->Get3DView();
    ASSERT_NE(view, nullptr);
    Pattern* panel = AddPanel(QStringLiteral("Front"));
    ASSERT_GT(panel->GetVertexCount(), 0u);
    Library::GetInstance()->ClearSelection();
    AvatarRoot* avatar = Avatar::GetInstalled()->GetAvatarRootAt(0);
    ASSERT_NE(avatar, nullptr);

    // Black opaque lines, unmistakable on skin and cloth.
    Grid3DProperty* grid = view->GetGrid3DProperty();
    grid->SetGridGrey(0);
    grid->SetGridAlpha(255);
    grid->SetAxisGrey(0);
    grid->SetAxisAlpha(255);
    const auto showGrid = [&](bool shown) {
        if (view->IsGridShown() != shown)
            window->action_Show_3D_Grid->trigger();
        ASSERT_EQ(view->IsGridShown(), shown);
    };

    struct Case {
        const char* name;
        std::function<void()> look;
        // Straight from above the panel on the chest is seen nearly edge on.
        size_t clothPixels;
    };
    const Case cases[] = {
        {"top", [&] { window->actionCam_Top->trigger(); }, 40},
        {"high front",
         [&] {
             view->GetCurrentCamera()->LookAt(vec3(0.0f, 4500.0f, 2500.0f), vec3(0.0f, 1200.0f, 0.0f),
                                              vec3(0.0f, 1.0f, 0.0f));
         },
         400},
    };
    const auto simulate = [&](qint64 milliseconds) {
        window->action_SimStop->setChecked(false);
        window->action_SimStop->trigger();
        ASSERT_TRUE(window->action_SimStop->isChecked());
        QElapsedTimer simulated;
        simulated.start();
        while (simulated.elapsed() < milliseconds)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        window->action_SimStop->trigger();
        ASSERT_FALSE(window->action_SimStop->isChecked());
        Library::GetInstance()->ClearSelection();
    };
    const vec3 placed = panel->GetPositions()[0];
    for (const auto& [stage, milliseconds] : {std::pair("on the body", 400), std::pair("on the floor", 3000)})
        for (const Case& c : cases) {
            SCOPED_TRACE(stage);
            SCOPED_TRACE(c.name);
            if (&c == &cases[0]) {
                simulate(milliseconds);
                ASSERT_GT(Vec3Length(panel->GetPositions()[0] - placed), 1.0f) << "the cloth never moved";
            }
            c.look();
            // The simulation makes the cloth's mesh anew.
            MatShape* cloth = panel->GetRenderMesh();
            ASSERT_NE(cloth, nullptr);
            showGrid(true);
            const QImage shown = Frame();
            showGrid(false);
            const QImage hidden = Frame();
            cloth->SetVisible(false);
            const QImage bare = Frame();
            avatar->SetVisible(false);
            const QImage empty = Frame();
            avatar->SetVisible(true);
            cloth->SetVisible(true);
            KeepScreenshot(shown, QStringLiteral("grid-%1-%2.png")
                                      .arg(QString::fromLatin1(c.name), QString::fromLatin1(stage))
                                      .replace(' ', '-'));

            const std::vector<QPoint> onCloth = InsideDifference(hidden, bare, 2);
            const std::vector<QPoint> onAvatar = InsideDifference(bare, empty, 2);
            EXPECT_GT(onCloth.size(), c.clothPixels);
            EXPECT_GT(onAvatar.size(), 2000u);
            // A cloth that has slid to the floor lies in the grid's plane,
            // where a pixel or two of its edge may take either; a grid drawn
            // over the cloth changes hundreds.
            EXPECT_LE(CountDifferences(shown, hidden, onCloth),
                      static_cast<int>(std::max<size_t>(3, onCloth.size() / 100)));
            EXPECT_EQ(CountDifferences(shown, hidden, onAvatar), 0);
            EXPECT_GT(CountDifferences(shown, hidden, shown.rect()), 1000);
        }
}
