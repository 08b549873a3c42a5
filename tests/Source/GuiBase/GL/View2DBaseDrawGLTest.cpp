/*
 * Renders bake maps and UV snapshots in an offscreen GL context and checks the image files that
 * result. The fixture sets up the context, a temporary folder and a small shader; a test then
 * lists a coloured square in the export settings, runs the export and samples pixels of the saved
 * image. The square counts its draws and keeps its last outline colour, which shows whether the
 * export reached it. The context must exist before the shader manager is made.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QOpenGLFunctions_2_1>
#include <QTemporaryDir>

#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// The colour comes from glColor4f and the position from the fixed-function matrices, so the square
// lands wherever the export's camera puts it.
const char* const kVertex = "#version 120\nvoid main() { gl_FrontColor = gl_Color; gl_Position = ftransform(); }\n";
// Both uniforms feed the result, so the linker keeps them. At 0 they leave the colour alone; a 1
// in either adds 1 to every component and turns the pixel white.
const char* const kFragment =
    "#version 120\nuniform int bUseTexture; uniform int bUsePreMultipliedAlpha;\n"
    "void main() { gl_FragColor = gl_Color + vec4(float(bUseTexture + bUsePreMultipliedAlpha)); }\n";

class OffscreenView2D : public View2DBase {
public:
    // A constructor cannot use ASSERT macros, so a failed creation is only noted here and reported
    // in SetUp.
    OffscreenView2D() { valid = context.Create(); }
    bool MakeCurrent() override { return valid && context.MakeCurrent(); }

    OffscreenGLContext context;
    bool valid = false;
};

// A red square over the lower-left quarter of a UV tile (500 model units),
// offset to the tile it is placed in; the channel number is its green.
class QuarterSquare : public UVLayoutItem {
public:
    explicit QuarterSquare(vec2 origin = vec2(0.0f, 0.0f)) : origin(origin) {}
    // Channel 3 gives a green of 3 / 3 = 1, the yellow expected in the bake map test.
    void DrawChannel(int channel, glShader* /*shader*/) override { Draw(vec4(1.0f, channel / 3.0f, 0.0f, 1.0f)); }
    void DrawOutline(const vec4& color, glShader* /*shader*/) override
    {
        outlineColor = color;
        Draw(color);
    }
    void Draw(const vec4& color)
    {
        QOpenGLFunctions_2_1* gl = GetGLFunctions();
        gl->glDisable(GL_LIGHTING);
        gl->glColor4f(color.x, color.y, color.z, color.w);
        gl->glBegin(GL_QUADS);
        gl->glVertex2f(origin.x, origin.y);
        gl->glVertex2f(origin.x + 500.0f, origin.y);
        gl->glVertex2f(origin.x + 500.0f, origin.y + 500.0f);
        gl->glVertex2f(origin.x, origin.y + 500.0f);
        gl->glEnd();
        ++draws;
    }
    vec2 origin;
    vec4 outlineColor;
    int draws = 0;
};

class View2DBaseDrawGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(view.valid) << view.context.GetError().toStdString();
        ASSERT_TRUE(folder.isValid());
        CreateShaderManager();
        shader = GetShaderManager()->LoadFromMemory(kVertex, kFragment);
        ASSERT_NE(shader, nullptr);
    }
    void TearDown() override
    {
        // GL objects can only be deleted with their context current; if the context was never
        // created, this step is skipped.
        if (view.MakeCurrent())
            DestroyShaderManager();
    }

    OffscreenView2D view;
    QTemporaryDir folder;
    glShader* shader = nullptr;
};

} // namespace

TEST_F(View2DBaseDrawGL, ABakeMapDrawsTheUVSquareOnATransparentGround)
{
    QuarterSquare square;
    BakeMapSettings settings;
    settings.path = folder.filePath("roughness.png");
    // The null entry has to be passed over without failing the bake.
    settings.items = {&square, nullptr};
    settings.channel = 3;
    settings.size = 64;
    ASSERT_TRUE(view.RenderBakeMap(settings, shader));
    const QImage image(settings.path);
    ASSERT_EQ(image.size(), QSize(64, 64));
    // Model y up, image rows down: the square is the lower-left quarter.
    EXPECT_EQ(image.pixelColor(8, 56), QColor(255, 255, 0, 255));
    EXPECT_EQ(image.pixelColor(56, 8).alpha(), 0);

    settings.transparentBackground = false;
    settings.path = folder.filePath("white.png");
    ASSERT_TRUE(view.RenderBakeMap(settings, shader));
    EXPECT_EQ(QImage(settings.path).pixelColor(56, 8), QColor(255, 255, 255, 255));

    // Without a shader nothing is written.
    settings.path = folder.filePath("none.png");
    EXPECT_FALSE(view.RenderBakeMap(settings, nullptr));
    EXPECT_FALSE(QFileInfo::exists(settings.path));
}

TEST_F(View2DBaseDrawGL, AUVSnapshotFramesItsTileAndTakesTheFormatsGround)
{
    // A tile is 1000 units wide, so its centre is (n - 1) * 1000 + 500: column 2 gives 1500 and
    // row 3 gives 2500. A column of 0 counts as column 1.
    const vec2 tile = View2DBase::GetSnapshotCameraCenter(2, 1);
    EXPECT_EQ(tile.x, 1500.0f);
    EXPECT_EQ(tile.y, 500.0f);
    const vec2 unnumbered = View2DBase::GetSnapshotCameraCenter(0, 3);
    EXPECT_EQ(unnumbered.x, 500.0f);
    EXPECT_EQ(unnumbered.y, 2500.0f);

    QuarterSquare square(vec2(1000.0f, 0.0f)); // in tile (2, 1)
    UVSnapshotSettings settings;
    settings.path = folder.filePath("layout.tga");
    settings.items = {&square};
    settings.size = 32;
    settings.column = 2;
    settings.lineColor = vec4(0.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_TRUE(view.TakeUVSnapshot(settings, shader, 10, 30));
    // The format decides the extension, not the path: layout.tga is saved as layout.png, and
    // format 2 below gives layout.jpg.
    EXPECT_FALSE(QFileInfo::exists(settings.path));
    const QImage png(folder.filePath("layout.png"));
    ASSERT_EQ(png.size(), QSize(32, 32));
    EXPECT_EQ(png.pixelColor(4, 28), QColor(0, 0, 255, 255));
    EXPECT_EQ(png.pixelColor(28, 4).alpha(), 0);
    EXPECT_EQ(square.outlineColor.z, 1.0f);

    settings.format = 2;
    settings.antialiasing = false;
    ASSERT_TRUE(view.TakeUVSnapshot(settings, shader, 10, 30));
    const QImage jpeg(folder.filePath("layout.jpg"));
    ASSERT_FALSE(jpeg.isNull());
    // JPEG is lossy, so black is tested with a margin, and it stores no alpha, so the pixel reads
    // back as 255.
    EXPECT_LT(jpeg.pixelColor(28, 4).value(), 16); // opaque black
    EXPECT_EQ(jpeg.pixelColor(28, 4).alpha(), 255);
}

TEST_F(View2DBaseDrawGL, ASnapshotBufferThatCannotBeMadeIsReportedAndWritesNothing)
{
    QuarterSquare square;
    UVSnapshotSettings settings;
    settings.path = folder.filePath("empty.png");
    settings.items = {&square};
    // A framebuffer cannot have a side of 0, which forces the failure; the draw count of 0 below
    // shows that it comes before any item is drawn.
    settings.size = 0;
    EXPECT_FALSE(view.TakeUVSnapshot(settings, shader, 0, 100));
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    EXPECT_EQ(QuilvanixTest::Messages().Last().text,
              QStringLiteral("Failed to create FBO. Reduce the size of image and try again."));
    EXPECT_EQ(square.draws, 0);
    EXPECT_FALSE(QFileInfo::exists(settings.path));
}
