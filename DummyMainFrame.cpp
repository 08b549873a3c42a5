/*
 * Swallows context menu events and passes key presses, key releases and mouse releases on to
 * QMainWindow unchanged.
 */
#include "DummyMainFrame.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "Quilvanix.h"

namespace Quilvane {

DummyMainFrame::DummyMainFrame(QWidget* parent, Quilvanix* window) : QMainWindow(parent), mainWindow(window) {}

DummyMainFrame::~DummyMainFrame() = default;

// The event stays accepted, so neither QMainWindow's own dock and tool bar menu nor a parent
// widget's menu opens.
void DummyMainFrame::contextMenuEvent(QContextMenuEvent*) {}

void DummyMainFrame::keyPressEvent(QKeyEvent* event)
{
    QMainWindow::keyPressEvent(event);
}

void DummyMainFrame::keyReleaseEvent(QKeyEvent* event)
{
    QMainWindow::keyReleaseEvent(event);
}

void DummyMainFrame::mouseReleaseEvent(QMouseEvent* event)
{
    QMainWindow::mouseReleaseEvent(event);
}

} // namespace Quilvane
