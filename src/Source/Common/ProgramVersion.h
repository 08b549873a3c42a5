#pragma once

#include <cstdint>

#include <QString>

namespace Quilvane {

// What program this is: the product generation code, the version
// major.minor.patch with its build revision, the product string (also the
// organisation name of the settings) and the running process's id. The
// start-up fills the one record once; everything else reads it. GUI thread
// only; the lazy creation is not guarded.
class ProgramVersion {
public:
    // The values of this build, for the start-up to fill the record with.
    static constexpr uint32_t kBuildGeneration = 71;
    static constexpr uint32_t kBuildMajor = 4;
    static constexpr uint32_t kBuildMinor = 1;
    static constexpr uint32_t kBuildPatch = 99;
    static constexpr uint32_t kBuildRevision = 32511;

    // The one record, made (all zero, empty text) on first use.
    static ProgramVersion* GetInstance();
    static void DestroyInstance();

    void Set(uint32_t generation, uint32_t major, uint32_t minor, uint32_t patch, uint32_t revision,
             const QString& text, uint32_t processId);

    uint32_t GetGeneration() const { return generation; }
    uint32_t GetMajor() const { return major; }
    uint32_t GetMinor() const { return minor; }
    uint32_t GetPatch() const { return patch; }
    uint32_t GetRevision() const { return revision; }
    QString GetText() const { return text; }
    uint32_t GetProcessId() const { return processId; }

    // "major.minor.patch".
    QString GetVersionString() const;
    // "major.minor.patch (rrevision)".
    QString GetVersionStringWithRevision() const;
    // "major.minor.patch.revision".
    QString GetFullVersionString() const;

    // Whether this version comes before the given one (compared part by
    // part, unsigned); an equal version is not older.
    bool IsOlderThan(uint32_t otherMajor, uint32_t otherMinor, uint32_t otherPatch, uint32_t otherRevision) const;
    // The text as ParseVersionString reads it into four numbers that start
    // at 0.
    bool IsOlderThan(const QString& version) const;

    // Splits at "." keeping empty parts. With four parts or more, the first
    // four become the numbers (a part that is not a decimal number gives 0);
    // with fewer, the outputs keep their values.
    static void ParseVersionString(const QString& version, uint32_t& outMajor, uint32_t& outMinor, uint32_t& outPatch,
                                   uint32_t& outRevision);

private:
    ProgramVersion() = default;

    uint32_t generation = 0;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t patch = 0;
    uint32_t revision = 0;
    QString text;
    uint32_t processId = 0;
};

} // namespace Quilvane
