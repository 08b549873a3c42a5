/*
 * Keeps a tool bar's items between two plain end widgets and records for each mode whether the bar
 * is wanted. Both constructors run Init, because the insert functions place their items before
 * rightEnd. The per-mode functions only read and write the map; they do not show or hide the bar.
 */
#include "KqWidget/KqToolBar.h"

#include <QWidget>

#include "KqWidget/KqToolButton.h"

namespace Quilvane {

KqToolBar::KqToolBar(const QString& title, QWidget* parent, QuilvanixInterface* provider, const QList<int>& modeList)
    : QToolBar(title, parent)
    , menuProvider(provider)
    , modes(modeList)
{
    Init();
}

KqToolBar::KqToolBar(QWidget* parent) : QToolBar(parent)
{
    Init();
}

KqToolBar::~KqToolBar() = default;

void KqToolBar::Init()
{
    leftEnd = addWidget(new QWidget(this));
    rightEnd = addWidget(new QWidget(this));
}

bool KqToolBar::IsShownByDefault() const
{
    // Goes by the object name, so that must be set before ResetVisibleInMode is called.
    return objectName() != QStringLiteral("ChangeSize ToolBar") && objectName() != QStringLiteral("Measure ToolBar");
}

bool KqToolBar::IsVisibleInMode(int mode) const
{
    // A mode without an entry counts as hidden, and asking adds no entry.
    return visibilityMap.value(QString::number(mode), false);
}

void KqToolBar::SetVisibleInMode(int mode, bool visible)
{
    visibilityMap[QString::number(mode)] = visible;
}

void KqToolBar::ResetVisibleInMode(int mode)
{
    SetVisibleInMode(mode, modes.contains(mode) && IsShownByDefault());
}

void KqToolBar::SetEndPiecesVisible(bool visible)
{
    leftEnd->setVisible(visible);
    rightEnd->setVisible(visible);
}

void KqToolBar::AddToolButton(QAction* action)
{
    auto* button = new KqToolButton(this);
    SetDefaultActionWithName(button, action);
    // Inserting before the right end each time keeps the items in the order of the calls.
    insertWidget(rightEnd, button);
}

QAction* KqToolBar::InsertSeparator()
{
    return insertSeparator(rightEnd);
}

QAction* KqToolBar::InsertWidget(QWidget* widget)
{
    return insertWidget(rightEnd, widget);
}

void KqToolBar::OnShowAndHideToolBar(bool) {}

void ConnectVisibilitySignal(KqToolBar* toolBar)
{
    // The unique connection makes repeated calls harmless: the slot still runs once per signal.
    if (toolBar != nullptr)
        QObject::connect(toolBar, &QToolBar::visibilityChanged, toolBar, &KqToolBar::OnShowAndHideToolBar,
                         Qt::UniqueConnection);
}

void DisconnectVisibilitySignal(KqToolBar* toolBar)
{
    if (toolBar != nullptr)
        QObject::disconnect(toolBar, &QToolBar::visibilityChanged, toolBar, &KqToolBar::OnShowAndHideToolBar);
}

} // namespace Quilvane
