#pragma once

#include <memory>

#include <QMainWindow>
#include <QMetaObject>

#include "Source/GuiBase/MainFrameBase.h"

class QSplitter;

namespace Quilvane {

class KqMainDockWidget;
class SaveDispatcher;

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

    // Saves the file kind through the save dispatcher: option non-zero saves
    // in place to the document's file, path is the dialog's suggested name,
    // flag keeps the avatar's OBJ export flags. A kind without a writer in
    // this version is refused with a message and false.
    bool SaveFileByKind(int kind, int option, const QString& path, bool flag) override;
    SaveDispatcher* GetSaveDispatcher() const { return saveDispatcher.get(); }

    // The document's file name as the title of the garment window, after
    // an open (which also marks the project changed for a garment or
    // pattern file) and after a save (a project save forgets the garment
    // file). Other kinds change nothing.
    void ShowDocumentName(int kind, const QString& path);
    void SetDocumentDockTitle(int kind, const QString& path);
    // Kept for the document; nothing reads it yet.
    void SetDocumentName(const QString& name) { documentName = name; }
    QString GetDocumentName() const { return documentName; }
    QString GetDocumentTitle() const { return documentTitle; }
    // The "3D Garment Window" dock that shows the title (the layout makes it).
    void SetGarmentDock(KqMainDockWidget* dock);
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
    std::unique_ptr<SaveDispatcher> saveDispatcher;
    KqMainDockWidget* garmentDock = nullptr;
    QString documentName;
    QString documentTitle;

    bool ShowsDocumentTitle(int kind) const;
    void ApplyDocumentTitle(const QString& name);
};

} // namespace Quilvane
