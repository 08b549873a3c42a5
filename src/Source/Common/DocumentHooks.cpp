/*
 * Keeps one process-wide set of callbacks through which low-level helpers reach the open document;
 * it stays complete because empty members are filled with the no-document answers before the set
 * is stored.
 */
#include "Source/Common/DocumentHooks.h"

#include <QByteArray>

#include "Source/Common/BugReport.h"
#include "Source/Common/HookFallback.h"

namespace Quilvane {

namespace {

DocumentHooks WithoutDocument()
{
    DocumentHooks hooks;
    hooks.writeBugReport = [](const char* source, int line, const QString& message) {
        return WriteAssertionBugReport(source, line, QByteArray(), message);
    };
    hooks.getReportSender = []() -> ReportSender* { return nullptr; };
    hooks.areMessageBoxesEnabled = [] { return true; };
    hooks.isViewInteractionEnabled = [] { return true; };
    hooks.setViewInteractionEnabled = [](bool) {};
    return hooks;
}

// Built on first use, so GetDocumentHooks has answers before anything is installed, even during
// static initialisation.
DocumentHooks& Installed()
{
    static DocumentHooks hooks = WithoutDocument();
    return hooks;
}

} // namespace

void SetDocumentHooks(DocumentHooks hooks)
{
    const DocumentHooks fallback = WithoutDocument();
    FillIfEmpty(hooks.writeBugReport, fallback.writeBugReport);
    FillIfEmpty(hooks.getReportSender, fallback.getReportSender);
    FillIfEmpty(hooks.areMessageBoxesEnabled, fallback.areMessageBoxesEnabled);
    FillIfEmpty(hooks.isViewInteractionEnabled, fallback.isViewInteractionEnabled);
    FillIfEmpty(hooks.setViewInteractionEnabled, fallback.setViewInteractionEnabled);
    // The whole set is replaced, so a member left empty gets the no-document answer, not the hook
    // installed before.
    Installed() = std::move(hooks);
}

const DocumentHooks& GetDocumentHooks()
{
    return Installed();
}

void ResetDocumentHooks()
{
    Installed() = WithoutDocument();
}

} // namespace Quilvane
