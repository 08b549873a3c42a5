/*
 * Builds the window's central area: a 3D and a 2D view side by side in a splitter, each inside its
 * own dummy frame. It then attaches the pattern editor, runs the feature groups by switch number,
 * connects the actions and gathers the docks.
 */
#include <QGridLayout>
#include <QSplitter>

#include "DummyMainFrame.h"
#include "GraphicsView.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

void Quilvanix::BuildMainWindowLayout()
{
    // Comes first because the splitter and grid code below uses centralWg and gridLayout from the
    // form.
    setupUi(this);
    setWindowTitle(QStringLiteral("Quilvanix"));
    const QSurfaceFormat format = GetRenderSurfaceFormat();
    dummyWin1 = new DummyMainFrame(nullptr, this);
    dummyWin1->setObjectName(QStringLiteral("dummyWin1"));
    dummyWin2 = new DummyMainFrame(nullptr, this);
    dummyWin2->setObjectName(QStringLiteral("dummyWin2"));
    view3DWidget = new View3DWidget(format, dummyWin1, this);
    // Takes the 3D widget as an argument, so that one has to be created before it.
    view2DWidget = new View2DWidget(format, dummyWin2, view3DWidget, this);
    dummyWin1->setCentralWidget(view3DWidget->GetView());
    dummyWin2->setCentralWidget(view2DWidget->GetView());
    auto* splitter = new QSplitter(Qt::Horizontal, centralWg);
    splitter->addWidget(dummyWin1);
    splitter->addWidget(dummyWin2);
    gridLayout->addWidget(splitter, 0, 0);
    AttachPatternEditor();
    // Both ends are included, so 122 numbers are passed, from 0 to 121.
    for (int number = 0; number <= 121; ++number)
        BuildFeatureGroup(number);
    ConnectActions();
    FillDockLists();
}

void Quilvanix::BuildFeatureGroup(int switchNumber)
{
    BuildToolBarGroup(switchNumber);
    BuildCommandGroup(switchNumber);
}

void Quilvanix::StartMenuCapture() {}

void Quilvanix::ApplyUnitPreference() {}

void Quilvanix::CreateMultiviewDialog() {}

void Quilvanix::CreateVideoCaptureDialogs() {}

void Quilvanix::FillToolActionTables() {}

void Quilvanix::SetRemoveAllBlockTemplateVisible(bool) {}

} // namespace Quilvane
