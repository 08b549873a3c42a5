#include <memory>

#include <QString>

#include "Quilvanix.h"

namespace Quilvane {

PPEMainWidget* Quilvanix::GetPPEMainWidget()
{
    return ppeMainWidget;
}

std::shared_ptr<Fabric> Quilvanix::GetEmulatorFabric()
{
    return {};
}

void Quilvanix::SetEmulatorProgress(const QString& /*text*/, int /*percent*/) {}

void Quilvanix::GetEmulatorSwatchLength(double& /*millimetres*/) {}

bool Quilvanix::ConfirmLeavingEmulatorMode()
{
    return true;
}

} // namespace Quilvane
