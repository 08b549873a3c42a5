/*
 * Holds the window's quit entry point, which does nothing when called.
 */
#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::QuitAfterSaveQuestion() {}

} // namespace Quilvane
