/*
 * Holds the renderer choice, the stop conditions of three engines and two lists of named switches.
 * Constructing a record reads the engine number and the stop conditions from the "preference"
 * settings group, and each setter for them changes the member and stores the value in the same
 * call, so there is no separate save step. The two lists are kept in memory only, and their public
 * methods are thin wrappers over the shared helpers at the top.
 */
#include "Source/Ingredient/Material/RenderingProperties.h"

#include <QSettings>

#include "Source/Common/SettingsUtility.h"

namespace Quilvane {

namespace {

const QString kPreferenceGroup = QStringLiteral("preference");
const QString kEngineTypeKey = QStringLiteral("RenderEngineType");

// QString comparison makes the match case-sensitive. Since a known name is overwritten in place, a
// list filled only through here has no duplicates and keeps the order in which names first
// arrived.
void SetEntry(std::vector<RenderingProperties::Entry>& list, const QString& name, bool enabled)
{
    for (RenderingProperties::Entry& entry : list) {
        if (entry.first == name) {
            entry.second = enabled;
            return;
        }
    }
    list.emplace_back(name, enabled);
}

QStringList NamesOf(const std::vector<RenderingProperties::Entry>& list)
{
    QStringList names;
    for (const RenderingProperties::Entry& entry : list)
        names << entry.first;
    return names;
}

bool IsEnabled(const std::vector<RenderingProperties::Entry>& list, const QString& name)
{
    for (const RenderingProperties::Entry& entry : list) {
        if (entry.first == name)
            return entry.second;
    }
    return false;
}

// The return value is the length of the whole list, not the number of indices in out. Entries on,
// off, on give out = {0, 2} and return 3.
int EnabledIndices(const std::vector<RenderingProperties::Entry>& list, QList<int>& out)
{
    out.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].second)
            out << static_cast<int>(i);
    }
    return static_cast<int>(list.size());
}

} // namespace

// --- One engine. ---

EngineRenderingProperties::EngineRenderingProperties(const char* noise, const char* maxTime)
    : noiseKey(noise)
    , maxTimeKey(maxTime)
{
    // A default QSettings takes its location from the application's organisation and application
    // names, so these must be set before a record is constructed.
    QSettings settings;
    settings.beginGroup(kPreferenceGroup);
    // Absent, unreadable or non-finite values keep the defaults.
    ReadSettingDouble(settings, QLatin1String(noiseKey), noiseThreshold);
    ReadSettingDouble(settings, QLatin1String(maxTimeKey), maxRenderTime);
}

EngineRenderingProperties::~EngineRenderingProperties() = default;

void EngineRenderingProperties::SetNoiseThreshold(double value)
{
    noiseThreshold = value;
    SetSettingValue(kPreferenceGroup, QLatin1String(noiseKey), value);
}

void EngineRenderingProperties::SetMaxRenderTime(double value)
{
    maxRenderTime = value;
    SetSettingValue(kPreferenceGroup, QLatin1String(maxTimeKey), value);
}

void EngineRenderingProperties::Set(double noise, double maxTime)
{
    // Both members change before either value is stored.
    noiseThreshold = noise;
    maxRenderTime = maxTime;
    SetSettingValue(kPreferenceGroup, QLatin1String(maxTimeKey), maxTime);
    SetSettingValue(kPreferenceGroup, QLatin1String(noiseKey), noise);
}

// The base keeps the bare key pointers and uses them again in its setters, so the keys must
// outlive the object, as string literals do.
CPURenderingProperties::CPURenderingProperties()
    : EngineRenderingProperties("RenderCPUNoiseThreshold", "RenderCPUMaxRenderTime")
{
}

GPUCudaRenderingProperties::GPUCudaRenderingProperties()
    : EngineRenderingProperties("RenderGPUCudaNoiseThreshold", "RenderGPUCudaMaxRenderTime")
{
}

GPUOpenCLRenderingProperties::GPUOpenCLRenderingProperties()
    : EngineRenderingProperties("RenderGPUOpenCLNoiseThreshold", "RenderGPUOpenCLMaxRenderTime")
{
}

// --- The record. ---

RenderingProperties::RenderingProperties()
{
    // The three engine bases are constructed before this body runs, so their stop conditions are
    // already loaded here.
    SetName(QStringLiteral("Render Property"));
    QSettings settings;
    settings.beginGroup(kPreferenceGroup);
    // Read into a local, so that a failed read leaves engineType at its default, 0.
    int stored = 0;
    if (ReadSettingInt(settings, kEngineTypeKey, stored))
        engineType = stored;
}

RenderingProperties::~RenderingProperties() = default;

void RenderingProperties::SetEngineType(int32_t type)
{
    engineType = type;
    SetSettingValue(kPreferenceGroup, kEngineTypeKey, type);
}

QStringList RenderingProperties::GetEngineNames()
{
    // The position in this list is the engine type number, so the order must stay as it is.
    return {QStringLiteral("CPU"), QStringLiteral("GPU (CUDA)"), QStringLiteral("GPU (OpenCL)")};
}

void RenderingProperties::SetFirstListEntry(const QString& name, bool enabled)
{
    SetEntry(firstList, name, enabled);
}

void RenderingProperties::SetSecondListEntry(const QString& name, bool enabled)
{
    SetEntry(secondList, name, enabled);
}

QStringList RenderingProperties::GetFirstListNames() const
{
    return NamesOf(firstList);
}

QStringList RenderingProperties::GetSecondListNames() const
{
    return NamesOf(secondList);
}

bool RenderingProperties::IsFirstListEntryEnabled(const QString& name) const
{
    return IsEnabled(firstList, name);
}

bool RenderingProperties::IsSecondListEntryEnabled(const QString& name) const
{
    return IsEnabled(secondList, name);
}

int RenderingProperties::GetFirstListEnabledIndices(QList<int>& out) const
{
    return EnabledIndices(firstList, out);
}

int RenderingProperties::GetSecondListEnabledIndices(QList<int>& out) const
{
    return EnabledIndices(secondList, out);
}

} // namespace Quilvane
