#pragma once

#include <QList>
#include <QString>

class QAction;

namespace Quilvane {

// What the start-up and scripting side may ask of the main window. The main
// window implements it; other code obtains it from the main-window object by
// this name.
class QuilvanixInterface {
public:
    virtual ~QuilvanixInterface() = default;
    // A file given by path (double-clicked or sent by another instance).
    // Refused while an open of this kind is running.
    virtual void OpenFileFromPath(const QString& path, bool first, bool second) = 0;
    // The main window's open routine for the file kind.
    virtual void OpenFileOfKind(unsigned int kind, const QString& path, bool flag) = 0;
    // Stores the text and the number in the current pattern editor and asks
    // it for its update 15.
    virtual void SetPatternEditorValue(const QString& text, int value) = 0;
    // With a pattern editor: the image becomes the graphic the next click
    // in the 2D window places (value: the print it replaces, -1 a new one)
    // and the 2D edit mode becomes the print placement.
    virtual void InsertPrintTexture(const QString& path, int value) = 0;
    // "simulation", "animation", "sketch", "placement_on_fabric",
    // "uv_editor", "colorway", "ppe" or "modular_design".
    virtual void ChangeModeByName(const QString& modeName, int value) = 0;
    // The actions of the tool-bar display menus; the list is left unchanged
    // while the menu does not exist.
    virtual void Get2DToolBarMenuActions(QList<QAction*>& actions) = 0;
    virtual void Get3DToolBarMenuActions(QList<QAction*>& actions) = 0;
    virtual void SetExternalFlag(bool flag) = 0;
    virtual void RefreshViewPanels(int first, int second) = 0;
    // Every tool-bar visibility action's check mark follows its tool bar.
    virtual void SyncToolBarActions() = 0;
};

} // namespace Quilvane
