#pragma once

#include <QString>
#include <QStringList>

namespace Quilvane {

// The default documents that ship in the data folder, relative to it.
// The avatar package holds the avatar's record as "DefaultAvatar.dan".
inline const QString kDefaultAvatarPackagePath = QStringLiteral("Avatar/DefaultAvatar.avt");
inline const QString kDefaultAvatarIdlePath = QStringLiteral("Avatar/DefaultAvatar_Idle.anm");
inline const QString kDefaultProjectPath = QStringLiteral("Project/Untitled_Tz.ZPrj");
inline const QString kDefaultBackgroundPath = QStringLiteral("Preferences/3D_Background_Image/img_3dwindow_bg_Tz5.png");

// Every file the generator writes, relative to the data folder.
QStringList DefaultAssetPaths();

// Writes the default avatar (its package and its idle motion), the default
// project (that avatar loaded into a new scene, no garment) and the
// environment images into the data folder (ending with "/"). Meant for a
// fresh process: the files name the avatar's elements by ID, and a fresh
// process numbers them the same on every run. False with a message on
// standard error when a file cannot be written.
bool WriteDefaultAssets(const QString& dataFolder);

// Writes the files anew into a temporary folder and compares them with
// those in the data folder; the motion file is compared without its
// container header, the avatar package by the record it holds and the
// project member by member (its avatar by the record), as their headers and
// archives hold the time of writing. False names the first file
// that differs.
bool CheckDefaultAssets(const QString& dataFolder);

} // namespace Quilvane
