// The 3D window's scene on a display with OpenGL: painted frames pace the
// tick, the off-screen image, the window-size labels, and the pictures that
// the snapshot source renders for containers.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLWidget>
#include <QPaintEvent>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QWindow>

#include "QtView3D.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Renderer/GLFunctions.h"
#include "View3DSnapshotSource.h"
#include "View3DWidget.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// A sewn cloth that simulates and counts the frames it is stepped in.
class CountingCloth : public Controller {
public:
    bool IsSimulating() const override { return true; }
    bool NeedsArrangement() const override { return false; }
    bool HasSimulationMesh() const override { return true; }
    void PrepareCollision(bool) override { ++steps; }
    int steps = 0;
};

constexpr vec4 kBackground{0.2f, 0.4f, 0.6f, 1.0f};

bool NearBackground(const QColor& c)
{
    return std::abs(c.red() - 51) <= 2 && std::abs(c.green() - 102) <= 2 && std::abs(c.blue() - 153) <= 2;
}

// The scene shown in one graphics view whose viewport is its GL host, as the
// main window shows it, on screen and painted once.
class QtView3DScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        GraphicOption::DestroyInstance();
        Library::SetGLContextQuery(&IsGLContextCurrent);
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        auto* host = new View3DWidget(format, nullptr, nullptr);
        host->setFormat(format);
        scene = host->GetScene();
        ASSERT_NE(scene, nullptr);
        if (scene->views().isEmpty()) {
            ownView = std::make_unique<QGraphicsView>();
            ownView->setFrameShape(QFrame::NoFrame);
            ownView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            ownView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            ownView->setViewport(host);
            ownView->setScene(scene);
            window = ownView.get();
        } else {
            ownHost.reset(host);
            window = scene->views().front()->window();
        }
        ASSERT_EQ(scene->views().size(), 1);
        scene->SetBackgroundColor(kBackground, false);
        // Only the background then, wherever the camera looks.
        scene->SetGridVisibleQuietly(0);
        window->resize(240, 180);
        window->show();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000 && (window->windowHandle() == nullptr || !window->windowHandle()->isExposed()))
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(window->windowHandle()->isExposed());
        glWidget = qobject_cast<QOpenGLWidget*>(scene->views().front()->viewport());
        ASSERT_NE(glWidget, nullptr);
        Paint();
        ASSERT_TRUE(scene->MakeCurrent());
    }
    void TearDown() override
    {
        Library::GetInstance()->SetClothController(nullptr);
        if (scene != nullptr && scene->MakeCurrent())
            scene->ReleaseGLResources();
        ownView.reset();
        ownHost.reset();
        GraphicOption::DestroyInstance();
    }

    // One frame painted now into the GL widget's framebuffer, as the
    // display asks for it (a repaint of a GL widget waits for the previous
    // frame to be composed, so it may come later).
    void Paint()
    {
        QPaintEvent event(glWidget->rect());
        QCoreApplication::sendEvent(glWidget, &event);
    }
    // What the last paint left in the GL widget's framebuffer. (Its own
    // grab would paint again through paintGL, which the scene does not use.)
    QImage ReadShown()
    {
        glWidget->makeCurrent();
        const int w = static_cast<int>(glWidget->width() * glWidget->devicePixelRatioF());
        const int h = static_cast<int>(glWidget->height() * glWidget->devicePixelRatioF());
        QImage image(w, h, QImage::Format_RGBA8888);
        QOpenGLFunctions_2_1* gl = GetGLFunctions();
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        gl->glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
        return image.mirrored();
    }

    std::unique_ptr<QGraphicsView> ownView;
    std::unique_ptr<View3DWidget> ownHost;
    QWidget* window = nullptr;
    QOpenGLWidget* glWidget = nullptr;
    QtView3D* scene = nullptr;
};

} // namespace

TEST_F(QtView3DScreen, EachPaintedFrameLetsOneStepThrough)
{
    // The GL viewport is in device pixels.
    EXPECT_EQ(scene->GetViewportWidth(), static_cast<int>(glWidget->width() * glWidget->devicePixelRatioF()));
    CountingCloth cloth;
    Library::GetInstance()->SetClothController(&cloth);
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    for (int tick = 0; tick < 10; ++tick)
        scene->OnTimer();
    EXPECT_EQ(cloth.steps, 1);
    for (int frame = 0; frame < 4; ++frame) {
        Paint();
        scene->OnTimer();
        scene->OnTimer();
    }
    EXPECT_EQ(cloth.steps, 5);

    // Behind a modal dialog a paint draws nothing and opens no step.
    Library::GetInstance()->SetViewInteractionEnabled(false);
    Paint();
    scene->OnTimer();
    Library::GetInstance()->SetViewInteractionEnabled(true);
    EXPECT_EQ(cloth.steps, 5);
    Paint();
    scene->OnTimer();
    EXPECT_EQ(cloth.steps, 6);
}

TEST_F(QtView3DScreen, AnOffScreenImageHasTheViewportSizeOr700By900)
{
    Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    const int cameraWidth = camera->GetViewportWidth();
    const int cameraHeight = camera->GetViewportHeight();

    QImage image;
    ASSERT_EQ(scene->RenderToImage(image, 64, 48), 1);
    EXPECT_EQ(image.size(), QSize(64, 48));
    EXPECT_TRUE(NearBackground(image.pixelColor(32, 24))) << image.pixelColor(32, 24).name().toStdString();
    EXPECT_EQ(camera->GetViewportWidth(), cameraWidth);
    EXPECT_EQ(camera->GetViewportHeight(), cameraHeight);

    ASSERT_EQ(scene->RenderToImage(image), 1);
    EXPECT_EQ(image.size(), QSize(scene->GetViewportWidth(), scene->GetViewportHeight()));

    // A view never painted (no viewport yet).
    scene->Resize(0, 0);
    ASSERT_EQ(scene->RenderToImage(image), 1);
    EXPECT_EQ(image.size(), QSize(700, 900));
    EXPECT_TRUE(NearBackground(image.pixelColor(350, 450)));

    // The window still paints its own frame afterwards.
    Paint();
    const QImage shown = ReadShown();
    EXPECT_TRUE(NearBackground(shown.pixelColor(shown.width() / 2, shown.height() / 4)));
}

TEST_F(QtView3DScreen, WindowSizeLabelsAreDrawnInRed)
{
    const auto redPixels = [](const QImage& image, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 150 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        return count;
    };
    Paint();
    QImage shown = ReadShown();
    const int w = shown.width();
    const int h = shown.height();
    const QRect widthLabel(w / 2, h - 20, 40, 20);
    const QRect heightLabel(w - 40, h / 2, 40, 20);
    EXPECT_EQ(redPixels(shown, widthLabel), 0);

    scene->SetShowWindowSize(true);
    Paint();
    shown = ReadShown();
    EXPECT_GT(redPixels(shown, widthLabel), 5);
    EXPECT_GT(redPixels(shown, heightLabel), 5);
    // The rest of the frame is the scene's.
    EXPECT_TRUE(NearBackground(shown.pixelColor(w / 4, h / 4)));

    // A shown camera's name, centred above the size label.
    Camera* camera = scene->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    camera->SetName(QStringLiteral("Front"));
    camera->SetVisible(true);
    scene->UpdateCameraLabelBox(1.0f);
    const QRect cameraLabel(0, h - 40, w, scene->GetCameraLabelBox().height());
    EXPECT_EQ(redPixels(shown, cameraLabel), 0);
    Paint();
    shown = ReadShown();
    EXPECT_GT(redPixels(shown, cameraLabel), 5);
    const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        shown.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("view3d-labels.png")));
}

TEST_F(QtView3DScreen, TheSnapshotSourceRendersThroughTheMainFramesView)
{
    RecordingMainFrame frame;
    frame.Set3DView(scene);
    View3DSnapshotSource source;
    const QImage thumbnail = source.RenderThumbnail(29, 70, 1);
    ASSERT_EQ(thumbnail.size(), QSize(70, 70));
    EXPECT_TRUE(NearBackground(thumbnail.pixelColor(35, 35)));
    EXPECT_EQ(frame.calls.filter(QStringLiteral("PrepareThumbnailScene")),
              QStringList{QStringLiteral("PrepareThumbnailScene 29 6 1")});

    QImage front;
    QImage left;
    QImage back;
    source.RenderPreviews(3, 3581, front, left, back);
    for (const QImage* preview : {&front, &left, &back})
        EXPECT_EQ(preview->size(), QSize(500, 500));
    EXPECT_EQ(frame.calls.filter(QStringLiteral("SetThumbnailCameraView")),
              (QStringList{QStringLiteral("SetThumbnailCameraView 0 3 3581"),
                           QStringLiteral("SetThumbnailCameraView 5 3 3581"),
                           QStringLiteral("SetThumbnailCameraView 1 3 3581")}));
    EXPECT_EQ(frame.Count(QStringLiteral("RestoreViewDisplayState")), 4);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(source.WriteSidecarThumbnail(folder.filePath(QStringLiteral("coat.vadi")), 34, 90, 2));
    const QImage sidecar(folder.filePath(QStringLiteral("coat.png")));
    EXPECT_EQ(sidecar.size(), QSize(90, 90));
    EXPECT_FALSE(source.WriteSidecarThumbnail(folder.filePath(QStringLiteral("coat.zfab")), 34, 90, 2));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("coat.zfab.png"))));
}
