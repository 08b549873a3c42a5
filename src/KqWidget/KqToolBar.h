#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QToolBar>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QMenu;
class QMouseEvent;
class QContextMenuEvent;
class QToolButton;

namespace Quilvane {

class QuilvanixInterface;

// A tool bar of the main window: belongs to a list of play modes, keeps its
// wanted visibility per mode (keys are the mode numbers as decimal text),
// and keeps its buttons between two end pieces.
class KqToolBar : public QToolBar, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    KqToolBar(const QString& title, QWidget* parent, QuilvanixInterface* menuProvider, const QList<int>& modes);
    explicit KqToolBar(QWidget* parent = nullptr);
    ~KqToolBar() override;

    // False for "ChangeSize ToolBar" and "Measure ToolBar".
    bool IsShownByDefault() const;
    bool IsVisibleInMode(int mode) const;
    void SetVisibleInMode(int mode, bool visible);
    void ResetVisibleInMode(int mode);
    QMap<QString, bool>& GetVisibilityMap() { return visibilityMap; }
    const QList<int>& GetModes() const { return modes; }
    QuilvanixInterface* GetMenuProvider() const { return menuProvider; }

    void SetEndPiecesVisible(bool visible);
    // A button for the action, after every item and before the right end.
    void AddActionButton(QAction* action);
    QAction* InsertSeparator();
    QAction* InsertWidget(QWidget* widget);

    QAction* GetLeftEndAction() const { return leftEnd; }
    QAction* GetRightEndAction() const { return rightEnd; }
    QToolButton* GetLeftEndButton() const { return leftEndButton; }
    QToolButton* GetRightEndButton() const { return rightEndButton; }
    // The last separator InsertSeparator made; null before the first.
    QAction* GetSeparatorAction() const { return separatorAction; }
    // The theme's spacing text, as the style sheets use it.
    const QString& GetSpacingText() const { return spacingText; }

    // The right-click menu: the provider's tool-bar toggles of the window
    // the tool bar lives in ("dummyWin1" the 3D window, "dummyWin2" the 2D
    // window); empty for any other window or without a main window.
    void FillToolBarMenu(QMenu& menu);

public Q_SLOTS:
    void OnToolBarOrientationChanged(Qt::Orientation orientation);
    // The user's choice for the current play mode.
    void OnShowAndHideToolBar(bool visible);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Left empty, so that the toolkit's own tool-bar menu never opens.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QuilvanixInterface* menuProvider = nullptr;
    QList<int> modes;
    QMap<QString, bool> visibilityMap;
    QAction* leftEnd = nullptr;
    QAction* rightEnd = nullptr;
    QToolButton* leftEndButton = nullptr;
    QToolButton* rightEndButton = nullptr;
    QAction* separatorAction = nullptr;
    QString spacingText;

    void Init();
};

void ConnectVisibilitySignal(KqToolBar* toolBar);
void DisconnectVisibilitySignal(KqToolBar* toolBar);

} // namespace Quilvane
