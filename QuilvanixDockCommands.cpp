#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::ApplyDockWidgetModeState(KqDockWidget* /*dock*/, PlayMode /*mode*/) {}

void Quilvanix::ApplySideDocksForMode(PlayMode /*mode*/) {}

} // namespace Quilvane
