/*
 * Holds one process-wide pointer to the current presenter. Its owner must install null or another
 * presenter before destroying it; the returned previous pointer lets a temporary replacement be
 * undone.
 */
#include "Source/Common/MessagePresenter.h"

namespace Quilvane {

namespace {

MessagePresenter* installedPresenter = nullptr;

} // namespace

MessagePresenter::~MessagePresenter() = default;

QString MessagePresenter::GetReportDescription() const
{
    return QString();
}

bool MessagePresenter::SendsAcceptedReports() const
{
    return false;
}

MessagePresenter* SetMessagePresenter(MessagePresenter* presenter)
{
    MessagePresenter* previous = installedPresenter;
    installedPresenter = presenter;
    return previous;
}

MessagePresenter* GetMessagePresenter()
{
    return installedPresenter;
}

} // namespace Quilvane
