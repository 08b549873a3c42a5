#include "PropertyGrid/KqSubPropertyItemT.h"

namespace Quilvane {

KqSubPropertyItemT::~KqSubPropertyItemT() = default;

} // namespace Quilvane
