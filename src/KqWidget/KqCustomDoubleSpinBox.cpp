/*
 * Configures a decimal spin box whose style 1 leaves little more than the arrows.
 */
#include "KqWidget/KqCustomDoubleSpinBox.h"

#include <QLineEdit>

namespace Quilvane {

KqCustomDoubleSpinBox::KqCustomDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

KqCustomDoubleSpinBox::KqCustomDoubleSpinBox(QWidget* parent, int style) : KqCustomDoubleSpinBox(parent)
{
    SetStyle(style);
}

void KqCustomDoubleSpinBox::SetStyle(int value)
{
    // Leaving style 1 does not undo it: the step, style sheet and hidden field stay as they were
    // set.
    style = value;
    if (style != 1)
        return;
    setSingleStep(0.01);
    setStyleSheet(QStringLiteral("QDoubleSpinBox {background-color: transparent; border-color: transparent;}"));
    lineEdit()->hide();
}

} // namespace Quilvane
