#include "Dialog/DialogImportOBJ.h"

#include "ui_ImportOBJ.h"

namespace Quilvane {

DialogImportOBJ::~DialogImportOBJ()
{
    delete ui;
}

} // namespace Quilvane
