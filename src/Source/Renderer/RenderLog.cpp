/*
 * Defines the log category through which render warnings can be filtered.
 */
#include "Source/Renderer/RenderLog.h"

namespace Quilvane {

Q_LOGGING_CATEGORY(lcRender, "quilvanix.render")

} // namespace Quilvane
