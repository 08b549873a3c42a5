/*
 * Builds the icon, the button and the label style from which a dock title bar is put together; the
 * button maker takes its icon from the icon maker.
 */
#include "KqWidget/DockTitleBarButtons.h"

#include <QToolButton>

#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

QIcon MakeDockTitleBarIcon(const QString& name)
{
    const QString folder = QStringLiteral(":/Quilvanix/Resources/WidgetTitleBar/");
    QIcon icon;
    icon.addFile(folder + name + QStringLiteral("_none.svg"), QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    icon.addFile(folder + name + QStringLiteral("_over.svg"), QSize(1000, 1000), QIcon::Active, QIcon::Off);
    return icon;
}

QToolButton* MakeDockTitleBarButton(QWidget* parent, const QString& objectName, const QString& imageName)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(20, 20);
    button->setIconSize(QSize(20, 20));
    // Auto-raise also matters for the icon: Qt's common style picks the Active image under the
    // mouse only for auto-raise buttons.
    button->setAutoRaise(true);
    button->setIcon(MakeDockTitleBarIcon(imageName));
    return button;
}

QString DockTitleBarLabelStyleSheet()
{
    // The size is read at each call, so a label keeps its old size until it is given a new sheet.
    return QStringLiteral("QLabel { font-size:%1; background : transparent; border: none;}")
        .arg(ColorAndStyleSheet::GetInstance()->fontSizePx);
}

} // namespace Quilvane
