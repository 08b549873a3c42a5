#pragma once

#include <QImage>
#include <QWidget>

#include "Source/Common/MultiviewSettingsFile.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace Quilvane {

class PreviewListWidget;

// One view of a multiview capture: a camera position (a preset around the
// scene, or a camera captured from the 3D window) and its thumbnail, which
// is kept in memory only.
class PreviewItemWidget : public QWidget {
    Q_OBJECT
public:
    PreviewItemWidget(PreviewListWidget* list, int row, int column, int index, QSize imageSize, bool shown,
                      int cameraPosition);

    int GetIndex() const { return index; }
    int GetRow() const { return row; }
    int GetColumn() const { return column; }
    void SetCell(int newRow, int newColumn);
    bool IsShown() const { return shown; }
    void SetShown(bool on) { shown = on; }

    int GetCameraPosition() const { return view.position; }
    const MultiviewSettings::View& GetView() const { return view; }
    // Selects the position in the combo box without running the list's slot.
    void SetView(const MultiviewSettings::View& newView);
    void SetCapturedMatrix(const std::array<float, 16>& matrix);

    void SetThumbnail(const QImage& image);
    const QImage& GetThumbnail() const { return thumbnail; }
    QComboBox* GetComboBox() const { return comboBox; }
    QPushButton* GetCaptureButton() const { return captureButton; }

    // The combo box's texts in code order ("Front " and "Back " end in a
    // blank).
    static QStringList PositionTexts();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    PreviewListWidget* list;
    int row;
    int column;
    int index;
    QSize imageSize;
    bool shown;
    MultiviewSettings::View view;
    QImage thumbnail;
    QComboBox* comboBox = nullptr;
    QPushButton* captureButton = nullptr;
    QLabel* picture = nullptr;
};

} // namespace Quilvane
