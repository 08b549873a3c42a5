#include "Source/PatternEditor/Editor2D.h"

namespace Quilvane {

void Editor2D::KeyPress(int /*key*/, int /*flag*/, QKeyEvent* /*event*/) {}

void Editor2D::KeyRelease(int /*key*/) {}

} // namespace Quilvane
