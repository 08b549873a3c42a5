#pragma once

#include <QGraphicsView>

namespace Quilvane {

// The graphics view of the main window's document windows. Its viewport is
// the OpenGL host widget, so the scene's background is drawn with OpenGL and
// its items (overlay icons, embedded widgets) are painted over it. The scene
// rectangle follows the viewport: scene units are the viewport's logical
// pixels with the origin at the top left, and nothing ever scrolls.
class GraphicsView : public QGraphicsView {
    Q_OBJECT
public:
    explicit GraphicsView(QWidget* parent = nullptr);

    // Context menus off (the scenes show their own), the viewport, strong
    // focus taken with the active-window reason, full viewport updates,
    // mouse tracking and the scene: what both hosts need.
    void SetUpForHost(QWidget* host, QGraphicsScene* scene);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitSceneRect();
};

} // namespace Quilvane
