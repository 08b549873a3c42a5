/*
 * Holds the one process-wide pointer to the crash service; it is never deleted here, so its setter
 * keeps ownership.
 */
#include "Source/Common/ICrashHandleService.h"

namespace Quilvane {

namespace {

ICrashHandleService* crashHandleService = nullptr;

} // namespace

ICrashHandleService::~ICrashHandleService() = default;

ICrashHandleService* GetCrashHandleService()
{
    return crashHandleService;
}

void SetCrashHandleService(ICrashHandleService* service)
{
    crashHandleService = service;
}

} // namespace Quilvane
