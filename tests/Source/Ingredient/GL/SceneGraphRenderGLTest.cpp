// Drawing the scene into an offscreen framebuffer and reading the pixels
// back: the clear, a lit mesh where the camera fit puts it, the shadow map,
// the light uniforms, and the refusals without OpenGL.
#include <QCoreApplication>
#include <QImage>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/RenderCapabilities.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/Framebuffer.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "Source/Renderer/RenderTexture.h"
#include "support/render/GLTestView.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// These tests draw whole frames, or single steps of one, into an offscreen framebuffer and compare
// the pixels, depths or uniforms read back with worked-out values. The SceneRender fixture owns a
// view and at most one mesh and switches shaders and shadows through the shared GraphicOption.
// FitTo places a box before the camera by way of the shared Library. The last two tests do without
// the fixture: one uses views that have no OpenGL, the other starts this program again as a child
// process.
QRgb Rgb(const vec4& c)
{
    return qRgba(qRound(c.x * 255), qRound(c.y * 255), qRound(c.z * 255), qRound(c.w * 255));
}

// The sum of three channels, from 0 to 765, with alpha left out. The background gives 51 + 102 +
// 153 = 306.
int Brightness(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c);
}

class SceneRender : public ::testing::Test {
protected:
    // The options are created anew for each test, so a shader or shadow choice does not carry
    // over. The view must be initialised before any test draws.
    void SetUp() override
    {
        GraphicOption::DestroyInstance();
        view = std::make_unique<GLTestView>();
        ASSERT_TRUE(view->IsValid()) << qPrintable(view->GetError());
        ASSERT_TRUE(view->InitializeGL(false));
        view->SetBackgroundColor(kBackground, false);
    }

    void TearDown() override
    {
        // Both can be null: the view after a failed SetUp, the mesh in tests that add none. The
        // node holds a plain pointer, so the mesh is detached before it is destroyed.
        if (view != nullptr && mesh != nullptr)
            view->GetSimulationRoot()->RemoveSceneObject(mesh.get());
        mesh.reset();
        view.reset();
        GraphicOption::DestroyInstance();
    }

    void UseShaders(bool shaders, bool shadows)
    {
        GraphicOption::GetInstance()->SetUseShader(shaders);
        GraphicOption::GetInstance()->SetViewShadow(shadows);
    }

    // The fixture keeps one mesh. A second call would destroy the first while its node still
    // points to it, so call this once per test.
    void AddMesh(const vec3& minimum, const vec3& maximum, const vec4& color)
    {
        mesh = std::make_unique<GLTestMesh>(minimum, maximum, color);
        view->GetSimulationRoot()->AddSceneObject(mesh.get());
    }

    // A cloth controller in the document and a fit source with the mesh's
    // box, seen from 600 mm further back than the box's own diagonal.
    void FitTo(const vec3& minimum, const vec3& maximum)
    {
        auto* cloth = new Controller();
        cloth->SetType(ELEMENT_CLOTH_CONTROLLER);
        // TearDown leaves the library alone, so a test that calls this clears the controllers and
        // the cloth pointer itself.
        Library::GetInstance()->AddController(cloth);
        fit.boxMinimum = minimum;
        fit.boxMaximum = maximum;
        fit.boxDistance = -600.0f;
        // The source and the controller must be set before the fit, which works from them.
        view->SetClothFitSource(&fit);
        view->FitCameraToGarment(false);
    }

    static constexpr vec4 kBackground{0.2f, 0.4f, 0.6f, 1.0f};
    std::unique_ptr<GLTestView> view;
    std::unique_ptr<GLTestMesh> mesh;
    FixedFitSource fit;
};

TEST_F(SceneRender, ClearedFrameHasTheBackgroundColourWithAndWithoutShaders)
{
    for (const bool shaders : {false, true}) {
        UseShaders(shaders, false);
        const QImage frame = view->RenderFrame(40, 30);
        ASSERT_FALSE(frame.isNull());
        // The four corners and the middle of the 40 x 30 frame, so a clear that covers only part
        // of the view is noticed.
        for (const QPoint p : {QPoint(0, 0), QPoint(39, 0), QPoint(20, 15), QPoint(0, 29), QPoint(39, 29)})
            EXPECT_LE(ColorDifference(frame.pixel(p), Rgb(kBackground)), 1) << "shaders " << shaders;
    }
}

TEST_F(SceneRender, PremultipliedClearLeavesTheStoredColourAlone)
{
    UseShaders(true, false);
    GraphicOption::GetInstance()->SetUsePremultipliedAlpha(true);
    const vec4 halfTransparent(0.8f, 0.4f, 0.2f, 0.5f);
    view->SetBackgroundColor(halfTransparent, false);
    // Two frames are needed. If the multiplied colour were stored, the second frame would multiply
    // again and red would be 0.8 * 0.5 * 0.5 * 255 = 51 instead of 102.
    for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {
        const QImage frame = view->RenderFrame(16, 16);
        const QRgb pixel = frame.pixel(8, 8);
        EXPECT_NEAR(qRed(pixel), 102, 1);
        EXPECT_NEAR(qGreen(pixel), 51, 1);
        // 0.2 * 0.5 * 255 = 25.5, which may be rounded either way, hence the tolerance of 1.
        EXPECT_NEAR(qBlue(pixel), 26, 1);
        EXPECT_NEAR(qAlpha(pixel), 128, 1);
    }
    EXPECT_EQ(view->GetBackgroundColor().x, 0.8f);
    EXPECT_EQ(view->GetBackgroundColor().w, 0.5f);
}

TEST_F(SceneRender, BackgroundImageFillsTheViewUnlessHiddenOrTransparent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const QString path = folder.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(path));
    view->SetBackgroundImage(path, false);
    ASSERT_NE(view->GetBackgroundImage(), nullptr);
    QImage frame = view->RenderFrame(32, 32);
    // The image is only 4 x 4, so red in both far corners of the 32 x 32 frame shows that it is
    // stretched over the view.
    for (const QPoint p : {QPoint(0, 0), QPoint(16, 16), QPoint(31, 31)})
        EXPECT_LE(ColorDifference(frame.pixel(p), qRgb(255, 0, 0)), 1);
    view->SetBackgroundImageShown(false);
    frame = view->RenderFrame(32, 32);
    EXPECT_LE(ColorDifference(frame.pixel(16, 16), Rgb(kBackground)), 1);
    view->SetBackgroundImageShown(true);
    // The image is shown again first, so an alpha of 0 proves that transparency wins over the
    // image.
    view->SetTransparentBackground(true);
    frame = view->RenderFrame(32, 32);
    EXPECT_EQ(qAlpha(frame.pixel(16, 16)), 0);
    view->ClearBackgroundImage();
}

TEST_F(SceneRender, FrameOverlayShadesOutsideTheGate)
{
    Camera* camera = view->GetCurrentCamera();
    camera->SetResolutionGate(true);
    // A wide view: the 16:9 frame leaves bands left and right.
    const QImage frame = view->RenderFrame(128, 32);
    // A frame 32 high is 32 * 16 / 9 = 57 wide, which leaves bands of about 35 pixels on each
    // side. Columns 2 and 125 lie in the bands and column 64 inside the frame.
    EXPECT_LE(ColorDifference(frame.pixel(64, 16), Rgb(kBackground)), 1);
    EXPECT_GT(ColorDifference(frame.pixel(2, 16), Rgb(kBackground)), 10);
    EXPECT_GT(ColorDifference(frame.pixel(125, 16), Rgb(kBackground)), 10);
    camera->SetResolutionGate(false);
    const QImage plain = view->RenderFrame(128, 32);
    EXPECT_LE(ColorDifference(plain.pixel(2, 16), Rgb(kBackground)), 1);
}

TEST_F(SceneRender, LitMeshAppearsWhereTheCameraFitPutsIt)
{
    // Far from the default view, so only the fit brings it into the frame.
    const vec3 minimum(1900.0f, 1400.0f, -2100.0f);
    const vec3 maximum(2100.0f, 1600.0f, -1900.0f);
    AddMesh(minimum, maximum, vec4(0.9f, 0.9f, 0.9f, 1.0f));
    for (const bool shaders : {false, true}) {
        UseShaders(shaders, false);
        view->SetLightPreset(1);
        // Taken before the fit, this frame shows that the mesh is out of sight from the starting
        // camera, so its later appearance is due to the fit.
        const QImage before = view->RenderFrame(64, 64);
        EXPECT_LE(ColorDifference(before.pixel(32, 32), Rgb(kBackground)), 1) << "shaders " << shaders;

        FitTo(minimum, maximum);
        const QImage lit = view->RenderFrame(64, 64);
        EXPECT_GT(ColorDifference(lit.pixel(32, 32), Rgb(kBackground)), 20) << "shaders " << shaders;
        // The corners stay background, so the fit also leaves room around the box and does not
        // fill the view with it.
        for (const QPoint corner : {QPoint(1, 1), QPoint(62, 1), QPoint(1, 62), QPoint(62, 62)})
            EXPECT_LE(ColorDifference(lit.pixel(corner), Rgb(kBackground)), 1) << "shaders " << shaders;

        // The same view without lights is darker: the lights did the work.
        view->RemoveLights();
        const QImage unlit = view->RenderFrame(64, 64);
        EXPECT_GT(Brightness(lit.pixel(32, 32)), Brightness(unlit.pixel(32, 32)) + 60) << "shaders " << shaders;
        // Undoes the fit for the second round, which again expects the mesh to be out of sight at
        // first. The camera goes back as well, because clearing the library does not move it.
        Library::GetInstance()->GetControllers().Clear(true);
        Library::GetInstance()->SetClothController(nullptr);
        view->GetCurrentCamera()->FrameScene();
    }
}

TEST_F(SceneRender, ShadowMapHoldsTheMeshSeenFromTheShadowLight)
{
    UseShaders(true, true);
    view->SetLightPreset(0);
    AddMesh(vec3(-200.0f, 0.0f, -200.0f), vec3(200.0f, 400.0f, 200.0f), vec4(0.8f, 0.8f, 0.8f, 1.0f));
    view->CreateShadowFramebuffer();
    Framebuffer* shadow = view->GetShadowFramebuffer();
    ASSERT_NE(shadow, nullptr);
    // The test calls the shadow step by itself, so it has to bind the target and apply its
    // attachments before drawing.
    shadow->Bind();
    shadow->ApplyAttachments();
    view->RenderShadowMap();
    EXPECT_EQ(mesh->GetDrawCount(4), 1);

    // The light looks at the avatar centre (the origin): the mesh fills the
    // middle of the map, the corners stay at the far depth.
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    Texture* depthTexture = nullptr;
    shadow->GetDepthTexture(depthTexture);
    // The size is needed to find the middle of the map, and it is read from the render texture
    // type.
    const auto* depth = dynamic_cast<RenderTexture*>(depthTexture);
    ASSERT_NE(depth, nullptr);
    const int width = depth->GetWidth();
    const int height = depth->GetHeight();
    // Keeps the two sample blocks apart: at 64 the middle block starts at 64 / 2 - 8 = 24, while
    // the corner block ends at 15.
    ASSERT_GE(width, 64);
    // glReadPixels reads from the bound framebuffer, so the shadow target is bound again after its
    // drawing.
    shadow->Bind();
    float middle[16 * 16] = {};
    float corner[16 * 16] = {};
    gl->glReadPixels(width / 2 - 8, height / 2 - 8, 16, 16, GL_DEPTH_COMPONENT, GL_FLOAT, middle);
    gl->glReadPixels(0, 0, 16, 16, GL_DEPTH_COMPONENT, GL_FLOAT, corner);
    Framebuffer::Unbind();
    int covered = 0;
    for (const float depth : middle)
        covered += depth < 0.999f ? 1 : 0;
    // All 256 samples must be nearer than the far depth, so a hole in the mesh's middle would be
    // noticed.
    EXPECT_EQ(covered, 16 * 16);
    for (const float depth : corner)
        EXPECT_EQ(depth, 1.0f);
}

TEST_F(SceneRender, ShadowFallsOnTheGroundBesideTheMesh)
{
    UseShaders(true, true);
    view->SetLightPreset(0);
    // A slab above the ground; the light stands high at (+x, +z), so the
    // shadow falls towards (−x, −z) of the slab.
    AddMesh(vec3(-100.0f, 600.0f, -100.0f), vec3(100.0f, 650.0f, 100.0f), vec4(0.8f, 0.8f, 0.8f, 1.0f));
    Camera* camera = view->GetCurrentCamera();
    camera->SetPosition(vec3(0.0f, 3000.0f, 0.0f));
    // A quarter turn about x makes the camera look straight down, with -z at the top of the
    // picture.
    camera->SetOrientation(vec3(1.0f, 0.0f, 0.0f), -1.5707964f);
    const QImage withShadow = view->RenderFrame(96, 96);
    ASSERT_NE(view->GetShadowFramebuffer(), nullptr);
    // Seen from above: the slab in the middle, its shadow on the ground up
    // and to the left of it (−x left, −z up in the picture).
    int darker = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x)
            darker += Brightness(withShadow.pixel(x, y)) < Brightness(Rgb(kBackground)) - 60 ? 1 : 0;
    }
    EXPECT_GT(darker, 10);
    UseShaders(true, false);
    const QImage withoutShadow = view->RenderFrame(96, 96);
    // Drawing a frame with shadows off also lets go of the shadow framebuffer that the frame
    // before had made.
    EXPECT_EQ(view->GetShadowFramebuffer(), nullptr);
    // A smaller corner than above, so that the slab in the middle stays out of the comparison.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x)
            EXPECT_LE(ColorDifference(withoutShadow.pixel(x, y), Rgb(kBackground)), 1);
    }
}

TEST_F(SceneRender, LightUniformsCountTheLightsInUse)
{
    view->LoadShaderPrograms();
    glShader* program = GetShaderManager()->FindShaderById(0);
    ASSERT_NE(program, nullptr);
    struct Case {
        int preset;
        int count;
        int shadowIndex;
    };
    // Rig 0's environment light is on but not in use.
    for (const Case& c : {Case{0, 1, 0}, Case{2, 3, 2}, Case{-1, 0, -1}}) {
        if (c.preset < 0)
            view->RemoveLights();
        else
            view->SetLightPreset(c.preset);
        // Uniforms are set on the program in use, so it has to be active before the view writes
        // them.
        program->Begin();
        view->SetLightUniforms(program);
        // No case expects -7, so a uniform that is not found or not read fails the test, whereas a
        // start of -1 could pass for "no shadow light".
        int count = -7;
        int shadowIndex = -7;
        program->GetUniformiv("uLightCount", &count);
        program->GetUniformiv("uShadowLightIndex", &shadowIndex);
        program->End();
        EXPECT_EQ(count, c.count) << "preset " << c.preset;
        EXPECT_EQ(shadowIndex, c.shadowIndex) << "preset " << c.preset;
    }
}

TEST_F(SceneRender, AllThirteenProgramsLoadOnce)
{
    view->LoadShaderPrograms();
    glShaderManager* manager = GetShaderManager();
    std::vector<glShader*> first;
    for (int id = 0; id <= 12; ++id) {
        first.push_back(manager->FindShaderById(id));
        EXPECT_NE(first.back(), nullptr) << "program " << id;
    }
    // The second load must find the programs already there: the count stays 13 and each number
    // still gives the same object as before.
    view->LoadShaderPrograms();
    EXPECT_EQ(manager->GetProgramCount(), 13u);
    for (int id = 0; id <= 12; ++id)
        EXPECT_EQ(manager->FindShaderById(id), first[static_cast<size_t>(id)]);
    view->UnloadShaderPrograms();
    EXPECT_EQ(manager->GetProgramCount(), 0u);
}

TEST_F(SceneRender, GraphicCardCheckFindsEverythingOnThisDriver)
{
    const Library* library = Library::GetInstance();
    // The test runs no check of its own and reads what the set-up of the view left in the library.
    EXPECT_TRUE(library->IsGraphicCardChecked());
    EXPECT_TRUE(library->IsShaderSupported());
    EXPECT_TRUE(library->IsShadowSupported());
    EXPECT_TRUE(library->IsNormalMapSupported());
    EXPECT_GT(library->GetMaxTextureSize(), 0);
    EXPECT_GT(RenderCapabilities::GetInstance()->GetMaxTextureImageUnits(), 5);
}

TEST(SceneRenderWithoutContext, InitializeGLRefusesInsteadOfAsserting)
{
    // Two different ways of having no OpenGL: a view without a working context, and a scene that
    // has no view at all.
    DeadGLView dead;
    EXPECT_FALSE(dead.InitializeGL(false));
    SceneGraph headless;
    EXPECT_FALSE(headless.InitializeGL(false));
    // Nothing of OpenGL was touched: no framebuffer either.
    dead.CreateShadowFramebuffer();
    EXPECT_EQ(dead.GetShadowFramebuffer(), nullptr);
    // Callers get a null pointer in this case and have to check for it.
    EXPECT_EQ(dead.CreateFramebuffer(), nullptr);
}

TEST(SceneRenderWithoutContext, RunWithoutOpenGLStopsWithItsMessageAndExitCode)
{
    // Without a display Qt's offscreen platform has no OpenGL at all, and
    // the X platform none to connect to.
    for (const char* platform : {"offscreen", "xcb"}) {
        // Ending with an exit code would end this test run too, so the attempt is made in a child
        // process whose code and output can be examined.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both display variables are removed, so that the child cannot reach a display server of
        // the machine that runs the tests.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(platform));
        child.setProcessEnvironment(environment);
        // The child is this same test program, limited to one test that needs a view, so it meets
        // the missing OpenGL at once.
        child.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=SceneRender.ClearedFrameHasTheBackgroundColourWithAndWithoutShaders")});
        ASSERT_TRUE(child.waitForFinished(60000)) << platform;
        // A crash would not be a normal exit, so it cannot be mistaken for an orderly stop with
        // the expected code.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << platform;
        EXPECT_EQ(child.exitCode(), kOpenGLUnavailableExitCode) << platform;
        EXPECT_TRUE(child.readAllStandardError().contains(kOpenGLUnavailableMessage)) << platform;
    }
}

} // namespace
