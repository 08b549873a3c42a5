// The dialog folders are gui, their subfolders with them, and take the
// document from their context.
#include <QDialog>

#include "KqWidget/Swatch.h"

void Wizard()
{
    Library::GetInstance()->Touch();
}
