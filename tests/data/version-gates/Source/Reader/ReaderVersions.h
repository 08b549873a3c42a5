#pragma once

// The versions a reader gates on, each named for what it brought.

namespace Quilvane {

// The count of records before them.
constexpr int kReaderCountVersion = 4;

} // namespace Quilvane
