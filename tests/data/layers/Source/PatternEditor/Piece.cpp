// Planted: the document includes a render header.
#include "Source/Ingredient/Document.h"
#include "Source/Renderer/Buffer.h"
