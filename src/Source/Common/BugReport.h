#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Bug report files: where they go, how they are named, and how their bytes
// are written. Reports live in a private per-user folder; each report is a
// new file, never one that exists already, and never through a link. The
// program's own logs are appended to with the same guards.

namespace Quilvane {

// The per-user folder of bug reports: the application's local data folder +
// "/BugReports". Nothing is created here.
QString GetBugReportFolder();

// "BugReport_" + the local time as "yyyy_MM_dd_hh_mm_ss" (24-hour clock) +
// ".txt"; a sequence number above 1 is appended as "_<n>" before ".txt" so
// that reports of the same second get names of their own.
QString GetBugReportFileName(const QDateTime& time, int sequence);

// Writes the bytes into a new report file of the report folder, named for the
// given time, and returns its path; "" when no report could be written. The
// folder is made with owner-only access when missing and refused when it is
// a link or not a folder of this user. A name already taken (by a file or a
// link) moves on to the next sequence number; the file is created with
// owner-only access and never opened through a link.
QString WriteNewBugReport(const QByteArray& content, const QDateTime& time = QDateTime::currentDateTime());

// A copy of the program's log for a report, written as WriteNewBugReport
// writes a report, into a file named "Log_" + the time as there (with the
// same sequence numbers) + ".txt". Its path, "" when none was written.
QString WriteNewLogExcerpt(const QByteArray& content, const QDateTime& time = QDateTime::currentDateTime());

// The assertion form of a report: "kqAssert filePath = <source>, line =
// <line>" on the first line, then the document's part (may be empty), then
// the message. Written as WriteNewBugReport does; its path, "" when none.
QString WriteAssertionBugReport(const char* source, int line, const QByteArray& documentPart, const QString& message);

// Appends the bytes to the named file of the folder, guarded as reports are:
// the folder is made (or narrowed) to owner-only access and refused when it
// is a link or not this user's; the file is made with owner-only access
// (an existing one is narrowed to it), never opened through a link, and
// refused unless it is a regular file of this user's with no second name.
// Serves the program's own logs beside their data. False when not all of
// the bytes were written.
bool AppendToPrivateFile(const QString& folder, const QString& name, const QByteArray& content);

// The text as Latin-1 bytes, one "?" for each character outside Latin-1.
QByteArray ToLatin1Report(const QString& text);

// The caller's source path as reports show it: a compiler path inside the
// source tree loses the tree's own folder ("/.../Source/Common/X.cpp" becomes
// "Source/Common/X.cpp"); anything else stays as given.
QString GetReportSourcePath(const char* source);

} // namespace Quilvane
