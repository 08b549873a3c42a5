/*
 * Wraps a tab widget in a frame and passes on its page changes and close requests; in edit mode
 * the last tab holds a hint and a plus button. SetupPlusTab makes that tab, and AddClosableTab
 * puts new pages in front of it. A click on a close button looks up its tab and travels through
 * the tab bar and the tab widget to tabCloseRequested, where the page is deleted. Two stored
 * connections carry the signals, and the silent setters drop and renew them around a change.
 */
#include "KqWidget/KqTabWidget.h"

#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include "PropertyGrid/PropertyEditorUtil.h"
#include "Source/Common/KqAssert.h"

namespace Quilvane {

namespace {

constexpr char kSource[] = "KqWidget/KqTabWidget";

// The side on which the style puts a tab's close button; the plus button
// takes the other one.
QTabBar::ButtonPosition CloseSide(const QTabBar* bar)
{
    return static_cast<QTabBar::ButtonPosition>(
        bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
}

QTabBar::ButtonPosition OtherSide(QTabBar::ButtonPosition side)
{
    return side == QTabBar::LeftSide ? QTabBar::RightSide : QTabBar::LeftSide;
}

// Sets the tab's button on that side. The tab bar only hides a button it
// replaces, so the old one is deleted here.
void ReplaceTabButton(QTabBar* bar, int index, QTabBar::ButtonPosition side, QWidget* button)
{
    QWidget* old = bar->tabButton(index, side);
    bar->setTabButton(index, side, button);
    // Setting the button that is already there must not delete it.
    if (old != nullptr && old != button)
        old->deleteLater();
}

} // namespace

CloseButton::CloseButton(QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("closeButton"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(tr("Close Tab"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/Quilvanix/Resources/Popup/pop_btn_close_none.svg"), QSize(1000, 1000), QIcon::Normal,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":/Quilvanix/Resources/Popup/pop_btn_close_over.svg"), QSize(1000, 1000), QIcon::Active,
                 QIcon::Off);
    setIcon(icon);
    // Qt's common style picks the Active icon on hover just for auto-raised tool buttons, so the
    // hover image depends on this.
    setAutoRaise(true);
}

// The hover image must show at once, also where the style repaints lazily.
void CloseButton::enterEvent(QEnterEvent* event)
{
    if (isEnabled())
        update();
    QToolButton::enterEvent(event);
}

void CloseButton::leaveEvent(QEvent* event)
{
    if (isEnabled())
        update();
    QToolButton::leaveEvent(event);
}

KqQTabWidgetEdit::KqQTabWidgetEdit() : QTabWidget(nullptr), KqResizingWidgetInterface(this) {}

void KqQTabWidgetEdit::SetupPlusTab()
{
    // Besides giving tabs close buttons, this makes the tab widget forward the bar's
    // tabCloseRequested, on which the closing path relies.
    setTabsClosable(true);
    // The plus tab has to stay last, so the user may not drag tabs.
    setMovable(false);

    hintLabel = new QLabel(tr("Click on the + icon to add tabs"), this);
    hintLabel->setAlignment(Qt::AlignCenter);
    addTab(hintLabel, QString());

    plusButton = new QPushButton(this);
    plusButton->setObjectName(QStringLiteral("PlusButton"));
    plusButton->setFixedSize(12, 12);
    plusButton->setContentsMargins(10, 0, 0, 0);
    plusButton->setStyleSheet(
        QStringLiteral("QPushButton#PlusButton {background: transparent; border-image: none; image: "
                       "url(:/Quilvanix/Resources/Property/icon_add_none.svg);}QPushButton#PlusButton:hover {image: "
                       "url(:/Quilvanix/Resources/Property/icon_add_over.svg);}"));

    kqAssert(count() > 0, kSource, 94);
    const int plusIndex = count() - 1;
    // Tabs are closable by now, so addTab gave the hint tab a close button too; left there, it
    // would let the user close the plus tab.
    RemoveTabCloseButton(this, plusIndex);
    ReplaceTabButton(tabBar(), plusIndex, OtherSide(CloseSide(tabBar())), plusButton);
    // Disabling keeps the tab from being selected; the plus button belongs to the tab bar, not to
    // the page, and stays clickable.
    setTabEnabled(plusIndex, false);

    connect(plusButton, &QPushButton::clicked, this, &KqQTabWidgetEdit::PlusButtonClicked);
}

// Needs the plus tab in last place. With tabs A and plus, addTab gives A, plus, B and a count of
// 3, so index is 1, the plus tab, and the new page is at 2. Moving 1 to 2 yields A, B, plus; B is
// then at index 1 and is made current.
void KqQTabWidgetEdit::AddClosableTab(QWidget* page, const QString& label)
{
    addTab(page, label);
    const int tabCount = count();
    kqAssert(tabCount > 1, kSource, 120);
    const int index = tabCount - 2;

    auto* closeButton = new CloseButton(this);
    SetScaledIconSize(closeButton, 7, QSize(11, 12));
    QTabBar* bar = tabBar();
    // As the tab bar's own close buttons do: the tab is found when the
    // button is clicked, since moves change its index.
    connect(closeButton, &CloseButton::clicked, bar, [bar, closeButton] {
        const QTabBar::ButtonPosition side = CloseSide(bar);
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabButton(i, side) == closeButton) {
                // The request can remove the tab, so the loop must not go on after it.
                Q_EMIT bar->tabCloseRequested(i);
                return;
            }
        }
    });
    ReplaceTabButton(bar, index + 1, CloseSide(bar), closeButton);

    bar->moveTab(index, index + 1);
    setCurrentIndex(index);
    setTabEnabled(index + 1, false);
}

KqTabWidget::KqTabWidget(QWidget* parent) : QWidget(parent), KqResizingWidgetInterface(this)
{
    Build(nullptr, QString());
}

KqTabWidget::KqTabWidget(QWidget* page, const QString& label, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
{
    Build(page, label);
}

KqTabWidget::KqTabWidget(bool editMode, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , editMode(editMode)
{
    Build(nullptr, QString());
}

void KqTabWidget::Build(QWidget* page, const QString& label)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KqTabWidget"));
    resize(127, 45);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    setAutoFillBackground(true);

    baseLayout = new QVBoxLayout(this);
    baseLayout->setObjectName(QStringLiteral("baseLayout"));
    baseLayout->setSpacing(0);
    baseLayout->setContentsMargins(0, 0, 0, 0);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("border:none;"));
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("frameLayout"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);

    tabWidget = new KqQTabWidgetEdit();
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setTabPosition(QTabWidget::North);
    tabWidget->setTabShape(QTabWidget::Rounded);
    tabWidget->setElideMode(Qt::ElideNone);
    tabWidget->setDocumentMode(true);
    tabWidget->setTabsClosable(false);
    tabWidget->setMovable(true);
    if (page != nullptr)
        tabWidget->addTab(page, label);
    // Comes after setMovable(true), because SetupPlusTab turns moving off again.
    if (editMode)
        tabWidget->SetupPlusTab();

    horizontalLayout->addWidget(tabWidget);
    frameLayout->addLayout(horizontalLayout);
    baseLayout->addWidget(frame);

    // Connected last, so the index change from adding the first page is not passed on.
    SetSignalsConnected(true);
}

void KqTabWidget::AddTab(QWidget* page, const QString& label)
{
    if (editMode)
        tabWidget->AddClosableTab(page, label);
    else
        tabWidget->addTab(page, label);
}

// Old connections are dropped first, so calling this twice with true still passes a signal on
// once. Disconnecting an empty handle does nothing.
void KqTabWidget::SetSignalsConnected(bool connected)
{
    disconnect(currentChangedConnection);
    disconnect(closeRequestedConnection);
    if (!connected)
        return;
    currentChangedConnection = connect(tabWidget, &QTabWidget::currentChanged, this, &KqTabWidget::currentChanged);
    closeRequestedConnection =
        connect(tabWidget, &QTabWidget::tabCloseRequested, this, &KqTabWidget::tabCloseRequested);
}

// The signals are connected afterwards even if the caller had switched them off before.
void KqTabWidget::SetCurrentIndexSilently(int index)
{
    SetSignalsConnected(false);
    tabWidget->setCurrentIndex(index);
    SetSignalsConnected(true);
}

// Disabling the current tab makes the tab bar select another enabled one, which would otherwise be
// reported as a page change.
void KqTabWidget::SetTabEnabledSilently(int index, bool enabled)
{
    SetSignalsConnected(false);
    tabWidget->setTabEnabled(index, enabled);
    SetSignalsConnected(true);
}

void KqTabWidget::SetTabText(int index, const QString& text)
{
    SetTabBarText(tabWidget, index, text);
}

void KqTabWidget::SetTabTextColor(int index, const QColor& color)
{
    SetTabBarTextColor(tabWidget, index, color);
}

void KqTabWidget::SetMovable(bool movable)
{
    if (tabWidget != nullptr)
        tabWidget->setMovable(movable);
}

void KqTabWidget::SetTabsClosable(bool closable)
{
    tabWidget->setTabsClosable(closable);
}

void KqTabWidget::SetSelectionToPages(const std::vector<Element*>& selection)
{
    // Pages of another type, such as the hint label of the plus tab, are skipped.
    for (int i = 0; i < tabWidget->count(); ++i)
        if (auto* page = dynamic_cast<PropertyEditorUtil*>(tabWidget->widget(i)))
            page->SetSelection(selection);
}

void KqTabWidget::tabCloseRequested(int index)
{
    kqAssert(index >= 0, kSource, 320);
    if (index < 0)
        return;
    // Sent before the deletion, so listeners can still reach the page at this index.
    Q_EMIT TabClosed(index);
    // The tab goes with its page.
    delete tabWidget->widget(index);
    kqAssert(tabWidget->count() > 0, kSource, 314);
    // The left neighbour becomes current: closing 2 selects 1, and closing 0 selects the tab that
    // moved into 0. This choice is silent, but a page change caused by the deletion itself is
    // still passed on.
    SetCurrentIndexSilently(index > 0 ? index - 1 : 0);
}

void RemoveTabCloseButton(QTabWidget* tabWidget, int index)
{
    QTabBar* bar = tabWidget->tabBar();
    // A null button empties the side, and the old close button is deleted later.
    ReplaceTabButton(bar, index, CloseSide(bar), nullptr);
}

void SetTabBarText(QTabWidget* tabWidget, int index, const QString& text)
{
    tabWidget->tabBar()->setTabText(index, text);
}

void SetTabBarTextColor(QTabWidget* tabWidget, int index, const QColor& color)
{
    tabWidget->tabBar()->setTabTextColor(index, color);
}

} // namespace Quilvane
