// Planted: the document reaches a widget of the kit.
#include "KqWidget/Swatch.h"
#include "Source/Ingredient/Document.h"
