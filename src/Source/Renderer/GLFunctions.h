#pragma once

class QOpenGLFunctions;
class QOpenGLFunctions_2_1;

namespace Quilvane {

// The OpenGL entry points of the current context, resolved once per context
// by Qt (there is no other loader). The 2.1 set holds the fixed-function and
// GLSL calls the drawing uses; framebuffer objects come from the base set.
// Null when no context is current, or when the current one offers no
// fixed-function calls (a core profile).
QOpenGLFunctions_2_1* GetGLFunctions();
QOpenGLFunctions* GetGLBaseFunctions();

// Whether an OpenGL context is current on the calling thread; the question
// the document library asks through Library::SetGLContextQuery.
bool IsGLContextCurrent();

// The framebuffer the context draws into when no other is bound (never
// assume 0: a window or an offscreen surface may own another).
unsigned int GetDefaultFramebufferName();

// glFinish and glFlush of the current context; nothing without one. Code
// that saves or reads back what it just drew finishes first.
void GLFinish();
void GLFlush();

// The lighting and smoothing state of lit drawing: ambient light (0, 0, 0,
// 1), normalisation, lighting, alpha test above 0.01, nicest smoothed lines
// and points, seamless cube maps.
void ApplyLitDrawingState(QOpenGLFunctions_2_1* gl);

// The matte front and back material of unlit-looking surfaces: ambient
// 0.3, diffuse 0.7, no specular or emission, shininess 0.
void ApplyMatteMaterial(QOpenGLFunctions_2_1* gl);

// Pushes the enable, polygon, line and point state (and the current colour
// with saveColour) and sets up lines and points drawn over a surface:
// unlit, pulled towards the eye by polygon offset (-2.5, -10), lines 2 wide,
// points of size 4. The caller pops the state.
void BeginOverlayLines(QOpenGLFunctions_2_1* gl, bool saveColour);

// The square [0, 1]² in immediate mode, each corner's texture coordinates
// equal to its position.
void DrawUnitQuad(QOpenGLFunctions_2_1* gl);

} // namespace Quilvane
