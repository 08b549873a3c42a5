#pragma once

// Simulation property files (".smp"). The program writes one form, the value
// map of SimulationProperties::SaveToMap; it also reads the text form of
// older writers, which starts with "Version". Files come from outside: a
// file that is too large, cut off, of an unknown text version or holding a
// number that is not finite is refused (false) and leaves the properties
// unchanged.

#include <cstdint>

#include <QByteArray>
#include <QString>

namespace Quilvane {

class SimulationProperties;

// Real files are a few hundred bytes.
inline constexpr int64_t kMaxSimulationPropertyFileSize = 1 << 20;

// Writes the value-map form through a temporary file beside the path; false
// (the old file untouched) when it cannot be written.
bool SaveSimulationPropertyFile(const SimulationProperties& properties, const QString& path);

// Reads either form. The text form takes the preset name from the file name
// (without its last four characters, the ".smp"). See
// LoadSimulationPropertyMapFile for the value-map form.
bool LoadSimulationPropertyFile(SimulationProperties& properties, const QString& path);

// Reads the value-map form only. Then, while the Library loads its preset
// folder, the preset is named after the file (without its last four
// characters); otherwise a preset not named "Normal" or "Complete" is copied
// into the Library's "Custom" presets and "Custom" is made current.
bool LoadSimulationPropertyMapFile(SimulationProperties& properties, const QString& path);

// The same two readers on the bytes of a file of that name.
bool LoadSimulationPropertyData(SimulationProperties& properties, const QByteArray& bytes, const QString& fileName);
bool LoadSimulationPropertyMapData(SimulationProperties& properties, const QByteArray& bytes, const QString& fileName);

} // namespace Quilvane
