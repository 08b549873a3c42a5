#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QString>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QAction;

namespace Quilvane {

class KqTitleBar;
class Quilvanix;

// The frameless top-level window that holds the main window: the title bar
// at the top, below it the content frame that receives the main window. It
// gives what the missing system frame would: resizing by its edges and
// corners, moving by the title bar, a maximised state that fills its
// screen's available area, and its state kept in the settings group
// "Status".
class TitleFrame : public QFrame, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // Border zones, armed by a left press (see BorderZoneAt).
    enum BorderZone : int {
        ZoneNone = 5000,
        ZoneTopLeft = 5001,
        ZoneBottomLeft = 5002,
        ZoneTopRight = 5003,
        ZoneBottomRight = 5004,
        ZoneLeft = 5005,
        ZoneRight = 5006,
        ZoneTop = 5007,
        ZoneBottom = 5008,
        ZoneInside = 5009,
    };

    explicit TitleFrame(QWidget* parent = nullptr);
    ~TitleFrame() override;
    TitleFrame(const TitleFrame&) = delete;
    TitleFrame& operator=(const TitleFrame&) = delete;

    // The frame fills its screen's area or keeps the geometry the user left.
    bool IsSizedByScreen() const override { return true; }

    KqTitleBar* GetTitleBar() const { return titleBar; }
    QFrame* GetContentFrame() const { return contentFrame; }
    Quilvanix* GetMainWindow() const { return mainWindow; }
    void SetMainWindow(Quilvanix* window) { mainWindow = window; }
    // The window state the user left: geometry and maximised state.
    void RestoreFromSettings();
    // The same, as the start-up calls it once the main window is in place:
    // with nothing saved yet the frame opens maximised.
    void RestoreWindowState();
    // Writes the frame's keys of the group "Status" (the close does so
    // first, even when the main window then refuses the close).
    void SaveWindowState();

    // The frame fills the available area of its screen, bottom edge one
    // pixel higher; the window state itself stays normal.
    void Maximize();
    bool IsMaximized() const { return maximized; }
    QRect GetNormalGeometry() const { return normalGeometry; }
    int GetFrameScreenNumber() const { return screenNumber; }
    // The area a maximised frame fills on the screen.
    static QRect GetMaximizedArea(int screen);

    // The zone of a frame-local position in a frame of that size: the left
    // and top bands cover 0 to 10, the right and bottom ones the last ten
    // pixels; corners first, then sides, then inside.
    static int BorderZoneAt(int x, int y, int width, int height);
    static Qt::CursorShape CursorForZone(int zone);
    int GetBorderZone() const { return borderZone; }
    // Arms the zone under the frame-local position and shows its cursor.
    void UpdateBorderZone(int x, int y);

    // The main window hands its project path here; the frame shows no path.
    void SetProjectFilePath(const QString& path);

    // The mode name of a title-bar mode action's object name, compared
    // without regard to case; empty for an unknown name.
    static QString ModeNameForAction(const QString& objectName);

    // What the chrome host forwards to the frame for the title bar.
    bool IsFrameMaximized() const { return maximized; }
    void CloseFrame() { close(); }
    void ShowFrameMinimized() { showMinimized(); }

public Q_SLOTS:
    void ShowMaxRestore();
    void ToolButtonClicked(QAction* action);
    void ShareButtonClicked(QAction* action);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The title bar's presses move the frame, its double click maximises
    // or restores.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectTitleBarWithoutHost();
    void SetZoneCursor(int zone);
    // The system's resize of the armed edges; false where the window
    // system has none (the frame then resizes itself on the moves).
    bool StartSystemResize(int zone);

    int borderZone = ZoneNone;
    KqTitleBar* titleBar = nullptr;
    QFrame* contentFrame = nullptr;
    bool maximized = false;
    bool keepScreenNumber = true;
    int screenNumber = 0;
    QRect normalGeometry;
    Quilvanix* mainWindow = nullptr;
    // A title-bar drag the frame follows itself: the press's offset from
    // the frame's position; dragging only while set.
    bool draggingByTitleBar = false;
    QPoint dragOffset;
};

} // namespace Quilvane
