/*
 * Copies the avatar display switches and the display mode, and keeps them in the application's
 * QSettings. Loading and saving walk the same key table and open the same group, so what one
 * writes the other finds.
 */
#include "Source/Ingredient/AvatarDisplayState.h"

#include <QSettings>

namespace Quilvane {

namespace {

struct BoolKey {
    const char* key;
    bool AvatarDisplayState::*member;
};

// Both loops run over this table, so a new switch needs one entry here to be loaded and saved.
constexpr BoolKey kBools[] = {
    {"ShowMeasure", &AvatarDisplayState::ShowMeasure},
    {"ShowJoint", &AvatarDisplayState::ShowJoint},
    {"ShowAvatarTape", &AvatarDisplayState::ShowAvatarTape},
    {"ShowArrangementPoint", &AvatarDisplayState::ShowArrangementPoint},
    {"ShowArrangementVolume", &AvatarDisplayState::ShowArrangementVolume},
};

void OpenGroup(QSettings& settings)
{
    // The groups nest, giving keys such as "Status/Avatar Display State/ShowJoint".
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
    for (const BoolKey& entry : kBools) {
        const QString key = QLatin1String(entry.key);
        // A missing key leaves the member at its present value.
        if (settings.contains(key))
            this->*entry.member = settings.value(key).toBool();
    }
    const QString modeKey = QStringLiteral("DisplayMode");
    if (settings.contains(modeKey)) {
        bool isNumber = false;
        const int mode = settings.value(modeKey).toInt(&isNumber);
        // Text that is no integer would convert to 0, so the old mode is kept instead.
        if (isNumber)
            DisplayMode = mode;
    }
}

void AvatarDisplayState::SaveSettings() const
{
    QSettings settings;
    OpenGroup(settings);
    for (const BoolKey& entry : kBools)
        settings.setValue(QLatin1String(entry.key), this->*entry.member);
    settings.setValue(QStringLiteral("DisplayMode"), DisplayMode);
}

} // namespace Quilvane
