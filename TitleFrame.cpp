/*
 * Builds a frameless window as a column without margins or gaps: the title bar above, the content
 * frame below.
 */
#include "TitleFrame.h"

#include <QVBoxLayout>

#include "KqWidget/KqTitleBar.h"

namespace Quilvane {

TitleFrame::TitleFrame(QWidget* parent) : QFrame(parent), KqResizingWidgetInterface(this)
{
    // Qt::Window keeps the frame a top-level window even when it has a parent.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    titleBar = new KqTitleBar(this);
    titleBar->setObjectName(QStringLiteral("KqTitleBar"));
    contentFrame = new QFrame(this);
    layout->addWidget(titleBar);
    // The stretch of 1 sends extra height to the content frame.
    layout->addWidget(contentFrame, 1);
}

TitleFrame::~TitleFrame() = default;

void TitleFrame::RestoreFromSettings()
{
    resize(1280, 860);
}

} // namespace Quilvane
