#pragma once

#include <QString>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

// Base of the widgets that paint a background picture (an SVG or a raster
// image) over their whole area, at their current size.
class KqCustomWidget : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    explicit KqCustomWidget(QWidget* parent);
    ~KqCustomWidget() override;

    QString GetBackgroundImagePath() const { return backgroundImagePath; }
    // Used from the next paint on; an empty path paints no picture.
    void SetBackgroundImagePath(const QString& path) { backgroundImagePath = path; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString backgroundImagePath;
};

} // namespace Quilvane
