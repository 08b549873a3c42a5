/*
 * Gives a tool-bar button its theme size and look, and adapts its tool tip and drop-down menu to
 * the current scale. The constructor fixes size and style once; afterwards events do the work. A
 * tool tip request refreshes the scale factor and rescales the button, a press styles a delayed
 * menu before it can open, and a triggered action passes the keyboard focus to the central widget.
 */
#include "KqWidget/KqToolButton.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>

#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

QSize ThemeButtonSize()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    return {static_cast<int>(theme->toolButtonIconWidth), static_cast<int>(theme->toolButtonIconHeight)};
}

} // namespace

KqToolButton::KqToolButton(QWidget* parent) : QToolButton(parent), KqResizingWidgetInterface(this)
{
    Init();
    connect(this, &QToolButton::triggered, this, &KqToolButton::OnActionTriggered);
}

KqToolButton::~KqToolButton() = default;

QString KqToolButton::BuildStyleSheet()
{
    // The order of the state rules matters, as the later of two equally specific rules wins: a
    // checked button under the mouse shows the checked image, and a pressed one the pressed image.
    // The popupMode value 1 is Qt's MenuButtonPopup, so the rule that makes room for the arrow
    // applies to split buttons only.
    return QStringLiteral(
               "QToolButton {border-image: url(:Quilvanix/Resources/ToolBar/Toolbar_MouseAction_None.svg) 1; "
               "border-width: 1px; padding: 0px; margin: 0px; border: 1px solid transparent;}"
               "QToolButton:hover {border-image: url(:Quilvanix/Resources/ToolBar/Toolbar_MouseAction_Over.svg) 1;}"
               "QToolButton:checked {border-image: url(:Quilvanix/Resources/ToolBar/Toolbar_MouseAction_On.svg) "
               "1;}"
               "QToolButton:pressed {border-image: url(:Quilvanix/Resources/ToolBar/Toolbar_MouseAction_Press.svg) "
               "1;}") +
           QStringLiteral("QToolButton[popupMode=\"1\"]") +
           QStringLiteral(" {padding-right: 7px; margin-left: 0px; margin-right: -1px;}"
                          "QToolButton::menu-button {background: transparent; background-image: "
                          "url(:Quilvanix/Resources/ToolBar/toolbar_common_drop_none.png); background-repeat: none;}"
                          "QToolButton::menu-button:hover {background-image: "
                          "url(:Quilvanix/Resources/ToolBar/toolbar_common_drop_over.png);}"
                          "QToolButton::menu-button:pressed {background-image: "
                          "url(:Quilvanix/Resources/ToolBar/toolbar_common_drop_on.png);}"
                          "QToolButton::menu-arrow {background: transparent;}");
}

void KqToolButton::Init()
{
    // A general name that SetDefaultActionWithName replaces with the action's.
    setObjectName(QStringLiteral("KqToolButton"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(ThemeButtonSize());
    SetScaledStyleSheet(this, BuildStyleSheet());
}

std::optional<QSize> KqToolButton::GetScalingBaseSize() const
{
    return ThemeButtonSize();
}

// Focus moves only if the button sits in a bar whose parent is a main window with a central
// widget; otherwise it stays where it is.
void KqToolButton::OnActionTriggered(QAction*)
{
    QWidget* bar = parentWidget();
    auto* window = bar != nullptr ? qobject_cast<QMainWindow*>(bar->parentWidget()) : nullptr;
    if (window != nullptr && window->centralWidget() != nullptr)
        window->centralWidget()->setFocus(Qt::OtherFocusReason);
}

bool KqToolButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The tip takes the scale of the screen the button is on.
        UpdateScaleFactorForScreen(GetScreenNumber(this));
        // The tool tip font is shared by the whole application, so it is set again before each tip
        // of this button. A pixel size must be above zero, hence the lower bound of 1.
        QFont font = QApplication::font();
        font.setPixelSize(qMax(1, ScaleInt(ColorAndStyleSheet::GetInstance()->baseFontSize)));
        QToolTip::setFont(font);
        Rescale();
    }
    return QToolButton::event(event);
}

void KqToolButton::mousePressEvent(QMouseEvent* event)
{
    // The base class starts the delay for the menu on this press, so the styling has to come
    // before the call to it.
    if (popupMode() == QToolButton::DelayedPopup && menu() != nullptr && !menu()->actions().isEmpty()) {
        if (KqResizingWidget* resizer = GetResizingWidget())
            resizer->ApplyScaledMenuStyle(menu());
    }
    QToolButton::mousePressEvent(event);
}

void KqToolButton::leaveEvent(QEvent*) {}

// If either pointer is null nothing changes. The button does not take ownership of the action.
void SetDefaultActionWithName(KqToolButton* button, QAction* action)
{
    if (button == nullptr || action == nullptr)
        return;
    button->setObjectName(action->objectName());
    button->setDefaultAction(action);
}

} // namespace Quilvane
