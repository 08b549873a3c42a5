#pragma once

#include <QOpenGLFramebufferObject>

#include "Source/Ingredient/Document.h"
