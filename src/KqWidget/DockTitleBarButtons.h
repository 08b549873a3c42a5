#pragma once

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

namespace Quilvane {

// The pieces the dock title bars share: their 20 x 20 buttons and their
// icons, and the style of their title label.

// The icon of a title-bar image pair: "<name>_none.svg" for the normal mode
// and "<name>_over.svg" for the mouse-over mode, from the widget title-bar
// images.
QIcon MakeDockTitleBarIcon(const QString& name);

// A fixed 20 x 20 auto-raise tool button of the title bar with that object
// name and the icon of the image pair.
QToolButton* MakeDockTitleBarButton(QWidget* parent, const QString& objectName, const QString& imageName);

// The title label's style: the theme's base font size on no background.
QString DockTitleBarLabelStyleSheet();

} // namespace Quilvane
