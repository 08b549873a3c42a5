// The tools below the document folder are gui.
#include <QMouseEvent>
#include <QWidget>

#include "Source/Ingredient/Document.h"
