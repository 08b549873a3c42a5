#pragma once

#include <QByteArray>
#include <QString>

// The zipper slider and puller packages the program ships,
// Preset/Zipper/Slider_01.zsd and Preset/Zipper/Puller_01.zpl of the data
// folder: a slider body with the puller's hinge marked on it and a flat tab.
// Their zip entries carry a fixed stamp, so the archives are the same on
// every run.

namespace Quilvane {

inline constexpr const char* kDefaultSliderPackagePath = "Preset/Zipper/Slider_01.zsd";
inline constexpr const char* kDefaultPullerPackagePath = "Preset/Zipper/Puller_01.zpl";

// The zip archives the two containers hold; empty when an entry could not be
// written. (The containers stamp their own header with the time they are
// written, so the archives are what is compared.)
QByteArray DefaultSliderArchive();
QByteArray DefaultPullerArchive();
// The archive of the container at path; empty when it is none of the kind.
QByteArray ReadPackageArchive(const QString& path, int kind);
// The archive as the content of a new container of the kind.
bool WritePackage(const QString& path, int kind, const QByteArray& archive);

} // namespace Quilvane
