/*
 * Keeps a tool bar's items between two disabled end pieces and remembers, for each play mode,
 * whether the bar is wanted on screen. Both constructors go through Init, which makes the ends,
 * fills the visibility map with defaults and connects the orientation and name signals; the
 * methods that add items rely on the right end existing. While ConnectVisibilitySignal is in
 * force, showing or hiding the bar writes into the map entry of the current mode. A right-button
 * release asks the menu provider to refresh its toggles and then offers them in a menu.
 */
#include "KqWidget/KqToolBar.h"

#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "KqWidget/ChromeHost.h"
#include "KqWidget/KqToolButton.h"
#include "QuilvanixInterface.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// Modes 0 to 8 have an entry in every tool bar's visibility map.
constexpr int kLastMode = 8;

// Style sources of the styled menus: the 3D and the 2D dock.
constexpr int kStyleSource3D = 1;
constexpr int kStyleSource2D = 2;

// A disabled button takes no clicks, so it serves purely as a carrier for the border image in its
// sheet. The parent owns it.
QToolButton* MakeEndPiece(QWidget* parent, const QString& name, int height, const QString& sheet)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setEnabled(false);
    button->setFixedHeight(height);
    button->setStyleSheet(sheet);
    return button;
}

} // namespace

// The mode list is stored before Init runs, because the default visibilities computed there read
// it. The provider is not owned.
KqToolBar::KqToolBar(const QString& title, QWidget* parent, QuilvanixInterface* provider, const QList<int>& modeList)
    : QToolBar(title, parent)
    , KqResizingWidgetInterface(nullptr)
    , menuProvider(provider)
    , modes(modeList)
{
    Init();
}

// With no mode list, every mode defaults to hidden, and with no provider a right-click opens no
// menu.
KqToolBar::KqToolBar(QWidget* parent) : QToolBar(parent), KqResizingWidgetInterface(nullptr)
{
    Init();
}

KqToolBar::~KqToolBar() = default;

void KqToolBar::Init()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const QSize iconSize(static_cast<int>(theme->toolButtonIconWidth), static_cast<int>(theme->toolButtonIconHeight));
    spacingText = theme->toolButtonSpacing;

    visibilityMap.clear();
    SetScaledMinimumHeight(this, theme->toolBarHeight, true);

    leftEndButton = MakeEndPiece(
        this, QStringLiteral("dummyLeftButton"), iconSize.height(),
        QStringLiteral("border-image: url(:Quilvanix/Resources/ToolBar/toolbar_bg_left.png) 1;border-width: "
                       "1px;padding-top: 0px; padding-right: 0px; padding-bottom: 0px; padding-left: "
                       "0px;margin-top: -2px; margin-right: -41px; margin-bottom: -3px; margin-left: 1px;"));
    rightEndButton = MakeEndPiece(
        this, QStringLiteral("dummyRightButton"), iconSize.height(),
        QStringLiteral("border-image: url(:Quilvanix/Resources/ToolBar/toolbar_bg_right.png) 1;border-width: "
                       "1px;padding-top: 0px; padding-right: 0px; padding-bottom: 0px; padding-left: "
                       "0px;margin-top: -2px; margin-right: 0px; margin-bottom: -3px; margin-left: -38px;"));
    // addWidget returns the action that stands for the button. The ends must be shown and hidden
    // through these actions, since a tool bar controls its widgets' visibility itself.
    leftEnd = addWidget(leftEndButton);
    rightEnd = addWidget(rightEndButton);
    separatorAction = nullptr;

    setFloatable(false);
    // Called by hand because the signal is connected only further down, and a new bar is
    // horizontal already, so no change would be reported. It needs both end actions and the
    // spacing text, which are set above.
    OnToolBarOrientationChanged(Qt::Horizontal);
    SetScaledIconSize(this, ResizeKindToolBar, iconSize);

    // The object name is still empty here, so the mode list alone decides: with modes 1 and 3, the
    // keys "1" and "3" become true and the other seven false.
    for (int mode = 0; mode <= kLastMode; ++mode)
        ResetVisibleInMode(mode);

    connect(this, &QToolBar::orientationChanged, this, &KqToolBar::OnToolBarOrientationChanged);
    // The main window names its tool bars after making them (the title is
    // not the name), and the defaults depend on the name.
    connect(this, &QObject::objectNameChanged, this, [this] {
        // A rename recomputes all nine entries and so discards choices stored before it. Name the
        // bar first, then store the user's choices.
        for (int mode = 0; mode <= kLastMode; ++mode)
            ResetVisibleInMode(mode);
    });
}

bool KqToolBar::IsShownByDefault() const
{
    return objectName() != QStringLiteral("ChangeSize ToolBar") && objectName() != QStringLiteral("Measure ToolBar");
}

// A mode that has no entry in the map reads as hidden.
bool KqToolBar::IsVisibleInMode(int mode) const
{
    return visibilityMap.value(QString::number(mode), false);
}

// Changes only the stored wish; the bar itself is neither shown nor hidden here.
void KqToolBar::SetVisibleInMode(int mode, bool visible)
{
    visibilityMap[QString::number(mode)] = visible;
}

// Both conditions must hold: a bar named "Measure ToolBar" gets false even for the modes in its
// list.
void KqToolBar::ResetVisibleInMode(int mode)
{
    SetVisibleInMode(mode, modes.contains(mode) && IsShownByDefault());
}

void KqToolBar::SetEndPiecesVisible(bool visible)
{
    leftEnd->setVisible(visible);
    rightEnd->setVisible(visible);
}

// A null action still adds a button, which then keeps the name its own Init gave it and has no
// default action.
void KqToolBar::AddActionButton(QAction* action)
{
    auto* button = new KqToolButton(this);
    SetDefaultActionWithName(button, action);
    // The right end goes last again, also after items others appended.
    removeAction(rightEnd);
    // Removing the end piece did not delete its action, so it can be added again: A, end becomes
    // A, then A, button, then A, button, end.
    addWidget(button);
    addAction(rightEnd);
}

// The separator goes directly before the right end, so an item that others appended behind that
// end stays behind it until the next AddActionButton moves the end. Earlier separators stay in the
// bar, but only the newest is remembered.
QAction* KqToolBar::InsertSeparator()
{
    separatorAction = insertSeparator(rightEnd);
    return separatorAction;
}

QAction* KqToolBar::InsertWidget(QWidget* widget)
{
    return insertWidget(rightEnd, widget);
}

// Each call replaces the whole style sheet, so both branches must be complete in themselves. It
// also sets the end pieces' visibility by orientation, which overrides an earlier
// SetEndPiecesVisible.
void KqToolBar::OnToolBarOrientationChanged(Qt::Orientation orientation)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const bool horizontal = orientation == Qt::Horizontal;
    if (horizontal) {
        setStyleSheet(
            QStringLiteral(
                "QToolBar {background-color: %1; background-clip: margin; background-origin: content; border: "
                "none; border-top: 1px solid %2; border-bottom: 1px solid %3; padding: 0px; spacing: "
                "%4;}QToolBar::handle {image: url(:/Quilvanix/Resources/ToolBar/Toolbar_Handle.svg);}QToolBar "
                "QToolButton#qt_toolbar_ext_button {border-image: none; qproperty-icon: "
                "url(:/Quilvanix/Resources/ToolBar/Toolbar_More.svg); padding-top: 6px;}QToolBar "
                "QToolButton#qt_toolbar_ext_button:hover {image: "
                "url(:/Quilvanix/Resources/ToolBar/Toolbar_More_Over.svg);}")
                .arg(theme->bgToolbarNormalColor, theme->borderToolbarTop1DepthColor,
                     theme->borderToolbarBottom1DepthColor, spacingText));
    } else {
        // The placeholders are numbered anew here: the spacing is %2 in this sheet but %4 in the
        // horizontal one.
        setStyleSheet(QStringLiteral("QToolBar {background: %1; spacing: %2;} QToolBar::handle {image: "
                                     "url(:Quilvanix/Resources/ToolBar/Toolbar_Handle_Vertical.svg); "
                                     "image-position: bottom;}")
                          .arg(theme->bgToolbarNormalColor, spacingText));
    }
    leftEnd->setVisible(horizontal);
    rightEnd->setVisible(horizontal);
}

// The entry written is that of the mode the library reports when the signal arrives. A hide caused
// by switching modes would therefore be stored as the user's choice unless
// DisconnectVisibilitySignal was called first.
void KqToolBar::OnShowAndHideToolBar(bool visible)
{
    SetVisibleInMode(static_cast<int>(Library::GetInstance()->GetPlayMode()), visible);
}

void KqToolBar::FillToolBarMenu(QMenu& menu)
{
    if (menuProvider == nullptr || Library::GetInstance()->GetMainFrame() == nullptr || parentWidget() == nullptr)
        return;
    // The name of the direct parent picks the list, so a bar moved to the other window offers that
    // window's toggles the next time.
    const QString host = parentWidget()->objectName();
    QList<QAction*> actions;
    int styleSource = 0;
    if (host == QStringLiteral("dummyWin1")) {
        menuProvider->Get3DToolBarMenuActions(actions);
        styleSource = kStyleSource3D;
    } else if (host == QStringLiteral("dummyWin2")) {
        menuProvider->Get2DToolBarMenuActions(actions);
        styleSource = kStyleSource2D;
    } else {
        return;
    }
    // Adding actions does not pass ownership to the menu, so they survive the short-lived menu of
    // mouseReleaseEvent.
    menu.addActions(actions);
    // The menu takes the scale of the window panel it belongs to.
    ChromeHost* chrome = ChromeHost::GetInstalled();
    QWidget* panel = chrome != nullptr ? chrome->GetStyleSourceDock(styleSource) : nullptr;
    if (KqResizingWidget* resizer = KqResizingWidgetInterface::GetResizingWidget(panel))
        resizer->ApplyScaledMenuStyle(&menu);
}

void KqToolBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || menuProvider == nullptr)
        return;
    // The toggles' check marks follow their tool bars before they show.
    menuProvider->SyncToolBarActions();
    // The menu can live on the stack because exec returns only after it has closed.
    QMenu menu(this);
    FillToolBarMenu(menu);
    menu.exec(event->globalPosition().toPoint());
}

void KqToolBar::contextMenuEvent(QContextMenuEvent*) {}

// The unique connection makes repeated calls harmless: a second call adds no second connection.
// That check works for member function pointers but not for lambdas.
void ConnectVisibilitySignal(KqToolBar* toolBar)
{
    if (toolBar != nullptr)
        QObject::connect(toolBar, &QToolBar::visibilityChanged, toolBar, &KqToolBar::OnShowAndHideToolBar,
                         Qt::UniqueConnection);
}

// Cuts only the link to OnShowAndHideToolBar; other receivers of the signal stay connected.
void DisconnectVisibilitySignal(KqToolBar* toolBar)
{
    if (toolBar != nullptr)
        QObject::disconnect(toolBar, &QToolBar::visibilityChanged, toolBar, &KqToolBar::OnShowAndHideToolBar);
}

} // namespace Quilvane
