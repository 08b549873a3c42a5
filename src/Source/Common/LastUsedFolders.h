#pragma once

#include <QString>

#include <cstdint>

// The folder in which an open or save dialog starts, by the kind of file
// chosen: the folder last used for the kind, else the default folder the
// user set in the preferences, else a fixed folder of the assets or of the
// shipped data. Reads the settings group "Path" and never writes it.

namespace Quilvane {

// Names a kind of file for the start folder of file dialogs.
using FolderKind = int32_t;

inline constexpr FolderKind kFolderProject = 0;
inline constexpr FolderKind kFolderPhysicalPropertyPreset = 1;
inline constexpr FolderKind kFolderTopstitchPreset = 2;
inline constexpr FolderKind kFolderSeamAllowancePuckeringPreset = 3;
inline constexpr FolderKind kFolderSimulationPreset = 4;
inline constexpr FolderKind kFolderGarment = 5;
inline constexpr FolderKind kFolderAvatar = 6;
inline constexpr FolderKind kFolderPose = 7;
inline constexpr FolderKind kFolderMotion = 8;
inline constexpr FolderKind kFolderShoulderPad = 9;
inline constexpr FolderKind kFolderHanger = 10;
inline constexpr FolderKind kFolderColorPalette = 12;
inline constexpr FolderKind kFolderRdp = 13;
inline constexpr FolderKind kFolderAutosave = 14;
inline constexpr FolderKind kFolderCustomPalette = 16;
inline constexpr FolderKind kFolderPartialPhysicalPropertyPreset = 17;
inline constexpr FolderKind kFolderRqp = 20;
inline constexpr FolderKind kFolderPuckeringPreset = 22;
inline constexpr FolderKind kFolderConfiguratorCategory = 23;
inline constexpr FolderKind kFolderModularPreset = 24;
inline constexpr FolderKind kFolderBlockGroup = 25;
inline constexpr FolderKind kFolderFabricNormalMap = 26;
inline constexpr FolderKind kFolderGarmentInformation = 27;
inline constexpr FolderKind kFolderTrim = 28;

// The start folder for the kind: the last-used value as stored, else the
// preference value when it passes its check (an existing folder for most
// kinds), else the default. Kind 27 gives a file path. "" for kinds this
// reader does not know.
QString GetLastFolderPath(FolderKind kind);

// As GetLastFolderPath, but the preference value of kinds 0 to 9 and 17 is
// only checked for being non-empty; knows kinds 0 to 9, 13, 17, 25 and 28.
QString GetLastFolderPathB(FolderKind kind);

// The user's default folder for the kind, ignoring the last-used values.
QString GetDefaultFolderPath(FolderKind kind);

// "mstpFilePath " + major + "." + minor version: the preference key of the
// topstitch preset folder.
QString GetMultiStitchFolderKey();

// The path with "/" appended unless it ends with one ("" gives "/").
QString EnsureTrailingSlash(const QString& path);

} // namespace Quilvane
