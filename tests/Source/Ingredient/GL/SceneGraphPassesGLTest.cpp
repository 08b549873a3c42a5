// The parts of the scene's render pass that other parts of the program feed:
// the environment maps, the 3D view's ambient occlusion, the fit-map capture
// with the avatar's depth, the avatars' see-through items, the light markers
// and the frame outline's theme colour.
#include <array>
#include <cstring>
#include <functional>

#include <QDir>
#include <QFile>
#include <QOpenGLFunctions_2_1>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/RenderCapabilities.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/CubeMapTexture.h"
#include "Source/Renderer/GLFunctions.h"
#include "support/layouts/FloatMapLayout.h"
#include "support/render/GLTestView.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// The tests here render small frames through an offscreen test view and judge single pixels, the
// OpenGL state left behind, or what fake collaborators recorded. The ScenePasses fixture builds
// the view and hands meshes, cloth controllers and fakes to the scene and to the shared Library.
// Because Library, GraphicOption and ColorAndStyleSheet outlive a test, SetUp and TearDown reset
// what the tests change in them. Many tests run the same checks with shaders off and on, since the
// scene has a path for each.
QRgb Rgb(const vec4& c)
{
    return qRgba(qRound(c.x * 255), qRound(c.y * 255), qRound(c.z * 255), qRound(c.w * 255));
}

// Writes a square float image with one colour in every pixel. The result is false when the file
// cannot be opened or when fewer bytes than the whole image were written.
bool WriteUniformPfm(const QString& path, int size, float r, float g, float b)
{
    QFile file(path);
    const QByteArray data = QuilvanixTest::FloatMapBytes(size, size, true, [&](int, int) {
        return std::array<float, 3>{r, g, b};
    });
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A view whose 3D side has an ambient-occlusion result.
class OcclusionView : public GLTestView {
public:
    // Overrides the view's hook with a plain field, so a test can switch the occlusion on between
    // two frames. The value 0 means there is no texture.
    unsigned int GetAmbientOcclusionTexture() const override { return occlusion; }
    unsigned int occlusion = 0;
};

// A cloth controller whose capture state is a plain flag, which a test flips between frames
// without running a real fit-map capture.
class FitMapCloth : public Controller {
public:
    FitMapCloth() { SetType(ELEMENT_CLOTH_CONTROLLER); }
    bool IsCapturingFitMapImage() const override { return capturing; }
    bool capturing = false;
};

// Stands in for the avatar manager. It offers a root node that the test chooses and records how
// the transparent pass calls it.
class FakeAvatars : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool) override {}
    void RefreshSkinning() override {}
    Transformer3D* GetCurrentAvatarRoot() const override { return root; }
    void DrawTransparentItems(glShader* program) override
    {
        ++transparentCalls;
        lastProgram = program;
        GLboolean depthWrites = GL_TRUE;
        // The depth mask is read during the call itself, because the pass restores it afterwards
        // and a later query could not tell what the items were drawn with.
        GetGLFunctions()->glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        depthWritesOff = depthWrites == GL_FALSE;
    }

    Transformer3D* root = nullptr;
    int transparentCalls = 0;
    glShader* lastProgram = nullptr;
    bool depthWritesOff = false;
};

class ScenePasses : public ::testing::Test {
protected:
    // The option singletons are dropped first, so settings from an earlier test cannot reach this
    // view. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        GraphicOption::DestroyInstance();
        ColorAndStyleSheet::DestroyInstance();
        view = std::make_unique<OcclusionView>();
        ASSERT_TRUE(view->IsValid()) << qPrintable(view->GetError());
        ASSERT_TRUE(view->InitializeGL(false));
        view->SetBackgroundColor(kBackground, false);
        gl = GetGLFunctions();
        ASSERT_TRUE(folder.isValid());
    }

    // The order matters. Nodes hold plain pointers to the meshes, so each mesh is detached while
    // its node still exists, and only then are the meshes, the avatar root and the view destroyed.
    // After a failed SetUp the list is empty and the loop touches nothing.
    void TearDown() override
    {
        for (auto& [node, mesh] : attached)
            node->RemoveSceneObject(mesh.get());
        attached.clear();
        Library* library = Library::GetInstance();
        // A test's FakeAvatars is a local of the test body and is already gone here, so the
        // library must not keep its address.
        library->SetAvatar(nullptr);
        library->GetControllers().Clear(true);
        library->SetClothController(nullptr);
        avatarRoot.reset();
        view.reset();
        GraphicOption::DestroyInstance();
        ColorAndStyleSheet::DestroyInstance();
    }

    // The fixture owns the mesh and the node only borrows it. Each mesh sits behind its own
    // unique_ptr, so the returned pointer stays valid when the vector grows, until TearDown clears
    // it.
    GLTestMesh* AddMesh(Transformer3D* node, const vec3& minimum, const vec3& maximum, const vec4& color)
    {
        attached.emplace_back(node, std::make_unique<GLTestMesh>(minimum, maximum, color));
        node->AddSceneObject(attached.back().second.get());
        return attached.back().second.get();
    }

    // A cloth controller in the document and the camera framing the box.
    FitMapCloth* FitTo(const vec3& minimum, const vec3& maximum)
    {
        auto* cloth = new FitMapCloth();
        Library::GetInstance()->AddController(cloth);
        fit.boxMinimum = minimum;
        fit.boxMaximum = maximum;
        fit.boxDistance = -600.0f;
        // The controller and the fit source have to be in place before the camera fit, which takes
        // its box from them. The source is a fixture member, so its address stays good for later
        // frames.
        view->SetClothFitSource(&fit);
        view->FitCameraToGarment(false);
        return cloth;
    }

    // A white box in the middle of the frame, with shaders and no lights.
    void ShadedBoxWithoutLights()
    {
        // Without lights only the ambient part colours the box, so a change in the centre pixel
        // comes from the environment maps or the occlusion.
        GraphicOption::GetInstance()->SetUseShader(true);
        view->RemoveLights();
        AddMesh(view->GetSimulationRoot(), vec3(-100, -100, -100), vec3(100, 100, 100), vec4(1, 1, 1, 1));
        FitTo(vec3(-100, -100, -100), vec3(100, 100, 100));
    }

    // Makes a cube map whose six faces share one colour. The context is made current before the
    // texture object is created. Each call writes the same six file names again, so a later map
    // replaces the files of an earlier one.
    std::unique_ptr<CubeMapTexture> UniformCubeMap(float r, float g, float b)
    {
        std::vector<QString> faces;
        for (int face = 0; face < 6; ++face) {
            faces.push_back(folder.filePath(QStringLiteral("face%1.pfm").arg(face)));
            EXPECT_TRUE(WriteUniformPfm(faces.back(), 4, r, g, b));
        }
        EXPECT_TRUE(view->MakeCurrent());
        return std::make_unique<CubeMapTexture>(faces);
    }

    // Returns the texture name bound on a unit, or -1 if the query wrote nothing, which cannot be
    // mistaken for 0, "nothing bound". Unit 0 is made active again so that later texture calls
    // work on the usual unit.
    GLint BoundOnUnit(int unit, GLenum binding)
    {
        GLint name = -1;
        gl->glActiveTexture(GL_TEXTURE0 + unit);
        gl->glGetIntegerv(binding, &name);
        gl->glActiveTexture(GL_TEXTURE0);
        return name;
    }

    // In bytes this is 51, 102, 153, which the colour limits in the tests below rely on.
    static constexpr vec4 kBackground{0.2f, 0.4f, 0.6f, 1.0f};
    std::unique_ptr<OcclusionView> view;
    std::unique_ptr<Transformer3D> avatarRoot;
    // Pairs each mesh with the node it hangs on, so that TearDown knows where to detach it.
    std::vector<std::pair<Transformer3D*, std::unique_ptr<GLTestMesh>>> attached;
    FixedFitSource fit;
    QTemporaryDir folder;
    QOpenGLFunctions_2_1* gl = nullptr;
};

} // namespace

TEST_F(ScenePasses, EnvironmentMapsLightTheSurfaceAndAreUnboundAfterTheFrame)
{
    ShadedBoxWithoutLights();
    const QRgb plain = view->RenderFrame(64, 64).pixel(32, 32);
    // Without maps the surface takes a grey quarter of its colour.
    EXPECT_NEAR(qRed(plain), qGreen(plain), 2);

    view->SetEnvironmentMap(UniformCubeMap(0.0f, 1.0f, 0.0f));
    // A texture name of 0 would mean that the map was not loaded, and the colour checks below
    // would then blame the shading.
    ASSERT_NE(view->GetEnvironmentMap()->GetTextureName(), 0u);
    const QRgb green = view->RenderFrame(64, 64).pixel(32, 32);
    EXPECT_GT(qGreen(green), qGreen(plain) + 60);
    // The map has no red at all, so red must fall below the grey that the surface takes without
    // maps.
    EXPECT_LT(qRed(green), qRed(plain));

    // The prefiltered map adds the reflection: a bright red one shows.
    view->SetPrefilteredEnvironmentMap(UniformCubeMap(25.0f, 0.0f, 0.0f));
    const QRgb reflected = view->RenderFrame(64, 64).pixel(32, 32);
    EXPECT_GT(qRed(reflected), qRed(green) + 60);

    const RenderCapabilities* capabilities = RenderCapabilities::GetInstance();
    // A map left bound on its unit would still be there for whatever draws next in this context.
    EXPECT_EQ(BoundOnUnit(capabilities->GetEnvironmentUnit(), GL_TEXTURE_BINDING_CUBE_MAP), 0);
    EXPECT_EQ(BoundOnUnit(capabilities->GetPrefilteredEnvironmentUnit(), GL_TEXTURE_BINDING_CUBE_MAP), 0);

    // Without shaders the maps stay out of the frame.
    GraphicOption::GetInstance()->SetUseShader(false);
    view->RenderFrame(64, 64);
    EXPECT_EQ(gl->glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ScenePasses, AmbientOcclusionOfTheViewDarkensTheAmbientLight)
{
    ShadedBoxWithoutLights();
    const QRgb plain = view->RenderFrame(64, 64).pixel(32, 32);
    // The surface must be clearly lit at first, or the check for a nearly black pixel below would
    // pass without any occlusion.
    ASSERT_GT(qGreen(plain), 20);

    ASSERT_TRUE(view->MakeCurrent());
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps. This texture has only level 0, so without the
    // change it would be incomplete and its texel would not be read.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Red, green and blue of 0 let no ambient light through, and with the lights removed nothing
    // else brightens the box.
    const unsigned char fullyOccluded[4] = {0, 0, 0, 255};
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, fullyOccluded);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    view->occlusion = texture;

    const QRgb occluded = view->RenderFrame(64, 64).pixel(32, 32);
    EXPECT_LT(qGreen(occluded), 5);
    EXPECT_EQ(BoundOnUnit(RenderCapabilities::GetInstance()->GetAmbientOcclusionUnit(), GL_TEXTURE_BINDING_2D), 0);

    // The flag goes back to 0 after the frame: without the texture the
    // surface is as before.
    view->occlusion = 0;
    EXPECT_LE(ColorDifference(view->RenderFrame(64, 64).pixel(32, 32), plain), 1);
    // The name belongs to the view's context, so that context must be current for the deletion.
    // The view stopped using the texture when its field went back to 0.
    ASSERT_TRUE(view->MakeCurrent());
    gl->glDeleteTextures(1, &texture);
}

TEST_F(ScenePasses, FitMapCaptureLetsTheAvatarHideTheClothBehindIt)
{
    // The cloth at the back, the avatar (not in the drawn tree) in front of
    // its middle.
    const vec4 clothColor(0.9f, 0.1f, 0.1f, 1.0f);
    AddMesh(view->GetSimulationRoot(), vec3(-200, -200, -200), vec3(200, 200, -100), clothColor);
    // This root is never added to the simulation root. The scene reaches it only through the
    // avatar manager.
    avatarRoot = std::make_unique<Transformer3D>();
    AddMesh(avatarRoot.get(), vec3(-50, -50, 100), vec3(50, 50, 200), vec4(0, 1, 0, 1));
    FakeAvatars avatars;
    avatars.root = avatarRoot.get();
    Library::GetInstance()->SetAvatar(&avatars);
    FitMapCloth* cloth = FitTo(vec3(-200, -200, -200), vec3(200, 200, 200));
    view->SetLightPreset(1);

    for (const bool shaders : {false, true}) {
        GraphicOption::GetInstance()->SetUseShader(shaders);
        // The first shader round leaves the flag on, so it is cleared before the normal frame is
        // drawn.
        cloth->capturing = false;
        const QImage normal = view->RenderFrame(64, 64);
        // The red cloth shows in the middle although the avatar stands in front of it, because a
        // normal frame does not draw this avatar.
        EXPECT_GT(qRed(normal.pixel(32, 32)), qGreen(normal.pixel(32, 32)) + 40) << "shaders " << shaders;

        cloth->capturing = true;
        const QImage capture = view->RenderFrame(64, 64);
        // Only the avatar's depth is drawn: its middle shows the background,
        // the cloth around it stays.
        EXPECT_LE(ColorDifference(capture.pixel(32, 32), Rgb(kBackground)), 1) << "shaders " << shaders;
        // This pixel lies near the left edge of the cloth, which reaches to x = -200, while the
        // avatar ends at x = -50 and cannot hide it.
        EXPECT_LE(ColorDifference(capture.pixel(4, 32), normal.pixel(4, 32)), 1) << "shaders " << shaders;
    }

    // Without an avatar the capture draws the cloth as usual.
    avatars.root = nullptr;
    // The capture flag and the shaders are still on from the last round, so the missing avatar
    // root is the only difference.
    const QImage noAvatar = view->RenderFrame(64, 64);
    EXPECT_GT(qRed(noAvatar.pixel(32, 32)), qGreen(noAvatar.pixel(32, 32)) + 40);
}

TEST_F(ScenePasses, AvatarsSeeThroughItemsDrawInTheTransparentPass)
{
    FakeAvatars avatars;
    Library::GetInstance()->SetAvatar(&avatars);
    for (const bool shaders : {false, true}) {
        GraphicOption::GetInstance()->SetUseShader(shaders);
        // The count starts anew for each round, so the check means one call per frame and not one
        // call in total.
        avatars.transparentCalls = 0;
        view->RenderFrame(16, 16);
        EXPECT_EQ(avatars.transparentCalls, 1) << "shaders " << shaders;
        EXPECT_TRUE(avatars.depthWritesOff) << "shaders " << shaders;
        EXPECT_EQ(avatars.lastProgram != nullptr, shaders);
    }
    // Starts as the wrong answer, so a query that writes nothing fails the test.
    GLboolean depthWrites = GL_FALSE;
    gl->glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE) << "depth writes restored";
}

TEST_F(ScenePasses, ShownLightsDrawTheirMarkers)
{
    // No mesh is added. The fit only aims the camera at a box around the origin, which puts a
    // marker there in the middle of the frame.
    FitTo(vec3(-150, -150, -150), vec3(150, 150, 150));
    // A position with w = 1 is a point and one with w = 0 is a direction, as usual in OpenGL. The
    // list covers one light of each kind that has a marker here.
    const struct {
        const char* name;
        Light* light;
    } cases[] = {
        {"point", new Light(vec4(0, 0, 0, 1), vec4(), vec4(1, 0, 0, 1), vec4(), false, false)},
        {"directional", new Light(vec4(0, 0, 1, 0), vec4(), vec4(1, 0, 0, 1), vec4(), false, false)},
        {"environment", new EnvironmentLight()},
    };
    for (const auto& c : cases) {
        // Takes out the light of the previous case, so that the marker seen belongs to the current
        // one.
        view->RemoveLights();
        view->AddToSimulationRoot(c.light);
        for (const bool shaders : {false, true}) {
            GraphicOption::GetInstance()->SetUseShader(shaders);
            view->SetShowLights(true);
            const QImage shown = view->RenderFrame(64, 64);
            EXPECT_GT(ColorDifference(shown.pixel(32, 32), Rgb(kBackground)), 20) << c.name << " shaders " << shaders;
            EXPECT_LE(ColorDifference(shown.pixel(2, 2), Rgb(kBackground)), 1) << c.name;
            view->SetShowLights(false);
            const QImage hidden = view->RenderFrame(64, 64);
            EXPECT_LE(ColorDifference(hidden.pixel(32, 32), Rgb(kBackground)), 1) << c.name << " shaders " << shaders;
        }
    }
}

TEST_F(ScenePasses, FrameOutlineTakesTheThemeColour)
{
    Camera* camera = view->GetCurrentCamera();
    camera->SetResolutionGate(true);
    // With the mask off the area outside the frame is not shaded, so the outline is the only thing
    // that differs from the background.
    camera->SetGateMask(false);
    const struct {
        const char* text;
        QRgb expected;
    } cases[] = {
        {"#FF0000", qRgb(255, 0, 0)},
        {"#00FF00", qRgb(0, 255, 0)},
        {"no colour", qRgb(204, 204, 204)},
    };
    for (const auto& c : cases) {
        ColorAndStyleSheet::GetInstance()->SetFrameOverlayColor(QString::fromLatin1(c.text));
        // The 16:9 frame in a wide view: its sides are vertical lines.
        const QImage frame = view->RenderFrame(128, 32);
        int best = 1000;
        // The whole middle row is searched, so the test does not depend on the exact column of the
        // line. A frame as tall as the view would be 32 * 16 / 9 = 57 pixels wide.
        for (int x = 0; x < 128; ++x)
            best = std::min(best, ColorDifference(frame.pixel(x, 16), c.expected));
        // The smoothed one-pixel line covers its pixels partly: the nearest
        // pixel lies at least halfway from the background to the colour.
        EXPECT_LE(best, ColorDifference(Rgb(kBackground), c.expected) / 2) << c.text;
        EXPECT_LE(ColorDifference(frame.pixel(64, 16), Rgb(kBackground)), 1) << c.text;
    }
}

TEST_F(ScenePasses, SceneDefaultsMakeTheEnvironmentMapsFromTheDataFolder)
{
    const QString images = folder.filePath(QStringLiteral("Preset/DefaultImage"));
    ASSERT_TRUE(QDir().mkpath(images));
    // The path functions get the folder with its closing slash, while the environment variable
    // below gets it without one.
    const QString data = folder.path() + QLatin1Char('/');
    for (const QString& path : SceneGraph::GetEnvironmentMapPaths(data))
        ASSERT_TRUE(WriteUniformPfm(path, 8, 1, 1, 1));
    for (const auto& levels : SceneGraph::GetPrefilteredEnvironmentMapPaths(data)) {
        // Each level is half as wide as the one before: 128, 64, 32 and so on, down to 128 >> 7 =
        // 1 at level 7.
        for (size_t level = 0; level < levels.size(); ++level)
            ASSERT_TRUE(WriteUniformPfm(levels[level], 128 >> level, 1, 1, 1));
    }
    const QByteArray previous = qgetenv("QV_DATA_DIR");
    qputenv("QV_DATA_DIR", folder.path().toUtf8());

    // A scene without a view makes no maps.
    SceneGraph headless;
    headless.ApplySceneDefaults();
    EXPECT_EQ(headless.GetEnvironmentMap(), nullptr);

    view->ApplySceneDefaults();
    // Put back before the ASSERT lines, which leave the test at once on failure and would
    // otherwise let the temporary folder leak into later tests.
    qputenv("QV_DATA_DIR", previous);
    ASSERT_NE(view->GetEnvironmentMap(), nullptr);
    ASSERT_NE(view->GetPrefilteredEnvironmentMap(), nullptr);
    ASSERT_TRUE(view->MakeCurrent());
    view->GetPrefilteredEnvironmentMap()->Bind();
    GLint width = 0;
    // Level 7 exists with a width of 1 only if the whole chain of levels was loaded. The last cube
    // face is asked, so the faces before it must not have ended the loading.
    gl->glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 7, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 1);
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

TEST_F(ScenePasses, LightsFromAnEnvironmentFileFollowTheShowLightsToggle)
{
    struct Frame : MainFrameBase {
        bool IsShowLightsChecked() const override { return checked; }
        bool checked = false;
    } mainFrame;
    view->SetLightPreset(1);
    const QString path = folder.filePath(QStringLiteral("scene.xml"));
    ASSERT_TRUE(WriteEnvironmentXml(view.get(), path));
    // Returns how many of the scene's lights are visible and how many there are in all.
    const auto shownLights = [this] {
        std::vector<Transformer*> lights;
        view->CollectLights(lights);
        int shown = 0;
        for (Transformer* light : lights)
            shown += light->IsVisible() ? 1 : 0;
        return std::make_pair(shown, static_cast<int>(lights.size()));
    };
    // Without a window the scene's own flag decides.
    for (const bool show : {false, true}) {
        view->SetShowLights(show);
        ASSERT_TRUE(view->LoadEnvironmentFile(path));
        const auto [shown, total] = shownLights();
        // With no lights in the file, "none shown" would hold for any flag.
        ASSERT_GT(total, 0);
        EXPECT_EQ(shown, show ? total : 0);
    }
    Library::GetInstance()->SetMainFrame(&mainFrame);
    // The first loop leaves the scene's own flag on. The unchecked round therefore shows that the
    // window's answer takes precedence over it.
    for (const bool checked : {true, false}) {
        mainFrame.checked = checked;
        ASSERT_TRUE(view->LoadEnvironmentFile(path));
        const auto [shown, total] = shownLights();
        EXPECT_EQ(shown, checked ? total : 0);
    }
    // The window is a local of this test and TearDown does not reset this pointer, so it is
    // cleared here.
    Library::GetInstance()->SetMainFrame(nullptr);
}

TEST_F(ScenePasses, OtherCamerasDrawTheirGlyphs)
{
    // A second camera at the origin, seen side-on by the current one.
    Camera* other = view->CreateCamera(vec3(0, 0, 0), vec3(0, 0, 0), QStringLiteral("Side"), false, true);
    // The new camera must not have become the current one, since the glyph is looked for through
    // the current camera.
    ASSERT_NE(other, view->GetCurrentCamera());
    other->SetPosition(vec3(0, 0, 0));
    FitTo(vec3(-60, -60, -60), vec3(60, 60, 60));
    const auto countPixels = [this](const QImage& frame, const std::function<bool(QRgb)>& test) {
        int count = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x)
                count += test(frame.pixel(x, y)) ? 1 : 0;
        }
        return count;
    };
    const auto differs = [](QRgb p) { return ColorDifference(p, Rgb(kBackground)) > 20; };
    // The background (51, 102, 153) fails all three limits, so only the drawn glyph can be
    // counted.
    const auto yellowish = [](QRgb p) { return qRed(p) > 120 && qGreen(p) > 140 && qBlue(p) < 110; };
    for (const bool shaders : {false, true}) {
        GraphicOption::GetInstance()->SetUseShader(shaders);
        other->SetVisible(true);
        // The first round ends with this camera selected and hidden, so both states are set again
        // before the unselected frame.
        other->Deselect();
        const QImage shown = view->RenderFrame(64, 64);
        EXPECT_GT(countPixels(shown, differs), 20) << "shaders " << shaders;
        EXPECT_EQ(countPixels(shown, yellowish), 0) << "shaders " << shaders;
        other->Select();
        EXPECT_GT(countPixels(view->RenderFrame(64, 64), yellowish), 10) << "shaders " << shaders;
        other->SetVisible(false);
        EXPECT_EQ(countPixels(view->RenderFrame(64, 64), differs), 0) << "shaders " << shaders;
    }
}
