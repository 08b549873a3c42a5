/*
 * Defines the logging category lcModel, whose filter name is quilvanix.model.
 */
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

Q_LOGGING_CATEGORY(lcModel, "quilvanix.model")

} // namespace Quilvane
