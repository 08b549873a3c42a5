/*
 * A right-click is left to the parent widget, to which the policy defers its handling.
 */
#include "KqWidget/KqCustomSpinBox.h"

namespace Quilvane {

KqCustomSpinBox::KqCustomSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

} // namespace Quilvane
