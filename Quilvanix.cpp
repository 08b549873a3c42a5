#include "Quilvanix.h"

#include <QCursor>
#include <QPushButton>
#include <QSplitter>
#include <QSurfaceFormat>

#include "GraphicsView.h"
#include "KqWidget/KqProgressManager.h"
#include "KqWidget/StyledMenuWidget.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/PlayMode.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

QPoint GlobalOrigin(const QWidget* widget)
{
    return widget->mapToGlobal(QPoint(0, 0));
}

bool HasFocusIn(const QOpenGLWidget* host, const GraphicsView* view)
{
    return (host != nullptr && host->hasFocus()) || (view != nullptr && view->hasFocus());
}

} // namespace

Quilvanix::Quilvanix(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quilvanix"));
    setObjectName(QStringLiteral("Quilvanix"));
    resize(1280, 800);
    // First: the scenes made below reach the window through the Library.
    Library::GetInstance()->SetMainFrame(this);
    // The progress window is centred over the main window.
    if (KqProgressManager* progress = GetInstalledProgressManager())
        progress->SetParentWidget(this);

    // One format for both views: compatibility profile (the drawing uses
    // fixed-function calls), depth 24, stencil 8.
    const QSurfaceFormat format = GetRenderSurfaceFormat();
    view3DWidget = new View3DWidget(format, nullptr, this);
    view2DWidget = new View2DWidget(format, nullptr, view3DWidget, this);
    // Waits for the full layout with its docks: the two views side by side.
    viewSplitter = new QSplitter(Qt::Horizontal, this);
    viewSplitter->setObjectName(QStringLiteral("ViewSplitter"));
    viewSplitter->setChildrenCollapsible(false);
    viewSplitter->addWidget(view2DWidget->GetView());
    viewSplitter->addWidget(view3DWidget->GetView());
    viewSplitter->setSizes({640, 640});
    setCentralWidget(viewSplitter);
    // The tick starts only now that the window answers the scene.
    view3DWidget->GetScene()->CreateTimer();
    AttachPatternEditor();
}

Quilvanix::~Quilvanix()
{
    // The hosts before the splitter that holds their views: each deletes
    // its scene while its view still exists.
    delete view2DWidget;
    view2DWidget = nullptr;
    delete view3DWidget;
    view3DWidget = nullptr;
    // The editor after the view that showed it, with the patterns drawn in
    // it: nothing else holds them.
    if (ownedPatternEditor) {
        for (Shape2D* pattern : ownedPatternEditor->GetPatterns())
            pattern->DetachFromParent();
        ownedPatternEditor->ClearEditor();
        ownedPatternEditor->ClothItems::ReleaseAll();
    }
    ownedPatternEditor.reset();
    // Only the window that is installed lets go of the slot.
    Library* library = Library::GetInstance();
    if (library->GetMainFrame() == this)
        library->SetMainFrame(nullptr);
}

bool Quilvanix::SaveFileByKind(int /*kind*/, int /*option*/, const QString& /*path*/, bool /*flag*/)
{
    // No writer is connected here yet (kind 22, the old Maya cache, has
    // none at all): the user is told, so that no save looks as if it
    // succeeded.
    ShowMessageBox(QObject::tr("This file format is not supported in this version."));
    return false;
}

StyledMenu* Quilvanix::CreateStyledMenu(const QStringList& texts, int styleSource)
{
    return new StyledMenuWidget(texts, styleSource, StyledMenuWidget::GetSourceScale(styleSource), this);
}

View3DBase* Quilvanix::Get3DView()
{
    return view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
}

View2DBase* Quilvanix::Get2DView()
{
    return view2DWidget != nullptr ? view2DWidget->GetScene() : nullptr;
}

PatternWindowHost* Quilvanix::Get2DWindowHost()
{
    return view2DWidget != nullptr ? view2DWidget->GetScene() : nullptr;
}

ViewBase* Quilvanix::GetFocusedView()
{
    if (Is2DViewFocused())
        return Get2DView();
    if (Is3DViewFocused())
        return Get3DView();
    return nullptr;
}

void Quilvanix::Focus3DView()
{
    // The graphics view takes the keys and hands them to its scene.
    if (view3DWidget != nullptr)
        view3DWidget->GetView()->setFocus(Qt::OtherFocusReason);
}

void Quilvanix::Focus2DView()
{
    if (view2DWidget != nullptr)
        view2DWidget->GetView()->setFocus(Qt::OtherFocusReason);
}

bool Quilvanix::Is2DViewFocused() const
{
    return view2DWidget != nullptr && HasFocusIn(view2DWidget, view2DWidget->GetView());
}

bool Quilvanix::Is3DViewFocused() const
{
    return view3DWidget != nullptr && HasFocusIn(view3DWidget, view3DWidget->GetView());
}

void Quilvanix::Repaint3DWidget()
{
    // The host is the graphics view's viewport: its update repaints the
    // scene's background (the 3D frame) and its items.
    if (view3DWidget != nullptr)
        view3DWidget->update();
}

void Quilvanix::Repaint2DWidget()
{
    if (view2DWidget != nullptr)
        view2DWidget->update();
}

void Quilvanix::Get3DViewScreenOrigin(int& x, int& y) const
{
    if (view3DWidget == nullptr)
        return;
    const QPoint origin = GlobalOrigin(view3DWidget);
    x = origin.x();
    y = origin.y();
}

void Quilvanix::Get2DViewScreenOrigin(int& x, int& y) const
{
    if (view2DWidget == nullptr)
        return;
    const QPoint origin = GlobalOrigin(view2DWidget);
    x = origin.x();
    y = origin.y();
}

QPoint Quilvanix::Get2DViewCursorPosition() const
{
    // On the screen, as Get2DViewRect, with which it is compared.
    return QCursor::pos();
}

QRect Quilvanix::Get2DViewRect() const
{
    return view2DWidget != nullptr ? view2DWidget->GetGlobalRect() : QRect();
}

QRect Quilvanix::Get3DViewRect() const
{
    return view3DWidget != nullptr ? view3DWidget->GetGlobalRect() : QRect();
}

void Quilvanix::AttachPatternEditor()
{
    if (view2DWidget == nullptr)
        return;
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr) {
        // It joins the document root and takes this window as its frame.
        ownedPatternEditor = std::make_unique<PatternEditor>();
        editor = ownedPatternEditor.get();
    }
    view2DWidget->GetScene()->SetPatternEditor(editor);
}

void Quilvanix::FollowPlayModeInViews(int playMode)
{
    if (view2DWidget == nullptr)
        return;
    QPushButton* button = view2DWidget->GetSaveImageButton();
    const bool placement = playMode == PlayModePlacementOnFabric;
    view2DWidget->ShowSaveImageButton(placement);
    if (button == nullptr)
        return;
    // One connection at most, so a click runs the capture once.
    disconnect(saveImageConnection);
    if (placement)
        saveImageConnection = connect(button, &QPushButton::clicked, this, &Quilvanix::OnFileSave2DScreenCapture);
}

void Quilvanix::OnFileSave2DScreenCapture()
{
    // Waits for the 2D window's image commands (the capture dialog and the
    // save of the 2D view's image).
    ShowMessageBox(QObject::tr("This command is not available in this version."));
}

} // namespace Quilvane
