#pragma once

#include <QString>

// Checks of what the display offers: OpenGL and the installed fonts. Both
// need a graphical application and answer false without one.

namespace Quilvane {

// True when an OpenGL context of version 1.3 or later can be made.
bool CheckOpenGLSupport();

// True when the installed font families contain the name exactly
// (case-sensitive).
bool IsFontFamilyInstalled(const QString& family);

// Whether "uitest.txt" lies in the program folder; always false in release
// builds, where no test switch exists.
bool IsUiTestMode();

} // namespace Quilvane
