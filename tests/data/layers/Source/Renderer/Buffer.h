#pragma once

#include <QOpenGLBuffer>

// Planted: render reaches up into the windows.
#include "Shell.h"
