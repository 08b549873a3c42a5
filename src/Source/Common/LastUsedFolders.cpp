#include "Source/Common/LastUsedFolders.h"

#include <QSettings>

#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"

namespace Quilvane {

namespace {

// The first two numbers of the program version name the topstitch preset
// key of the preferences.
constexpr int kProgramMajorVersion = 4;
constexpr int kProgramMinorVersion = 1;

enum class Check { FolderExists, NotEmpty, FileExists };
enum class Base { Assets, Data };

struct KindEntry {
    FolderKind kind;
    const char* lastUsedKey; // null when the kind has none
    const char* preferenceKey; // null for the versioned topstitch key
    Check check;
    Base base;
    const char* defaultSubPath;
};

constexpr KindEntry kKinds[] = {
    {kFolderProject, "CurrentProjectFilePath", "projectFilePath", Check::FolderExists, Base::Assets, "Project/"},
    {kFolderPhysicalPropertyPreset, "CurrentPSPFilePath", "pspFilePath", Check::FolderExists, Base::Data,
     "Preset/Physical_Property/"},
    {kFolderTopstitchPreset, "CurrentMSTPFilePath", nullptr, Check::FolderExists, Base::Data,
     "Preset/Sewing/Multi_Stitch/Tz/"},
    {kFolderSeamAllowancePuckeringPreset, "CurrentSAPFilePath", "sapFilePath", Check::FolderExists, Base::Data,
     "Preset/Sewing/Seam_Allowance_Puckering/"},
    {kFolderSimulationPreset, "CurrentSMPFilePath", "smpFilePath", Check::FolderExists, Base::Data,
     "Preset/Simulation_Property/"},
    {kFolderGarment, "CurrentPacFilePath", "garmentFilePath", Check::FolderExists, Base::Assets, "Garment/"},
    {kFolderAvatar, "CurrentAvatarFilePath", "avatarFilePath", Check::FolderExists, Base::Assets, "Avatar/Body/"},
    {kFolderPose, "CurrentPoseFilePath", "poseFilePath", Check::FolderExists, Base::Assets, "Avatar/Pose/"},
    {kFolderMotion, "CurrentMotionFilePath", "motionFilePath", Check::FolderExists, Base::Assets, "Avatar/Motion/"},
    {kFolderShoulderPad, nullptr, "shoulderPadFilePath", Check::FolderExists, Base::Assets, "Materials/Shoulder_Pad/"},
    {kFolderHanger, nullptr, "hangerFilePath", Check::FolderExists, Base::Assets, "Avatar/Hanger/"},
    {kFolderColorPalette, "CurrentPaletteFilePath", "paletteFilePath", Check::NotEmpty, Base::Assets, "Palette/"},
    {kFolderRdp, "CurrentRDPFilePath", "rdpFilePath", Check::FolderExists, Base::Assets, "Project/"},
    {kFolderAutosave, nullptr, "autosaveFilePath", Check::NotEmpty, Base::Assets, "Autosave/"},
    {kFolderCustomPalette, nullptr, "CustomPaletteFolderPath", Check::NotEmpty, Base::Assets, "Palette/"},
    {kFolderPartialPhysicalPropertyPreset, "CurrentPartialPSPFilePath", "partialpspFilePath", Check::FolderExists,
     Base::Data, "Preset/Bond_SeamTaping/"},
    {kFolderConfiguratorCategory, nullptr, "LastAddedConfiguratorCategoryFolderPath", Check::FolderExists, Base::Assets,
     "Blocks/"},
    {kFolderModularPreset, nullptr, "ModularPresetFolderPath", Check::FolderExists, Base::Data, "Preset/Modular/"},
    {kFolderGarmentInformation, nullptr, "GarmentInfoFilePath", Check::FileExists, Base::Assets,
     "Garment_Information/Default_Garment_Information.json"},
};

const KindEntry* FindKind(FolderKind kind)
{
    for (const KindEntry& entry : kKinds) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

// Shipped presets lie in the read-only data folder; a build without one
// falls back on the program folder.
QString GetDefault(const KindEntry& entry)
{
    const QString base = entry.base == Base::Assets ? GetAssetsFolderPath() : GetReadOnlyDataPathOrProgramFolder();
    const QString folder = base + QLatin1String(entry.defaultSubPath);
    // Without an asset library yet, the avatars that come with the program
    // are the ones to choose from.
    if (entry.kind == kFolderAvatar && !FolderExists(folder)) {
        const QString data = GetReadOnlyDataPath();
        const QString shipped = data + QStringLiteral("Avatar/");
        if (!data.isEmpty() && FolderExists(shipped))
            return shipped;
    }
    return folder;
}

QString PreferenceKey(const KindEntry& entry)
{
    return entry.preferenceKey ? QString::fromLatin1(entry.preferenceKey) : GetMultiStitchFolderKey();
}

class PathSettings {
public:
    PathSettings() { settings.beginGroup(QStringLiteral("Path")); }
    QString Read(const QString& key) { return settings.value(key).toString(); }
    QString Read(const char* key) { return Read(QString::fromLatin1(key)); }
    QSettings settings;
};

// The preference value of the kind (the folder of the stored file for the
// project kind); "" when none is stored.
QString ReadPreference(PathSettings& settings, const KindEntry& entry)
{
    const QString value = settings.Read(PreferenceKey(entry));
    if (entry.kind == kFolderProject && !value.isEmpty())
        return GetFileDirectory(value);
    return value;
}

bool Passes(const QString& value, Check check)
{
    switch (check) {
    case Check::FolderExists: return FolderExists(value);
    case Check::NotEmpty: return !value.isEmpty();
    case Check::FileExists: return FileExists(value);
    }
    return false;
}

QString PreferenceOrDefault(PathSettings& settings, const KindEntry& entry, Check check)
{
    const QString value = ReadPreference(settings, entry);
    return Passes(value, check) ? value : GetDefault(entry);
}

QString ReadTrimFolder(PathSettings& settings)
{
    // The default applies only when the key is absent; a stored "" stays "".
    return settings.settings
        .value(QStringLiteral("CurrentTrimFilePath"),
               GetAssetsFolderPath() + QStringLiteral("Materials/Hardware_and_Trims/"))
        .toString();
}

} // namespace

QString GetLastFolderPath(FolderKind kind)
{
    PathSettings settings;
    if (kind == kFolderFabricNormalMap)
        return GetAssetsFolderPath() + QStringLiteral("Materials/Fabric_Normal_Map/");
    if (kind == kFolderTrim)
        return ReadTrimFolder(settings);
    const KindEntry* entry = FindKind(kind);
    if (entry == nullptr)
        return QString();
    if (entry->lastUsedKey != nullptr) {
        const QString lastUsed = settings.Read(entry->lastUsedKey);
        if (!lastUsed.isEmpty())
            return lastUsed;
    }
    const QString result = PreferenceOrDefault(settings, *entry, entry->check);
    return kind == kFolderCustomPalette ? EnsureTrailingSlash(result) : result;
}

QString GetLastFolderPathB(FolderKind kind)
{
    if (kind == kFolderRdp)
        return GetLastFolderPath(kind);
    PathSettings settings;
    if (kind == kFolderTrim)
        return ReadTrimFolder(settings);
    if (kind == kFolderBlockGroup) {
        const QString folder = settings.Read("LatestSaveToBlockGroupFolderPath");
        return FolderExists(folder) ? folder : QString();
    }
    if (!((kind >= kFolderProject && kind <= kFolderShoulderPad) || kind == kFolderPartialPhysicalPropertyPreset))
        return QString();
    const KindEntry* entry = FindKind(kind);
    if (entry == nullptr)
        return QString();
    if (entry->lastUsedKey != nullptr) {
        const QString lastUsed = settings.Read(entry->lastUsedKey);
        if (!lastUsed.isEmpty())
            return lastUsed;
    }
    return PreferenceOrDefault(settings, *entry, Check::NotEmpty);
}

QString GetDefaultFolderPath(FolderKind kind)
{
    if (kind == 13 || kind == 18 || kind == 19 || kind == 21)
        return GetAssetsFolderPath() + QStringLiteral("Project/");
    PathSettings settings;
    if (kind == kFolderRqp) {
        const QString folder = settings.Read("rqpFilePath");
        return FolderExists(folder) ? folder : QString();
    }
    if (kind == kFolderPuckeringPreset) {
        const QString folder = settings.Read("ptpFilePath");
        return FolderExists(folder) ? folder
                                    : GetReadOnlyDataPathOrProgramFolder() + QStringLiteral("Preset/Sewing/Puckering/");
    }
    if (!((kind >= kFolderProject && kind <= kFolderHanger) || kind == kFolderPartialPhysicalPropertyPreset))
        return QString();
    const KindEntry* entry = FindKind(kind);
    if (entry == nullptr)
        return QString();
    return PreferenceOrDefault(settings, *entry, entry->check);
}

QString GetMultiStitchFolderKey()
{
    return QStringLiteral("mstpFilePath %1.%2").arg(kProgramMajorVersion).arg(kProgramMinorVersion);
}

QString EnsureTrailingSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace Quilvane
