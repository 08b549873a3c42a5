// Planted: a network service shows a widget of its own.
#include <QMessageBox>
#include "Source/Ingredient/Document.h"
