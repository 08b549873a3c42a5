/*
 * Passes each editingFinished of the line edit on as SignalForEditingFinished, through a
 * connection made in the constructor.
 */
#include "Dialog/CustomLineEditForName.h"

namespace Quilvane {

CustomLineEditForName::CustomLineEditForName(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &CustomLineEditForName::OnEditingFinished);
}

void CustomLineEditForName::OnEditingFinished()
{
    Q_EMIT SignalForEditingFinished();
}

} // namespace Quilvane
