/*
 * Holds one button per collapsible dock in a narrow column and shows itself only while at least
 * one of them is active. AddDockingButton registers a dock under its object name, and later calls
 * find the button by that name. SetDockingButtonShown and ResetButtons change the active state,
 * then UpdateButtons works out the separators and the bar's own visibility. A click is passed on
 * as the dock's name; expanding the panel is left to the receiver of the signal.
 */
#include "KqWidget/KqDocking/KqDockingBar.h"

#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "KqWidget/ChromeHost.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqDocking/KqDockingButton.h"
#include "KqWidget/KqPushButton.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

KqDockingBar::KqDockingBar(QWidget* /*mainWindow*/) : QDockWidget(nullptr), KqResizingWidgetInterface(this)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedWidth(25);
    setFeatures(QDockWidget::DockWidgetVerticalTitleBar);
    setContentsMargins(0, 0, 0, 0);
    // The bar starts hidden and appears when UpdateButtons counts an active button.
    hide();
    // An empty widget takes the place of Qt's own title bar, so the bar shows no title.
    setTitleBarWidget(new QWidget(this));

    contents = new QWidget(this);
    contents->setObjectName(QStringLiteral("dockingBarContents"));
    setWidget(contents);
    SetScaledStyleSheet(this, QStringLiteral("QWidget#dockingBarContents {background: %1;}")
                                  .arg(ColorAndStyleSheet::GetInstance()->bgTitleBarColor));

    layout = new QVBoxLayout(contents);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 10, 0, 0);
    // The stretching spacer stays the last item and pushes the buttons to the top.
    spacer = new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding);
    layout->addItem(spacer);
}

KqDockingBar::~KqDockingBar() = default;

bool KqDockingBar::AddDockingButton(KqDockWidget* dock)
{
    if (dock == nullptr)
        return false;
    const QString text = dock->GetTitle().toUpper();
    // The dock needs its title and object name before this call: an empty title is refused, and so
    // is a name that already has a button.
    if (text.isEmpty() || FindDockingButton(dock->objectName()) != nullptr)
        return false;
    auto* button = new KqDockingButton(dock, text, contents);
    buttons.insert(dock->objectName(), button);
    // A button below another one carries the separator line.
    if (layout->count() >= 2)
        button->AddSeparator();
    // Inserted just before the spacer. With one button present the count is 2, so the new button
    // goes to index 1 and the spacer moves to 2.
    layout->insertWidget(layout->count() - 1, button, 0);
    connect(button, &KqDockingButton::SignalForClickedDockingButton, this, &KqDockingBar::OnDockingButtonClicked);
    connect(button, &KqDockingButton::SignalForPopupMode, this, &KqDockingBar::OnPopupMode);
    button->hide();
    return true;
}

void KqDockingBar::SetDockingButtonShown(const QString& dockName, bool shown)
{
    if (dockName.isEmpty())
        return;
    if (KqDockingButton* button = FindDockingButton(dockName))
        button->SetActive(shown);
    UpdateButtons();
}

void KqDockingBar::UpdateButtons()
{
    int count = 0;
    for (const QPointer<KqDockingButton>& button : std::as_const(buttons)) {
        // The QPointer turns null when its button is destroyed while the entry stays, so such
        // entries are skipped.
        if (button == nullptr || !button->IsActive())
            continue;
        // The first active button met gets no separator; with three active ones, the second and
        // the third show theirs.
        button->ShowSeparator(count > 0);
        ++count;
    }
    setVisible(count > 0);
    hasVisibleButtons = count > 0;
    update();
}

void KqDockingBar::ResetButtons()
{
    for (const QPointer<KqDockingButton>& button : std::as_const(buttons)) {
        if (button != nullptr)
            button->SetActive(false);
    }
    UpdateButtons();
}

KqDockingButton* KqDockingBar::FindDockingButton(const QString& dockName) const
{
    if (dockName.isEmpty())
        return nullptr;
    // An unknown name and a destroyed button both give null, so a dock can be registered again
    // after its button is gone.
    return buttons.value(dockName);
}

KqDockingButton* KqDockingBar::FindDockingButtonByDock(const KqDockWidget* dock) const
{
    if (dock == nullptr)
        return nullptr;
    for (const QPointer<KqDockingButton>& button : buttons) {
        if (button != nullptr && button->GetPushButton() != nullptr && button->GetPushButton()->GetDock() == dock)
            return button;
    }
    return nullptr;
}

bool KqDockingBar::IsDockingButtonVisible(const QString& dockName) const
{
    KqDockingButton* button = FindDockingButton(dockName);
    // Asks whether the button is shown within the bar, which can be true even while the bar itself
    // is hidden.
    return button != nullptr && button->isVisibleTo(this);
}

void KqDockingBar::OnDockingButtonClicked()
{
    // The sender is known only while a signal is being delivered. Without a button or a dock the
    // signal carries an empty name.
    auto* button = qobject_cast<KqDockingButton*>(sender());
    KqPushButton* pushButton = button != nullptr ? button->GetPushButton() : nullptr;
    KqDockWidget* dock = pushButton != nullptr ? pushButton->GetDock() : nullptr;
    Q_EMIT SignalForClickedDockingButton(dock != nullptr ? dock->objectName() : QString());
}

void KqDockingBar::OnPopupMode(QPoint globalPosition)
{
    if (ChromeHost* host = ChromeHost::GetInstalled())
        host->ShowDockMenu(this, globalPosition);
}

void KqDockingBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        OnPopupMode(event->globalPosition().toPoint());
}

} // namespace Quilvane
