// The dialog folders are gui, their subfolders with them.
#include <QDialog>

#include "KqWidget/Swatch.h"
