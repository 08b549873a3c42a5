#pragma once

#include <string>

namespace Quilvane {
class UnReFunction;
}

namespace QuilvanixTest {

// What the undo record's Print writes (its first 255 bytes).
std::string PrintedRecord(const Quilvane::UnReFunction& record);

} // namespace QuilvanixTest
