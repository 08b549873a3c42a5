// Drawing of the document: a render file by its name, so OpenGL is allowed.
#include <QOpenGLFunctions>

#include "Source/Ingredient/Document.h"
#include "Source/Renderer/Buffer.h"
