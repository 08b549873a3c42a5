#include "GraphicsView.h"

#include <QResizeEvent>

namespace Quilvane {

GraphicsView::GraphicsView(QWidget* parent) : QGraphicsView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

GraphicsView::~GraphicsView()
{
    if (viewGone)
        viewGone();
}

void GraphicsView::DeleteWithHost(GraphicsView*& view, QWidget* host)
{
    GraphicsView* owner = view;
    view = nullptr;
    if (owner == nullptr)
        return;
    owner->viewGone = nullptr;
    if (host->parentWidget() == owner)
        host->setParent(nullptr);
    delete owner;
}

void GraphicsView::SetUpForHost(QWidget* host, QGraphicsScene* scene, std::function<void()> viewGone)
{
    this->viewGone = std::move(viewGone);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setViewport(host);
    setFocus(Qt::ActiveWindowFocusReason);
    setFocusPolicy(Qt::StrongFocus);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setMouseTracking(true);
    // setViewport gives the new viewport the view's own tracking state only
    // when the view had it before; the hosts need the moves without a button.
    host->setMouseTracking(true);
    // The scene draws every pixel itself; a frame it skips (drawing is off
    // while a progress window or a message runs) keeps the last picture
    // instead of the palette's fill.
    host->setAutoFillBackground(false);
    setScene(scene);
    FitSceneRect();
}

void GraphicsView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    FitSceneRect();
}

void GraphicsView::FitSceneRect()
{
    // Without a fixed rectangle the scene grows with its items and the view
    // would centre it: the overlay items must stay where they were placed.
    if (scene() != nullptr && viewport() != nullptr)
        setSceneRect(QRectF(QPointF(0, 0), QSizeF(viewport()->size())));
}

} // namespace Quilvane
