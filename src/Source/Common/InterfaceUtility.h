#pragma once

#include <QString>

// Checks of what the display offers. The OpenGL check is the render
// layer's (CheckOpenGLSupport, Source/Renderer/OffscreenGLContext.h).

namespace Quilvane {

// True when the installed font families contain the name exactly
// (case-sensitive); false without a graphical application.
bool IsFontFamilyInstalled(const QString& family);

// Whether "uitest.txt" lies in the program folder; always false in release
// builds, where no test switch exists.
bool IsUiTestMode();

} // namespace Quilvane
