// The simulation presets of the Library: the list read from the preset
// folder, making a preset current, the "Custom" presets and the preset kind.
#include "Source/Ingredient/Library/Library.h"

#include <QDebug>
#include <QDir>

#include "Source/Common/LastUsedFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"

namespace Quilvane {

namespace {

bool IsCustomPreset(const SimulationProperties& preset)
{
    return preset.GetPresetName().compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0;
}

} // namespace

void Library::LoadSimulationPresets()
{
    // Each preset record asks for its own thread count when it is brought
    // into range; the document's count must survive the loading.
    const unsigned threads = simulationState->simulationProperties.GetThreadCount();

    // While set, each file names its preset after itself; a later reload
    // must not make its presets the document's "Custom" settings either.
    simulationState->loadingSimulationPresets = true;
    simulationState->simulationPresets.clear();
    const QString folder = GetDefaultFolderPath(kFolderSimulationPreset);
    // By name, ignoring case, so that the list is the same on every machine.
    const QStringList files = folder.isEmpty()
                                  ? QStringList()
                                  : QDir(folder).entryList({QStringLiteral("*.smp")}, QDir::Files | QDir::Readable,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        auto preset = std::make_unique<SimulationProperties>();
        const QString path = folder + QLatin1Char('/') + file;
        if (!LoadSimulationPropertyFile(*preset, path)) {
            qCWarning(lcModel).noquote() << "Simulation preset skipped, the file does not read:" << path;
            continue;
        }
        simulationState->simulationPresets.push_back(std::move(preset));
    }
    auto custom = std::make_unique<SimulationProperties>();
    custom->SetPresetName(QStringLiteral("Custom"));
    custom->Update();
    simulationState->simulationPresets.push_back(std::move(custom));
    simulationState->loadingSimulationPresets = false;

    simulationState->simulationProperties.SetThreadCount(threads);
}

namespace {

// Kind codes stored by the selections.
constexpr int kKindNormal = 0;
constexpr int kKindNonlinear = 2;

} // namespace

void Library::ResetSimulationToNormal()
{
    SetSimulationPresetKind(kKindNormal);
    ApplySimulationPresetAt(static_cast<unsigned>(FindSimulationPreset(QStringLiteral("Normal"))));
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->ShowItemProperties(&simulationState->simulationProperties);
}

void Library::SelectNonlinearSimulationPreset()
{
    SetSimulationPresetKind(kKindNonlinear);
    ApplySimulationPresetAt(static_cast<unsigned>(FindSimulationPreset(QStringLiteral("Nonlinear"))));
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->ShowItemProperties(&simulationState->simulationProperties);
}

void Library::SelectCustomSimulationPreset()
{
    SetSimulationPresetKind(kKindNormal);
    ApplySimulationPresetAt(static_cast<unsigned>(FindSimulationPreset(QStringLiteral("Custom"))));
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->ShowItemProperties(&simulationState->simulationProperties);
}

bool Library::ApplySimulationPreset(const SimulationProperties& preset)
{
    simulationState->simulationProperties.SetName(preset.GetName());
    simulationState->simulationProperties.SetPresetName(preset.GetPresetName());
    simulationState->simulationProperties.CopyPresetValues(preset);
    simulationState->simulationProperties.Update();
    return UpdateSimulationPresetKind();
}

void Library::ApplySimulationPresetAt(unsigned index)
{
    // -1 from a failed search arrives as the largest index and is ignored.
    if (index >= simulationState->simulationPresets.size() || !simulationState->simulationPresets[index])
        return;
    ApplySimulationPreset(*simulationState->simulationPresets[index]);
}

void Library::CopyToCustomSimulationPresets(const SimulationProperties& source)
{
    for (const std::unique_ptr<SimulationProperties>& preset : simulationState->simulationPresets) {
        if (preset && IsCustomPreset(*preset))
            preset->CopyParameters(source);
    }
}

void Library::SetCustomSimulationPresetAndApply(const SimulationProperties& source, unsigned index)
{
    CopyToCustomSimulationPresets(source);
    ApplySimulationPresetAt(index);
}

bool Library::UpdateSimulationPresetKind()
{
    const QString name = simulationState->simulationProperties.GetPresetName();
    const char* const names[] = {"Normal", "Complete", "Nonlinear"};
    for (int kind = 0; kind < 3; ++kind) {
        if (name == QLatin1String(names[kind])) {
            SetSimulationPresetKind(kind);
            return true;
        }
    }
    return false;
}

} // namespace Quilvane
