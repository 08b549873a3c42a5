#pragma once

#include <functional>

#include <QString>

// What the assertion, error-report and message-box helpers need of the open
// document. They sit below the document model, so the document library
// installs these while it exists and removes them when it goes.

namespace Quilvane {

class ReportSender;

// Every member is callable once installed: SetDocumentHooks fills the ones
// left empty with the answers of a process without a document.
struct DocumentHooks {
    // Writes a bug report of the assertion form (Source/Common/BugReport.h)
    // with the document's part, the undo stack, and returns its path ("" when
    // none could be written). Without a document the report has no such part.
    std::function<QString(const char* source, int line, const QString& message)> writeBugReport;
    // Where accepted error reports go; null (nothing leaves the machine) when
    // none is set or there is no document.
    std::function<ReportSender*()> getReportSender;
    // Whether message boxes may be shown; true without a document.
    std::function<bool()> areMessageBoxesEnabled;
    // Whether the views react to input; true without a document, where
    // setting it does nothing.
    std::function<bool()> isViewInteractionEnabled;
    std::function<void(bool enabled)> setViewInteractionEnabled;
};

// Installs the hooks; members left empty answer as without a document.
void SetDocumentHooks(DocumentHooks hooks);
const DocumentHooks& GetDocumentHooks();
// Back to the answers of a process without a document.
void ResetDocumentHooks();

} // namespace Quilvane
