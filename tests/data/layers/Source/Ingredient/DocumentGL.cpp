// Planted: OpenGL drawing named as such but kept in a document folder; only
// the folder decides, so this is a model file.
#include <QOpenGLFunctions>

#include "Source/Ingredient/Document.h"
#include "Source/Renderer/Buffer.h"
