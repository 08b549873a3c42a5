#pragma once

namespace Quilvane {

class StretchCurve {};

} // namespace Quilvane
