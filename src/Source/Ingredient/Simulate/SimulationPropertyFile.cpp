// The value-map form of the simulation settings and the ".smp" files, in
// their current (value map) and older (text) forms.
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QFileInfo>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/SimulationPropertyVersions.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/LocalText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"

namespace Quilvane {

namespace {

// These keys are the file format: SaveToMap writes them, and LoadFromMap and HoldsSimulationKey
// look them up. With a renamed key, existing files would silently lose that value on loading.
constexpr const char* kNameKey = "qsSpName";
constexpr const char* kTimeStepKey = "fTimeStep";
constexpr const char* kSubStepKey = "uiSubStepCount";
constexpr const char* kThreadKey = "uiThreadCount";
constexpr const char* kSolverKey = "mapDeforQuilvaneProperty";

struct CloseFile {
    // unique_ptr calls its deleter for a non-null pointer only, so fclose does not see the null of
    // a failed open.
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<FILE, CloseFile>;

// The text form starts with "Version"; older readers looked at these four
// letters only.
bool IsTextForm(const QByteArray& bytes)
{
    // The size is tested first because index 6 is read. Indices 0, 2, 4 and 6 of "Version" are V,
    // r, i and n.
    return bytes.size() >= 7 && bytes[0] == 'V' && bytes[2] == 'r' && bytes[4] == 'i' && bytes[6] == 'n';
}

// Matches the characters exactly, without skipping white space.
bool MatchLiteral(FILE* file, const char* literal)
{
    for (const char* c = literal; *c != '\0'; ++c) {
        // fgetc returns the byte as an unsigned char value or the negative EOF, so the cast keeps
        // bytes above 127 comparable and a stream that ends early counts as a mismatch. A
        // mismatching character has already been consumed.
        if (std::fgetc(file) != static_cast<unsigned char>(*c))
            return false;
    }
    return true;
}

// Before kSimulationPropertySeparatorVersion the parts are separated by a line break (any white space,
// as the scan format " " matches); later versions by "|^^|" right after the
// number before it.
bool ReadSeparator(FILE* file, int version)
{
    if (version < kSimulationPropertySeparatorVersion) {
        // The result is ignored, so for these versions the separator cannot fail.
        ScanStreamText(file, " ", {});
        return true;
    }
    return MatchLiteral(file, "|^^|");
}

// The file name without its last four characters (the ".smp").
QString PresetNameFromFile(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // "folder/summer.smp" gives "summer", while ".smp" alone gives an empty name. The extension
    // itself is not checked; four characters go whatever they are.
    return name.size() > 4 ? name.chopped(4) : QString();
}

// Takes the bytes by value because fmemopen needs a writable pointer and reads straight from that
// buffer. The stream is a local, so it is closed before the parameter is destroyed.
bool LoadTextData(SimulationProperties& properties, QByteArray bytes, const QString& fileName)
{
    FilePointer file(fmemopen(bytes.data(), static_cast<size_t>(bytes.size()), "rb"));
    if (!file || !properties.ReadText(file.get()))
        return false;
    const QString name = PresetNameFromFile(fileName);
    properties.SetPresetName(name.isEmpty() ? QStringLiteral("Custom") : name);
    // ReadText stores the numbers as they stand in the file, so they are brought into range here,
    // which also reaches the threads and the ground plane.
    properties.Update();
    return true;
}

// LoadFromMap tolerates missing keys, so this test is what tells a settings map from an unrelated
// one. One of the five keys is enough.
bool HoldsSimulationKey(const KqVariantMap& map)
{
    for (const char* key : {kNameKey, kTimeStepKey, kSubStepKey, kThreadKey, kSolverKey}) {
        if (KqVariantMapContains(map, key))
            return true;
    }
    return false;
}

} // namespace

bool SimulationProperties::SaveToMap(KqVariantMap& map) const
{
    // Stored as local 8-bit bytes; LoadFromMap reverses this with FromLocal8Bit.
    const QByteArray name = ToLocal8Bit(presetName);
    KqVariantMapInsert(map, kNameKey, KqVariantFromByteArray(name.constData(), static_cast<size_t>(name.size())));
    KqVariantMapInsert(map, kTimeStepKey, KqVariantFromFloat(timeStep));
    KqVariantMapInsert(map, kSubStepKey, KqVariantFromUInt(subStepCount));
    KqVariantMapInsert(map, kThreadKey, KqVariantFromUInt(threadCount));
    KqVariantMap solverMap;
    solver.Save(solverMap);
    KqVariantMapInsert(map, kSolverKey, KqVariantFromMap(solverMap));
    return true;
}

// Everything is read into locals first and stored only after the last check that can refuse the
// map, so a false return leaves the record as it was.
bool SimulationProperties::LoadFromMap(const KqVariantMap& map)
{
    // The locals start from the current values, which is how a missing key keeps its value.
    float readTimeStep = timeStep;
    unsigned readSubSteps = subStepCount;
    unsigned readThreads = threadCount;
    // The finite test applies only to a value actually read from the map.
    if (KqVariantMapGetFloat(map, kTimeStepKey, readTimeStep) && !std::isfinite(readTimeStep))
        return false;
    KqVariantMapGetUInt(map, kSubStepKey, readSubSteps);
    KqVariantMapGetUInt(map, kThreadKey, readThreads);

    KqVariantMap solverMap;
    KqVariantMapGetMap(map, kSolverKey, solverMap);
    // Load works on a copy, so a refusal partway through cannot leave the live solver block half
    // changed.
    DeforQuilvaneProperty readSolver(solver);
    if (!readSolver.Load(solverMap))
        return false;

    // Written as bytes; a text value is taken as well.
    QString name;
    const KqVariant& nameValue = KqVariantMapFind(map, kNameKey);
    if (nameValue.Kind() == KQVARIANT_STRING) {
        std::string text;
        if (nameValue.toString(text))
            name = FromLocal8Bit(QByteArray::fromStdString(text));
    } else if (KqVariantIsSet(nameValue)) {
        std::vector<char> bytes;
        if (nameValue.toByteArray(bytes))
            name = FromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    timeStep = readTimeStep;
    subStepCount = readSubSteps;
    threadCount = readThreads;
    solver.CopyFrom(readSolver);
    presetName = name.isEmpty() ? QStringLiteral("Custom") : name;
    // Has to follow the assignments: 80 sub-steps from a map become 50 only here. Loading thus
    // also changes the thread count in use and the ground plane.
    Update();
    return true;
}

bool SimulationProperties::ReadText(FILE* file)
{
    if (file == nullptr)
        return false;
    std::rewind(file);
    int version = -1;
    // Exactly one number must be read, and it must lie between 0 and the newest version, since it
    // selects the separators and the fields that follow.
    if (ScanStreamText(file, "Version: %d", {&version}) != 1 || version < 0 ||
        version > kSimulationPropertyNewestVersion)
        return false;
    if (!ReadSeparator(file, version))
        return false;

    float readTimeStep = timeStep;
    // Read as signed so that a negative count can be refused; cast straight to unsigned, -1 would
    // become 4294967295 and later be clamped to 50.
    int subSteps = 0;
    int threads = static_cast<int>(threadCount);
    // Older headers hold two numbers instead of three; threads then keeps the record's current
    // count.
    const bool hasThreads = version >= kSimulationPropertyThreadsVersion;
    const int headerCount = hasThreads ? ScanStreamText(file, " %f %d %d", {&readTimeStep, &subSteps, &threads})
                                       : ScanStreamText(file, " %f %d", {&readTimeStep, &subSteps});
    if (headerCount != (hasThreads ? 3 : 2) || subSteps < 0 || threads < 0)
        return false;
    if (!ReadSeparator(file, version))
        return false;

    DeforQuilvaneProperty readSolver(solver);
    if (!readSolver.ReadText(file, version))
        return false;

    // No value is changed before this point. The ranges are not applied here, so a caller has to
    // run Update afterwards, as LoadTextData does.
    timeStep = readTimeStep;
    subStepCount = static_cast<unsigned>(subSteps);
    threadCount = static_cast<unsigned>(threads);
    solver.CopyFrom(readSolver);
    return true;
}

bool SaveSimulationPropertyFile(const SimulationProperties& properties, const QString& path)
{
    KqVariantMap map;
    properties.SaveToMap(map);
    return KqVariantMapSaveFile(map, path);
}

bool LoadSimulationPropertyData(SimulationProperties& properties, const QByteArray& bytes, const QString& fileName)
{
    // Only the map reader touches the Library's presets; the text form just fills the given
    // properties.
    if (IsTextForm(bytes))
        return LoadTextData(properties, bytes, fileName);
    return LoadSimulationPropertyMapData(properties, bytes, fileName);
}

bool LoadSimulationPropertyMapData(SimulationProperties& properties, const QByteArray& bytes, const QString& fileName)
{
    KqVariantMap map;
    // The limit is repeated here because bytes can arrive without passing through ReadRegularFile.
    // Exactly 1048576 bytes are still accepted.
    if (bytes.size() > kMaxSimulationPropertyFileSize ||
        !KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()),
                               static_cast<size_t>(bytes.size())))
        return false;
    // A map of something else is not a simulation file.
    if (!HoldsSimulationKey(map) || !properties.LoadFromMap(map))
        return false;

    Library* library = Library::GetInstance();
    // Must come after LoadFromMap, which sets the name from the map: during folder loading the
    // file name replaces it, and otherwise it decides whether the Library's custom preset is
    // filled. A map without a name counts as "Custom" and so takes the second branch.
    if (library->IsLoadingSimulationPresets()) {
        const QString name = PresetNameFromFile(fileName);
        if (!name.isEmpty())
            properties.SetPresetName(name);
    } else if (properties.GetPresetName() != QLatin1String("Normal") &&
               properties.GetPresetName() != QLatin1String("Complete")) {
        const int custom = library->FindSimulationPreset(QStringLiteral("Custom"));
        library->SetCustomSimulationPresetAndApply(properties, static_cast<unsigned>(custom));
    }
    return true;
}

bool LoadSimulationPropertyFile(SimulationProperties& properties, const QString& path)
{
    QByteArray bytes;
    // The path serves as the file name too; PresetNameFromFile strips the folders.
    return ReadRegularFile(path, kMaxSimulationPropertyFileSize, bytes) &&
           LoadSimulationPropertyData(properties, bytes, path);
}

bool LoadSimulationPropertyMapFile(SimulationProperties& properties, const QString& path)
{
    QByteArray bytes;
    // Skips the IsTextForm test, so the bytes are only tried as a value map.
    return ReadRegularFile(path, kMaxSimulationPropertyFileSize, bytes) &&
           LoadSimulationPropertyMapData(properties, bytes, path);
}

} // namespace Quilvane
