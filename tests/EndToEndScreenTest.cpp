// The whole program once, as a user goes through it: the start on the
// shipped project with its avatar, two patterns drawn, edited and sewn with
// the mouse, placed on the avatar and simulated, then saved, replaced by a
// new document, opened again, and the corner edit undone and redone. With
// QV_E2E_SCREENSHOT=<path> the window's picture at the end goes there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "FileType.h"
#include "GraphicsView.h"
#include "InitializeApplication.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/DrapeFigures.h"
#include "support/TestEnvironment.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Corners;
using QuilvanixTest::FindArrangement;
using QuilvanixTest::Mouse;
using QuilvanixTest::SeamGap;
using QuilvanixTest::Settle;
using QuilvanixTest::VerticesAlong;
using QuilvanixTest::ViewMap;
using QuilvanixTest::WaitFor;

namespace {

// The cloth rests once no vertex moves more than this in half a second (mm);
// the solver keeps a little jitter, so it is no hard zero.
constexpr float kRestingMotion = 3.0f;
constexpr float kClosedSeam = 2.0f;
// Only a bound against a hang: the loop ends on the cloth's state, so a slow
// (sanitized, loaded) machine simulates as many steps as a fast one.
constexpr qint64 kLongestSimulation = 600000;

struct DocumentState {
    std::vector<std::vector<vec2>> corners;
    size_t seams = 0;
    int avatars = 0;
};

DocumentState StateOf(PatternEditor& editor)
{
    DocumentState state;
    for (Shape2D* shape : editor.GetPatterns())
        state.corners.push_back(Corners(*shape));
    state.seams = editor.GetSeamLinePairGroups().size();
    if (const Avatar* avatar = Avatar::GetInstalled())
        while (avatar->GetAvatarRootAt(static_cast<unsigned>(state.avatars)) != nullptr)
            ++state.avatars;
    return state;
}

void ExpectSameCorners(const DocumentState& a, const DocumentState& b, float tolerance)
{
    ASSERT_EQ(a.corners.size(), b.corners.size());
    for (size_t i = 0; i < a.corners.size(); ++i) {
        ASSERT_EQ(a.corners[i].size(), b.corners[i].size()) << "pattern " << i;
        for (size_t k = 0; k < a.corners[i].size(); ++k) {
            EXPECT_NEAR(a.corners[i][k].x, b.corners[i][k].x, tolerance) << "pattern " << i << " corner " << k;
            EXPECT_NEAR(a.corners[i][k].y, b.corners[i][k].y, tolerance) << "pattern " << i << " corner " << k;
        }
    }
}

} // namespace

TEST(EndToEnd, DrawSewDrapeSaveReopenAndUndo)
{
    // A fresh user: nothing of a real profile is read or written.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = QString::fromLatin1(variable) == QLatin1String("HOME")
                                   ? home.path()
                                   : home.filePath(QString::fromLatin1(variable).toLower());
        qputenv(variable, QFile::encodeName(folder));
    }
    const QuilvanixTest::DataFolder data(QuilvanixTest::ShippedDataFolder());

    InitializeApplication initializer(nullptr, nullptr, nullptr);
    initializer.CreateMainFrame();
    SetMessagePresenter(&QuilvanixTest::Messages());
    Quilvanix* window = initializer.GetMainWindow();
    ASSERT_NE(window, nullptr);
    window->window()->resize(1600, 1000);
    ASSERT_TRUE(QuilvanixTest::ShowOnScreen(*window->window()));

    // The first tick opens the shipped project with the default avatar.
    const auto avatarCount = [] {
        const Avatar* avatar = Avatar::GetInstalled();
        return avatar != nullptr && avatar->HasAvatarRoots();
    };
    ASSERT_TRUE(WaitFor(avatarCount, 30000)) << "the default avatar never came";
    View2DWidget* host2D = window->Get2DViewWidget();
    View3DWidget* host3D = window->Get3DViewWidget();
    EXPECT_TRUE(host2D->isVisible());
    EXPECT_TRUE(host3D->isVisible());
    QtView2D* view2D = host2D->GetScene();
    PatternEditor* editor = view2D->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->GetPatterns().size(), 0u);
    Arrangement* front = FindArrangement("Front");
    Arrangement* back = FindArrangement("Back");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);

    // The view's camera takes the viewport's size when it draws.
    window->Repaint2DWidget();
    Settle(20);
    const ViewMap map(*host2D);
    Mouse mouse(*host2D);

    // Two rectangles, dragged corner to corner in the rectangle mode.
    window->action_CreateRectanglePattern->setChecked(true);
    view2D->OnCreateRectanglePattern();
    ASSERT_EQ(editor->GetEditMode(), 1);
    const float width = 450.0f;
    const float height = 400.0f;
    // Far enough apart that a hover near one never picks the other.
    const float gap = 150.0f;
    mouse.Drag(map.ToPixel(vec2(-width - gap, height)), map.ToPixel(vec2(-gap, 0.0f)));
    mouse.Drag(map.ToPixel(vec2(gap, height)), map.ToPixel(vec2(gap + width, 0.0f)));
    ASSERT_EQ(editor->GetPatterns().size(), 2u) << "two rectangles drawn";
    auto* patternA = dynamic_cast<Pattern*>(editor->GetPatterns()[0]);
    auto* patternB = dynamic_cast<Pattern*>(editor->GetPatterns()[1]);
    ASSERT_NE(patternA, nullptr);
    ASSERT_NE(patternB, nullptr);

    // On the avatar's front and back.
    patternA->AssignArrangement(*front, false, true);
    patternB->AssignArrangement(*back, false, true);
    Settle(10);
    ASSERT_GT(patternA->GetVertexCount(), 0u);
    ASSERT_GT(patternB->GetVertexCount(), 0u);

    // The side seam: the pair of upright edges, one of each, that the
    // placement put nearest to each other.
    const std::vector<vec2> cornersA = Corners(*patternA);
    const std::vector<vec2> cornersB = Corners(*patternB);
    ASSERT_EQ(cornersA.size(), 4u);
    ASSERT_EQ(cornersB.size(), 4u);
    const auto middleOf = [](const Pattern& p, const std::vector<vec2>& c, size_t k) {
        const std::vector<vec3> along = VerticesAlong(p, c[k], c[(k + 1) % 4]);
        return along.empty() ? vec3(1e9f, 1e9f, 1e9f) : along[along.size() / 2];
    };
    const auto upright = [](const std::vector<vec2>& c, size_t k) {
        const vec2 d = c[(k + 1) % 4] - c[k];
        return std::fabs(d.x) < std::fabs(d.y);
    };
    size_t edgeA = 0;
    size_t edgeB = 0;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < 4; ++i) {
        for (size_t j = 0; j < 4; ++j) {
            if (!upright(cornersA, i) || !upright(cornersB, j))
                continue;
            const float apart = Vec3Length(middleOf(*patternA, cornersA, i) - middleOf(*patternB, cornersB, j));
            if (apart < nearest) {
                nearest = apart;
                edgeA = i;
                edgeB = j;
            }
        }
    }
    ASSERT_LT(nearest, 500.0f) << "the placed patterns face each other at a side";

    // A corner of A's other upright edge moves in the edit mode.
    const size_t movedCorner = (edgeA + 2) % 4;
    window->action_PatternEdit->setChecked(true);
    view2D->OnPatternEdit();
    ASSERT_EQ(editor->GetEditMode(), 9);
    const DocumentState beforeMove = StateOf(*editor);
    const QPoint cornerPixel = map.ToPixel(cornersA[movedCorner]);
    // Sideways, so that the edge keeps about the length of the one it is
    // sewn to.
    const QPoint outward = cornersA[movedCorner].x < cornersA[edgeA].x ? QPoint(-5, 0) : QPoint(5, 0);
    mouse.Drag(cornerPixel, cornerPixel + outward);
    const DocumentState afterMove = StateOf(*editor);
    const vec2 moved = afterMove.corners[0][movedCorner] - beforeMove.corners[0][movedCorner];
    EXPECT_GT(Vec2Length(moved), 10.0f) << "the corner followed the mouse";
    for (size_t k = 0; k < 4; ++k) {
        if (k != movedCorner) {
            EXPECT_LT(Vec2Length(afterMove.corners[0][k] - beforeMove.corners[0][k]), 0.01f) << k;
        }
    }

    // Undone and redone, each state comes back whole.
    window->action_EditUndo->trigger();
    ExpectSameCorners(StateOf(*editor), beforeMove, 0.01f);
    window->action_EditRedo->trigger();
    ExpectSameCorners(StateOf(*editor), afterMove, 0.01f);

    // The side seam, a click on each edge in the segment sewing mode.
    window->actionSegment_Sewing->setChecked(true);
    view2D->OnSegmentSewing();
    ASSERT_EQ(editor->GetEditMode(), 5);
    // A seam runs from the end nearer the click: both near the top, so that
    // top meets top.
    const auto nearTop = [](const std::vector<vec2>& c, size_t k) {
        const vec2 a = c[k];
        const vec2 b = c[(k + 1) % 4];
        return a.y > b.y ? a + 0.3f * (b - a) : b + 0.3f * (a - b);
    };
    mouse.Click(map.ToPixel(nearTop(cornersA, edgeA)));
    mouse.Click(map.ToPixel(nearTop(cornersB, edgeB)));
    ASSERT_EQ(editor->GetSeamLinePairGroups().size(), 1u) << "one seam sewn";
    // The other sides too: a tube that stays on the body.
    const std::vector<vec2> editedA = Corners(*patternA);
    mouse.Click(map.ToPixel(nearTop(editedA, (edgeA + 2) % 4)));
    mouse.Click(map.ToPixel(nearTop(cornersB, (edgeB + 2) % 4)));
    ASSERT_EQ(editor->GetSeamLinePairGroups().size(), 2u) << "both side seams sewn";

    // Simulated until the cloth rests (or for a long while at most).
    window->action_SimStop->setChecked(false);
    window->action_SimStop->trigger();
    ASSERT_TRUE(window->action_SimStop->isChecked());
    const auto clothPositions = [&] {
        std::vector<vec3> all;
        for (const Pattern* p : {patternA, patternB})
            all.insert(all.end(), p->GetPositions(), p->GetPositions() + p->GetVertexCount());
        return all;
    };
    const auto seamGapNow = [&] {
        const std::vector<vec2> a = Corners(*patternA);
        const std::vector<vec2> b = Corners(*patternB);
        return SeamGap(VerticesAlong(*patternA, a[edgeA], a[(edgeA + 1) % 4]),
                       VerticesAlong(*patternB, b[edgeB], b[(edgeB + 1) % 4]));
    };
    std::vector<vec3> last = clothPositions();
    QElapsedTimer simulated;
    simulated.start();
    int samples = 0;
    float motion = 0.0f;
    do {
        QElapsedTimer slice;
        slice.start();
        while (slice.elapsed() < 500)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        const std::vector<vec3> now = clothPositions();
        motion = 0.0f;
        for (size_t v = 0; v < std::min(now.size(), last.size()); ++v)
            motion = std::max(motion, Vec3Length(now[v] - last[v]));
        last = now;
        ++samples;
    } while ((samples < 4 || motion > kRestingMotion || seamGapNow() >= kClosedSeam) &&
             simulated.elapsed() < kLongestSimulation);
    window->action_SimStop->trigger();
    EXPECT_FALSE(window->action_SimStop->isChecked());
    Controller* cloth = Library::GetInstance()->GetClothController();
    ASSERT_NE(cloth, nullptr) << "the sewn patterns became a simulated garment";

    // No cloth vertex inside the body.
    SkinController* skin = Avatar::GetInstalled()->GetLastSkinController();
    ASSERT_NE(skin, nullptr);
    float least = std::numeric_limits<float>::max();
    for (const vec3& p : clothPositions()) {
        float s = 0;
        float u = 0;
        float distance = 0;
        const uint32_t t = skin->FindClosestTriangle(p, s, u, distance);
        ASSERT_NE(t, 0xFFFFFFFFu);
        float signedDistance = 0;
        skin->DistanceToTriangleSigned(t, p, s, u, signedDistance);
        least = std::min(least, signedDistance);
    }
    EXPECT_GE(least, 0.0f) << "a cloth vertex lies inside the avatar";

    // The seam closed.
    EXPECT_LT(seamGapNow(), kClosedSeam);

    // The 3D view shows cloth where it shows the avatar: the picture with
    // the cloth, without it, and without the avatar too.
    AvatarRoot* avatarRoot = Avatar::GetInstalled()->GetAvatarRootAt(0);
    ASSERT_NE(avatarRoot, nullptr);
    const auto picture = [&] {
        window->Repaint3DWidget();
        Settle(5);
        return host3D->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    };
    const auto showCloth = [&](bool shown) {
        for (Pattern* p : {patternA, patternB})
            if (MatShape* rendered = p->GetRenderMesh())
                rendered->SetVisible(shown);
    };
    const QImage dressed = picture();
    showCloth(false);
    const QImage bare = picture();
    avatarRoot->SetVisible(false);
    const QImage empty = picture();
    avatarRoot->SetVisible(true);
    showCloth(true);
    ASSERT_EQ(dressed.size(), bare.size());
    ASSERT_EQ(bare.size(), empty.size());
    // Over the torso: the middle third of the avatar's picture box, both
    // ways, holds the waist the panels hang from. Cloth hidden behind the
    // body, or fallen to the floor, changes only a few pixels there.
    QRect body;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            if (bare.pixel(x, y) != empty.pixel(x, y))
                body |= QRect(x, y, 1, 1);
    ASSERT_FALSE(body.isEmpty()) << "the avatar shows in the 3D view";
    const QRect torso(body.left() + body.width() / 3, body.top() + body.height() / 3, body.width() / 3,
                      body.height() / 3);
    int clothOverTorso = 0;
    for (int y = torso.top(); y <= torso.bottom(); ++y)
        for (int x = torso.left(); x <= torso.right(); ++x)
            if (dressed.pixel(x, y) != bare.pixel(x, y))
                ++clothOverTorso;
    const double share = double(clothOverTorso) / double(torso.width() * torso.height());
    EXPECT_GT(share, 0.15) << "the cloth covers " << clothOverTorso << " of the torso box's "
                           << torso.width() * torso.height() << " pixels";

    // Saved as a project, a new document, the project opened again.
    const DocumentState saved = StateOf(*editor);
    const QString projectPath = home.filePath(QStringLiteral("drape.zprj"));
    window->GetSaveDispatcher()->askSaveFileName = [&projectPath](const QString&, const QString& filters,
                                                                  QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return projectPath;
    };
    window->actionSave_Project->trigger();
    ASSERT_TRUE(QFileInfo::exists(projectPath));
    EXPECT_FALSE(window->IsDocumentModified());

    // Saved, the document is replaced without a question.
    const int messagesBeforeNew = QuilvanixTest::Messages().Count();
    window->action_NewFile->trigger();
    Settle();
    EXPECT_EQ(QuilvanixTest::Messages().Count(), messagesBeforeNew);
    editor = view2D->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(StateOf(*editor).corners.size(), 0u);

    window->askOpenFileName = [&projectPath](const QString&, const QString&, QString*) { return projectPath; };
    // The new document holds the default avatar: the project opens in its
    // place, not beside it.
    window->actionOpen_Project->trigger();
    Settle(10);
    editor = view2D->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    const DocumentState reopened = StateOf(*editor);
    ExpectSameCorners(reopened, saved, 0.01f);
    EXPECT_EQ(reopened.seams, saved.seams);
    EXPECT_EQ(reopened.avatars, saved.avatars);
    EXPECT_EQ(reopened.avatars, 1);

    const QByteArray screenshot = qgetenv("QV_E2E_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        window->Repaint2DWidget();
        window->Repaint3DWidget();
        Settle(10);
        EXPECT_TRUE(window->grab().save(QString::fromLocal8Bit(screenshot)));
    }
}
