#pragma once

#include <memory>

#include <QMainWindow>
#include <QMetaObject>

#include "Source/GuiBase/MainFrameBase.h"

class QSplitter;

namespace Quilvane {

class View2DWidget;
class View3DWidget;

// The main window. The core reaches it only through MainFrameBase; while it
// exists the Library hands its requests to it. Until its full layout comes
// it shows the 2D window (left) and the 3D window (right) side by side.
class Quilvanix : public QMainWindow, public MainFrameBase {
    Q_OBJECT
public:
    explicit Quilvanix(QWidget* parent = nullptr);
    ~Quilvanix() override;
    Quilvanix(const Quilvanix&) = delete;
    Quilvanix& operator=(const Quilvanix&) = delete;

    // Writes the file kind. A kind without a writer in this version is
    // refused with a message and false.
    bool SaveFileByKind(int kind, int option, const QString& path, bool flag) override;
    // A menu owned by the window, scaled by the program's interface scale.
    StyledMenu* CreateStyledMenu(const QStringList& texts, int styleSource) override;

    View2DWidget* Get2DViewWidget() const { return view2DWidget; }
    View3DWidget* Get3DViewWidget() const { return view3DWidget; }
    QSplitter* GetViewSplitter() const { return viewSplitter; }

    // The views and their geometry for the core (global screen points).
    View3DBase* Get3DView() override;
    View2DBase* Get2DView() override;
    PatternWindowHost* Get2DWindowHost() override;
    ViewBase* GetFocusedView() override;
    void Focus3DView() override;
    void Focus2DView() override;
    bool Is2DViewFocused() const override;
    bool Is3DViewFocused() const override;
    void Repaint3DWidget() override;
    void Repaint2DWidget() override;
    void Get3DViewScreenOrigin(int& x, int& y) const override;
    void Get2DViewScreenOrigin(int& x, int& y) const override;
    QPoint Get2DViewCursorPosition() const override;
    QRect Get2DViewRect() const override;
    QRect Get3DViewRect() const override;

    // The 2D view shows the document's pattern editor; without one the
    // window makes it (the document's 2D side) and owns it.
    void AttachPatternEditor();

    // The views' part of a play-mode change: the "Save Image" button of the
    // 2D view shows, and runs the 2D screen capture, only in placement on
    // fabric (3).
    void FollowPlayModeInViews(int playMode);

public Q_SLOTS:
    void OnFileSave2DScreenCapture();

private:
    View2DWidget* view2DWidget = nullptr;
    View3DWidget* view3DWidget = nullptr;
    QSplitter* viewSplitter = nullptr;
    std::unique_ptr<PatternEditor> ownedPatternEditor;
    QMetaObject::Connection saveImageConnection;
};

} // namespace Quilvane
