// What the started program's 3D window draws, read back from its frames:
// the cloth in its fabric's colour.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QTemporaryDir>

#include "InitializeApplication.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Ingredient/Arrangement.h"
#include "Source/Ingredient/AvatarRoot.h"
#include "Source/Ingredient/Camera.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Material.h"
#include "Source/Ingredient/SceneGraph.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;
using QuilvanixTest::WaitFor;

namespace {

Arrangement* FindArrangement(const QString& name)
{
    for (Arrangement* a : Library::GetInstance()->GetArrangements())
        if (a != nullptr && a->GetName() == name)
            return a;
    return nullptr;
}

// Saves a frame where QV_SCREENSHOT_DIR points, to be looked at.
void Keep(const QImage& image, const QString& name)
{
    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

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
        Keep(frame, QStringLiteral("panel-%1.png").arg(QLatin1String(c.name)));
        const Camera* camera = host3D->GetScene()->GetCurrentCamera();
        ASSERT_NE(camera, nullptr);
        const vec2 at = camera->ProjectToWindow(middle);
        const QColor shown = frame.pixelColor(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(c.shows(shown)) << shown.red() << ", " << shown.green() << ", " << shown.blue();
    }
}
