#include <QAction>
#include <QDebug>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include "GuiLog.h"
#include "KqWidget/KqColorPalette/KqColorPalette.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "TitleFrame.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

constexpr int kFallbackDpi = 96;

// Whole inches of a pixel length, in millimetres, truncated.
int WholeInchMillimetres(int pixels, int dpi)
{
    return static_cast<int>(static_cast<float>(pixels / dpi) * 25.4f);
}

} // namespace

void Quilvanix::RecordCurrentAction(const QObject* sender)
{
    const auto* action = qobject_cast<const QAction*>(sender);
    Library::GetInstance()->SetCurrentAction(action != nullptr ? action->property("actionNumber").toInt() : 0);
}

void Quilvanix::On3DGridBrightness()
{
    // The program has no 3D grid brightness dialog.
    ShowCommandNotAvailable();
}

void Quilvanix::OnShow3DGrid()
{
    View3DBase* view = Get3DView();
    if (view == nullptr)
        return;
    view->SetGridVisible(action_Show_3D_Grid != nullptr && action_Show_3D_Grid->isChecked() ? 1 : 0);
    view->RequestRedraw(false);
}

void Quilvanix::OnShowFrameRate()
{
    View3DBase* view = Get3DView();
    if (view3DWidget == nullptr || view == nullptr)
        return;
    view->SetShowStatistics(!view->IsShowStatistics());
    view->RequestRedraw(false);
}

QColor Quilvanix::PickBackgroundColor(const QColor& initial)
{
    KqColor start(static_cast<float>(initial.redF()), static_cast<float>(initial.greenF()),
                  static_cast<float>(initial.blueF()), static_cast<float>(initial.alphaF()));
    KqColorPalette dialog(this, start, false);
    if (dialog.exec() != QDialog::Accepted)
        return QColor();
    return dialog.GetCurrentEntryColor();
}

void Quilvanix::OnChangeBackgroundColor()
{
    View3DBase* view = Get3DView();
    if (view == nullptr)
        return;
    const vec4 current = view->GetBackgroundColor();
    const QColor picked =
        PickBackgroundColor(QColor(static_cast<int>(current.x * 255.0f), static_cast<int>(current.y * 255.0f),
                                   static_cast<int>(current.z * 255.0f), static_cast<int>(current.w * 255.0f)));
    if (picked.isValid()) {
        RecordCurrentAction(sender());
        view->SetBackgroundColor(
            vec4(static_cast<float>(picked.red()) / 255.0f, static_cast<float>(picked.green()) / 255.0f,
                 static_cast<float>(picked.blue()) / 255.0f, static_cast<float>(picked.alpha()) / 255.0f),
            true);
        Library::GetInstance()->ClearCurrentAction();
    }
    // The second colour follows the first also after a cancel, so that a
    // background changed elsewhere shows alike in both.
    view->SetBackgroundColors(view->GetBackgroundColor());
    view->RequestRedraw(false);
}

void Quilvanix::OnFormatBackground()
{
    // The program has no background format dialog.
    ShowCommandNotAvailable();
}

void Quilvanix::OnChangeMainCamera()
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> selected;
    library->CollectSelectedElements(selected);
    if (selected.empty())
        return;
    // Only the first selected element counts, whatever follows it.
    auto* camera = dynamic_cast<Camera*>(selected.front().GetElement());
    View3DBase* view = Get3DView();
    if (camera == nullptr || view == nullptr || camera->IsActive() || view->GetCurrentCamera() == camera)
        return;
    // The view clears the previous camera's active flag, sets this one's and
    // hands it to its camera tool.
    view->SetCurrentCamera(camera);
    view->RequestRedraw(false);
}

void Quilvanix::OnCameraProperty()
{
    View3DBase* view = Get3DView();
    if (view == nullptr || menuCamera_Properties == nullptr)
        return;
    Library::GetInstance()->ClearSelection();
    std::vector<Camera*> cameras;
    view->GetCameras(cameras);
    const QList<QAction*> entries = menuCamera_Properties->actions();
    if (static_cast<qsizetype>(cameras.size()) != entries.size())
        return;
    const qsizetype index = entries.indexOf(qobject_cast<QAction*>(sender()));
    if (index < 0 || cameras[static_cast<size_t>(index)] == nullptr)
        return;
    Camera* camera = cameras[static_cast<size_t>(index)];
    camera->SelectUnlessLinkedSelected();
    ShowPropertiesOf(camera);
}

// The 2D view when it has the keyboard focus, else the 3D one.
void Quilvanix::OnFocusZoom()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    if (Is2DViewFocused()) {
        // The selected patterns; with none selected, all of them, so that
        // the key always brings the patterns back into the window.
        std::vector<Shape2D*> selected;
        std::vector<Shape2D*> all;
        for (Shape2D* pattern : editor->GetPatterns()) {
            if (pattern == nullptr)
                continue;
            all.push_back(pattern);
            if (pattern->IsSelected())
                selected.push_back(pattern);
        }
        if (!all.empty())
            editor->FitCameraToShapes(selected.empty() ? all : selected);
        Repaint2DWidget();
        return;
    }
    if (view3DWidget != nullptr && view3DWidget->GetScene() != nullptr)
        view3DWidget->GetScene()->OnFocusZoom();
}

Quilvanix::ScreenSizeRecord Quilvanix::MakeScreenSizeRecord(const QRect& available, int dpiX, int dpiY)
{
    ScreenSizeRecord record;
    record.width = available.right() - available.left() + 1;
    record.height = available.bottom() - available.top() + 1;
    record.dpiX = dpiX > 0 ? dpiX : kFallbackDpi;
    record.dpiY = dpiY > 0 ? dpiY : kFallbackDpi;
    record.widthMm = WholeInchMillimetres(record.width, record.dpiX);
    record.heightMm = WholeInchMillimetres(record.height, record.dpiY);
    return record;
}

Quilvanix::ScreenSizeRecord Quilvanix::GetOneToOneScreenSize() const
{
    const QWidget* frame = titleFrame != nullptr ? static_cast<const QWidget*>(titleFrame) : this;
    const QScreen* screen = frame->screen();
    ScreenSizeRecord record;
    if (screen != nullptr)
        record = MakeScreenSizeRecord(screen->availableGeometry(), qRound(screen->physicalDotsPerInchX()),
                                      qRound(screen->physicalDotsPerInchY()));
    else
        record = MakeScreenSizeRecord(QRect(), kFallbackDpi, kFallbackDpi);
    qCDebug(lcGui) << "width : " << record.width;
    qCDebug(lcGui) << "height : " << record.height;
    qCDebug(lcGui) << "dpiX : " << record.dpiX;
    qCDebug(lcGui) << "dpiY : " << record.dpiY;
    qCDebug(lcGui) << "width mm : " << record.widthMm;
    qCDebug(lcGui) << "height mm : " << record.heightMm;
    return record;
}

void Quilvanix::ShowOneToOneOverlay(bool show)
{
    for (QAction* action : {exitOneOnOneModeAction, openOneOnOneAction})
        if (action != nullptr)
            action->setVisible(show);
}

void Quilvanix::SetOneToOneProjection(bool realSize)
{
    View3DBase* view = Get3DView();
    Camera* camera = view != nullptr ? view->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    if (realSize) {
        camera->SetOrthoWidth(camera->GetHalfWidth());
        // Scale mode 0 draws at real size, from the monitor's resolution.
        camera->SetOrthoScaleMode(0);
    } else {
        camera->SetPerspective(camera->GetFov(), camera->GetNear(), camera->GetFar());
        camera->SetOrthoScaleMode(1);
    }
}

void Quilvanix::LeaveOneToOneScreen()
{
    SetOneToOneProjection(false);
    ShowOneToOneOverlay(false);
    LockActionsForSnapshot(false);
}

void Quilvanix::OnOneToOneScreen()
{
    const ScreenSizeRecord screen = GetOneToOneScreenSize();
    if (action1_1_Screen == nullptr || !action1_1_Screen->isChecked()) {
        LeaveOneToOneScreen();
        return;
    }
    View3DBase* view = Get3DView();
    SetOneToOneProjection(true);
    if (view != nullptr && view->GetCurrentCamera() != nullptr)
        view->GetCurrentCamera()->SetScreenDpi(static_cast<float>(screen.dpiX));
    Library::GetInstance()->ClearSelection();
    if (view != nullptr && view->GetCurrentCamera() != nullptr)
        view->GetCurrentCamera()->FrameScene();
    if (view != nullptr)
        view->RequestRedraw(false);
    ShowOneToOneOverlay(true);
    LockActionsForSnapshot(true);
    // The program has no panel-size dialog to run for the screen's size.
}

void Quilvanix::OnCloseOneToOneScreen()
{
    GetOneToOneScreenSize();
    if (action1_1_Screen != nullptr) {
        // Unchecking here must not run the toggle's slot; the action is
        // connected again once, whoever connected it first.
        disconnect(action1_1_Screen, &QAction::triggered, this, &Quilvanix::OnOneToOneScreen);
        if (action1_1_Screen->isChecked())
            action1_1_Screen->setChecked(false);
    }
    LeaveOneToOneScreen();
    if (action1_1_Screen != nullptr)
        connect(action1_1_Screen, &QAction::triggered, this, &Quilvanix::OnOneToOneScreen);
}

void Quilvanix::OnOpneOneToOneDialog()
{
    GetOneToOneScreenSize();
    // The program has no panel-size dialog.
    ShowCommandNotAvailable();
}

void Quilvanix::OnClickedPatternLockFunction(bool lock)
{
    RecordCurrentAction(sender());
    // The 2D view has no lock of all patterns.
    Q_UNUSED(lock);
    Library::GetInstance()->ClearCurrentAction();
}

void Quilvanix::OnClickedInnerShapeLockFunction(bool lock)
{
    RecordCurrentAction(sender());
    // The 2D view has no lock of all internal lines.
    Q_UNUSED(lock);
    Library::GetInstance()->ClearCurrentAction();
}

void Quilvanix::OnClickedGraphicLockFunction(bool lock)
{
    RecordCurrentAction(sender());
    // The 2D view has no lock of all graphics.
    Q_UNUSED(lock);
    Library::GetInstance()->ClearCurrentAction();
}

// Both do nothing: the pattern editor does not track whether the 2D context
// menu is open.
void Quilvanix::On2DMenuShow() {}

void Quilvanix::On2DMenuHide() {}

void Quilvanix::OnShowAutoSaveTime()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    View2DBase* view2D = Get2DView();
    PatternEditor* editor = view2D != nullptr ? view2D->GetPatternEditor() : nullptr;
    if (action != nullptr && editor != nullptr)
        editor->SetAutoSaveNoticeEnabled(action->isChecked());
}

void Quilvanix::OnHideTrim()
{
    // The pattern editor has no undoable hiding of the selected trims.
    ShowCommandNotAvailable();
}

void Quilvanix::OnShowAllTrims()
{
    // The pattern editor has no undoable showing of every trim.
    ShowCommandNotAvailable();
}

void Quilvanix::OnRefreshTextures()
{
    Library* library = Library::GetInstance();
    std::vector<Image*> reloaded;
    library->GetImages().CollectModifiedImages(reloaded);
    // The Library has no refresh of the style preferences and of the
    // fabrics, colourways and lists that use the reloaded images.
    library->RedrawViews();
}

} // namespace Quilvane
