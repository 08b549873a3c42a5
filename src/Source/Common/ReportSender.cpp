/*
 * Defines the virtual destructor of the abstract sender outside its header.
 */
#include "Source/Common/ReportSender.h"

namespace Quilvane {

ReportSender::~ReportSender() = default;

} // namespace Quilvane
