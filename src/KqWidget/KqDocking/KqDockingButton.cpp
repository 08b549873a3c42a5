#include "KqWidget/KqDocking/KqDockingButton.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "KqWidget/KqPushButton.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

KqDockingButton::KqDockingButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , pushButton(new KqPushButton(icon, text, this))
{
    LayOut();
    setObjectName(text);
}

KqDockingButton::KqDockingButton(const QString& text, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , pushButton(new KqPushButton(text, this))
{
    LayOut();
    setObjectName(text);
}

KqDockingButton::KqDockingButton(KqDockWidget* dock, const QIcon& icon, const QString& text, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , pushButton(new KqPushButton(dock, icon, text, this))
{
    LayOut();
    setObjectName(text);
}

KqDockingButton::KqDockingButton(KqDockWidget* dock, const QString& text, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , pushButton(new KqPushButton(dock, text, this))
{
    LayOut();
    setObjectName(text);
    PassClicksOn();
}

KqDockingButton::KqDockingButton(QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , pushButton(new KqPushButton(this))
{
    LayOut();
}

KqDockingButton::~KqDockingButton()
{
    delete separator;
    delete pushButton;
}

void KqDockingButton::LayOut()
{
    layout = new QVBoxLayout(this);
    layout->setSpacing(7);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pushButton);
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    SetScaledStyleSheet(pushButton,
                        QStringLiteral("QPushButton#KqPushButton {border-image: none; border-width: 0px; background: "
                                       "transparent; font-size: %1; color: %2; border-style: "
                                       "none;}QPushButton#KqPushButton:hover {color: "
                                       "%3;}QPushButton#KqPushButton:pressed {padding: 0px 0px 0px 0px;}")
                            .arg(theme->fontSizePx, theme->fontTabNormalColor, theme->fontDockOverColor));
    // Vertical and not mirrored: the text reads from bottom to top.
    pushButton->SetOrientation(KqPushButton::Vertical);
    pushButton->SetMirrored(false);
}

void KqDockingButton::PassClicksOn()
{
    passedOn << connect(pushButton, &KqPushButton::SignalForClickedDockingButton, this,
                        &KqDockingButton::SignalForClickedDockingButton);
    passedOn << connect(pushButton, &KqPushButton::SignalForPopupMode, this, &KqDockingButton::SignalForPopupMode);
}

void KqDockingButton::SetActive(bool value)
{
    setVisible(value);
    active = value;
}

void KqDockingButton::ShowSeparator(bool show)
{
    if (!show) {
        if (separator != nullptr)
            RemoveSeparator();
    } else if (separator == nullptr) {
        AddSeparator();
    } else if (isVisible()) {
        layout->removeWidget(separator);
        layout->insertWidget(0, separator);
        separator->show();
    }
}

void KqDockingButton::AddSeparator()
{
    if (separator == nullptr) {
        separator = new QLabel(this);
        separator->setFixedHeight(2);
        separator->setStyleSheet(QStringLiteral(
            "border-image: url(:/Quilvanix/Resources/HideBar/hidebar_img_bar.png) 1; border-width: 1px;"));
    }
    layout->removeWidget(separator);
    layout->insertWidget(0, separator);
    separator->show();
}

void KqDockingButton::RemoveSeparator()
{
    if (separator == nullptr)
        return;
    layout->removeWidget(separator);
    separator->hide();
}

bool KqDockingButton::HasSeparatorShown() const
{
    return separator != nullptr && layout->indexOf(separator) == 0 && !separator->isHidden();
}

QString KqDockingButton::GetText() const
{
    return pushButton != nullptr ? pushButton->text() : QString();
}

void KqDockingButton::Dispose()
{
    delete separator;
    separator = nullptr;
    for (const QMetaObject::Connection& connection : std::as_const(passedOn))
        disconnect(connection);
    passedOn.clear();
    delete pushButton;
    pushButton = nullptr;
    deleteLater();
}

void KqDockingButton::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void KqDockingButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT SignalForClickedDockingButton();
    else if (event->button() == Qt::RightButton)
        Q_EMIT SignalForPopupMode(event->globalPosition().toPoint());
}

void KqDockingButton::closeEvent(QCloseEvent* event)
{
    Dispose();
    event->accept();
}

} // namespace Quilvane
