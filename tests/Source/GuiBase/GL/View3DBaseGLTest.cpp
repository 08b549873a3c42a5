/*
 * Runs the 3D view's GL work in an offscreen context and reads the results back as pixels, saved
 * images or texture names. Cube face conversion, ambient occlusion and the seam texture are each
 * tried before the shader programs are loaded, when they must refuse, and again afterwards, when
 * their output is checked. Other tests cover the overlays drawn into a bound framebuffer, the gate
 * between simulation ticks and drawn frames, and the release of GL resources. The Library instance
 * is shared, so a test that changes its cloth controller or display switches puts them back.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QTemporaryDir>

#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "support/render/GLTestView.h"

using namespace Quilvane;

namespace {

// Claims to be simulating without computing anything, which is enough for UpdateSimulation to
// close the frame gate.
class RunningCloth : public Controller {
public:
    bool IsSimulating() const override { return true; }
};

class OffscreenView3D : public View3DBase {
public:
    OffscreenView3D() { valid = context.Create(); }
    // GL objects must go while their context is current. This body runs before the context member
    // is destroyed; the base destructor would be too late, because the members are gone by then.
    ~OffscreenView3D() override
    {
        if (valid && context.MakeCurrent()) {
            ReleaseGLObjects();
            DestroyShaderManager();
        }
    }
    bool MakeCurrent() override { return valid && context.MakeCurrent(); }

    OffscreenGLContext context;
    bool valid = false;
};

TEST(View3DBaseGL, ADrawnFrameOpensTheTickGateButNotBehindAModalDialog)
{
    OffscreenView3D view;
    ASSERT_TRUE(view.valid) << view.context.GetError().toStdString();
    RunningCloth cloth;
    Library::GetInstance()->SetClothController(&cloth);
    view.UpdateSimulation(true); // a simulation frame: the gate closes
    ASSERT_FALSE(view.IsFrameDrawn());

    // With interaction disabled, Draw still takes over the new viewport size but leaves the gate
    // closed. The same call opens it once interaction is enabled again.
    Library::GetInstance()->SetViewInteractionEnabled(false);
    view.Draw(64, 48);
    EXPECT_EQ(view.GetViewportWidth(), 64);
    EXPECT_FALSE(view.IsFrameDrawn());
    Library::GetInstance()->SetViewInteractionEnabled(true);
    view.Draw(64, 48);
    EXPECT_TRUE(view.IsFrameDrawn());
    Library::GetInstance()->SetClothController(nullptr);
}

// An equirectangular image of one colour: every face of its cube map, and
// its RGBE form, keep the colour.
TEST(View3DBaseGL, EnvironmentImagesBecomeCubeFacesAndAnRgbeImage)
{
    OffscreenView3D view;
    ASSERT_TRUE(view.valid) << view.context.GetError().toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString source = folder.filePath("studio.hdr");
    std::vector<float> rgb;
    // The image is 32 by 16 because an equirectangular map covers 360 by 180 degrees. One colour
    // throughout means that neither the direction mapping nor filtering can change the expected
    // values.
    for (int i = 0; i < 32 * 16; ++i)
        rgb.insert(rgb.end(), {2.0f, 0.5f, 0.25f});
    ASSERT_TRUE(SaveFloatRGBAsHDR(rgb, 32, 16, source));

    // Without the conversion programs nothing is made.
    EXPECT_EQ(view.ConvertEnvironmentToCubeFaces(source, 8), 0);
    ASSERT_TRUE(view.MakeCurrent());
    view.LoadShaderPrograms();
    // The programs are loaded now, so this 0 comes from the missing file alone.
    EXPECT_EQ(view.ConvertEnvironmentToCubeFaces(folder.filePath("missing.hdr"), 8), 0);

    ASSERT_EQ(view.ConvertEnvironmentToCubeFaces(source, 8), 6);
    const QStringList faces = View3DBase::GetCubeFacePaths(source);
    EXPECT_EQ(QFileInfo(faces[4]).fileName(), QStringLiteral("studio_Z-.hdr"));
    for (const QString& face : faces) {
        SCOPED_TRACE(face.toStdString());
        std::vector<float> pixels;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(LoadFloatRGB(face, pixels, width, height));
        EXPECT_EQ(width, 8);
        EXPECT_EQ(height, 8);
        // An HDR pixel shares one exponent among three 8-bit mantissas. With 2.0 as the largest
        // component the step is 4 / 256, about 0.016, so the tolerances have to be wider than
        // that.
        EXPECT_NEAR(pixels[0], 2.0f, 0.05f);
        EXPECT_NEAR(pixels[1], 0.5f, 0.02f);
        EXPECT_NEAR(pixels[2], 0.25f, 0.02f);
    }

    // RGBE: the largest component 2 gives the exponent 1, stored as 129.
    const QString output = folder.filePath("irradiance.png");
    ASSERT_TRUE(view.RenderIrradianceImage(source, output));
    const QImage image(output);
    ASSERT_EQ(image.size(), QSize(32, 16));
    const QColor pixel = image.pixelColor(5, 5);
    // Each component is divided by 2 to the power 1 and scaled to 255: 2 gives 255, 0.5 gives 64
    // and 0.25 gives 32. Alpha holds the exponent plus 128.
    EXPECT_NEAR(pixel.red(), 255, 1);
    EXPECT_NEAR(pixel.green(), 64, 1);
    EXPECT_NEAR(pixel.blue(), 32, 1);
    EXPECT_NEAR(pixel.alpha(), 129, 1);
}

// Counts the pixels of the image the test accepts.
template <class Test>
int CountPixels(const QImage& image, Test test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

TEST(View3DBaseGL, StatisticsAndTheMeasurementGridDrawOverTheFrame)
{
    OffscreenView3D view;
    ASSERT_TRUE(view.valid) << view.context.GetError().toStdString();
    ASSERT_TRUE(view.MakeCurrent());
    // Declared after the view, so it is destroyed first, while the view's context still exists.
    QOpenGLFramebufferObject buffer(200, 120);
    ASSERT_TRUE(buffer.bind());
    Camera* camera = view.GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    camera->SetViewport(0, 0, 200, 120);
    const auto clear = [] {
        QOpenGLFunctions_2_1* gl = GetGLFunctions();
        gl->glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    const auto dark = [](const QColor& c) { return c.value() < 100; };

    clear();
    view.DrawStatistics(); // statistics off, not recording: nothing
    EXPECT_EQ(CountPixels(buffer.toImage(), dark), 0);
    // With a cloth the polygon count sits 30 pixels up, in the bottom rows.
    RunningCloth cloth;
    Library::GetInstance()->SetClothController(&cloth);
    view.SetShowStatistics(true);
    view.DrawStatistics();
    Library::GetInstance()->SetClothController(nullptr);
    const QImage text = buffer.toImage();
    // toImage puts row 0 at the top, so text 30 pixels above the bottom of a buffer 120 high sits
    // near row 90, inside the lower half copied here.
    EXPECT_GT(CountPixels(text.copy(0, 60, 200, 60), dark), 0);
    EXPECT_EQ(CountPixels(text.copy(0, 0, 200, 40), dark), 0);

    // A shown fit map adds its legend in the top right corner, with any
    // controller; a hidden one adds nothing.
    const auto coloured = [](const QColor& c) { return c.saturation() > 100; };
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    view.SetShowStatistics(false);
    Library::GetInstance()->SetClothController(&cloth);
    // The toggle shows mode 0 in the first pass and hides it in the second, so the loop also
    // brings the shared mode back to -1, as asserted below.
    for (const bool shown : {true, false}) {
        clear();
        display.ToggleFitMapMode(0);
        view.DrawStatistics();
        const QImage legend = buffer.toImage();
        EXPECT_EQ(CountPixels(legend.copy(100, 0, 100, 60), coloured) > 0, shown);
        EXPECT_EQ(CountPixels(legend.copy(0, 60, 100, 60), coloured), 0);
    }
    Library::GetInstance()->SetClothController(nullptr);
    ASSERT_EQ(display.GetFitMapMode(), -1);

    clear();
    // The statistics were drawn without any matrix setup here; the measurement grid gets the
    // camera's projection and view first.
    camera->ApplyProjection(false, false, true);
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    gl->glLoadIdentity();
    camera->ApplyViewMatrix(false, false);
    view.DrawMeasurementGrid();
    const auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    EXPECT_GT(CountPixels(buffer.toImage(), red), 0);

    // The floor grid in the record's grey levels.
    clear();
    // Grey 0 makes both the grid lines and the axes black, so they pass the dark test against the
    // white ground.
    view.GetGrid3DProperty()->SetGridGrey(0);
    view.GetGrid3DProperty()->SetAxisGrey(0);
    view.DrawGrid();
    EXPECT_GT(CountPixels(buffer.toImage(), dark), 0);
    buffer.release();
}

// Reports the name 7 with no GL texture behind it, so an image counts as uploaded although it was
// never drawn.
class FakeTextureName : public ImageTextureHandle {
public:
    uint32_t GetName() const override { return 7; }
};

// Releasing the view's GL resources takes the shader programs and every
// image's texture name with it; the images upload again on their next draw.
TEST(View3DBaseGL, ReleasingTheResourcesDropsShadersAndImageTextures)
{
    OffscreenView3D view;
    ASSERT_TRUE(view.valid) << view.context.GetError().toStdString();
    ASSERT_TRUE(view.MakeCurrent());
    view.LoadShaderPrograms();
    ASSERT_TRUE(HasShaderManager());
    auto* image = new Image(QStringLiteral("t.png"));
    image->SetTextureHandle(std::make_unique<FakeTextureName>());
    // The view is never handed the image directly; the library's list is where the release finds
    // it.
    Library::GetInstance()->GetImages().push_back(image);
    ASSERT_TRUE(image->HasTextureName());

    view.ReleaseGLResources();
    EXPECT_FALSE(HasShaderManager());
    EXPECT_FALSE(image->HasTextureName());
    // A second release finds nothing left and does not fail.
    view.ReleaseGLResources();
    EXPECT_FALSE(HasShaderManager());
}

TEST(View3DBaseGL, AmbientOcclusionRunsItsPassesAtHalfTheViewport)
{
    EXPECT_NEAR(View3DBase::GetOcclusionSampleRadius(90.0f), 50.0f, 1e-3f);
    OffscreenView3D view;
    ASSERT_TRUE(view.valid) << view.context.GetError().toStdString();
    ASSERT_TRUE(view.MakeCurrent());
    Camera* camera = view.GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    camera->SetViewport(0, 0, 64, 48);
    // Without the programs the pass returns false and the texture name stays 0, GL's value for no
    // texture.
    EXPECT_FALSE(view.RenderAmbientOcclusion()); // no programs yet
    EXPECT_EQ(view.GetAmbientOcclusionTexture(), 0u);

    view.LoadShaderPrograms();
    QuilvanixTest::GLTestMesh box(vec3(-300.0f, -300.0f, -300.0f), vec3(300.0f, 300.0f, 300.0f),
                                  vec4(1.0f, 1.0f, 1.0f, 1.0f));
    view.GetSimulationRoot()->AddSceneObject(&box);
    ASSERT_TRUE(view.RenderAmbientOcclusion());
    EXPECT_GT(box.GetDrawCount(3), 0);
    const unsigned int texture = view.GetAmbientOcclusionTexture();
    EXPECT_NE(texture, 0u);
    // The same size keeps the buffers; another size makes them again.
    ASSERT_TRUE(view.RenderAmbientOcclusion());
    EXPECT_EQ(view.GetAmbientOcclusionTexture(), texture);

    // Open space around the box is not occluded.
    QOpenGLFramebufferObject read(32, 24);
    ASSERT_TRUE(read.bind());
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // With no program bound and a projection from 0 to 1, the unit quad fills the buffer. Its 32
    // by 24 pixels are half of the 64 by 48 viewport, so one texel falls on one pixel.
    gl->glUseProgram(0);
    gl->glViewport(0, 0, 32, 24);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    gl->glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
    // Lighting, depth testing or a scissor box left on by the occlusion passes could darken or cut
    // the quad.
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glEnable(GL_TEXTURE_2D);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    // The texture is multiplied by the current colour, so white keeps its values unchanged.
    gl->glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawUnitQuad(gl);
    gl->glDisable(GL_TEXTURE_2D);
    const QImage image = read.toImage();
    read.release();
    EXPECT_GT(image.pixelColor(0, 0).value(), 240);

    // The texture name is not compared after this resize, because GL may hand out a freed name
    // again.
    camera->SetViewport(0, 0, 80, 60);
    ASSERT_TRUE(view.RenderAmbientOcclusion());
    // The box is a local destroyed before the view, so the scene root must not keep its pointer.
    view.GetSimulationRoot()->RemoveSceneObject(&box);
    view.ReleaseScreenPassBuffers();
    EXPECT_EQ(view.GetAmbientOcclusionTexture(), 0u);
}

// A seam drawn over the left half of a 100 mm square, with a normal facing
// the viewer; each item records what the others drew already.
class SeamStrip : public SeamTextureItem {
public:
    explicit SeamStrip(unsigned int id) : id(id) {}
    void DrawSeamLines(glShader* /*shader*/, std::set<unsigned int>& drawn) override
    {
        // The set is shared by the items of one rendering. The first item with an id inserts it
        // and draws; a later one finds it there and returns, so two strips with id 7 make one
        // draw.
        if (!drawn.insert(id).second)
            return;
        QOpenGLFunctions_2_1* gl = GetGLFunctions();
        gl->glColor4f(1.0f, 1.0f, 1.0f, 0.6f);
        gl->glNormal3f(0.0f, 0.0f, 1.0f);
        gl->glBegin(GL_QUADS);
        gl->glVertex2f(0.0f, 0.0f);
        gl->glVertex2f(50.0f, 0.0f);
        gl->glVertex2f(50.0f, 100.0f);
        gl->glVertex2f(0.0f, 100.0f);
        gl->glEnd();
        ++draws;
    }
    unsigned int id;
    int draws = 0;
};

TEST(View3DBaseGL, TheSeamTextureAveragesEachDrawingWithTheGreyGround)
{
    OffscreenView3D view;
    ASSERT_TRUE(view.valid) << view.context.GetError().toStdString();
    SeamStrip first(7);
    SeamStrip twin(7);
    EXPECT_FALSE(view.RenderSeamTexture({&first}, vec2(0.0f, 0.0f), vec2(100.0f, 100.0f)));
    ASSERT_TRUE(view.MakeCurrent());
    view.LoadShaderPrograms();
    ASSERT_TRUE(view.RenderSeamTexture({&first, &twin, nullptr}, vec2(0.0f, 0.0f), vec2(100.0f, 100.0f)));
    // The sum is compared, so it does not matter which of the two strips drew.
    EXPECT_EQ(first.draws + twin.draws, 1);
    EXPECT_EQ(view.GetSeamTextureSize(), 2048);
    EXPECT_NE(view.GetSeamTexture(), 0u);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("seams.png");
    ASSERT_TRUE(view.SaveSeamTexture(path));
    const QImage image(path);
    ASSERT_EQ(image.size(), QSize(2048, 2048));
    EXPECT_FALSE(image.hasAlphaChannel());
    // The normal (0.5, 0.5, 1) half over the grey 0.5.
    const QColor seam = image.pixelColor(512, 1024);
    // The 100 units span 2048 columns, so the strip fills columns 0 to 1023: column 512 is seam
    // and 1536 is ground. Red is (0.5 + 0.5) / 2 = 0.5, or 128; blue is (1 + 0.5) / 2 = 0.75, or
    // 191.
    EXPECT_NEAR(seam.red(), 128, 2);
    EXPECT_NEAR(seam.blue(), 191, 2);
    EXPECT_NEAR(image.pixelColor(1536, 1024).blue(), 128, 2);

    // Without the seam display nothing is drawn on the ground.
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    const bool shown = display.ShowSeamLine;
    display.ShowSeamLine = false;
    SeamStrip hidden(8);
    // Hiding the seams is not a failure: the texture is still made and the call succeeds, but the
    // item is never asked to draw.
    ASSERT_TRUE(view.RenderSeamTexture({&hidden}, vec2(0.0f, 0.0f), vec2(100.0f, 100.0f)));
    EXPECT_EQ(hidden.draws, 0);
    display.ShowSeamLine = shown;
    view.ReleaseScreenPassBuffers();
    // The file saved earlier is still at this path, so only the return value shows that there was
    // no texture left to save.
    EXPECT_FALSE(view.SaveSeamTexture(path));
}

} // namespace
