/*
 * Runs the 3D window as a graphics scene: a timer steps the simulation, and a repaint draws the GL
 * image in drawBackground with the text labels painted over it. Painting and off-screen images
 * both need the GL context of the scene's one view, so MakeCurrent comes before any GL call and
 * its failure skips the work. RequestRedraw leaves the repaint to the tick while that is already
 * producing frames. The icon panels over the image are held in a fixed table of QPointers, so an
 * entry turns null when its panel is deleted elsewhere. No tick runs until CreateTimer has been
 * called.
 */
#include "QtView3D.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QMenu>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include "GuiLog.h"
#include "KqGraphicsItem/BaseIcon.h"
#include "KqGraphicsItem/CheckIconPanel.h"
#include "KqGraphicsItem/GroupIconPanel.h"
#include "Simulation/Stopwatch.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/OpenSourceLibrary/glShaderManager.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/Renderer/GLFunctions.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

// In milliseconds, so ticks follow each other about as fast as the event loop lets them.
constexpr int kTickInterval = 1;
constexpr int kDefaultImageWidth = 700;
constexpr int kDefaultImageHeight = 900;

// Cuts toward zero: 13.9 gives 13 and -0.5 gives 0. The value must fit into an int, since the
// conversion is undefined otherwise.
int Truncate(float value)
{
    return static_cast<int>(value);
}

// The four forms of a selection or pinning family, in cursor-mode order.
QString FamilyForm(const char* family, int index)
{
    // The index must be 0 to 3 and isn't tested. For "3D_Pinning_Box" and 1 the result is
    // "3D_Pinning_Box_Plus.png".
    static const char* const kSuffixes[] = {"", "_Plus", "_Minus", "_PlusMinus"};
    return QString::fromLatin1(family) + QString::fromLatin1(kSuffixes[index]) + QStringLiteral(".png");
}

// The GL widget of the scene's one view; null without exactly one.
QOpenGLWidget* GetGLWidget(const QGraphicsScene& scene)
{
    const QList<QGraphicsView*> shown = scene.views();
    if (shown.size() != 1)
        return nullptr;
    // A view whose viewport is a plain widget gives null here as well, so callers need only one
    // test.
    return qobject_cast<QOpenGLWidget*>(shown.front()->viewport());
}

} // namespace

// The scene gets no parent, so whoever creates it must delete it. A main window that is no
// MainFrameBase leaves this view without a frame, and the Library's frame is then left alone.
QtView3D::QtView3D(QWidget* mainWindow, View3DWidget* host)
    : QGraphicsScene(nullptr)
    , mainWindow(mainWindow)
    , host(host)
{
    MainFrameBase* frame = dynamic_cast<MainFrameBase*>(mainWindow);
    SetMainFrame(frame);
    if (frame != nullptr)
        Library::GetInstance()->SetMainFrame(frame);
    CreateStyleLineDialog();
    // Measures the label at scale 1 for now; a paint that finds the scale dirty measures it again.
    UpdateCameraLabelBox(1.0f);
}

QtView3D::~QtView3D()
{
    Library* library = Library::GetInstance();
    library->DeleteAllSketchEditors();
    // Another window may have taken the Library's frame meanwhile.
    if (m_MainFrame != nullptr && library->GetMainFrame() == m_MainFrame)
        library->SetMainFrame(nullptr);
}

// Serves as the fallback where no GL widget can be asked for its own ratio.
double QtView3D::GetPixelRatio() const
{
    return host != nullptr ? host->devicePixelRatioF() : 1.0;
}

// --- Tick. ---

void QtView3D::CreateTimer()
{
    // A second call neither makes another timer nor restarts one that was stopped.
    if (timer != nullptr)
        return;
    timer = new QTimer(this);
    timer->setInterval(kTickInterval);
    connect(timer, &QTimer::timeout, this, &QtView3D::OnTimer);
    SetTimerRunning(true);
}

// Has no effect before CreateTimer. Starting a timer that already runs begins its interval anew.
void QtView3D::SetTimerRunning(bool run)
{
    if (timer == nullptr)
        return;
    if (run)
        timer->start();
    else
        timer->stop();
}

bool QtView3D::IsTimerRunning() const
{
    return timer != nullptr && timer->isActive();
}

// Gives the interval even while the timer is stopped; 0 means that there is no timer yet.
int QtView3D::GetTimerInterval() const
{
    return timer != nullptr ? timer->interval() : 0;
}

void QtView3D::OnTimer()
{
    // The simulation is stepped first, so that FinishTick works on the new state.
    UpdateSimulation(false);
    FinishTick(false);
}

// A request is dropped only if it isn't forced, the timer runs and the current play mode is
// producing frames. In simulation mode with the cloth at rest it still goes through, as it does in
// animation mode when neither cloth nor timeline moves.
void QtView3D::RequestRedraw(bool force)
{
    if (!force && IsTimerRunning()) {
        const Library* library = Library::GetInstance();
        const PlayMode mode = library->GetPlayMode();
        const bool simulating = IsClothSimulating();
        const AnimationTimeline* timeline = library->GetAnimationController();
        const bool playing = timeline != nullptr && timeline->IsActive();
        // The tick repaints after every step it makes.
        if ((mode == PlayModeSimulation || mode == PlayModeModularDesign) && simulating)
            return;
        if (mode == PlayModeAnimation && (simulating || playing))
            return;
    }
    // Only schedules the repaint; Qt merges several requests into one paint.
    update();
}

// --- Cursor. ---

QtView3D::CursorChoice QtView3D::ChooseCursor(int mode, bool simulating, bool leftButton)
{
    // A choice holds either an image name or a cursor shape. MakeCursor tells them apart by the
    // empty name, so an image entry must have one. The default hot spot is the image's top left
    // corner.
    const auto image = [](const QString& name, QPoint hotSpot = QPoint(0, 0)) {
        return CursorChoice{name, hotSpot, Qt::BitmapCursor};
    };
    const auto shape = [](Qt::CursorShape cursorShape) { return CursorChoice{QString(), QPoint(), cursorShape}; };
    const QPoint simulationHotSpot(6, 11);
    // These 24 modes are six families of four forms each, so the order of the table must match the
    // mode numbers. Mode 58 gives offset 13: 13 / 4 = 3 picks "3D_Pinning_Box" and 13 % 4 = 1
    // picks "_Plus".
    if (mode >= 45 && mode <= 68) {
        static const char* const kFamilies[] = {"3D_Selection_Box", "3D_Selection_Lasso", "3D_Selection_Point",
                                                "3D_Pinning_Box",   "3D_Pinning_Lasso",   "3D_Pinning_Point"};
        const int offset = mode - 45;
        return image(FamilyForm(kFamilies[offset / 4], offset % 4));
    }
    if (mode >= 37 && mode <= 42)
        return image(QStringLiteral("3D_Measure.png"));
    // Modes that appear neither here nor in the ranges above, such as 44, get the point cursor by
    // default.
    switch (mode) {
    case 1: return image(QStringLiteral("3D_Pan.png"));
    case 2: return image(QStringLiteral("3D_Zoom.png"));
    case 3: return image(QStringLiteral("3D_Rotate.png"), QPoint(10, 14));
    case 4: return image(QStringLiteral("3D_Obj_Transform.png"));
    case 5: return shape(Qt::SizeBDiagCursor);
    case 6: return shape(Qt::SizeVerCursor);
    case 7: return shape(Qt::SizeFDiagCursor);
    case 8: return shape(Qt::SizeHorCursor);
    // The image appears only while the cloth is simulated; at rest the mode shows a system cursor.
    case 9:
        return simulating ? image(QStringLiteral("3D_Simulation_On.png"), simulationHotSpot) : shape(Qt::SizeAllCursor);
    case 23:
    case 135: return image(QStringLiteral("Common_Texture_Print.png"));
    case 24: return image(QStringLiteral("2D_Move_Shape.png"), QPoint(11, 11));
    case 36: return image(QStringLiteral("Common_Selvage.png"));
    // The mouse button matters only during simulation, where it chooses between the on and the off
    // image.
    case 43:
        if (!simulating)
            return image(QStringLiteral("3D_Obj_Transform.png"));
        return image(leftButton ? QStringLiteral("3D_Simulation_On.png") : QStringLiteral("3D_Simulation_Off.png"),
                     simulationHotSpot);
    case 69: return image(QStringLiteral("3D_Button_Edit.png"));
    case 70: return image(QStringLiteral("3D_Button.png"));
    case 71: return image(QStringLiteral("3D_Button_Hole.png"));
    case 72: return image(QStringLiteral("3D_Button_Lock.png"));
    case 73: return image(QStringLiteral("3D_AvatarTape_Edit.png"));
    case 74: return image(QStringLiteral("3D_AvatarTape_Circum.png"));
    case 75: return image(QStringLiteral("3D_AvatarTape_Height.png"));
    case 76: return image(QStringLiteral("3D_BasicLine.png"));
    case 77: return image(QStringLiteral("3D_BasicLine_Edit.png"));
    case 78: return image(QStringLiteral("3D_Glue.png"));
    case 79: return image(QStringLiteral("3D_Fold.png"));
    case 80: return image(QStringLiteral("3D_Cut_Line_Draw.png"));
    case 81: return image(QStringLiteral("3D_Cut_Line_Edit.png"));
    case 82: return image(QStringLiteral("3D_Line_Avatar_Add.svg"));
    case 83: return image(QStringLiteral("3D_Line_Avatar_Edit.svg"));
    case 84: return image(QStringLiteral("3D_Line_Avatar_Flattening.svg"));
    case 109: return image(QStringLiteral("3D_Press.png"));
    case 110:
    case 111: return image(QStringLiteral("3D_Piping.svg"));
    case 112: return image(QStringLiteral("3D_Zipper_Add.png"));
    case 113: return image(QStringLiteral("3D_Tack_Edit.png"));
    case 114: return image(QStringLiteral("3D_Tack_Pattern.png"));
    case 115: return image(QStringLiteral("3D_Tack_Avatar.png"));
    case 116: return image(QStringLiteral("3D_AddLinePin.png"));
    case 117: return image(QStringLiteral("3D_Edit_3D_Garment_Measure.png"));
    case 118: return image(QStringLiteral("3D_Add_Linear_Distance_Measure.png"));
    case 119: return image(QStringLiteral("3D_Round_Garment_Measure.png"));
    case 146: return image(QStringLiteral("3D_Tack_Line_Add.svg"));
    case 147: return image(QStringLiteral("3D_Tack_Line_Avatar.svg"));
    case 148: return image(QStringLiteral("3D_Tack_Line_Edit.svg"));
    case 149:
    case 150: return image(QStringLiteral("3D_Binding.svg"));
    case 151: return shape(Qt::BlankCursor);
    default: return image(QStringLiteral("3D_Point.png"), QPoint(2, 0));
    }
}

QCursor QtView3D::MakeCursor(const CursorChoice& choice)
{
    if (choice.image.isEmpty())
        return QCursor(choice.shape);
    const QPixmap pixmap(QStringLiteral(":/Quilvanix/Resources/Cursors/") + choice.image);
    // An image that is missing or can't be read falls back to the arrow. The .svg cursors also end
    // up here if Qt's SVG image plugin isn't available.
    if (pixmap.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(pixmap, choice.hotSpot.x(), choice.hotSpot.y());
}

void QtView3D::UpdateCursor()
{
    const int mode = GetCursorId();
    // An unchanged mode returns early, which spares loading the image again on every call.
    if (mode == appliedCursorMode || host == nullptr)
        return;
    appliedCursorMode = mode;
    const bool leftButton = (Library::GetInstance()->GetHeldMouseButtons() & Qt::LeftButton) != 0;
    host->setCursor(MakeCursor(ChooseCursor(mode, IsClothSimulating(), leftButton)));
}

// --- Context. ---

bool QtView3D::MakeCurrent()
{
    // A widget that isn't initialised yet has no context, which counts as failure.
    if (QOpenGLWidget* widget = GetGLWidget(*this)) {
        QOpenGLContext* context = widget->context();
        // Already current: the switch is skipped.
        if (context != nullptr && QOpenGLContext::currentContext() == context)
            return true;
        if (context != nullptr) {
            widget->makeCurrent();
            // makeCurrent() returns nothing, so success shows only in which context is current
            // afterwards.
            if (QOpenGLContext::currentContext() == context)
                return true;
        }
    }
    qCWarning(lcGui, "Failed to make current context.");
    return false;
}

// Nothing to do here: a QOpenGLWidget renders into a framebuffer that Qt itself composes into the
// window.
void QtView3D::SwapBuffers() {}

// --- Frame. ---

void QtView3D::drawBackground(QPainter* painter, const QRectF& /*rect*/)
{
    if (painter == nullptr || painter->device() == nullptr)
        return;
    // Without a current context the GL calls would land in another
    // window's buffers: skip the frame (the tick gate stays as it is).
    if (!MakeCurrent())
        return;
    // Raw GL calls must stay between this and endNativePainting(), which gives the painter its own
    // state back. The labels use the painter and therefore wait until after that.
    painter->beginNativePainting();
    Stopwatch stopwatch(1);
    stopwatch.Lap();
    float s = labelScale;
    // The main window's scale is read only while the flag is set; other frames reuse labelScale. A
    // main window without the resizing interface counts as scale 1.
    if (labelScaleDirty) {
        const auto* scaled = dynamic_cast<const KqResizingWidgetInterface*>(mainWindow);
        s = scaled != nullptr ? scaled->GetScaleFactor() : 1.0f;
        SetDisplayScale(s);
        SetLabelScale(s);
        labelScaleDirty = false;
    }
    // The GL viewport is in device pixels.
    const QOpenGLWidget* widget = GetGLWidget(*this);
    const double ratio = widget != nullptr ? widget->devicePixelRatioF() : GetPixelRatio();
    const QPaintDevice* device = widget != nullptr ? static_cast<const QPaintDevice*>(widget) : painter->device();
    // A widget 601 wide at ratio 1.25 gives 751.25 and is drawn 751 pixels wide.
    Draw(Truncate(static_cast<float>(device->width() * ratio)), Truncate(static_cast<float>(device->height() * ratio)));
    // The second lap covers the scale update and Draw, but not the labels, which follow later.
    SetLastDrawTime(stopwatch.Lap());
    painter->endNativePainting();
    DrawLabels(painter, s);
    CheckGLError(__FILE__, __LINE__);
}

// Expects to run after the native painting has ended. The scale must be the one the label boxes
// were made for, or text and boxes won't fit each other.
void QtView3D::DrawLabels(QPainter* painter, float s)
{
    const Camera* camera = GetCurrentCamera();
    const bool showCamera = camera != nullptr && camera->IsVisible();
    if (!showWindowSize && !showCamera)
        return;
    painter->save();
    // Labels sit at window pixels, whatever the view's scene transform.
    painter->resetTransform();
    const QOpenGLWidget* widget = GetGLWidget(*this);
    const double ratio = widget != nullptr ? widget->devicePixelRatioF() : GetPixelRatio();
    // Undoes Qt's device pixel scaling, so that the coordinates below are in the same device
    // pixels as the viewport size. At ratio 2, x = 1200 lands at 600 in widget units.
    painter->scale(1.0 / ratio, 1.0 / ratio);
    painter->setPen(QColor(255, 0, 0, 255));
    const int width = GetViewportWidth();
    const int height = GetViewportHeight();
    if (showWindowSize) {
        QFont font = painter->font();
        // setPixelSize() needs a value above 0. At scale 0.05 the product 0.55 is cut to 0, and
        // the maximum lifts it to 1.
        font.setPixelSize(std::max(1, Truncate(11.0f * s)));
        painter->setFont(font);
        // The width stands near the bottom edge: with height 900 and scale 1 its box starts at y =
        // 880. The box begins at half the width rather than being centred on it.
        painter->drawText(QRect(QPoint(width / 2, Truncate(static_cast<float>(height) - 20.0f * s)), widthLabelBox),
                          Qt::AlignCenter, QString::number(width));
        // The height stands at the right edge, with its box starting 40 scaled pixels from it and
        // at half the height.
        painter->drawText(QRect(QPoint(Truncate(static_cast<float>(width) - 40.0f * s), height / 2), heightLabelBox),
                          Qt::AlignCenter, QString::number(height));
    }
    if (showCamera) {
        QFont font = QApplication::font();
        font.setPixelSize(std::max(1, Truncate(11.0f * s)));
        painter->setFont(font);
        // Centres the box: a viewport of 1000 and a box of 200 give x = 400. The box starts 40
        // scaled pixels above the bottom, higher than the width label at 20.
        const int x = Truncate(static_cast<float>(width - cameraLabelBox.width()) * 0.5f);
        painter->drawText(QRect(QPoint(x, Truncate(static_cast<float>(height) - 40.0f * s)), cameraLabelBox),
                          Qt::AlignCenter, camera->GetName());
    }
    // Takes back the transform, pen and font set above, so that the scene's items are painted with
    // the painter as it was.
    painter->restore();
}

void QtView3D::drawForeground(QPainter* /*painter*/, const QRectF& /*rect*/)
{
    SwapBuffers();
}

// --- Labels. ---

void QtView3D::SetLabelScale(float s)
{
    // Both label boxes depend on the scale and must change together.
    SetSizeLabelScale(s);
    UpdateCameraLabelBox(s);
}

void QtView3D::SetSizeLabelScale(float s)
{
    labelScale = s;
    // At scale 1.5 this gives 60 by 30; the width and height labels share the size.
    widthLabelBox = QSize(Truncate(40.0f * s), Truncate(20.0f * s));
    heightLabelBox = widthLabelBox;
}

void QtView3D::UpdateCameraLabelBox(float s)
{
    const Camera* camera = GetCurrentCamera();
    // Without a camera the earlier box stays in place.
    if (camera == nullptr)
        return;
    QFont font = QApplication::font();
    // Uses the same font and pixel size as DrawLabels, so that the measured extent belongs to the
    // text drawn there.
    font.setPixelSize(std::max(1, Truncate(11.0f * s)));
    const QSize extent = QFontMetrics(font).size(Qt::TextSingleLine, camera->GetName());
    cameraLabelBox =
        QSize(Truncate(static_cast<float>(extent.width()) * s), Truncate(static_cast<float>(extent.height()) * s));
}

void QtView3D::SetUseBackgroundImage(bool on)
{
    SetBackgroundImageShown(on);
    // Not forced, because a running tick that is producing frames will show the change anyway.
    RequestRedraw(false);
}

// --- Off-screen image. ---

int QtView3D::RenderToImage(QImage& out)
{
    int width = GetViewportWidth();
    int height = GetViewportHeight();
    // One missing side replaces both, so 800 by 0 becomes 700 by 900 instead of a mixture.
    if (width == 0 || height == 0) {
        width = kDefaultImageWidth;
        height = kDefaultImageHeight;
    }
    return RenderToImage(out, width, height);
}

// Draws the scene into a framebuffer of its own and returns 1 if an image came out, otherwise 0.
// On failure out keeps its earlier content. The shared options, GL attributes and camera viewport
// changed for this are put back before returning.
int QtView3D::RenderToImage(QImage& out, int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    Camera* camera = GetCurrentCamera();
    // Saved because rendering at another size may change the camera's viewport, which the window
    // still needs afterwards.
    const int savedX = camera != nullptr ? camera->GetViewportX() : 0;
    const int savedY = camera != nullptr ? camera->GetViewportY() : 0;
    const int savedWidth = camera != nullptr ? camera->GetViewportWidth() : 0;
    const int savedHeight = camera != nullptr ? camera->GetViewportHeight() : 0;
    // Comes before any shared state is changed, so this early return has nothing to undo.
    if (!MakeCurrent())
        return 0;
    GraphicOption* options = GraphicOption::GetInstance();
    // The option object is shared by the whole program, so its earlier value is kept for
    // restoring.
    const bool premultiplied = options->GetUsePremultipliedAlpha();
    options->SetUsePremultipliedAlpha(true);
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // The pop below is guarded by the same pointer, which keeps pushes and pops balanced.
    if (gl != nullptr)
        gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    int made = 0;
    // Without a framebuffer the block is skipped, made stays 0 and the restoring steps still run.
    if (std::unique_ptr<QOpenGLFramebufferObject> buffer = CreateFrameBuffer(width, height, options->GetSamples())) {
        InitGLState();
        Render(width, height, false, false, buffer.get());
        QImage image = ReadColorImage(*buffer);
        if (!image.isNull()) {
            out = std::move(image);
            made = 1;
        }
        // Frees the framebuffer while its context is still current, and after the image has been
        // read from it.
        buffer.reset();
    }
    if (gl != nullptr)
        gl->glPopAttrib();
    // Back to the widget's own framebuffer for the next paint.
    if (QOpenGLWidget* widget = GetGLWidget(*this))
        widget->makeCurrent();
    options->SetUsePremultipliedAlpha(premultiplied);
    if (camera != nullptr)
        camera->SetViewportSize(savedX, savedY, savedWidth, savedHeight);
    return made;
}

// Builds a collapsed panel with one icon for each non-null action. Null comes back for an empty
// list. Without a scene the panel is still made but added nowhere, so the caller has to place it.
CheckIconPanel* QtView3D::AddCheckIconPanel(QGraphicsScene* scene, const QList<QAction*>& actions, double offsetX,
                                            double offsetY, bool vertical, int headIndex, int kind)
{
    if (actions.isEmpty())
        return nullptr;
    auto* panel = new CheckIconPanel(scene, kind);
    panel->SetVertical(vertical);
    panel->SetPosition(QPointF(offsetX, offsetY));
    if (scene != nullptr)
        scene->addItem(panel);
    for (QAction* action : actions) {
        if (action == nullptr)
            continue;
        auto* icon = new BaseIcon(panel, action);
        icon->CreatePosAnimation();
        icon->CreateRotationAnimation();
        icon->CreateScaleAnimation();
        panel->AddIcon(icon);
    }
    // The head can be picked only now that all icons are in the panel.
    panel->SelectHeadIcon(headIndex);
    panel->ApplyExpanded(false);
    return panel;
}

// Takes its choices from the widget's own actions; without a widget there is no panel and the
// result is null.
GroupIconPanel* QtView3D::AddGroupIconPanel(QGraphicsScene* scene, QWidget* widget, const QPointF& offset,
                                            bool vertical, int kind)
{
    if (widget == nullptr)
        return nullptr;
    auto* panel = new GroupIconPanel(scene, kind);
    panel->SetVertical(vertical);
    panel->SetPosition(offset);
    if (scene != nullptr)
        scene->addItem(panel);
    // Separators and actions without an icon give no pixmap and stay out.
    panel->BuildChoices(scene, widget->actions());
    return panel;
}

void QtView3D::SetOverlayPanel(int index, BasePanel* panel)
{
    // A panel offered for an index outside the table is ignored: it is neither stored nor deleted.
    if (index < 0 || index >= kOverlayPanelCount)
        return;
    // An entry holds one panel: the one it held leaves the scene.
    if (overlayPanels[index] != nullptr && overlayPanels[index] != panel)
        delete overlayPanels[index].data();
    // Setting the same panel again keeps it, and null just empties the entry.
    overlayPanels[index] = panel;
}

void QtView3D::SetMainIconPanel(MainIconPanel slot, BasePanel* panel)
{
    SetOverlayPanel(slot, panel);
}

// The connection is made once, however often panels are set. Its lambda looks them up at each
// resize, so later panels are placed by it too.
void QtView3D::SetOneOnOneIconPanels(BasePanel* first, BasePanel* second)
{
    SetOverlayPanel(kFirstOneOnOnePanel, first);
    SetOverlayPanel(kFirstOneOnOnePanel + 1, second);
    // The buttons keep their distance from the right edge as the view
    // resizes; the view's scene rectangle follows its viewport.
    if (!oneOnOnePlacement)
        oneOnOnePlacement = connect(this, &QGraphicsScene::sceneRectChanged, this, [this] { PlaceOneOnOnePanels(); });
}

BasePanel* QtView3D::GetOneOnOneIconPanel(int index) const
{
    // Only 0 and 1 are valid here; they are offsets from the first of two neighbouring table
    // entries.
    return index >= 0 && index < 2 ? overlayPanels[kFirstOneOnOnePanel + index].data() : nullptr;
}

BasePanel* QtView3D::GetOverlayPanel(int index) const
{
    return index >= 0 && index < kOverlayPanelCount ? overlayPanels[index].data() : nullptr;
}

void QtView3D::PlaceOneOnOnePanels()
{
    // Both steps are the width of the first button's icon.
    BasePanel* first = GetOneOnOneIconPanel(0);
    const BaseIcon* head = first != nullptr ? first->GetHeadIcon() : nullptr;
    const QAction* action = head != nullptr ? head->GetAction() : nullptr;
    const QList<QSize> sizes = action != nullptr ? action->icon().availableSizes() : QList<QSize>();
    // An icon without listed sizes counts as 30 wide; otherwise the first listed size is used.
    const int iconWidth = sizes.isEmpty() ? 30 : sizes.front().width();
    const double width = sceneRect().width();
    // Counts from the right edge: with width 1000 and icon width 30, the first panel goes to x =
    // 965 and the second to 935.
    for (int k = 0; k < 2; ++k)
        if (BasePanel* panel = GetOneOnOneIconPanel(k))
            panel->setPos(width - (k + 1) * iconWidth - 5, 10);
}

void QtView3D::RefreshOverlayPanels()
{
    for (BasePanel* panel : GetOverlayPanels())
        panel->RefreshIcons();
}

void QtView3D::DeleteOverlayPanels()
{
    for (QPointer<BasePanel>& panel : overlayPanels) {
        // Deleting a graphics item also takes it out of its scene. Deleting null is harmless, so
        // empty entries need no test.
        delete panel.data();
        panel = nullptr;
    }
}

// Returns a snapshot without the empty entries, so callers can use each pointer without a test.
// Positions in it are not table indexes.
std::vector<BasePanel*> QtView3D::GetOverlayPanels() const
{
    std::vector<BasePanel*> panels;
    for (const QPointer<BasePanel>& panel : overlayPanels)
        if (panel != nullptr)
            panels.push_back(panel.data());
    return panels;
}

void QtView3D::SetMainOverlayPanelsVisible(bool visible)
{
    for (int index = 0; index < kOverlayPanelCount; ++index) {
        // The one-on-one buttons keep their visibility.
        if (index == kFirstOneOnOnePanel || index == kFirstOneOnOnePanel + 1)
            continue;
        // A group panel is shown or hidden as a whole, any other panel only by its head icon. An
        // empty entry fails both casts and tests and is passed over.
        if (auto* group = qobject_cast<GroupIconPanel*>(overlayPanels[index].data()))
            group->ShowPanel(visible);
        else if (BasePanel* panel = overlayPanels[index].data())
            panel->SetHeadVisible(visible);
    }
    // Forced, so that the change shows at once even when the tick would otherwise be left to
    // repaint.
    RequestRedraw(true);
}

void QtView3D::InstallClothSyncHooks()
{
    // The hooks capture nothing and look up the main frame whenever they run, so they don't depend
    // on this view staying alive.
    PatternEditor::ClothSyncWindowHooks hooks;
    // Without a 3D view (a batch run) the garment keeps no simulated cloth.
    hooks.recreateCloth = [](PatternEditor* editor, const std::vector<Pattern*>& /*patterns*/, bool flag) {
        MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
        if (View3DBase* view = frame != nullptr ? frame->Get3DView() : nullptr)
            view->CreateClothController(editor, nullptr, flag);
    };
    hooks.refreshRenderers = [] { Library::GetInstance()->RedrawViews(); };
    // Set on the class rather than on one editor, so the hooks aren't tied to the editor open now.
    PatternEditor::SetClothSyncWindowHooks(std::move(hooks));
}

} // namespace Quilvane
