#pragma once

#include <QDockWidget>
#include <QMap>
#include <QSize>
#include <QString>
#include <QVariant>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QSettings;
class QToolButton;

namespace Quilvane {

class ChromeHost;
class KqDockWidgetTitleBar;
class KqDockingBar;

// A side panel of the main window with its own title bar. For every mode
// (PlayMode 0 to 8) it keeps whether it is shown, whether it is collapsed
// into the docking bar of its side, and its unscaled size; ApplyModeState
// turns these facts into the visibility of the panel and of its docking
// button. The facts are saved when the panel closes.
class KqDockWidget : public QDockWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // Named: the object name, its mode defaults and the translated title.
    // The main window is taken when the widget is the chrome host.
    KqDockWidget(const QString& name, QWidget* mainWindow);
    // Unnamed, for panels that name themselves later.
    explicit KqDockWidget(QWidget* mainWindow);
    ~KqDockWidget() override;

    void SetObjectNameAndDefaults(const QString& name);
    void SetTitle(const QString& text);
    QString GetTitle() const;

    // Per-mode facts; a missing entry reads as false or as 0 x 0.
    bool GetDockingInfo(int mode) const;
    void SetDockingInfo(int mode, bool collapsed);
    bool IsVisibleInMode(int mode) const;
    void SetVisibleInMode(int mode, bool visible);
    // Stores the value when set is true, removes the entry otherwise.
    void SetVisibleEntry(int mode, bool set, bool value);
    // The size as stored: unscaled, not scaled back.
    QSize GetSize(int mode) const;
    // Stores the size divided by the scale factor, rounded half up.
    void SetSize(int mode, const QSize& size);
    bool HasDockingInfo() const { return !dockingInfoMap.isEmpty(); }
    const QVariantMap& GetDockingInfoMap() const { return dockingInfoMap; }
    const QVariantMap& GetVisibleMap() const { return visibleMap; }
    const QVariantMap& GetSizeMap() const { return sizeMap; }
    void SetDockingInfoMap(const QVariantMap& map) { dockingInfoMap = map; }
    void SetVisibleMap(const QVariantMap& map) { visibleMap = map; }
    void SetSizeMap(const QVariantMap& map) { sizeMap = map; }

    // The one place where the facts of a mode become visibility of the
    // panel and of its docking button.
    void ApplyModeState(int mode);

    // Writes the three maps under "<OBJECT NAME>_DOCKINGINFO", "_VISIBLE"
    // and "_SIZE" into the open settings' current group.
    void SaveDockState(QSettings& settings);
    // The same into the group "Status/Docking" of the settings store.
    void SaveDockStateToSettings();

    int GetArea() const { return area; }
    void SetArea(int value) { area = value; }

    // The docking bar of the dock's side (a null bar keeps the one set) and
    // the title-bar buttons' connections.
    void SetDockingBar(KqDockingBar* bar);
    void DisconnectTitleBarButtons();
    void SetDockingButtonShown(bool shown);
    bool IsDockingButtonVisible() const;

    void SetFloatingState(bool floating);
    void SetCloseButtonVisible(bool visible);
    void SetFloatingButtonVisible(bool visible);
    KqDockWidgetTitleBar* GetTitleBar() const { return titleBar; }
    QToolButton* GetCloseButton() const;
    ChromeHost* GetMainWindow() const { return mainWindow; }

Q_SIGNALS:
    // Always true: the hide button asks to collapse the dock.
    void HideButtonClicked(bool collapse);

public Q_SLOTS:
    void OnHideButtonClicked();
    void OnClickedFloatingButton();
    void OnFloatingDockWidget(bool floating);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildTitleBar();
    void ApplyModeDefaults();
    KqDockingBar* DockingBar() const;

    KqDockWidgetTitleBar* titleBar = nullptr;
    int area = 0;
    QVariantMap dockingInfoMap;
    QVariantMap visibleMap;
    QVariantMap sizeMap;
    ChromeHost* mainWindow = nullptr;
};

} // namespace Quilvane
