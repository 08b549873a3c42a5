#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Source/Ingredient/Avatar/AvatarPackageVersions.h"

namespace Quilvane {

class AvatarRoot;

// The avatar package (".avt"): a container file whose content is a zip
// archive holding one description and the files it names. The value-map
// description ("dan") is what the program writes; the older text-record
// description ("acs") is only read.

// The longest text field of a text record; a longer one refuses the package
// rather than naming a file by a cut name.
constexpr int kAvatarTextFieldMaxBytes = 2047;
// Eighteen records of at most that much: a larger text description is not
// one, and is not read into memory.
constexpr int64_t kAvatarTextDescriptionMaxBytes = int64_t(1) << 20;
// What one package may unpack to: a handful of model and dressing files.
constexpr int64_t kAvatarPackageMaxEntries = 256;
constexpr int64_t kAvatarPackageMaxBytes = int64_t(1) << 30;

// What an avatar import takes from the import options dialog.
struct AvatarImportOptions {
    float scale = 1.0f;
    int frameRate = 30;
    int sourceOption = 0;
};

// The fields of a text-record description, with the values they keep when a
// record is not read.
struct AvatarTextRecord {
    int version = -1;
    QString avatarId = QStringLiteral("NULL");
    bool useOldPose = true;
    bool exportObj = true;
    bool hdGarmentMode = false;
    QString model;
    float scale = 1.0f;
    bool autoScale = false;
    int toX = 0;
    int toY = 1;
    int toZ = 2;
    bool invertX = false;
    bool invertY = false;
    bool invertZ = false;
    // Number of model-parameter values converted; none fails the load.
    int modelParameterCount = 0;
    float skinOffset = -1.0f;
    float hdSkinOffset = -1.0f;
    float staticFriction = -1.0f;
    float kineticFriction = -1.0f;
    QString size;
    QString pose;
    QString arrangementVolume;
    QString arrangementPoints;
    QString hair;
    QString leftShoe;
    QString rightShoe;
    // Read from version 2 and 5 on; empty (not loaded) before.
    QString measure;
    QString tape;
};

enum class AvatarTextStatus {
    Read,
    HigherVersion, // version above kAvatarTextRecordMaxVersion
    NoModelParameter, // the model-parameter record converted no value
    FieldTooLong, // a text field longer than kAvatarTextFieldMaxBytes
};

// Reads the records in their order; a record that does not match keeps its
// default and the next record is tried where it began. When the HD skin
// offset stays below zero it takes the normal one.
AvatarTextStatus ParseAvatarTextRecord(const QByteArray& text, AvatarTextRecord& out);

// A file named by a description must be a bare file name inside the
// package's folder: no folder part, no "..", not absolute, no control
// characters. "NULL" and "" name no file and are not names.
bool IsPackageMemberName(const QString& name);

// An opened package: its content extracted into a private work folder,
// which goes with the object.
class AvatarPackage {
public:
    enum class Form { None, ValueMap, TextRecord };
    enum class Failure { None, Unwrap, Unzip, Empty };

    AvatarPackage() = default;
    ~AvatarPackage();
    AvatarPackage(const AvatarPackage&) = delete;
    AvatarPackage& operator=(const AvatarPackage&) = delete;

    // Unwraps the container and extracts its archive. False with the
    // failure and the log of the step that failed.
    bool Open(const QString& path);

    Failure GetFailure() const { return failure; }
    const QString& GetLog() const { return log; }
    Form GetForm() const { return form; }
    // The chosen description; "" when the package holds neither kind.
    const QString& GetDescriptionPath() const { return descriptionPath; }
    // The extraction folder with a trailing "/".
    const QString& GetFolder() const { return folder; }
    const QStringList& GetExtractedPaths() const { return extracted; }
    // Folder + name for a member name; "" for anything that is not a bare
    // file name or that the package does not hold as a regular file.
    QString ResolveMember(const QString& name) const;

private:
    void Clear();

    Failure failure = Failure::None;
    QString log;
    Form form = Form::None;
    QString descriptionPath;
    QString folder;
    QStringList extracted;
    QString workCopyFolder;
};

// The package's base name: the file name without folder and extension.
QString AvatarPackageBaseName(const QString& path);

// The step at which an avatar package could not be written.
enum class AvatarPackageFailure {
    None,
    NoBaseName, // the path names no file the description can be named after
    Description, // the description could not be made or written
    Compression, // the description could not be packed
    Container, // the container could not be written over the target
};

// Writes the avatar as a value-map package: the root's record with
// "uiVersion" 9 as "<base name>.dan", zipped into an avatar container. The
// target is replaced only when the whole package was written; on failure
// the old file stays as it was. False when the path has no base name or any
// step fails; failure and log (when given) then say which step and what the
// container logged.
bool WriteAvatarPackage(AvatarRoot& root, const QString& path, AvatarPackageFailure* failure = nullptr,
                        QString* log = nullptr);

} // namespace Quilvane
