/*
 * Gives the declared logging category its single definition and the name that rules match.
 */
#include "Source/Common/BaseLog.h"

namespace Quilvane {

Q_LOGGING_CATEGORY(lcBase, "quilvanix.base")

} // namespace Quilvane
