// The 2D window's scene on a real OpenGL host: the frame, the view and
// garment images (tiled, with a clipped last tile) and the snapshot save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QTemporaryDir>
#include <QThread>

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/GL/PatternDrawingGL.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/Renderer/GLFunctions.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

int ColourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Some pixel within three of the point is not the background.
bool DrawnNear(const QImage& image, int x, int y, QRgb background)
{
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.valid(p) && ColourDistance(image.pixel(p), background) > 20)
                return true;
        }
    }
    return false;
}

// What the host's framebuffer holds now, top row first.
QImage ReadHostFrame(QOpenGLWidget& host)
{
    host.makeCurrent();
    const double ratio = host.devicePixelRatioF();
    QImage image(static_cast<int>(host.width() * ratio), static_cast<int>(host.height() * ratio),
                 QImage::Format_RGBA8888);
    QOpenGLFunctions* gl = host.context()->functions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, host.defaultFramebufferObject());
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored();
}

// The scene in a graphics view whose viewport is an OpenGL widget, as the
// host widget builds it, with one 200 x 100 mm pattern around the origin.
class QtView2DScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::SetGLContextQuery(IsGLContextCurrent);
        SetPatternDrawing(&GetPatternDrawingGL());
        frame.Set2DView(&view);
        frame.Set2DWindowHost(&view);
        QuilvanixTest::AddTestFabric();
        editor = std::make_unique<PatternEditor>();
        pattern = std::make_unique<Pattern>(QuilvanixTest::Rect(-100, -50, 100, 50));
        // Meshed, so that the fill of the garment image has something to fill.
        static_cast<Mesh2D&>(*pattern) = Mesh2D(QuilvanixTest::Rect(-100, -50, 100, 50), {0, 1, 2, 0, 2, 3});
        editor->GetPatterns().push_back(pattern.get());
        editor->AddChild(pattern.get());
        pattern->RefreshBounds(true, false);
        // A coloured fabric, which the garment image's fill shows on white.
        pattern->GetFabricConst()->GetFaceMaterial(0)->SetColorRGBAndOpacity(0.8f, 0.2f, 0.2f, 1.0f);
        view.SetPatternEditor(editor.get());
        view.GetActive2DCamera()->SetPosition(vec3(0.0f, 0.0f, 1000.0f));
        view.GetActive2DCamera()->SetOrthoWidth(400.0f);

        host = new QOpenGLWidget;
        shown = std::make_unique<QGraphicsView>();
        shown->setViewport(host);
        shown->setScene(&view);
        shown->resize(400, 300);
        shown->show();
        ASSERT_TRUE(QTest_WaitExposed());
    }
    void TearDown() override
    {
        shown.reset();
        view.SetPatternEditor(nullptr);
        pattern.reset();
        editor.reset();
        SetPatternDrawing(nullptr);
    }

    bool QTest_WaitExposed()
    {
        QElapsedTimer waited;
        waited.start();
        while (host->context() == nullptr && waited.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        QApplication::processEvents();
        return host->context() != nullptr;
    }

    RecordingMainFrame frame;
    QtView2D view{nullptr};
    std::unique_ptr<PatternEditor> editor;
    std::unique_ptr<Pattern> pattern;
    QOpenGLWidget* host = nullptr;
    std::unique_ptr<QGraphicsView> shown;
};

} // namespace

TEST_F(QtView2DScreenTest, TheHostMakesItsContextCurrentAndTheFrameShowsThePattern)
{
    host->doneCurrent();
    ASSERT_TRUE(view.MakeCurrent());
    EXPECT_EQ(QOpenGLContext::currentContext(), host->context());

    editor->SetViewSwitch(PatternEditor::kFrameDrawn, false);
    // The host paints when the window system lets it (up to 5 s on a busy
    // machine).
    shown->viewport()->update();
    QElapsedTimer waited;
    waited.start();
    while (!editor->GetViewSwitch(PatternEditor::kFrameDrawn) && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    EXPECT_TRUE(editor->GetViewSwitch(PatternEditor::kFrameDrawn));
    const double ratio = host->devicePixelRatioF();
    const int width = static_cast<int>(host->width() * ratio);
    EXPECT_EQ(view.GetViewportWidth(), width);
    const QImage frameImage = ReadHostFrame(*host);
    const vec4& colour = ColorAndStyle::GetInstance()->PatternEditorColor;
    const QRgb background = frameImage.pixel(3, 3);
    EXPECT_LE(ColourDistance(background,
                             qRgb(qRound(colour.x * 255.0f), qRound(colour.y * 255.0f), qRound(colour.z * 255.0f))),
              2);
    // 800 mm across the viewport: the pattern 200 mm wide in the middle.
    const float perMm = static_cast<float>(frameImage.width()) / 800.0f;
    const int middleX = frameImage.width() / 2;
    const int middleY = frameImage.height() / 2;
    EXPECT_TRUE(DrawnNear(frameImage, middleX + qRound(90 * perMm), middleY, background));
    EXPECT_FALSE(DrawnNear(frameImage, middleX + qRound(115 * perMm), middleY, background));
    EXPECT_FALSE(DrawnNear(frameImage, middleX - qRound(115 * perMm), middleY, background));
}

TEST_F(QtView2DScreenTest, TheViewImageIsWhiteWithThePatternAndLeavesTheWindowCameraAsItWas)
{
    Camera* camera = view.GetActive2DCamera();
    const float halfWidth = camera->GetHalfWidth();
    const float halfHeight = camera->GetHalfHeight();
    const int viewportWidth = camera->GetViewportWidth();

    QImage image;
    ASSERT_TRUE(view.RenderViewImage(image, 600, 200));
    ASSERT_EQ(image.size(), QSize(600, 200));
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(2, 2) | 0xFF000000u, white);
    // The same 800 mm across the 600 pixels: the right edge at x = 100 mm.
    EXPECT_TRUE(DrawnNear(image, 300 + qRound(90 * 600.0f / 800.0f), 100, white));
    EXPECT_FALSE(DrawnNear(image, 300 + qRound(115 * 600.0f / 800.0f), 100, white));

    EXPECT_FLOAT_EQ(camera->GetHalfWidth(), halfWidth);
    EXPECT_FLOAT_EQ(camera->GetHalfHeight(), halfHeight);
    EXPECT_EQ(camera->GetViewportWidth(), viewportWidth);
    EXPECT_FALSE(Library::GetInstance()->IsContextMenuSuppressed());
    EXPECT_FALSE(view.IsContextMenuSuppressed());
}

// Sizes under and over one tile: every edge lands where one scale for the
// whole image puts it, also in a clipped last tile.
TEST_F(QtView2DScreenTest, GarmentImagesCoverEveryPixelWithOneScale)
{
    struct Case {
        int width;
        int height;
    };
    const QRgb white = qRgb(255, 255, 255);
    const uint32_t flags = editor->GetDisplayFlags();
    for (const Case c : {Case{1000, 1000}, Case{1300, 600}, Case{600, 1100}}) {
        QImage image;
        ASSERT_TRUE(view.RenderGarmentImage(image, c.width, c.height, 15.0f)) << c.width << "x" << c.height;
        ASSERT_EQ(image.size(), QSize(c.width, c.height));
        // The region 230 x 130 mm grows to the image's aspect about its centre.
        const float scale = std::min(c.width / 230.0f, c.height / 130.0f);
        const auto px = [&](float x) { return qRound(c.width * 0.5f + x * scale); };
        const auto py = [&](float y) { return qRound(c.height * 0.5f - y * scale); };
        // Just inside each edge the fill, just outside the sheet.
        for (const vec2& inside : {vec2(-92, 0), vec2(92, 0), vec2(0, 42), vec2(0, -42), vec2(0, 0)})
            EXPECT_TRUE(DrawnNear(image, px(inside.x), py(inside.y), white))
                << c.width << "x" << c.height << " at " << inside.x << "," << inside.y;
        for (const vec2& outside : {vec2(-108, 0), vec2(108, 0), vec2(0, 58), vec2(0, -58)})
            EXPECT_FALSE(DrawnNear(image, px(outside.x), py(outside.y), white))
                << c.width << "x" << c.height << " at " << outside.x << "," << outside.y;
        // No corner is left undrawn (transparent or black).
        for (const QPoint& corner :
             {QPoint(1, 1), QPoint(c.width - 2, 1), QPoint(1, c.height - 2), QPoint(c.width - 2, c.height - 2)})
            EXPECT_EQ(image.pixel(corner), white) << c.width << "x" << c.height;
    }
    EXPECT_EQ(editor->GetDisplayFlags(), flags);
}

TEST_F(QtView2DScreenTest, SnapshotSaveReportsWhetherTheFileWasWritten)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("snapshot.png"));
    ASSERT_TRUE(view.SaveSnapshotImage(256, path));
    const QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(256, 256));
    EXPECT_FALSE(view.SaveSnapshotImage(256, folder.filePath(QStringLiteral("missing/snapshot.png"))));
}
