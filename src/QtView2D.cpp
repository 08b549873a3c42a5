/*
 * Draws the 2D pattern window with OpenGL and renders the same content into images. Qt's
 * background pass enters drawBackground, which turns the device size into device pixels and hands
 * over to DrawFrame, where the pattern editor draws. The image methods borrow the window's
 * context, camera and display options, draw into framebuffers of their own, and put the borrowed
 * state back through scope objects and matched push and pop calls. GL work starts only after
 * MakeCurrent succeeds. A timer drives panning while the editor is drawing, and the drag handlers
 * decide whether a drop is offered.
 */
#include "QtView2D.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>
#include <QTimerEvent>

#include "GuiLog.h"
#include "KqWidget/CursorMsgLabel.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

constexpr int kAutoPanIntervalMs = 15;
// Used both for the editor's notice and for the timer that clears the view's flag, so the two run
// for the same time.
constexpr int kAutoSavedNoticeMs = 1000;
// No framebuffer of the garment image is larger than this on a side.
constexpr int kTileSize = 1024;
// The pattern program, which takes premultiplied colours while capturing.
constexpr int kPatternShaderId = 3;
// Outline, grain line and notches: what a garment snapshot shows.
constexpr uint32_t kGarmentImageDisplayFlags = 0xC001u;

// While it lives, drawing is for an image: white background, no labels of
// the window, premultiplied output. Everything is put back as it was.
class CaptureScope {
public:
    // The old values are read in the initializer list, before the body changes any of them. The
    // view must outlive this object.
    explicit CaptureScope(View2DBase& view)
        : view(view)
        , premultiplied(GraphicOption::GetInstance()->GetUsePremultipliedAlpha())
        , viewSuppressed(view.IsContextMenuSuppressed())
        , librarySuppressed(Library::GetInstance()->IsContextMenuSuppressed())
    {
        GraphicOption::GetInstance()->SetUsePremultipliedAlpha(true);
        view.SetContextMenuSuppressed(true);
        Library::GetInstance()->SetContextMenuSuppressed(true);
    }
    // Puts back the saved values instead of plain false, so a capture started while menus were
    // already suppressed leaves them suppressed.
    ~CaptureScope()
    {
        GraphicOption::GetInstance()->SetUsePremultipliedAlpha(premultiplied);
        view.SetContextMenuSuppressed(viewSuppressed);
        Library::GetInstance()->SetContextMenuSuppressed(librarySuppressed);
    }
    CaptureScope(const CaptureScope&) = delete;
    CaptureScope& operator=(const CaptureScope&) = delete;

private:
    View2DBase& view;
    bool premultiplied;
    bool viewSuppressed;
    bool librarySuppressed;
};

// The camera's viewport, extents and position, restored on leaving.
class CameraScope {
public:
    // Only records the camera; the code inside the scope changes it. The camera is held by
    // reference and must still exist when the scope ends.
    explicit CameraScope(Camera& camera)
        : camera(camera)
        , x(camera.GetViewportX())
        , y(camera.GetViewportY())
        , width(camera.GetViewportWidth())
        , height(camera.GetViewportHeight())
        , mode(camera.GetProjectionMode())
        , halfWidth(camera.GetHalfWidth())
        , halfHeight(camera.GetHalfHeight())
        , position(camera.GetPosition())
    {
    }
    // The extents go back through the setter that fits the saved projection mode. A camera in any
    // other mode gets only its position and viewport back.
    ~CameraScope()
    {
        camera.SetPosition(position);
        camera.SetViewportSize(x, y, width, height);
        if (mode == Camera::OrthographicHeight) {
            camera.SetOrthoHeight(halfHeight);
        } else if (mode == Camera::OrthographicWidth) {
            camera.SetOrthoExtents(halfWidth, halfHeight);
        }
    }
    CameraScope(const CameraScope&) = delete;
    CameraScope& operator=(const CameraScope&) = delete;

    // These getters answer the values at construction, not the camera's present ones, so they stay
    // usable after the camera has been moved or resized.
    float GetHalfWidth() const { return halfWidth; }
    float GetHalfHeight() const { return halfHeight; }
    int GetMode() const { return mode; }
    const vec3& GetPosition() const { return position; }

private:
    Camera& camera;
    int x;
    int y;
    int width;
    int height;
    int mode;
    float halfWidth;
    float halfHeight;
    vec3 position;
};

// The pattern program's premultiplied-alpha input, when there is one.
void SetPatternShaderPremultiplied(glShader* shader, bool on)
{
    if (shader == nullptr)
        return;
    // A uniform is written to the program in use, so the value has to be set between Begin and
    // End.
    shader->Begin();
    shader->SetUniform1i("bUsePreMultipliedAlpha", on ? 1 : 0);
    shader->End();
}

// Null is a normal answer, when shaders are switched off or no manager exists.
// SetPatternShaderPremultiplied accepts it, so callers need no test of their own.
glShader* FindPatternShader()
{
    if (!GraphicOption::GetInstance()->GetUseShader() || !HasShaderManager())
        return nullptr;
    return GetShaderManager()->FindShaderById(kPatternShaderId);
}

// Loads the camera's projection, keeping the one in use for the caller.
void PushProjection(QOpenGLFunctions_2_1* gl, Camera& camera)
{
    // glPushMatrix works on the stack of the current matrix mode, so the mode is chosen first.
    // Each call needs one PopProjection, or the projection stack grows with every image.
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    camera.ApplyProjection(false, false, true);
}

void PopProjection(QOpenGLFunctions_2_1* gl)
{
    // The mode is selected again because drawing since the push may have changed it, and the pop
    // would then hit the wrong stack. Modelview is the mode left for the caller.
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPopMatrix();
    gl->glMatrixMode(GL_MODELVIEW);
}

} // namespace

QtView2D::QtView2D(QWidget* mainWindow) : QGraphicsScene(nullptr)
{
    SetCursorId(13);
    SetMainWindow(mainWindow);
    cursorLabel = new CursorMsgLabel(nullptr, QString(), 1);
    cursorLabel->SetOffset(30, 2);
    cursorLabel->hide();
    cursorMessageLabel = new CursorMsgLabel(nullptr, QString(), 1);
    cursorMessageLabel->setFixedWidth(160);
    cursorMessageLabel->hide();
}

QtView2D::~QtView2D()
{
    // An id of 0 means that no timer runs, here and in the other auto-pan methods.
    if (autoPanTimerId != 0)
        killTimer(autoPanTimerId);
    // The document's editor belongs to whoever made it (the document or a
    // test): the view only lets go of it.
    SetPatternEditor(nullptr);
    // The constructor made both labels with new, and this class deletes them itself.
    delete cursorLabel;
    cursorLabel = nullptr;
    delete cursorMessageLabel;
    cursorMessageLabel = nullptr;
}

void QtView2D::SetMainWindow(QWidget* window)
{
    mainWindow = window;
    // The cast gives null for a null window or one that is no main frame. GetFrame then falls back
    // to the Library's frame, which can be null too, so its callers must check.
    SetMainFrame(dynamic_cast<MainFrameBase*>(window));
    // The sewing-length check makes its tool window when first switched on.
}

MainFrameBase* QtView2D::GetFrame() const
{
    return GetMainFrame() != nullptr ? GetMainFrame() : Library::GetInstance()->GetMainFrame();
}

double QtView2D::GetDeviceScale() const
{
    const QList<QGraphicsView*> shown = views();
    // The scale is defined only for exactly one view; with none or several the answer is 1.0. At a
    // ratio of 1.5 a viewport 800 logical pixels wide is 1200 device pixels wide.
    if (shown.size() != 1 || shown.front()->viewport() == nullptr)
        return 1.0;
    return shown.front()->viewport()->devicePixelRatioF();
}

bool QtView2D::MakeCurrent()
{
    const QList<QGraphicsView*> shown = views();
    auto* host = shown.size() == 1 ? qobject_cast<QOpenGLWidget*>(shown.front()->viewport()) : nullptr;
    if (host != nullptr) {
        // When the context is already current, makeCurrent is skipped, since it would also bind
        // the widget's own framebuffer in place of the one bound now.
        if (host->context() != nullptr && QOpenGLContext::currentContext() == host->context())
            return true;
        // Without a context yet (never shown) this does nothing.
        host->makeCurrent();
        // makeCurrent reports no result, so success is read back from the current context.
        if (host->context() != nullptr && QOpenGLContext::currentContext() == host->context())
            return true;
    }
    qCWarning(lcGui, "Failed to make current context.");
    return false;
}

void QtView2D::SwapBuffers() {}

void QtView2D::DeleteSelection()
{
    PatternEditor* editor = GetPatternEditor();
    const int mode = Library::GetInstance()->GetPlayMode();
    if (editor == nullptr || (mode != PlayModeAnimation && mode != PlayModeSimulation && mode != PlayModeModularDesign))
        return;
    editor->DeletePatterns();
    Refresh();
}

void QtView2D::Refresh()
{
    // A null rectangle stands for the whole scene in QGraphicsScene::update.
    update(QRectF());
}

void QtView2D::SetAutoPan(bool on)
{
    autoPanOn = on;
    // Switching on twice keeps the one running timer, and switching off twice is harmless.
    // Clearing the id after killTimer is what allows a later start.
    if (on && autoPanTimerId == 0) {
        autoPanTimerId = startTimer(kAutoPanIntervalMs);
    } else if (!on && autoPanTimerId != 0) {
        killTimer(autoPanTimerId);
        autoPanTimerId = 0;
    }
}

void QtView2D::timerEvent(QTimerEvent* event)
{
    // Timers other than the auto-pan one belong to the base class and must reach it.
    if (autoPanTimerId == 0 || event->timerId() != autoPanTimerId) {
        QGraphicsScene::timerEvent(event);
        return;
    }
    AutoPanTick();
}

void QtView2D::AutoPanTick()
{
    PatternEditor* editor = GetPatternEditor();
    // The timer ends itself here, so whoever starts it need not stop it when the drawing ends.
    if (editor == nullptr || !editor->IsDrawingInProgress()) {
        SetAutoPan(false);
        return;
    }
    // A handler of the editor still runs: this tick waits.
    if (editor->IsPointerHandlerBusy())
        return;
    MainFrameBase* frame = GetFrame();
    if (frame == nullptr)
        return;
    const QRect rect = frame->Get2DViewRect();
    // The centre is cut to whole pixels: x 10 and width 801 give 410.5, which becomes 410.
    const vec2 centre(static_cast<float>(static_cast<int>(rect.width() * 0.5 + rect.x())),
                      static_cast<float>(static_cast<int>(rect.height() * 0.5 + rect.y())));
    editor->AutoPan(centre);
    Refresh();
}

void QtView2D::SetCursorMessage(const QString& text)
{
    cursorMessageLabel->SetMessage(text);
}

void QtView2D::SetCursorMessageShown(bool shown)
{
    cursorMessageLabel->SetActive(shown);
}

void QtView2D::HideCursorMessage()
{
    cursorMessageLabel->HideIfAutoHide();
}

void QtView2D::SetEditorMode(int mode, bool flag, bool quiet)
{
    // Negative modes are dropped before the cast, which would turn -1 into 65535.
    if (PatternEditor* editor = GetPatternEditor(); editor != nullptr && mode >= 0)
        editor->SetEditMode(static_cast<uint16_t>(mode), flag, quiet);
}

void QtView2D::NotifyAutoSaved()
{
    SetAutoSavedNoticeShown(true);
    if (PatternEditor* editor = GetPatternEditor())
        editor->NotifyAutoSaved(kAutoSavedNoticeMs);
    // Passing this as the context cancels the call when the view is destroyed before the time is
    // up.
    QTimer::singleShot(kAutoSavedNoticeMs, this, &QtView2D::OnAutoSaved);
    Refresh();
}

void QtView2D::OnAutoSaved()
{
    SetAutoSavedNoticeShown(false);
    Refresh();
}

void QtView2D::drawBackground(QPainter* painter, const QRectF& /*rect*/)
{
    QPaintDevice* device = painter != nullptr ? painter->device() : nullptr;
    if (device == nullptr)
        return;
    const double scale = GetDeviceScale();
    // Raw OpenGL calls must stand between beginNativePainting and endNativePainting, so that the
    // painter can flush its work first and restore its state after. DrawFrame may return early;
    // the end call is still reached.
    painter->beginNativePainting();
    DrawFrame(static_cast<int>(device->width() * scale), static_cast<int>(device->height() * scale));
    painter->endNativePainting();
}

void QtView2D::drawForeground(QPainter* /*painter*/, const QRectF& /*rect*/)
{
    SwapBuffers();
}

void QtView2D::DrawFrame(int width, int height)
{
    // The size is stored before any check, so it is up to date even when the frame itself is
    // skipped.
    viewportWidth = width;
    viewportHeight = height;
    Library* library = Library::GetInstance();
    // Drawing without the host's context would go to whatever is current.
    if (!library->IsViewDrawingEnabled() || !MakeCurrent())
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return;
    // Runs with the context current and before the editor draws, and also when there is no editor
    // yet.
    library->GetImages().UpdateTextures();
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr) {
        // No document yet: the empty window in its colour.
        const vec4 clear = PatternEditor::GetClearColour2D();
        gl->glClearColor(clear.x, clear.y, clear.z, clear.w);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The attribute stack holds the matrix mode but not the matrices, so the projection matrix is
    // pushed separately. Both are undone in reverse order below.
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glPushMatrix();
    // The painter leaves its own state behind: set the editor's each frame.
    editor->InitGLState2D();
    editor->Draw2D(width, height, nullptr);
    PopProjection(gl);
    gl->glPopAttrib();
    // Set only after the editor has drawn; the early returns above leave the switch as it was.
    editor->SetViewSwitch(PatternEditor::kFrameDrawn, true);
}

bool QtView2D::GrabViewImage(QImage& image)
{
    return RenderViewImage(image, GetViewportWidth(), GetViewportHeight());
}

bool QtView2D::RenderViewImage(QImage& image, int width, int height)
{
    // Cleared first, so that every failure below leaves the caller with a null image.
    image = QImage();
    PatternEditor* editor = GetPatternEditor();
    Camera* camera = GetActive2DCamera();
    if (editor == nullptr || camera == nullptr || width <= 0 || height <= 0 || !MakeCurrent())
        return false;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return false;
    glShader* shader = FindPatternShader();
    {
        // The inner block ends the capture before the shader is set again at the bottom, which
        // reads the option after it has been restored.
        const CaptureScope capture(*this);
        SetPatternShaderPremultiplied(shader, true);
        gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
        std::unique_ptr<QOpenGLFramebufferObject> frame =
            CreateFrameBuffer(width, height, GraphicOption::GetInstance()->GetSamples());
        if (frame) {
            const CameraScope saved(*camera);
            editor->InitGLState2D();
            // The extents set next come from the saved values, so they do not depend on what the
            // new viewport does to the camera. In height mode the model height is kept instead of
            // the width.
            camera->SetViewport(0, 0, width, height);
            // The same model width as the window, over the image's aspect.
            if (saved.GetMode() == Camera::OrthographicHeight)
                camera->SetOrthoHeight(saved.GetHalfHeight());
            else
                camera->SetOrthoWidth(saved.GetHalfWidth());
            PushProjection(gl, *camera);
            editor->Draw2D(width, height, frame.get());
            frame->release();
            PopProjection(gl);
        }
        // Waits until the drawing is complete before the pixels are read.
        gl->glFinish();
        if (frame)
            image = ReadColorImage(*frame);
        // The framebuffer is deleted here, while the context that owns its GL objects is still
        // current.
        frame.reset();
        gl->glPopAttrib();
    }
    SetPatternShaderPremultiplied(shader, GraphicOption::GetInstance()->GetUsePremultipliedAlpha());
    return !image.isNull();
}

// The caller sets the camera, projection and capture state first. A framebuffer that cannot be
// made leaves the tile null, and the answer is false.
bool QtView2D::RenderTile(QImage& tile, int width, int height)
{
    tile = QImage();
    PatternEditor* editor = GetPatternEditor();
    QOpenGLFunctions_2_1* gl = MakeCurrent() ? GetGLFunctions() : nullptr;
    if (editor == nullptr || gl == nullptr)
        return false;
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    std::unique_ptr<QOpenGLFramebufferObject> frame =
        CreateFrameBuffer(width, height, GraphicOption::GetInstance()->GetSamples());
    if (frame) {
        editor->Draw2D(width, height, frame.get());
        frame->release();
        gl->glFinish();
        tile = ReadColorImage(*frame);
    }
    frame.reset();
    gl->glPopAttrib();
    return !tile.isNull();
}

bool QtView2D::RenderGarmentImage(QImage& image, int width, int height, float margin)
{
    image = QImage();
    PatternEditor* editor = GetPatternEditor();
    Camera* camera = GetActive2DCamera();
    if (editor == nullptr || camera == nullptr || width <= 0 || height <= 0 || !MakeCurrent())
        return false;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (gl == nullptr)
        return false;
    // Tiles are collected in a separate image, so the caller's stays null if one of them fails.
    QImage result(width, height, QImage::Format_ARGB32);
    result.fill(Qt::white);

    BoundingRectangle box;
    const std::vector<Shape2D*> shapes(editor->GetPatterns().begin(), editor->GetPatterns().end());
    BoundingRectangle::FitToShapes(box, shapes);
    if (!box.IsValid()) {
        // Nothing to show: the empty white sheet.
        image = result;
        return true;
    }
    // Model y grows upwards, so the image's top left corner is the smallest x and the largest y,
    // each moved out by the margin.
    float left = box.GetMin().x - margin;
    float top = box.GetMax().y + margin;
    float regionWidth = box.GetMax().x + margin - left;
    float regionHeight = top - (box.GetMin().y - margin);
    // One scale for both directions, so that the patterns keep their shape:
    // the region grows about its centre to the image's aspect.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // A region of 300 x 400 for an image of 1000 x 500 has aspect 2: 300 is below 800, so the
    // width grows to 800 and left moves by 250. A region of 900 x 300 grows to 450 high instead,
    // and top rises by 75.
    if (regionWidth < regionHeight * aspect) {
        const float grown = regionHeight * aspect;
        left -= (grown - regionWidth) * 0.5f;
        regionWidth = grown;
    } else {
        const float grown = regionWidth / aspect;
        top += (grown - regionHeight) * 0.5f;
        regionHeight = grown;
    }
    // After the growth both values agree, apart from rounding: 800 / 1000 and 400 / 500 are both
    // 0.8.
    const float perPixelX = regionWidth / static_cast<float>(width);
    const float perPixelY = regionHeight / static_cast<float>(height);

    const CaptureScope capture(*this);
    // The flags are put back by hand after the tiles, so no return may be added in between; a
    // failed tile ends the loops through complete instead.
    const uint32_t displayFlags = editor->GetDisplayFlags();
    editor->SetDisplayFlags(kGarmentImageDisplayFlags);
    bool complete = true;
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    {
        // The block closes before the result is handed out, so the painter has finished with the
        // image and the camera is back in place.
        const CameraScope saved(*camera);
        QPainter painter(&result);
        // Tile pixels replace the white fill, alpha included, instead of being blended over it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Whole tiles and a clipped last one in each direction, so that
        // every pixel of the image is drawn.
        const int columns = (width + kTileSize - 1) / kTileSize;
        // The division rounds up: 2500 pixels give 3 tiles, of 1024, 1024 and 452, while 2048 give
        // exactly 2.
        const int rows = (height + kTileSize - 1) / kTileSize;
        for (int i = 0; i < columns && complete; ++i) {
            const int tileWidth = std::min(kTileSize, width - i * kTileSize);
            const float worldWidth = static_cast<float>(tileWidth) * perPixelX;
            for (int j = 0; j < rows && complete; ++j) {
                const int tileHeight = std::min(kTileSize, height - j * kTileSize);
                const float worldHeight = static_cast<float>(tileHeight) * perPixelY;
                // The camera looks at the tile's centre, hence the added half tile. Rows count
                // down from the top of the image, so y falls as j rises.
                const float x = left + static_cast<float>(i * kTileSize) * perPixelX + worldWidth * 0.5f;
                const float y = top - static_cast<float>(j * kTileSize) * perPixelY - worldHeight * 0.5f;
                camera->SetPosition(vec3(x, y, saved.GetPosition().z));
                editor->InitGLState2D();
                camera->SetViewport(0, 0, tileWidth, tileHeight);
                // The camera takes half extents. They come from this tile's own pixel size, so a
                // clipped last tile keeps the scale of the others and the seams meet.
                camera->SetOrthoExtents(worldWidth * 0.5f, worldHeight * 0.5f);
                PushProjection(gl, *camera);
                QImage tile;
                complete = RenderTile(tile, tileWidth, tileHeight);
                // Popped before the result is looked at, so a failed tile leaves the projection
                // stack balanced too.
                PopProjection(gl);
                if (complete)
                    painter.drawImage(i * kTileSize, j * kTileSize, tile);
            }
        }
    }
    gl->glPopAttrib();
    editor->SetDisplayFlags(displayFlags);
    if (complete)
        image = result;
    return complete;
}

bool QtView2D::SaveSnapshotImage(int size, const QString& path)
{
    QImage image;
    // Nothing is saved unless the whole image was rendered.
    return RenderGarmentImage(image, size, size, 15.0f) && SaveColorImage(image, path);
}

void QtView2D::Print(QPainter* painter)
{
    QPaintDevice* device = painter != nullptr ? painter->device() : nullptr;
    if (device == nullptr)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const double scale = GetDeviceScale();
    const int width = static_cast<int>(device->width() * scale);
    const int height = static_cast<int>(device->height() * scale);
    // The page is cleared even when there is no editor, which leaves it blank.
    painter->eraseRect(0, 0, width, height);
    if (PatternEditor* editor = GetPatternEditor())
        editor->PaintPatterns(painter, width, height);
}

void QtView2D::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (inputEnabled && Library::GetInstance()->IsDropEnabled())
        event->acceptProposedAction();
    else
        event->ignore();
}

void QtView2D::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    // Asks the same question on every move, so the answer follows a change of either switch during
    // the drag.
    dragEnterEvent(event);
}

void QtView2D::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    event->setAccepted(inputEnabled && Library::GetInstance()->IsDropEnabled());
}

} // namespace Quilvane
