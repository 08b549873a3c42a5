// The main window's snapshot and multiview dialog of the 3D window.
#include <algorithm>
#include <cmath>

#include <QAction>

#include "Dialog/DialogMultiview.h"
#include "Dialog/PreviewListWidget.h"
#include "FileType.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "View3DWidget.h"

namespace Quilvane {

// One dialog, made hidden with the window and reused, so that its choices
// and views outlive each showing.
void Quilvanix::CreateMultiviewDialog()
{
    if (multiviewDialog != nullptr)
        return;
    multiviewDialog = new DialogMultiview(this);
    multiviewDialog->hide();
    multiviewDialog->SetTabsShown(Library::GetInstance()->IsPlugInEnabled(67));
    multiviewDialog->SetRenderer([this](const MultiviewSettings::View& view, QSize size, bool transparent) {
        const PreviewListWidget* list = multiviewDialog->GetPreviewList();
        return RenderMultiviewView(view.position, view.matrix.data(), size, transparent,
                                   list != nullptr ? list->GetCameraDistance() : 0.0f);
    });
    multiviewDialog->SetCameraGrabber([this] {
        std::array<float, 16> matrix = MultiviewSettings::View().matrix;
        SceneGraph* scene = Get3DSceneGraph();
        if (Camera* camera = scene != nullptr ? scene->GetCurrentCamera() : nullptr)
            std::copy(std::begin(camera->GetViewMatrix().m), std::end(camera->GetViewMatrix().m), matrix.begin());
        return matrix;
    });
    multiviewDialog->SetRestoreWindow([this] { EndMultiviewCapture(); });
    multiviewDialog->SetClipboardCopyPreference(
        [] { return Library::GetInstance()->GetMultiViewCaptureClipboardCopy(); });
    DialogMultiview::Colorways colorways;
    colorways.names = [] {
        QStringList names;
        for (const Coordination& colorway : Library::GetInstance()->GetColorways())
            names << colorway.GetName();
        return names;
    };
    colorways.current = [] { return Library::GetInstance()->GetCurrentColorwayIndex(); };
    colorways.makeCurrent = [](int index) {
        if (index >= 0)
            Library::GetInstance()->SetCurrentColorway(static_cast<unsigned int>(index), false, false);
    };
    multiviewDialog->SetColorways(std::move(colorways));
}

QImage Quilvanix::RenderMultiviewView(int position, const float* matrix, QSize size, bool transparent, float distance)
{
    // The capture shows the garment, not the floor grid of the 3D window;
    // a transparent capture clears to no background at all.
    QtView3D* view = view3DWidget != nullptr ? view3DWidget->GetScene() : nullptr;
    SceneGraph* scene = Get3DSceneGraph();
    const bool gridShown = view != nullptr && view->IsGrid3DVisible();
    const bool wasTransparent = scene != nullptr && scene->IsTransparentBackground();
    if (gridShown)
        view->SetGridVisibleQuietly(0);
    if (scene != nullptr && transparent)
        scene->SetTransparentBackground(true);
    const QImage image = RenderMultiviewCamera(position, matrix, size, distance);
    if (scene != nullptr)
        scene->SetTransparentBackground(wasTransparent);
    if (gridShown)
        view->SetGridVisibleQuietly(1);
    return image;
}

QImage Quilvanix::RenderMultiviewCamera(int position, const float* matrix, QSize size, float storedDistance)
{
    SceneGraph* scene = Get3DSceneGraph();
    Camera* camera = scene != nullptr ? scene->GetCurrentCamera() : nullptr;
    if (camera == nullptr || position < 0 || position >= MultiviewSettingsFile::kPositionCount)
        return Render3DCapture(size.width(), size.height());
    // Every view moves the one 3D camera, which is put back after the render.
    const mat4 saved = camera->GetViewMatrix();
    if (position == MultiviewSettingsFile::kCapturedPosition) {
        if (matrix == nullptr)
            return Render3DCapture(size.width(), size.height());
        mat4 captured;
        std::copy(matrix, matrix + 16, captured.m);
        camera->SetViewMatrix(captured);
    } else {
        // The presets circle the avatar's vertical axis at the camera's own
        // height and distance; the avatar faces +z, so its right lies at -x.
        const vec3 eye = camera->GetPosition();
        const vec3 centre(0.0f, eye.y, 0.0f);
        const float distance =
            storedDistance > 0.0f ? storedDistance : std::max(1.0f, std::sqrt(eye.x * eye.x + eye.z * eye.z));
        constexpr float kDegree = 3.14159265f / 180.0f;
        const float yaw[] = {0.0f, 45.0f, -90.0f, 90.0f, 180.0f, -45.0f};
        if (position < 6) {
            const float angle = yaw[position] * kDegree;
            camera->LookAt(vec3(centre.x + distance * std::sin(angle), centre.y, centre.z + distance * std::cos(angle)),
                           centre, vec3(0.0f, 1.0f, 0.0f));
        } else {
            const float side = position == 6 ? 1.0f : -1.0f;
            camera->LookAt(vec3(centre.x, centre.y + side * distance, centre.z), centre, vec3(0.0f, 0.0f, -side));
        }
    }
    const QImage image = Render3DCapture(size.width(), size.height());
    camera->SetViewMatrix(saved);
    return image;
}

bool Quilvanix::OpenMultiviewDialog(int kind, const QString& path)
{
    CreateMultiviewDialog();
    Library* library = Library::GetInstance();
    library->ClearSelection();
    // A dialog that is shown again keeps the view it first found.
    if (!multiviewSavedView.saved) {
        MultiviewSavedView& saved = multiviewSavedView;
        saved.editMode = library->GetCurrent3DTool();
        if (SceneGraph* scene = Get3DSceneGraph()) {
            saved.displayFlags[0] = scene->GetDisplayFlagPairFirst();
            saved.displayFlags[1] = scene->GetDisplayFlagPairSecond();
            if (const Camera* camera = scene->GetCurrentCamera())
                std::copy(std::begin(camera->GetViewMatrix().m), std::end(camera->GetViewMatrix().m),
                          std::begin(saved.camera));
        }
        saved.saved = true;
    }
    // No tool may act on the view while the dialog moves its camera; the
    // tool's own displays are left before the view is locked.
    if (View3DBase* view = Get3DView())
        view->SetEditMode(0, true);
    SetMultiviewCommandsLocked(true);
    SetSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentScreenCaptureFilePath"), GetFileDirectory(path));
    if (!Is3DWindowShown()) {
        ShowMessageBox(tr("Snapshot is only available when the 3D window is displayed."));
        EndMultiviewCapture();
        return false;
    }
    if (const QtView3D* view = view3DWidget->GetScene())
        multiviewDialog->SetWindowSize(QSize(view->GetViewportWidth(), view->GetViewportHeight()));
    multiviewDialog->SetOutputPath(path);
    // The 3D snapshot is the one view of the window's own camera.
    multiviewDialog->SetMode(kind == FileType::ScreenCapture ? DialogMultiview::SingleMode
                                                             : DialogMultiview::MultiviewMode);
    multiviewDialog->LoadSettings();
    multiviewDialog->ApplyStoredPreset();
    multiviewDialog->show();
    multiviewDialog->raise();
    return true;
}

void Quilvanix::SetMultiviewCommandsLocked(bool locked)
{
    if (SceneGraph* scene = Get3DSceneGraph())
        scene->SetDisplayFlagPair(locked, locked);
    Library::GetInstance()->SetPopupOpen(locked);
    LockActionsForSnapshot(locked);
}

void Quilvanix::EndMultiviewCapture()
{
    SetMultiviewCommandsLocked(false);
    if (!multiviewSavedView.saved)
        return;
    MultiviewSavedView& saved = multiviewSavedView;
    saved.saved = false;
    // The tool first: entering it may switch displays of its own.
    View3DBase* view = Get3DView();
    if (view != nullptr && Library::GetInstance()->GetCurrent3DTool() != saved.editMode)
        view->SetEditMode(saved.editMode, true);
    if (SceneGraph* scene = Get3DSceneGraph()) {
        scene->SetDisplayFlagPair(saved.displayFlags[0], saved.displayFlags[1]);
        if (Camera* camera = scene->GetCurrentCamera()) {
            mat4 matrix;
            std::copy(std::begin(saved.camera), std::end(saved.camera), std::begin(matrix.m));
            camera->SetViewMatrix(matrix);
        }
    }
}

} // namespace Quilvane
