// Planted: OpenGL and an action in the document.
#include "Source/Ingredient/Document.h"

#include <QAction>
#  include <QOpenGLContext>
