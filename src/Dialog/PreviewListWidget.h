#pragma once

#include <functional>
#include <vector>

#include <QImage>
#include <QSize>
#include <QWidget>

#include "Source/Common/MultiviewSettingsFile.h"

class QGridLayout;
class QSettings;

namespace Quilvane {

class PreviewItemWidget;

// The views of a multiview capture in the grid of the chosen layout.
class PreviewListWidget : public QWidget {
    Q_OBJECT
public:
    // Renders one view at a size in pixels into memory; a null image when
    // it cannot.
    using Renderer = std::function<QImage(const MultiviewSettings::View& view, QSize size, bool transparent)>;
    // The camera of the 3D window as a captured view's matrix.
    using CameraGrabber = std::function<std::array<float, 16>()>;

    PreviewListWidget(QWidget* parent, QSettings* store, int viewCount);

    void SetRenderer(Renderer render) { renderer = std::move(render); }
    void SetCameraGrabber(CameraGrabber grab) { cameraGrabber = std::move(grab); }

    // View count, layout code, and columns and rows from the layout table;
    // an unknown layout keeps columns and rows.
    void SetGrid(int count, int layout);
    int GetColumns() const { return columns; }
    int GetRows() const { return rows; }
    int GetViewCount() const { return viewCount; }
    int GetLayout() const { return layoutCode; }

    // Makes views up to the view count (each from its stored group), shows
    // the first view-count of them and places them cell by cell.
    void PopulateItems(QSize imageSize);
    void ClearItems();
    void LayoutItems(QSize imageSize);
    // Renders every shown view's thumbnail in memory.
    void RefreshThumbnails();

    const std::vector<PreviewItemWidget*>& GetItems() const { return items; }
    std::vector<PreviewItemWidget*> GetShownItems() const;

    float GetCameraDistance() const { return cameraDistance; }
    void SetCameraDistance(float distance) { cameraDistance = distance; }

    // A view's position chosen in its combo box, or its capture button.
    void OnSetupCameraPosition(PreviewItemWidget* item, int position);
    void OnCaptureScreen(PreviewItemWidget* item);

    // Renders a view at the image size; null when there is no renderer.
    QImage RenderView(const PreviewItemWidget* item, QSize size, bool transparent) const;
    QImage RenderCamera(const MultiviewSettings::View& view, QSize size, bool transparent) const;

private:
    void RenderThumbnail(PreviewItemWidget* item);

    QSettings* store;
    QGridLayout* grid = nullptr;
    std::vector<PreviewItemWidget*> items;
    Renderer renderer;
    CameraGrabber cameraGrabber;
    int columns = 8;
    int rows = 1;
    int layoutCode = 0;
    int viewCount = 4;
    float cameraDistance = MultiviewSettingsStore::kDefaultCameraDistance;
};

} // namespace Quilvane
