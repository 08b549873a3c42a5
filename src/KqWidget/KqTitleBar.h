#pragma once

#include <QList>
#include <QProxyStyle>
#include <QString>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Ingredient/Animation/PlayMode.h"

class QAction;
class QActionGroup;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class QUrl;

namespace Quilvane {

// The style of the mode button's drop-down: no margins around the entries,
// whose icons are the large mode images.
class KqMenuStyle : public QProxyStyle {
public:
    KqMenuStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// The title bar of the frameless main window: logo, the main window's menu
// bar, share, issue-reporting and store buttons, the mode button with its
// menu of modes, and the window buttons. The window frame creates it and
// its buttons drive the frame (through ChromeHost).
class KqTitleBar : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    explicit KqTitleBar(QWidget* frame);
    ~KqTitleBar() override;
    KqTitleBar(const KqTitleBar&) = delete;
    KqTitleBar& operator=(const KqTitleBar&) = delete;

    // The main window's menu bar goes into the menu area; null is ignored.
    void SetMenuWidget(QWidget* widget);
    QWidget* GetMenuWidget() const { return menuWidget; }
    // Replaces out with the mode actions in menu order.
    void GetModeActions(QList<QAction*>& out) const;
    void SetModeActionsEnabled(bool enabled);
    // Adds the modular design mode when it is missing.
    void AddModularDesignAction();
    // Shows the mode on the mode button and checks its action (none for a
    // mode without a menu entry); at the title bar's own scale, or at s.
    void UpdateModeButton(PlayMode mode);
    void UpdateModeButton(PlayMode mode, float scale);
    void SetMaximizedIcon(bool maximized);
    QString BuildModeButtonStyleSheet(const QString& imagePath) const;
    QString BuildModeButtonStyleSheet(const QString& imagePath, float scale) const;

    // The store page of the user; userId may be empty.
    static QUrl StorePageAddress(const QString& userId);
    // Only https addresses of the program's site hosts leave for the
    // browser; every page the title bar opens goes through here. False,
    // with nothing opened, for any other address.
    static bool OpenSitePage(const QUrl& address);

public Q_SLOTS:
    void MyPageButtonClicked();
    void OnSettingModeAction();
    void NoticeButtonClicked();
    void StoreButtonClicked();
    // Shows what the report holds and sends it only when the user agrees.
    void FeedBackButtonClicked();
    void OnShowMinimized();

private:
    void BuildButtons();
    void BuildLayout();
    QAction* CreateModeAction(int tableIndex);
    void ApplyStyle();
    void ApplyShareButtonStyle();
    void ConnectButtons();
    void DisconnectButtons();

    QWidget* frame = nullptr;
    QLabel* titleIcon = nullptr;
    QFrame* titleFrame = nullptr;
    QFrame* menuFrame = nullptr;
    QFrame* buttonFrame = nullptr;
    QFrame* titleBarFrame = nullptr;
    QGridLayout* mainLayout = nullptr;
    QGridLayout* titleBarLayout = nullptr;
    QHBoxLayout* titleLayout = nullptr;
    QHBoxLayout* menuLayout = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QWidget* menuWidget = nullptr;

    QToolButton* minButton = nullptr;
    QToolButton* maxButton = nullptr;
    QToolButton* closeButton = nullptr;
    QToolButton* storeButton = nullptr;
    QToolButton* feedBackButton = nullptr;
    QToolButton* modeButton = nullptr;
    QToolButton* shareButton = nullptr;

    QActionGroup* modeGroup = nullptr;
    QMenu* modeMenu = nullptr;
    QMenu* shareMenu = nullptr;
    QList<QMetaObject::Connection> buttonConnections;
    KqMenuStyle menuStyle;
};

} // namespace Quilvane
