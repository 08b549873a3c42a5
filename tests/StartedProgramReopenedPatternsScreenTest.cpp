// A project saved through the started program's window and opened again
// with its Open command: its patterns are picked by a click in the 2D
// window and in the 3D window, as the ones drawn before the save were.
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/ArrangementByName.h"
#include "support/widgets/SceneMouse.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"

using namespace Quilvane;
using QuilvanixTest::FindArrangement;
using QuilvanixTest::SceneMouse;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

// The middle of a pattern's outline in world millimetres of the 2D window.
vec2 Middle2D(const Shape2D& shape)
{
    const mat3 m = shape.GetWorldMatrix();
    vec2 sum(0.0f, 0.0f);
    int count = 0;
    for (const Point* point : shape.GetPointList()) {
        const vec2& p = point->GetPosition2D();
        // The matrix is read column by column: m[0], m[1] turn and scale x, m[3], m[4] do so for
        // y, and m[6], m[7] move the point. Unturned and moved by (600, 0), the point (-500, 0)
        // lands on (100, 0).
        sum = sum + vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
        ++count;
    }
    // The mean of the corners lies inside a rectangle, which a click needs; a concave outline
    // could leave it outside. Corners at x -700 and -300, y 0 and 450, give (-500, 225) when the
    // matrix changes nothing. An empty outline gives the origin instead of a division by zero.
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : sum;
}

// The mean of the mesh vertices, or the origin for a pattern without a mesh. On a curved panel it
// may lie slightly off the cloth.
vec3 Middle3D(const Pattern& pattern)
{
    vec3 sum(0.0f, 0.0f, 0.0f);
    for (uint32_t v = 0; v < pattern.GetVertexCount(); ++v)
        sum = sum + pattern.GetPositions()[v];
    return pattern.GetVertexCount() > 0 ? sum * (1.0f / static_cast<float>(pattern.GetVertexCount())) : sum;
}

// In the 2D window's selection tool, a click inside each outline selects
// that pattern alone.
void ExpectClicksIn2DSelect(Quilvanix& window, const std::vector<Pattern*>& patterns)
{
    // Exactly two, because 1 - k below names the other pattern. A failed ASSERT leaves only this
    // helper; the test that called it goes on.
    ASSERT_EQ(patterns.size(), 2u);
    View2DWidget* host2D = window.Get2DViewWidget();
    window.action_TransformShape->trigger();
    window.Repaint2DWidget();
    Settle(10);
    const QuilvanixTest::ViewMap map(*host2D);
    QuilvanixTest::Mouse mouse(*host2D);
    for (size_t k = 0; k < patterns.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(patterns[k], nullptr);
        // Cleared in each round, so that a selection left from before cannot pass for the click's
        // work.
        Library::GetInstance()->ClearSelection();
        Settle();
        mouse.Click(map.ToPixel(Middle2D(*patterns[k])));
        EXPECT_TRUE(patterns[k]->IsSelected());
        EXPECT_FALSE(patterns[1 - k]->IsSelected());
    }
}

} // namespace

TEST(StartedProgramReopenedPatterns, AClickInEitherWindowSelectsAPatternOfTheReopenedProject)
{
    StartedWindow program;
    ASSERT_TRUE(program.home.isValid());
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    QtView2D* view2D = window->Get2DViewWidget()->GetScene();
    PatternEditor* editor = view2D->GetPatternEditor();
    ASSERT_NE(editor, nullptr);

    // Two panels far apart, on the avatar's front and back.
    const std::vector<std::pair<float, const char*>> panels = {{-500.0f, "Front"}, {500.0f, "Back"}};
    for (const auto& [x, place] : panels) {
        // Each panel is 400 wide: x = -500 spans -700 to -300 and x = 500 spans 300 to 700. The
        // gap of 600 keeps a click in one outline clear of the other.
        auto* pattern = new Pattern(std::vector<vec2>{{x - 200, 0}, {x + 200, 0}, {x + 200, 450}, {x - 200, 450}});
        PatternList added(false);
        added.push_back(pattern);
        editor->AddPatterns(added, false, nullptr);
        Settle();
        Arrangement* arrangement = FindArrangement(QString::fromLatin1(place));
        ASSERT_NE(arrangement, nullptr) << place;
        pattern->AssignArrangement(*arrangement, false, true);
        Settle(10);
    }
    ASSERT_EQ(editor->GetPatterns().size(), 2u);
    {
        SCOPED_TRACE("drawn");
        std::vector<Pattern*> drawn;
        for (Shape2D* shape : editor->GetPatterns())
            drawn.push_back(dynamic_cast<Pattern*>(shape));
        ExpectClicksIn2DSelect(*window, drawn);
    }

    const QString projectPath = program.home.filePath(QStringLiteral("two panels.zprj"));
    // Answers in place of the file dialog and must be set before the action runs. The filter
    // reported as chosen is the first line of the list: "A\nB" gives "A".
    window->GetSaveDispatcher()->askSaveFileName = [&projectPath](const QString&, const QString& filters,
                                                                  QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return projectPath;
    };
    window->actionSave_Project->trigger();
    ASSERT_TRUE(QFileInfo::exists(projectPath));
    // The new file comes between saving and opening, so that the patterns counted later are not
    // simply the drawn ones still lying there.
    window->action_NewFile->trigger();
    Settle();
    window->askOpenFileName = [&projectPath](const QString&, const QString&, QString*) { return projectPath; };
    window->actionOpen_Project->trigger();
    window->askOpenFileName = nullptr;
    Settle(10);

    // Asked for again, so that nothing rests on the editor or pattern pointers from before the
    // reopening.
    editor = view2D->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->GetPatterns().size(), 2u);
    std::vector<Pattern*> reopened;
    for (Shape2D* shape : editor->GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        ASSERT_NE(pattern, nullptr);
        // The four corners alone would not pass: the reopened pattern must have its mesh, which
        // the 3D click needs.
        ASSERT_GT(pattern->GetVertexCount(), 10u);
        reopened.push_back(pattern);
    }

    // In the 2D window's selection tool, a click inside each outline.
    ExpectClicksIn2DSelect(*window, reopened);

    // In the 3D window, a click on the panel nearer the camera.
    QtView3D* scene = window->Get3DViewWidget()->GetScene();
    ASSERT_NE(scene, nullptr);
    window->Repaint3DWidget();
    Settle(10);
    Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const vec3 eye = camera->GetPosition();
    // The farther panel may be hidden behind the avatar from this camera. Equal distances choose
    // index 1.
    const size_t nearer = Vec3Length(Middle3D(*reopened[0]) - eye) < Vec3Length(Middle3D(*reopened[1]) - eye) ? 0 : 1;
    Pattern* front = reopened[nearer];
    const vec2 over = camera->ProjectToWindow(Middle3D(*front));
    const QPointF at(over.x, over.y);
    ASSERT_GT(at.x(), 0.0);
    ASSERT_LT(at.x(), camera->GetViewportWidth());
    // The last 2D click left the second pattern selected; if that is the nearer one, the check
    // below would pass without any click.
    Library::GetInstance()->ClearSelection();
    Settle();
    // Press and release share one point, so this is no drag; the release carries no held buttons.
    SceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, Qt::LeftButton, at);
    SceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, {}, at);
    EXPECT_TRUE(front->IsSelected());
    EXPECT_FALSE(reopened[1 - nearer]->IsSelected());
}
