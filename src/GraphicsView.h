#pragma once

#include <QGraphicsView>

#include <functional>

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
    // Tells the host before the view's children go, so that a host deleted
    // with its view does not delete the view a second time.
    ~GraphicsView() override;

    // Context menus off (the scenes show their own), the viewport, strong
    // focus taken with the active-window reason, full viewport updates,
    // mouse tracking and the scene: what both hosts need.
    // viewGone runs when the view is destroyed, before it deletes the host.
    void SetUpForHost(QWidget* host, QGraphicsScene* scene, std::function<void()> viewGone);
    // For a host deleted on its own: the view holds the host as its viewport
    // and has no way to let go of it, so it must not outlive it. Takes the
    // host out of the view's children and deletes the view at once.
    static void DeleteWithHost(GraphicsView*& view, QWidget* host);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitSceneRect();

    std::function<void()> viewGone;
};

} // namespace Quilvane
