#pragma once

#include <cstdint>
#include <cstdio>
#include <set>

#include <QImage>
#include <QString>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Stitch/StylePresetPackage.h"

namespace Quilvane {

class ButtonStyleBase;
class Fabric;
class KqVariantMap;

// The fields of the older binary style record that precede its fabric part.
// File names are as stored, without a folder.
struct LegacyButtonStyleFields {
    QString name;
    int32_t buttonType = 0;
    float objWidth = 0.0f;
    bool hasPlanarSize = false;
    float planarSize = 0.0f;
    QString thumbnailName;
    QString objName;
    QString holeImageName;
    QString holeMapName;
    bool hasPrintSize = false;
    vec2 printSize{0.0f, 0.0f};
};

// The package side of the button (.btn) and buttonhole (.bth) style files: a
// container of type 20 or 21 around a flat zip archive (older packages are
// the bare archive) holding the style record ("bnd"), the OBJ model, the
// pictures and the fabric's textures. Packages are exchanged, so all of it
// is outside input: the archive is unpacked with caps into a private folder
// of this operation, and a name the record gives is only ever one file name
// inside that folder.
class ButtonStylePackage {
public:
    enum class OpenResult {
        Unpacked,
        // The package could not be put into the work folder (missing,
        // unreadable, or its content not copied).
        PrepareFailed,
        // The archive was refused or broken; nothing of it was kept.
        UnzipFailed,
        // The archive holds no file.
        Empty,
    };

    ButtonStylePackage() = default;
    // Resumes the views when they were suspended.
    ~ButtonStylePackage();
    ButtonStylePackage(const ButtonStylePackage&) = delete;
    ButtonStylePackage& operator=(const ButtonStylePackage&) = delete;

    // Turns the views' interaction off until this package object goes (when
    // it was on).
    void SuspendViews();

    // Unpacks a head (type 20) or hole (type 21) package; log says why an
    // unpack failed.
    OpenResult Open(const QString& path, bool head, QString& log);
    // The unpack folder, ending with "/".
    QString Folder() const { return package.Folder(); }
    // The first unpacked file whose extension is "bnd" in any case; "" for
    // none.
    QString StyleFilePath() const;
    // The path of a file the record names: "NULL" stays "NULL"; any other
    // name is the file of that one name component inside the unpack folder,
    // and a name that is no single component becomes "NULL".
    QString EntryPath(const QString& name) const;
    // The unpacked files stay for the life of the process: the style read
    // from them refers to its model and pictures there.
    void Keep() { package.Keep(); }
    // The document remembers the package as its last read button (hole)
    // style file.
    static void RememberRead(const QString& path, bool head);

    // The unpacked record, its path and its number; null when the package
    // holds no record or the record is shorter than its number.
    PresetStream OpenStyleRecord(QString& recordPath, uint32_t& number) const;

    // The first four bytes of a record, little-endian; false when shorter.
    static bool ReadRecordNumber(FILE* file, uint32_t& number);
    // The whole record as a value map; false when it does not parse.
    static bool ReadRecordMap(const QString& recordPath, KqVariantMap& map);
    // The map form's record, with its style map loaded into style. A record
    // that does not parse, or lacks the style, is no style (false): a
    // default one would replace the content of whatever it is applied to.
    static bool ReadStyleRecord(const QString& recordPath, int version, const QString& folder, ButtonStyleBase& style,
                                KqVariantMap& record);
    // The map form's fabric, read into fabric; false when the record holds
    // none.
    static bool ReadRecordFabric(const KqVariantMap& record, const QString& folder, Fabric& fabric);
    // The fabric of the older binary form, its version number first; false
    // when the stream ends first or the fabric does not read.
    static bool ReadStreamFabric(FILE* file, const QString& folder, Fabric& fabric);
    // The shipped preset of the file name in the program's button presets;
    // "" when it is not there.
    static QString ShippedPreset(const QString& fileName);
    // The older binary form after its version number, up to the fabric part.
    // version is the number that the field thresholds are tested with;
    // projectNumbering says it is a project's version (the planar size and
    // the hole's spare field then have the project thresholds), and
    // fileVersion, the package's own, decides the print size. False when the
    // stream ends first.
    static bool ReadLegacyFields(FILE* file, bool hole, uint32_t version, bool projectNumbering, uint32_t fileVersion,
                                 LegacyButtonStyleFields& fields);
    // Writes the older binary form up to the fabric part (for fixtures and
    // tools: the program writes only the map form).
    static bool WriteLegacyFields(FILE* file, bool hole, uint32_t version, const LegacyButtonStyleFields& fields);

    // The record's file name in a package: the package's file name with the
    // text after its last dot replaced by "bnd".
    static QString RecordFileName(const QString& packagePath);
    // Where the packages of a project's styles go: the project's folder
    // with its file name up to the last dot ("P/Coat.old.prj" gives
    // "P/Coat.old").
    static QString ProjectPackageBase(const QString& projectPath);

    // Packs the record and the files (pictures and OBJ models that read as
    // such, each once) into the container at packagePath, with the
    // thumbnail when it is not null. On failure "make zip failed. " or
    // "kqfile save failed. " is appended to error; the old file stays unless
    // the whole new one was written.
    static bool Write(const QString& packagePath, bool head, const QString& recordPath, const std::set<QString>& files,
                      const QImage& thumbnail, QString& error);

private:
    StylePresetPackage package;
    bool suspendedViews = false;
};

// The document's style reader (SetButtonStyleReader): the package read
// with everything it holds, the views left running; null when it was not
// read.
ButtonStyleBase* ReadButtonStylePackage(const QString& path, bool head, bool defaultMark);

} // namespace Quilvane
