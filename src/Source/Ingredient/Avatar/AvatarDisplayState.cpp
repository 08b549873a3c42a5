/*
 * Loads and saves the avatar display state through a default-constructed QSettings. One key table
 * drives both directions, so a flag added to it is read and written alike, while the display mode
 * goes separately as an integer.
 */
#include "Source/Ingredient/Avatar/AvatarDisplayState.h"

#include <QSettings>

#include "Source/Common/SettingsUtility.h"

namespace Quilvane {

namespace {

constexpr SettingsBoolKey<AvatarDisplayState> kBools[] = {
    {"ShowMeasure", &AvatarDisplayState::ShowMeasure},
    {"ShowJoint", &AvatarDisplayState::ShowJoint},
    {"ShowAvatarTape", &AvatarDisplayState::ShowAvatarTape},
    {"ShowArrangementPoint", &AvatarDisplayState::ShowArrangementPoint},
    {"ShowArrangementVolume", &AvatarDisplayState::ShowArrangementVolume},
};

// Leaves both groups open: each caller's QSettings is a local, so the nesting ends with it.
void OpenGroup(QSettings& settings)
{
    settings.beginGroup(QStringLiteral("Status"));
    settings.beginGroup(QStringLiteral("Avatar Display State"));
}

} // namespace

void AvatarDisplayState::CopyFrom(const AvatarDisplayState& other)
{
    *this = other;
}

void AvatarDisplayState::LoadSettings()
{
    QSettings settings;
    OpenGroup(settings);
    LoadSettingBools(settings, *this, kBools);
    ReadSettingInt(settings, QStringLiteral("DisplayMode"), DisplayMode);
}

void AvatarDisplayState::SaveSettings() const
{
    QSettings settings;
    OpenGroup(settings);
    SaveSettingBools(settings, *this, kBools);
    settings.setValue(QStringLiteral("DisplayMode"), DisplayMode);
}

} // namespace Quilvane
