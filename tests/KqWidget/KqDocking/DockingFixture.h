#pragma once

#include <gtest/gtest.h>

#include <QLabel>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockingBar.h"
#include "support/widgets/FakeChromeHost.h"

// A shown fake main window with its two docking bars; docks are added to a
// side as the main window adds them: the bar of the side set, a button in
// both bars, signals wired.
class DockingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.setCentralWidget(new QLabel(QStringLiteral("views")));
        host.leftBar = new Quilvane::KqDockingBar(&host);
        host.leftBar->setObjectName(QStringLiteral("leftDockingBar"));
        host.rightBar = new Quilvane::KqDockingBar(&host);
        host.rightBar->setObjectName(QStringLiteral("rightDockingBar"));
        host.addDockWidget(Qt::LeftDockWidgetArea, host.leftBar);
        host.addDockWidget(Qt::RightDockWidgetArea, host.rightBar);
        host.ConnectDockingBar(host.leftBar);
        host.ConnectDockingBar(host.rightBar);
        host.resize(900, 600);
        host.show();
    }

    Quilvane::KqDockWidget* AddDock(const QString& name, Qt::DockWidgetArea area = Qt::LeftDockWidgetArea)
    {
        auto* dock = new Quilvane::KqDockWidget(name, &host);
        dock->setWidget(new QLabel(name));
        host.addDockWidget(area, dock);
        host.docks << dock;
        dock->SetArea(area);
        dock->SetDockingBar(area == Qt::LeftDockWidgetArea ? host.leftBar : host.rightBar);
        host.leftBar->AddDockingButton(dock);
        host.rightBar->AddDockingButton(dock);
        host.ConnectDock(dock);
        return dock;
    }

    FakeChromeHost host;
};
