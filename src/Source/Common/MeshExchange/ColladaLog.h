#pragma once

#include <cstddef>

// The COLLADA reader's diagnostic lines in the document's log category.
namespace Quilvane {

// A read writes at most this many lines; a document with thousands of
// refused elements would otherwise write the log file line by line for
// minutes and push out what led up to the read.
constexpr std::size_t kMaxColladaLogLinesPerRead = 200;

// The Logger's recorder in the running program. The reader's progress steps
// ("Start ...", "Finish ...", "Create ...") become debug entries of lcModel;
// every other line names something refused, cut, skipped or not found and
// becomes a warning. A read starts with its "Start Collada File" line; past
// kMaxColladaLogLinesPerRead lines of one read, one warning says the rest is
// left out.
void WriteColladaLogLine(const char* line);

} // namespace Quilvane
