#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QToolBar>

namespace Quilvane {

class QuilvanixInterface;

// A tool bar of the main window: belongs to a list of play modes, keeps its
// wanted visibility per mode (keys are the mode numbers as decimal text),
// and keeps its buttons between two end pieces.
class KqToolBar : public QToolBar {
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
    void AddToolButton(QAction* action);
    QAction* InsertSeparator();
    QAction* InsertWidget(QWidget* widget);

public Q_SLOTS:
    void OnShowAndHideToolBar(bool visible);

private:
    QuilvanixInterface* menuProvider = nullptr;
    QList<int> modes;
    QMap<QString, bool> visibilityMap;
    QAction* leftEnd = nullptr;
    QAction* rightEnd = nullptr;

    void Init();
};

void ConnectVisibilitySignal(KqToolBar* toolBar);
void DisconnectVisibilitySignal(KqToolBar* toolBar);

} // namespace Quilvane
