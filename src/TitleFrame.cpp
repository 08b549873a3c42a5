/*
 * Implements a frameless top-level window that supplies its own border resizing, title-bar
 * dragging and maximised state. A left press is classified into a border zone or a title-bar drag
 * and offered to the window system first; if that declines, the mouse handlers change the geometry
 * themselves, using the armed zone or the drag offset. Maximised is a flag derived from the
 * geometry, which resizeEvent recomputes. Title-bar actions are passed on to the main window when
 * one is set. Window state and the 3D view's background are written to QSettings on close and read
 * back by RestoreWindowState.
 */
#include "TitleFrame.h"

#include <utility>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRectF>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "KqWidget/ChromeHost.h"
#include "KqWidget/KqTitleBar.h"
#include "Quilvanix.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Width of the bands along the edges that resize the frame.
constexpr int kBorderBand = 10;

// These names are the stored format: SaveWindowState and RestoreWindowState must use the same
// ones, and renaming one orphans the values users already have.
const QString kStatusGroup = QStringLiteral("Status");
const QString kGeometryKey = QStringLiteral("geometry");
const QString kMaximizedKey = QStringLiteral("Maximized");
const QString kBackgroundTextureKey = QStringLiteral("bShowBackgroundTexture");
const QString kBackgroundColorKey = QStringLiteral("backgroundColor");

// Null while there is no main frame; both callers then leave out the background settings.
View3DBase* MainFrame3DView()
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    return frame != nullptr ? frame->Get3DView() : nullptr;
}

// A corner belongs to two of these four tests: ZoneTopLeft is both a left and a top zone, so a
// corner drag changes width and height together.
bool IsLeftZone(int zone)
{
    return zone == TitleFrame::ZoneTopLeft || zone == TitleFrame::ZoneBottomLeft || zone == TitleFrame::ZoneLeft;
}

bool IsRightZone(int zone)
{
    return zone == TitleFrame::ZoneTopRight || zone == TitleFrame::ZoneBottomRight || zone == TitleFrame::ZoneRight;
}

bool IsTopZone(int zone)
{
    return zone == TitleFrame::ZoneTopLeft || zone == TitleFrame::ZoneTopRight || zone == TitleFrame::ZoneTop;
}

bool IsBottomZone(int zone)
{
    return zone == TitleFrame::ZoneBottomLeft || zone == TitleFrame::ZoneBottomRight || zone == TitleFrame::ZoneBottom;
}

} // namespace

TitleFrame::TitleFrame(QWidget* parent) : QFrame(parent), KqResizingWidgetInterface(this)
{
    setWindowTitle(ProgramVersion::GetInstance()->GetText());
    maximized = false;
    // The first Maximize or resizeEvent, whichever comes first, uses up this flag and keeps the
    // screen number read here; later ones read the screen afresh.
    keepScreenNumber = true;
    screenNumber = GetScreenNumber(this);

    setFrameShape(QFrame::Panel);
    // The style sheet below selects by this object name, so that the border applies to this frame
    // and not to the QFrames inside it. Change both together.
    setObjectName(QStringLiteral("TitleFrame"));
    setStyleSheet(QStringLiteral("QFrame#TitleFrame {border: 5px solid black;}"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);

    titleBar = new KqTitleBar(this);
    titleBar->setObjectName(QStringLiteral("KqTitleBar"));
    // The filter lets eventFilter see the title bar's mouse events before the title bar handles
    // them.
    titleBar->installEventFilter(this);
    contentFrame = new QFrame(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(contentFrame);

    // resizeEvent can set maximized without going through Maximize, so ShowMaxRestore needs a
    // geometry to return to even if Maximize never stored one.
    normalGeometry = geometry();
    borderZone = ZoneNone;
    ConnectTitleBarWithoutHost();
}

void TitleFrame::ConnectTitleBarWithoutHost()
{
    // The main window's chrome host drives the frame from the title bar;
    // while none is installed the frame answers its title bar itself, so
    // that the window can be maximised, minimised and closed.
    auto unhosted = [this](auto answer) {
        // The host is looked up at each click, not when connecting, so a host installed later
        // takes over without any disconnecting.
        return [this, answer] {
            if (ChromeHost::GetInstalled() == nullptr)
                answer(this);
        };
    };
    const std::pair<const char*, void (*)(TitleFrame*)> buttons[] = {
        {"MaxButton", [](TitleFrame* frame) { frame->ShowMaxRestore(); }},
        {"MinButton", [](TitleFrame* frame) { frame->ShowFrameMinimized(); }},
        {"CloseButton", [](TitleFrame* frame) { frame->CloseFrame(); }},
    };
    for (const auto& [name, answer] : buttons) {
        // A button that the title bar does not have is passed over.
        if (auto* button = titleBar->findChild<QToolButton*>(QLatin1String(name)))
            connect(button, &QToolButton::clicked, this, unhosted(answer));
    }
    QList<QAction*> actions;
    titleBar->GetModeActions(actions);
    // The action is both sender and captured pointer; the connection ends with the action, so the
    // lambda never runs on a deleted one.
    for (QAction* action : std::as_const(actions))
        connect(action, &QAction::triggered, this,
                unhosted([action](TitleFrame* frame) { frame->ToolButtonClicked(action); }));
    for (const char* name : {"shareProjectAction", "shareGarmentAction", "shareAvatarAction"}) {
        if (QAction* action = titleBar->findChild<QAction*>(QLatin1String(name)))
            connect(action, &QAction::triggered, this,
                    unhosted([action](TitleFrame* frame) { frame->ShareButtonClicked(action); }));
    }
}

TitleFrame::~TitleFrame()
{
    // Deleting a child removes it from its parent, so the base destructor does not delete it
    // again. The null pointer is what resizeEvent and the maximise methods test for.
    delete titleBar;
    titleBar = nullptr;
}

// --- Border zones. ---

int TitleFrame::BorderZoneAt(int x, int y, int width, int height)
{
    // The bands include their limit: in a frame 800 wide, x = 10 is still left and x = 790 is
    // already right. Coordinates outside the frame count as the nearer band.
    const bool left = x <= kBorderBand;
    const bool right = x >= width - kBorderBand;
    const bool top = y <= kBorderBand;
    const bool bottom = y >= height - kBorderBand;
    // Corners are tested before sides, otherwise (5, 595) in an 800 by 600 frame would be plain
    // left instead of bottom left. In a frame so small that the bands overlap, left wins over
    // right and top over bottom.
    if (left && top)
        return ZoneTopLeft;
    if (left && bottom)
        return ZoneBottomLeft;
    if (right && top)
        return ZoneTopRight;
    if (right && bottom)
        return ZoneBottomRight;
    if (left)
        return ZoneLeft;
    if (right)
        return ZoneRight;
    if (top)
        return ZoneTop;
    if (!bottom)
        return ZoneInside;
    return ZoneBottom;
}

Qt::CursorShape TitleFrame::CursorForZone(int zone)
{
    switch (zone) {
    case ZoneTopLeft:
    case ZoneBottomRight: return Qt::SizeFDiagCursor;
    case ZoneBottomLeft:
    case ZoneTopRight: return Qt::SizeBDiagCursor;
    case ZoneLeft:
    case ZoneRight: return Qt::SizeHorCursor;
    case ZoneTop:
    case ZoneBottom: return Qt::SizeVerCursor;
    default: return Qt::ArrowCursor;
    }
}

void TitleFrame::SetZoneCursor(int zone)
{
    if (zone == ZoneInside || zone == ZoneNone)
        unsetCursor();
    else
        setCursor(CursorForZone(zone));
}

void TitleFrame::UpdateBorderZone(int x, int y)
{
    // This arms the zone as well as showing its cursor; mouseMoveEvent resizes for as long as an
    // edge zone stays armed.
    borderZone = BorderZoneAt(x, y, width(), height());
    SetZoneCursor(borderZone);
}

bool TitleFrame::StartSystemResize(int zone)
{
    // Without a native window, or away from the edges, the answer is false and the caller keeps
    // its zone for the manual resize.
    QWindow* window = windowHandle();
    if (window == nullptr || zone == ZoneInside || zone == ZoneNone)
        return false;
    Qt::Edges edges;
    if (IsLeftZone(zone))
        edges |= Qt::LeftEdge;
    if (IsRightZone(zone))
        edges |= Qt::RightEdge;
    if (IsTopZone(zone))
        edges |= Qt::TopEdge;
    if (IsBottomZone(zone))
        edges |= Qt::BottomEdge;
    return window->startSystemResize(edges);
}

void TitleFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->position().toPoint();
    UpdateBorderZone(position.x(), position.y());
    // The window system resizes where it can; the release it ends with
    // need not reach the frame, so the zone is left unarmed.
    if (StartSystemResize(borderZone))
        borderZone = ZoneNone;
}

void TitleFrame::mouseMoveEvent(QMouseEvent* event)
{
    const QRect frame = geometry();
    const QPoint position = event->position().toPoint();
    int x = frame.x();
    int y = frame.y();
    int w = frame.width();
    int h = frame.height();
    // The manual resize starts here, from the zone armed by the press. Positions are relative to
    // the frame, whose origin itself moves in a left or top drag, so the geometry is read anew at
    // each move.
    SetZoneCursor(borderZone);
    if (IsLeftZone(borderZone)) {
        // With x = 100, width 800 and the pointer at -20, the frame becomes x = 80, width 820, and
        // the right edge stays at 900.
        x = frame.x() + position.x();
        w = frame.width() - position.x();
        if (w < minimumWidth()) {
            // The right edge stays where it was.
            w = minimumWidth();
            // With a minimum width of 600 and the pointer at 300, the width would be 500; it is
            // held at 600 and x becomes 100 + 800 - 600 = 300, again ending at 900.
            x = frame.x() + frame.width() - minimumWidth();
        }
    } else if (IsRightZone(borderZone)) {
        // No clamp is needed here: the left edge is fixed and setGeometry itself enforces the
        // minimum size.
        w = position.x();
    }
    if (IsTopZone(borderZone)) {
        y = frame.y() + position.y();
        h = frame.height() - position.y();
        if (h < minimumHeight()) {
            h = minimumHeight();
            y = frame.y() + frame.height() - minimumHeight();
        }
    } else if (IsBottomZone(borderZone)) {
        h = position.y();
    }
    if (borderZone == ZoneInside) {
        setCursor(Qt::ArrowCursor);
        borderZone = ZoneNone;
    }
    // With no edge armed, the four values are those just read and the geometry stays as it is.
    setGeometry(x, y, w, h);
}

void TitleFrame::mouseReleaseEvent(QMouseEvent*)
{
    setCursor(Qt::ArrowCursor);
    borderZone = ZoneNone;
    // A drag onto a screen of another scale: applying the geometry again
    // lets the scaling follow the new screen.
    if (const KqResizingWidget* resizer = GetResizingWidget()) {
        if (resizer->GetRatio() != GetScreenFactor(GetScreenNumber(this)))
            setGeometry(geometry());
    }
}

void TitleFrame::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
}

void TitleFrame::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    // Entering only shows the shape of the zone under the pointer.
    const QPoint local = QCursor::pos() - pos();
    UpdateBorderZone(local.x(), local.y());
    // Disarmed again, because a move with the zone still set would resize the frame without a
    // press.
    borderZone = ZoneNone;
}

void TitleFrame::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    setCursor(Qt::ArrowCursor);
    borderZone = ZoneNone;
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (View2DBase* view = frame != nullptr ? frame->Get2DView() : nullptr)
        view->HideCursorMessage();
}

// --- Title bar. ---

bool TitleFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != titleBar)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            ShowMaxRestore();
            return true;
        }
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A maximised frame is not dragged; the press passes on to the title bar.
        if (mouse->button() != Qt::LeftButton || maximized)
            break;
        // Near the frame's edges the press resizes (it goes on to the frame).
        const QPoint local = mapFromGlobal(mouse->globalPosition().toPoint());
        if (BorderZoneAt(local.x(), local.y(), width(), height()) != ZoneInside)
            break;
        QWindow* window = windowHandle();
        // When the window system takes over the move, the manual drag stays off, since its release
        // may not arrive here.
        if (window != nullptr && window->startSystemMove())
            return true;
        draggingByTitleBar = true;
        // The offset keeps the grabbed point under the pointer: a press at (500, 120) with the
        // frame at (400, 100) gives (100, 20), and a move to (530, 150) puts the frame at (430,
        // 130).
        dragOffset = mouse->globalPosition().toPoint() - pos();
        return true;
    }
    case QEvent::MouseMove:
        if (draggingByTitleBar) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A move without the left button means the release was missed, so the drag ends here
            // instead of following the pointer.
            if (mouse->buttons() & Qt::LeftButton)
                move(mouse->globalPosition().toPoint() - dragOffset);
            else
                draggingByTitleBar = false;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (draggingByTitleBar) {
            draggingByTitleBar = false;
            return true;
        }
        break;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

// --- Maximised state. ---

QRect TitleFrame::GetMaximizedArea(int screen)
{
    QScreen* target = GetScreen(screen);
    // The empty rectangle matches no frame that has a size, so resizeEvent then reports not
    // maximised.
    if (target == nullptr)
        return {};
    QRect area = target->availableGeometry();
    // Maximize and resizeEvent both take the area from here, so the shortened height, such as 1039
    // for 1040, matches when they compare.
    area.setHeight(area.height() - 1);
    return area;
}

void TitleFrame::Maximize()
{
    // A repeated call while maximised must not overwrite the normal geometry with the maximised
    // one.
    if (!maximized)
        normalGeometry = geometry();
    maximized = true;
    if (titleBar != nullptr)
        titleBar->SetMaximizedIcon(true);
    if (keepScreenNumber)
        keepScreenNumber = false;
    else
        screenNumber = GetScreenNumber(this);
    setGeometry(GetMaximizedArea(screenNumber));
    // The window system's own maximised state is not used: to it this is a normal window that
    // happens to fill the area. The call also brings back a minimised frame.
    showNormal();
}

void TitleFrame::ShowMaxRestore()
{
    if (!maximized) {
        Maximize();
        return;
    }
    maximized = false;
    if (titleBar != nullptr)
        titleBar->SetMaximizedIcon(false);
    // On a visible frame a change of size runs resizeEvent, which derives the flag and the icon
    // again from the new geometry.
    setGeometry(normalGeometry);
    showNormal();
}

void TitleFrame::resizeEvent(QResizeEvent* event)
{
    if (keepScreenNumber)
        keepScreenNumber = false;
    else
        screenNumber = GetScreenNumber(this);
    // A frame sized to the area by hand counts as maximised too; any other
    // size ends the state without restoring the normal geometry.
    maximized = geometry() == GetMaximizedArea(screenNumber);
    if (titleBar != nullptr)
        titleBar->SetMaximizedIcon(maximized);
    QFrame::resizeEvent(event);
}

void TitleFrame::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
}

void TitleFrame::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
}

// --- Title-bar actions. ---

QString TitleFrame::ModeNameForAction(const QString& objectName)
{
    static const struct {
        const char* action;
        const char* mode;
    } kModes[] = {
        {"Simulation_Action", "simulation"},
        {"Animation_Action", "animation"},
        {"Sketch_Action", "sketch"},
        {"Placement_On_Fabric_Action", "placement_on_fabric"},
        {"UV_Editor", "uv_editor"},
        {"Colorway_Action", "colorway"},
        {"PPE_Action", "ppe"},
        {"Modular_Design_Action", "modular_design"},
    };
    // Case is ignored, so "uv_editor" finds the "UV_Editor" entry; a name without an entry gives a
    // null string.
    for (const auto& entry : kModes) {
        if (objectName.compare(QLatin1String(entry.action), Qt::CaseInsensitive) == 0)
            return QLatin1String(entry.mode);
    }
    return {};
}

void TitleFrame::ToolButtonClicked(QAction* action)
{
    const QString modeName = action != nullptr ? ModeNameForAction(action->objectName()) : QString();
    // An unknown name still goes on: the main window then only refreshes
    // its menus.
    if (mainWindow != nullptr)
        mainWindow->ChangeModeByName(modeName, 1);
}

void TitleFrame::ShareButtonClicked(QAction* action)
{
    if (action == nullptr || mainWindow == nullptr)
        return;
    const QString name = action->objectName();
    // Object names map to member functions of the main window; the first match runs and a name
    // outside the table does nothing.
    const std::pair<const char*, void (Quilvanix::*)()> shares[] = {
        {"shareProjectAction", &Quilvanix::OnShareProject},
        {"shareGarmentAction", &Quilvanix::OnShareGarment},
        {"shareAvatarAction", &Quilvanix::OnShareAvatar},
    };
    for (const auto& [share, command] : shares) {
        if (name.compare(QLatin1String(share), Qt::CaseInsensitive) == 0) {
            (mainWindow->*command)();
            return;
        }
    }
}

void TitleFrame::SetProjectFilePath(const QString&) {}

// --- Settings. ---

void TitleFrame::RestoreFromSettings()
{
    RestoreWindowState();
}

void TitleFrame::RestoreWindowState()
{
    QSettings settings;
    settings.beginGroup(kStatusGroup);
    // Only keys inside the group count. With none saved the frame starts maximised and the view's
    // background is left alone.
    const qsizetype keyCount = settings.allKeys().size();
    // The main window has no state keys of its own to restore.
    if (keyCount == 0) {
        Maximize();
        return;
    }
    // The flag takes precedence: the stored geometry is applied only when the frame was not
    // maximised at saving.
    if (settings.value(kMaximizedKey, false).toBool()) {
        Maximize();
    } else {
        // If the key is missing the byte array is empty; restoreGeometry then fails and the
        // current geometry remains.
        restoreGeometry(settings.value(kGeometryKey).toByteArray());
        showNormal();
    }
    if (View3DBase* view = MainFrame3DView()) {
        view->SetBackgroundImageShown(settings.value(kBackgroundTextureKey, false).toBool());
        // The rectangle only serves to carry four numbers: a colour (0.2, 0.4, 0.6, 1) is stored
        // as x, y, width and height in that order, and SaveWindowState must write them the same
        // way.
        const QRectF stored = settings.value(kBackgroundColorKey, QRectF()).toRectF();
        const vec4 color(static_cast<float>(stored.x()), static_cast<float>(stored.y()),
                         static_cast<float>(stored.width()), static_cast<float>(stored.height()));
        // A colour that is not a number is refused; the view keeps its own.
        if (IsFinite(color))
            view->SetBackgroundColor(color, false);
    }
}

void TitleFrame::SaveWindowState()
{
    QSettings settings;
    settings.beginGroup(kStatusGroup);
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kMaximizedKey, maximized);
    if (const View3DBase* view = MainFrame3DView()) {
        settings.setValue(kBackgroundTextureKey, view->IsBackgroundImageShown());
        const vec4& color = view->GetBackgroundColor();
        settings.setValue(kBackgroundColorKey, QRectF(color.x, color.y, color.z, color.w));
    }
}

void TitleFrame::closeEvent(QCloseEvent* event)
{
    // Saving comes before the main window is asked, so the state is stored even if the close is
    // then refused.
    SaveWindowState();
    // Accepted before forwarding, so that the main window's answer on the same event is the one
    // that stands.
    event->accept();
    // The main window saves its own state and may refuse the close (its
    // save question); the frame closes when the event stays accepted.
    if (mainWindow != nullptr)
        QCoreApplication::sendEvent(mainWindow, event);
}

} // namespace Quilvane
