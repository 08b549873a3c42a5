#include "Dialog/DialogImportOBJ.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace Quilvane {

bool DialogImportOBJ::eventFilter(QObject* watched, QEvent* event)
{
    return KqDialog::eventFilter(watched, event);
}

void DialogImportOBJ::keyPressEvent(QKeyEvent* event)
{
    KqDialog::keyPressEvent(event);
}

void DialogImportOBJ::closeEvent(QCloseEvent* event)
{
    KqDialog::closeEvent(event);
}

void DialogImportOBJ::UpdateFrameObjectInnerState() {}

void DialogImportOBJ::InitThickType() {}

} // namespace Quilvane
