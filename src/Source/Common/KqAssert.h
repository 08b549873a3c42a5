#pragma once

#include <functional>

#include <QString>

// Checks of programming assumptions. A failed check writes a bug report and
// ends the program through the fatal-error path; it is never used for the
// content of files, documents or user input. Callers pass their source path
// (such as "Source/Ingredient/Instance") and line, or use KQ_ASSERT.

namespace Quilvane {

void kqAssertFailed(const char* source, int line);
void kqAssertWithMessageFailed(const char* source, int line, const QString& message);
void kqAssertWithoutDialogFailed(const char* source, int line, const QString& message);

// An assertion that holds costs one test of its condition.
inline void kqAssert(bool condition, const char* source, int line)
{
    if (!condition)
        kqAssertFailed(source, line);
}

// As kqAssert, with the message appended to the bug report.
inline void kqAssertWithMessage(bool condition, const char* source, int line, const QString& message)
{
    if (!condition)
        kqAssertWithMessageFailed(source, line, message);
}

// A failed check that shows no message: bug report with the message, an
// upload only when the user opted in to silent reports, then the quit request.
inline void kqAssertWithoutDialog(bool condition, const char* source, int line, const QString& message)
{
    if (!condition)
        kqAssertWithoutDialogFailed(source, line, message);
}

// Called first by every failed assertion with the caller's source, line and
// message (empty for kqAssert). Returning true takes the failure over: no
// report, no box, no quit. Tests install one; the program has none.
using AssertHandler = std::function<bool(const char* source, int line, const QString& message)>;
// Installs the handler (an empty one removes it) and returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);

// While on, the fatal path raises a std::exception carrying its message
// instead of showing the box and quitting. Off (0) at start.
void SetErrorsAsExceptions(int on);
bool AreErrorsExceptions();
// Raises a std::exception carrying the text while the switch is on.
void RaiseIfErrorsAsExceptions(const char* text);

} // namespace Quilvane

#define KQ_ASSERT(condition) ::Quilvane::kqAssert(static_cast<bool>(condition), __FILE__, __LINE__)
#define KQ_ASSERT_MSG(condition, message)                                                                              \
    ::Quilvane::kqAssertWithMessage(static_cast<bool>(condition), __FILE__, __LINE__, (message))
