/*
 * Reads and writes avatar packages. Opening unwraps the container, unpacks its archive within
 * entry and byte limits into a work folder and picks a description, the value map before the text
 * record; ResolveMember then turns a member name into a path in that folder. The text form is
 * parsed record by record over one cursor, which generally goes back when a record does not match.
 * Writing runs the other way: the root's record is packed into a temporary file, compressed into a
 * container and saved at the target path.
 */
#include "Source/Ingredient/Avatar/AvatarPackage.h"

#include "Source/Ingredient/Avatar/AvatarPackageVersions.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cctype>
#include <cstdlib>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// A scanf-like reader over the description's bytes: a blank in a format
// matches any run of white space, "%d" and "%f" skip white space first, a
// text field is a run of characters other than "|" and "^".
class RecordCursor {
public:
    // Keeps a reference, not a copy, so the byte array must outlive the cursor.
    explicit RecordCursor(const QByteArray& text) : text(text) {}

    int Position() const { return position; }
    void Rewind(int to) { position = to; }
    bool AtEnd() const { return position >= text.size(); }

    // The cast matters: std::isspace is undefined for a negative char, which a non-ASCII byte can
    // be.
    void SkipSpace()
    {
        while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
            ++position;
    }

    // The literal with its blanks matching any white space.
    bool Literal(const char* literal)
    {
        // A blank matches zero or more white-space bytes, so "Version: " accepts "Version:3" as
        // well. On a mismatch the cursor stays where it stopped; putting it back is left to the
        // caller.
        for (const char* c = literal; *c != '\0'; ++c) {
            if (*c == ' ') {
                SkipSpace();
                continue;
            }
            if (position >= text.size() || text[position] != *c)
                return false;
            ++position;
        }
        return true;
    }

    // Takes an optional sign and one to nine digits, so the value always fits an int: 999999999 is
    // read, while ten digits are refused. On failure out is unchanged and the cursor stands before
    // the sign, though past the white space.
    bool Int(int& out)
    {
        SkipSpace();
        const int start = position;
        if (position < text.size() && (text[position] == '-' || text[position] == '+'))
            ++position;
        const int digits = position;
        while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])))
            ++position;
        if (position == digits || position - digits > 9) {
            position = start;
            return false;
        }
        out = text.mid(start, position - start).toInt();
        return true;
    }

    // Needs a digit on at least one side of the point: "5.", ".5" and "-1e3" are read, a lone "."
    // is not. Failure leaves out unchanged and the cursor at the start of the number.
    bool Float(float& out)
    {
        SkipSpace();
        const int start = position;
        if (position < text.size() && (text[position] == '-' || text[position] == '+'))
            ++position;
        bool any = false;
        while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
            ++position;
            any = true;
        }
        if (position < text.size() && text[position] == '.') {
            ++position;
            while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
                ++position;
                any = true;
            }
        }
        // An exponent counts only with digits behind it: from "2e|" the value 2 is read and the
        // cursor stops at the "e".
        if (any && position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
            int exponent = position + 1;
            if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+'))
                ++exponent;
            const int exponentDigits = exponent;
            while (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent])))
                ++exponent;
            if (exponent > exponentDigits)
                position = exponent;
        }
        if (!any) {
            position = start;
            return false;
        }
        bool ok = false;
        const float value = text.mid(start, position - start).toFloat(&ok);
        // Text of the right shape can still fail here: "1e99" overflows a float.
        if (!ok) {
            position = start;
            return false;
        }
        out = value;
        return true;
    }

    // 1 read, 0 no character, -1 longer than the bound.
    int Field(QString& out)
    {
        const int start = position;
        while (position < text.size() && text[position] != '|' && text[position] != '^')
            ++position;
        if (position == start)
            return 0;
        // The bound counts bytes, not characters, and is tested before the conversion from the
        // local 8-bit encoding.
        if (position - start > kAvatarTextFieldMaxBytes)
            return -1;
        out = QString::fromLocal8Bit(text.mid(start, position - start));
        return 1;
    }

private:
    const QByteArray& text;
    int position = 0;
};

// Begins with a character that stops Field, so a text field halts right in front of the mark.
constexpr const char* kEnd = "|^^|";

} // namespace

// The version comes first because it decides which later records are looked for; without a version
// record it stays -1 and all the gated ones are skipped. out is reset at the start, so after an
// early return it holds the defaults plus whatever was read until then.
AvatarTextStatus ParseAvatarTextRecord(const QByteArray& text, AvatarTextRecord& out)
{
    out = AvatarTextRecord();
    RecordCursor in(text);
    bool tooLong = false;

    // One record: a failed one keeps its default and is given back, so that
    // the next record is looked for where this one began.
    const auto intRecord = [&](const char* prefix, int& value) {
        in.SkipSpace();
        const int start = in.Position();
        int read = 0;
        // The value is stored only when the end mark has matched too, so a half-matched record
        // changes nothing.
        if (in.Literal(prefix) && in.Int(read) && in.Literal(kEnd)) {
            value = read;
            return;
        }
        in.Rewind(start);
    };
    // The present value goes in as 0 or 1, so an unread record leaves the flag as it was; any
    // non-zero number sets it.
    const auto flagRecord = [&](const char* prefix, bool& value) {
        int read = value ? 1 : 0;
        intRecord(prefix, read);
        value = read != 0;
    };
    const auto textRecord = [&](const char* prefix, QString& value) {
        in.SkipSpace();
        const int start = in.Position();
        QString read;
        if (in.Literal(prefix)) {
            const int got = in.Field(read);
            // An overlong field is only noted here. The parse goes on until the next test of
            // tooLong, which turns it into the result.
            if (got < 0) {
                tooLong = true;
            } else if (got > 0 && in.Literal(kEnd)) {
                value = read;
                return;
            }
        }
        in.Rewind(start);
    };

    intRecord("Version: ", out.version);
    if (out.version > kAvatarTextRecordMaxVersion)
        return AvatarTextStatus::HigherVersion;
    if (out.version >= kAvatarIdVersion) {
        textRecord("AvatarID: ", out.avatarId);
        flagRecord("UseOldPose: ", out.useOldPose);
    }
    if (out.version >= kAvatarExportObjVersion)
        flagRecord("ExportOBJ: ", out.exportObj);
    if (out.version >= kAvatarHdGarmentVersion)
        flagRecord("bSavedInHDGarmentMode: ", out.hdGarmentMode);
    textRecord("Model: ", out.model);

    // Model parameters: as many values as convert, then the end mark.
    {
        in.SkipSpace();
        const int start = in.Position();
        if (in.Literal("ModelParameter: ")) {
            // Starting from the present values lets missing trailing ones keep their defaults:
            // "2.0 1 2|^^|" gives scale 2, autoScale true, toX 2, with toY 1 and toZ 2 untouched,
            // and a count of 3.
            int flags[7] = {out.autoScale ? 1 : 0, out.toX, out.toY, out.toZ, out.invertX ? 1 : 0, out.invertY ? 1 : 0,
                            out.invertZ ? 1 : 0};
            if (in.Float(out.scale)) {
                out.modelParameterCount = 1;
                for (int& flag : flags) {
                    if (!in.Int(flag))
                        break;
                    ++out.modelParameterCount;
                }
            }
            out.autoScale = flags[0] != 0;
            out.toX = flags[1];
            out.toY = flags[2];
            out.toZ = flags[3];
            out.invertX = flags[4] != 0;
            out.invertY = flags[5] != 0;
            out.invertZ = flags[6] != 0;
            in.SkipSpace();
            in.Literal(kEnd);
        } else {
            in.Rewind(start);
        }
    }
    // Tested before the count, so an overlong model name is reported even when the model
    // parameters are missing as well.
    if (tooLong)
        return AvatarTextStatus::FieldTooLong;
    if (out.modelParameterCount == 0)
        return AvatarTextStatus::NoModelParameter;

    {
        in.SkipSpace();
        const int start = in.Position();
        if (in.Literal("Property: ")) {
            float* targets[4] = {&out.skinOffset, &out.hdSkinOffset, &out.staticFriction, &out.kineticFriction};
            float* older[3] = {&out.skinOffset, &out.staticFriction, &out.kineticFriction};
            // Below version 7 the second number is the static friction: "3 0.5 0.2" gives skin
            // offset 3 and frictions 0.5 and 0.2, and the HD offset stays at -1 for the fallback
            // at the end.
            float** fields = out.version >= kAvatarHdGarmentVersion ? targets : older;
            const int count = out.version >= kAvatarHdGarmentVersion ? 4 : 3;
            for (int i = 0; i < count; ++i) {
                if (!in.Float(*fields[i]))
                    break;
            }
            in.SkipSpace();
            if (!in.Literal(kEnd))
                in.Rewind(start);
        } else {
            in.Rewind(start);
        }
    }
    textRecord("Size: ", out.size);
    textRecord("Pose: ", out.pose);
    textRecord("ArrangementBV: ", out.arrangementVolume);
    textRecord("ArrangementPoint: ", out.arrangementPoints);
    // The digit is part of the literal and tells the three accessories apart.
    textRecord("Accessory: 0 ", out.hair);
    textRecord("Accessory: 1 ", out.leftShoe);
    textRecord("Accessory: 2 ", out.rightShoe);
    if (out.version >= kAvatarMeasureVersion)
        textRecord("Measure: ", out.measure);
    if (out.version >= kAvatarTapeVersion)
        textRecord("AvatarTape: ", out.tape);
    // Second test, for the text fields read since the first one.
    if (tooLong)
        return AvatarTextStatus::FieldTooLong;
    // Records below version 7 always take this path, since they carry no HD offset. If neither
    // offset was read, both stay at -1.
    if (out.hdSkinOffset < 0.0f)
        out.hdSkinOffset = out.skinOffset;
    return AvatarTextStatus::Read;
}

// The comparison with "NULL" is exact in case, so "null" passes as a file name.
bool IsPackageMemberName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String("NULL") || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Both kinds of slash are refused on every platform, and the colon because Windows uses it in
    // drive prefixes such as "C:".
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

AvatarPackage::~AvatarPackage()
{
    Clear();
}

// Deletes the folders on disk before forgetting their paths. Open calls it first and the
// destructor last, so one object holds at most one extracted package, and paths taken from an
// earlier Open no longer lead to files.
void AvatarPackage::Clear()
{
    if (!folder.isEmpty())
        RemoveWorkFolder(folder);
    if (!workCopyFolder.isEmpty())
        RemoveWorkFolder(workCopyFolder);
    folder.clear();
    workCopyFolder.clear();
    extracted.clear();
    descriptionPath.clear();
    form = Form::None;
    failure = Failure::None;
    log.clear();
}

// A package with neither kind of description still opens, with Form::None, so a true result alone
// does not mean that there is something to read.
bool AvatarPackage::Open(const QString& path)
{
    Clear();
    QString contentPath;
    bool usedContentCopy = false;
    if (!CreateKqFileChecked(path, KQFILE_USING_FILEPATH, KqFileTypeAvatar, QStringLiteral("r"), contentPath,
                             usedContentCopy, log)) {
        failure = Failure::Unwrap;
        return false;
    }
    if (usedContentCopy)
        workCopyFolder = QFileInfo(contentPath).absolutePath();

    // Bounds what a small archive can grow to on disk: 256 entries and 1 GiB in total.
    UnzipLimits limits;
    limits.maxEntries = kAvatarPackageMaxEntries;
    limits.maxTotalBytes = kAvatarPackageMaxBytes;
    QString extractedFolder;
    const bool unzipped = UnzipToFolder(contentPath, extracted, extractedFolder, log, true, limits);
    // The content copy has served once extracted (or failed to).
    if (!workCopyFolder.isEmpty()) {
        RemoveWorkFolder(workCopyFolder);
        workCopyFolder.clear();
    }
    if (!unzipped) {
        extracted.clear();
        failure = Failure::Unzip;
        return false;
    }
    folder = extractedFolder;
    // The trailing slash is relied on twice: the comparison below appends one to absolutePath, and
    // ResolveMember joins folder and name directly.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (extracted.isEmpty()) {
        failure = Failure::Empty;
        return false;
    }

    // Only a regular file at the top of the package describes it: the names
    // it gives are looked up there.
    const auto first = [&](const char* extension) {
        // With several candidates the first in the order of extracted wins; the extension matches
        // in any letter case.
        for (const QString& entry : extracted) {
            const QFileInfo info(entry);
            if (info.isFile() && !info.isSymLink() && info.absolutePath() + QLatin1Char('/') == folder &&
                GetFileExtension(info.fileName()).compare(QLatin1String(extension), Qt::CaseInsensitive) == 0)
                return entry;
        }
        return QString();
    };
    // The text record is looked for only when there is no value map, so a package holding both
    // opens as a value map.
    descriptionPath = first("dan");
    if (!descriptionPath.isEmpty()) {
        form = Form::ValueMap;
    } else {
        descriptionPath = first("acs");
        form = descriptionPath.isEmpty() ? Form::None : Form::TextRecord;
    }
    return true;
}

// Asks the disk at each call instead of searching the extracted list. Links are refused because
// they could lead out of the folder even under a bare name.
QString AvatarPackage::ResolveMember(const QString& name) const
{
    if (folder.isEmpty() || !IsPackageMemberName(name))
        return QString();
    const QString path = folder + name;
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return QString();
    return path;
}

QString AvatarPackageBaseName(const QString& path)
{
    return GetBaseNameFromPath(ToForwardSlashes(path));
}

bool WriteAvatarPackage(AvatarRoot& root, const QString& path, AvatarPackageFailure* failure, QString* log)
{
    // Each failing step returns through here, which logs a warning, records the step when asked to
    // and yields false.
    const auto fail = [&](AvatarPackageFailure step, const QString& why) {
        qCWarning(lcModel).noquote() << QStringLiteral("Avatar package %1 not written: %2").arg(path, why);
        if (failure != nullptr)
            *failure = step;
        return false;
    };
    if (failure != nullptr)
        *failure = AvatarPackageFailure::None;
    if (log != nullptr)
        log->clear();
    const QString base = AvatarPackageBaseName(path);
    // Tested with the extension on, as the file will be named: a base name of "NULL" passes
    // because "NULL.dan" is an ordinary name.
    if (base.isEmpty() || !IsPackageMemberName(base + QStringLiteral(".dan")))
        return fail(AvatarPackageFailure::NoBaseName, QStringLiteral("it has no base name"));
    KqVariantMap map;
    KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(kAvatarPackageRecordVersion));
    root.Save(map);
    uint64_t length = 0;
    // The size is worked out first so that the buffer is allocated once; the INT32_MAX bound keeps
    // the cast to qsizetype from overflowing.
    if (!KqVariantMapPackedSize(map, length) || length > uint64_t(INT32_MAX))
        return fail(AvatarPackageFailure::Description, QStringLiteral("the record is too large"));
    QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
    if (!KqVariantMapPackInto(map, reinterpret_cast<uint8_t*>(bytes.data())))
        return fail(AvatarPackageFailure::Description, QStringLiteral("the record cannot be packed"));

    // The description is made in a private folder: nothing but the finished
    // container (renamed into place by the container's save) appears beside
    // the target, and the folder goes with everything in it.
    QTemporaryDir work;
    if (!work.isValid())
        return fail(AvatarPackageFailure::Description, work.errorString());
    const QString description = work.filePath(base + QStringLiteral(".dan"));
    QFile out(description);
    // Flushing here brings out errors of buffered writes while they can still be reported, since
    // close returns no result.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        return fail(AvatarPackageFailure::Description, out.errorString());
    // Closed before the container is given the file's path to compress.
    out.close();
    KqFile container(path, KQFILE_USING_FILEPATH, KqFileTypeAvatar);
    if (!container.Compress(path, QStringList{description})) {
        if (log != nullptr)
            *log = container.GetLog();
        return fail(AvatarPackageFailure::Compression, container.GetLog());
    }
    if (!container.SaveFile()) {
        if (log != nullptr)
            *log = container.GetLog();
        return fail(AvatarPackageFailure::Container, container.GetLog());
    }
    return true;
}

} // namespace Quilvane
