#pragma once

namespace Quilvane {
class Line;
}

namespace QuilvanixTest {

// The side radius the line stores, which its getter hides while side
// geometry is off: the value of "iSideRadiusPercent" in its record, -1
// without one.
int StoredSideRadius(const Quilvane::Line& line);

} // namespace QuilvanixTest
