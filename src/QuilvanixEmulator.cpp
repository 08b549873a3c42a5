#include <memory>

#include <QString>

#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Quilvanix.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {
constexpr const char* kSource = "QuilvanixEmulator";
} // namespace

PPEMainWidget* Quilvanix::GetPPEMainWidget()
{
    kqAssert(ppeMainWidget != nullptr, kSource, __LINE__);
    return ppeMainWidget;
}

std::shared_ptr<Fabric> Quilvanix::GetEmulatorFabric()
{
    return ppeMainWidget != nullptr ? ppeMainWidget->GetFabric() : nullptr;
}

void Quilvanix::SetEmulatorProgress(const QString& text, int percent)
{
    if (ppeMainWidget != nullptr)
        ppeMainWidget->SetProgress(text, percent);
}

void Quilvanix::GetEmulatorSwatchLength(double& millimetres)
{
    if (ppeMainWidget != nullptr)
        ppeMainWidget->GetSwatchLength(millimetres);
}

bool Quilvanix::ConfirmLeavingEmulatorMode()
{
    if (ppeMainWidget != nullptr && !ppeMainWidget->ConfirmModeChange())
        return false;
    // The emulator's test runs worked on the document's simulation
    // properties; the user's own come back whole.
    if (emulatorKeptSimulationProperties) {
        Library::GetInstance()->GetSimulationProperties().Assign(*emulatorKeptSimulationProperties);
        emulatorKeptSimulationProperties.reset();
    }
    return true;
}

} // namespace Quilvane
