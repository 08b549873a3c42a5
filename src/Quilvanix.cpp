#include "Quilvanix.h"

#include <QCursor>
#include <QPushButton>
#include <QSurfaceFormat>

#include "FileType.h"
#include "GraphicsView.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqProgressManager.h"
#include "KqWidget/StyledMenuWidget.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "QuilvanixActionGroups.h"
#include "QuilvanixContextMenus.h"
#include "QuilvanixPendingImportRequest.h"
#include "QuilvanixToolBarButtons.h"
#include "SaveDispatcher.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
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

Quilvanix::~Quilvanix()
{
    // First, so that no chrome reaches a window in destruction; a later
    // window's host stays.
    if (ChromeHost::GetInstalled() == this)
        ChromeHost::Install(nullptr);
    ReleaseBeforeDestruction();
    // The garment's own items (trims, zippers, bastings, tack lines) go with
    // it while the views and the cloth that show them still exist, the cloth
    // first, as for a new document.
    if (ownedPatternEditor)
        ownedPatternEditor->ClearGarment();
    // The hosts before the docks that hold their views: each deletes its
    // scene while its view still exists.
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
    // Last of the window's own steps, after everything that draws: code
    // that runs later gets a fresh record.
    ColorAndStyle::DestroyInstance();
}

bool Quilvanix::SaveFileByKind(int kind, int option, const QString& path, bool flag)
{
    SaveRequest request;
    request.kind = kind;
    request.useCurrentPath = option != 0;
    request.suggestedName = path;
    request.keepObjExportFlags = flag;
    return saveDispatcher->Save(request);
}

bool Quilvanix::ShowsDocumentTitle(int kind) const
{
    return kind == FileType::Project || kind == FileType::Garment || kind == FileType::Dxf || kind == FileType::AiPdf ||
           kind == FileType::Myu || kind == FileType::Vadi || kind == FileType::Pacx;
}

void Quilvanix::ApplyDocumentTitle(const QString& name)
{
    documentTitle = name;
    if (garmentDock != nullptr)
        garmentDock->SetTitle(name);
    // The window's title names the document too, for the task bar.
    setWindowTitle(name.isEmpty() ? GetProgramTitle() : name + QStringLiteral(" - ") + GetProgramTitle());
}

void Quilvanix::SetGarmentDock(KqMainDockWidget* dock)
{
    garmentDock = dock;
    if (garmentDock != nullptr && !documentTitle.isEmpty())
        garmentDock->SetTitle(documentTitle);
}

void Quilvanix::ShowDocumentName(int kind, const QString& path)
{
    if (!ShowsDocumentTitle(kind))
        return;
    ApplyDocumentTitle(GetFileName(path));
    // A garment or pattern file opened into the project changes it.
    if (kind != FileType::Project)
        if (FileRecord* project = Library::GetInstance()->GetFileRecord(Library::kProjectFileRecord))
            project->changed = true;
}

void Quilvanix::SetDocumentDockTitle(int kind, const QString& path)
{
    if (!ShowsDocumentTitle(kind))
        return;
    // The project now holds the garment: no garment file of its own.
    if (kind == FileType::Project)
        if (FileRecord* garment = Library::GetInstance()->GetFileRecord(kGarmentFileRecord))
            garment->SetFromPath(QStringLiteral("NULL"));
    ApplyDocumentTitle(GetFileName(path));
}

StyledMenu* Quilvanix::CreateStyledMenu(const QStringList& texts, int styleSource)
{
    return new StyledMenuWidget(texts, styleSource, StyledMenuWidget::GetSourceScale(styleSource), this);
}

View3DBase* Quilvanix::Get3DView()
{
    return view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
}

SceneGraph* Quilvanix::Get3DSceneGraph()
{
    return Get3DView();
}

std::vector<Camera*> Quilvanix::GetView3DCameras() const
{
    std::vector<Camera*> cameras;
    if (const View3DBase* view = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr)
        view->GetCameras(cameras);
    return cameras;
}

bool Quilvanix::Save3DSeamTexture(const QString& path)
{
    View3DBase* view = Get3DView();
    return view != nullptr && view->SaveSeamTexture(path);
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
    // The keys several actions share go to the action of the new mode.
    ApplySharedShortcutsForMode(playMode);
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
    // The 2D window has no image commands (the capture dialog and the save
    // of the 2D view's image).
    ShowCommandNotAvailable();
}

} // namespace Quilvane
