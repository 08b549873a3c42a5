// The 3D window drawing a sewn garment (a front and a back panel) draped on
// a body of about 50,000 triangles, on the display's OpenGL (run it under
// xvfb-run, where that is Mesa's llvmpipe). Per frame: the window's paint
// alone (the scene, the garment's render shapes and the body), and the
// window's tick (one simulation step of the cloth through the Library) plus
// the paint while the cloth simulates. The paint should cost less than the
// simulation step at 80,000 garment vertices.
//
// Arguments: panel columns (the garment has 2 · columns² vertices) and the
// solver's thread count.
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "GraphicsView.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLWidget>
#include <QPaintEvent>
#include <QSurfaceFormat>
#include <QWindow>

#include "QtView3D.h"
#include "Simulation/SkinMesh.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/RenderServices.h"
#include "View3DWidget.h"
#include "bench/BenchSizes.h"
#include "tests/Simulation/BodyFixture.h"
#include "tests/Source/Cloth/PanelGarmentFixtures.h"

using namespace Quilvane;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

constexpr float kBodyRadius = 150.0f;
constexpr float kBodyHalfHeight = 250.0f;

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_View3DDrawBench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = nullptr;
    if (application == nullptr) {
        application = new QApplication(argc, argv);
        // The drawing services of the render layer, as at start-up.
        RegisterRenderServiceInstalls();
        InstallStartUpServices();
    }
}

// The window on screen: the scene in the graphics view that its GL host
// makes for itself (the viewport is the host), at 1024 × 768.
struct Window3D {
    std::unique_ptr<View3DWidget> host;
    QWidget* view = nullptr;
    QOpenGLWidget* gl = nullptr;
    QtView3D* scene = nullptr;

    bool Show()
    {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        // A platform without OpenGL (offscreen) crashes in the first paint
        // of a GL widget: look for a context first.
        QOpenGLContext probe;
        probe.setFormat(format);
        if (!probe.create())
            return false;
        host = std::make_unique<View3DWidget>(format, nullptr, nullptr);
        host->setFormat(format);
        scene = host->GetScene();
        if (scene == nullptr || host->GetView() == nullptr)
            return false;
        view = host->GetView();
        view->resize(1024, 768);
        view->show();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000 && (view->windowHandle() == nullptr || !view->windowHandle()->isExposed()))
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        gl = host.get();
        return view->windowHandle() != nullptr && view->windowHandle()->isExposed() && scene->MakeCurrent();
    }

    // The host goes first (with its scene); the view it made follows.
    void Close()
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view = nullptr;
        gl = nullptr;
        scene = nullptr;
    }

    // One frame painted into the GL widget's framebuffer and finished by the
    // driver (the window's composition of it is not counted).
    void Paint()
    {
        QPaintEvent event(gl->rect());
        QCoreApplication::sendEvent(gl, &event);
        gl->makeCurrent();
        GetGLFunctions()->glFinish();
    }
};

void BM_View3DDraw(benchmark::State& state)
{
    EnsureApplication();
    const int n = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    Library* library = Library::GetInstance();
    QuilvanixTest::AddTestFabric();
    library->GetSimulationProperties().SetThreadCount(static_cast<unsigned>(threads));
    library->SetPlayMode(PlayModeSimulation);

    // Panels 400 mm wide, just in front of and behind the body.
    const float spacing = 400.0f / static_cast<float>(n - 1);
    QuilvanixTest::PanelGarment garment =
        QuilvanixTest::MakePanelGarment(n, n, spacing, -200.0f, -200.0f, kBodyRadius + 20.0f, n / 5);
    Testing::BodyMesh body = Testing::MakeCapsule(kBodyRadius, kBodyHalfHeight, 80, 158);
    SkinMesh skin;
    skin.SetGeometry(body.VertexCount(), body.positions.data(), body.TriangleCount(), body.triangles.data(), threads);
    skin.PrepareCollision(true);

    // The Library owns the controllers of its list.
    auto* cloth = new ClothController(garment.Items(), std::vector<Mesh*>{&skin}, DeforQuilvaneProperty());
    cloth->RebuildSimulationMesh();
    cloth->MarkSeamsSewn();
    library->GetControllers().push_back(cloth);
    library->SetClothController(cloth);

    Window3D window;
    if (!window.Show()) {
        window.Close();
        library->SetClothController(nullptr);
        Library::DestroyInstance();
        UIDElement::DestroyInstance();
        state.SkipWithError("no OpenGL window (run under xvfb-run)");
        return;
    }
    QtView3D* scene = window.scene;
    Transformer3D clothNode;
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &clothNode);
    Transformer3D avatarNode;
    std::vector<vec3> bodyPositions;
    for (uint32_t i = 0; i < body.VertexCount(); ++i)
        bodyPositions.emplace_back(body.positions[3 * i], body.positions[3 * i + 1], body.positions[3 * i + 2]);
    auto* avatar = new MatShape(bodyPositions, body.triangles);
    avatarNode.AddSceneObject(avatar);
    scene->GetSimulationRoot()->AddSceneObject(&avatarNode);
    scene->GetSimulationRoot()->AddSceneObject(&clothNode);
    // Lit as a document is: the first light rig.
    scene->SetLightPreset(0);
    Camera* camera = scene->GetCurrentCamera();
    camera->SetPosition(vec3(0.0f, 0.0f, 2000.0f));

    // A few simulated frames first, so the cloth hangs on the body.
    cloth->SetActive(true);
    for (int frame = 0; frame < 3; ++frame) {
        scene->OnTimer();
        window.Paint();
    }

    // QV_SCREENSHOT_DIR=<folder> keeps a picture of the scene measured.
    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    QImage picture;
    if (!folder.isEmpty() && scene->RenderToImage(picture) != 0)
        picture.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("view3d-draw-%1.png").arg(n)));

    const bool simulate = state.range(2) != 0;
    double tick = 0.0;
    double paint = 0.0;
    int64_t frames = 0;
    cloth->SetActive(simulate);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (simulate)
            scene->OnTimer();
        const Clock::time_point painted = Clock::now();
        window.Paint();
        const Clock::time_point end = Clock::now();
        tick += Milliseconds(painted - start);
        paint += Milliseconds(end - painted);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        ++frames;
    }
    const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0.0;
    state.counters["cloth_vertices"] = static_cast<double>(cloth->uiVertexCount);
    state.counters["body_tris"] = static_cast<double>(body.TriangleCount());
    state.counters["tick_ms"] = tick * perFrame;
    state.counters["draw_ms"] = paint * perFrame;
    if (simulate)
        state.counters["draw_over_tick"] = tick > 0.0 ? paint / tick : 0.0;

    scene->GetSimulationRoot()->RemoveSceneObject(&clothNode);
    scene->GetSimulationRoot()->RemoveSceneObject(&avatarNode);
    if (scene->MakeCurrent())
        scene->ReleaseGLResources();
    window.Close();
    clothNode.DetachSceneObjects();
    avatarNode.DetachSceneObjects();
    delete avatar;
    library->SetClothController(nullptr);
    Library::DestroyInstance();
    UIDElement::DestroyInstance();
    garment = {};
}

} // namespace

// 2 · 100² = 20,000 and 2 · 200² = 80,000 garment vertices; the paint alone
// (0) and the tick plus the paint while simulating (1).
BENCHMARK(BM_View3DDraw)
    ->ArgsProduct({QuilvanixBench::Sizes({100, 200}, {10}), QuilvanixBench::Threads({4, 8, 15}), {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
