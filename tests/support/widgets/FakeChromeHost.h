/*
 * Lets chrome code run against a plain window and leaves a trace the test can read back. A test
 * fills the public pointers, lists and map, triggers the code, then compares calls, which gains
 * one string per recorded call in the order they arrive. The getters return those fields unchanged
 * and add nothing to calls, so merely querying the host does not disturb the comparison.
 */
#pragma once

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QStringList>

#include "KqWidget/ChromeHost.h"

// A main window for the chrome tests: it hands out the docks, bars and
// actions a test gives it, records the calls that only the real window
// answers, and is the installed chrome host while it exists.
class FakeChromeHost : public QMainWindow, public Quilvane::ChromeHost {
public:
    // Runs after the field initialisers below, so the host can already answer with null bars and
    // empty lists.
    FakeChromeHost() { Install(this); }

    Quilvane::KqDockingBar* GetLeftDockingBar() const override { return leftBar; }
    Quilvane::KqDockingBar* GetRightDockingBar() const override { return rightBar; }
    QList<Quilvane::KqDockWidget*> GetDockWidgets() const override { return docks; }
    QList<Quilvane::KqMainDockWidget*> GetMainDockWidgets() const override { return mainDocks; }
    QList<QAction*> GetDockShowActions() const override { return showActions; }
    QList<QAction*> GetDockDockingActions() const override { return dockingActions; }
    // The flag is dropped, so calls shows that an update was asked for but not with which value.
    void UpdateDockActions(bool /*flag*/) override { calls << QStringLiteral("UpdateDockActions"); }
    void OnClickedCloseButton() override { calls << QStringLiteral("OnClickedCloseButton"); }
    void OnFloatingKqMainDockWidget(bool floating) override
    {
        // The argument is part of the entry: floating as true gives
        // "OnFloatingKqMainDockWidget(true)".
        calls << QStringLiteral("OnFloatingKqMainDockWidget(%1)").arg(floating ? "true" : "false");
    }
    // QMap::value yields null for a style source the test never entered, and does not insert it.
    QWidget* GetStyleSourceDock(int styleSource) const override { return styleDocks.value(styleSource); }
    void LoadInitialLayoutFromRegistry() override { calls << QStringLiteral("LoadInitialLayoutFromRegistry"); }
    void SaveInitialLayoutToRegistry() override { calls << QStringLiteral("SaveInitialLayoutToRegistry"); }
    void RebuildViewIconPanels() override { calls << QStringLiteral("RebuildViewIconPanels"); }
    void RequestView3DRescale() override { calls << QStringLiteral("RequestView3DRescale"); }

    // Both bars stay null until a test sets them; this class does not delete what it is given.
    Quilvane::KqDockingBar* leftBar = nullptr;
    Quilvane::KqDockingBar* rightBar = nullptr;
    QList<Quilvane::KqDockWidget*> docks;
    QList<Quilvane::KqMainDockWidget*> mainDocks;
    QList<QAction*> showActions;
    QList<QAction*> dockingActions;
    QMap<int, QWidget*> styleDocks;
    QStringList calls;
};
