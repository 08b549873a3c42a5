#pragma once

#include <QMainWindow>

#include "DummyMainFrame.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"

namespace QuilvanixTest {

// What the layout builder does for the docks, for a window whose builder
// has not done it: the nested windows and the two main docks when they are
// missing, then the dock steps in the builder's order. A window that has
// its docks already is left as it is.
inline void BuildDocksAsTheLayoutDoes(Quilvane::Quilvanix& window)
{
    using namespace Quilvane;
    if (window.GetObjectBrowserDock() != nullptr)
        return;
    if (window.findChild<QMainWindow*>(QStringLiteral("DummyDockingWindow")) == nullptr) {
        auto* docking = new DummyMainFrame(&window, &window);
        docking->setObjectName(QStringLiteral("DummyDockingWindow"));
        auto* inner = new DummyMainFrame(nullptr, &window);
        inner->setObjectName(QStringLiteral("DummyWindow"));
        docking->setCentralWidget(inner);
        for (const char* name : {"3D Garment Window", "2D Pattern Window"}) {
            auto* dock = new KqMainDockWidget(nullptr, true);
            dock->setObjectName(QLatin1String(name));
            dock->SetTitle(QLatin1String(name));
            inner->addDockWidget(name[0] == '3' ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dock,
                                 Qt::Horizontal);
        }
    }
    window.CreateAvatarEditorDialog();
    window.CreateObjectBrowserDock();
    window.CreatePropertyEditorDock();
    window.CreateObjectBrowserPages();
    window.CreateHistoryDock();
    window.CreateColorwayListDock();
    window.CreateCoordinationViewer();
    window.CreatePPEWizardDock();
    window.CreateModularConfiguratorDock();
    window.CreateBlockEditorDock();
    window.FillDockLists();
    window.CreateDockingBars();
    window.CreateMainDockActions();
    window.CreateDockActions();
    window.ConnectDockActions();
    window.CreateBackgroundImageDialog();
}

} // namespace QuilvanixTest
