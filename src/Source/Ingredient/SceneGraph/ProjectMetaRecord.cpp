/*
 * Turns the bytes of a project's meta record into a ProjectMeta, and a ProjectMeta back into a
 * value map. ReadProjectMeta picks the form by the first bytes: "body:" goes to ReadBodyForm, "OSW
 * File Version:" to TextFormReader, and other bytes are parsed as a value map for ReadMapForm. The
 * text readers draw on a MetaScanner whose position only moves forward, so the order of their
 * calls is the file format itself. The map reader looks fields up by key, so order there only
 * decides which failure is reported first. Reading stops at the first failure, with its message in
 * failure.
 */
#include "Source/Ingredient/SceneGraph/ProjectMetaRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Common/LocalText.h"

namespace Quilvane {

namespace {

// Stands in a path field for "no path". To the scanner it is ordinary text, so code that must tell
// the two apart has to compare with it, as ReadClothAndProps does before splitting the prop names.
const QString kNull = QStringLiteral("NULL");

// The field is a name for the message and need not be the key in the file: the key "AvatarModel: "
// is reported as "avatarModelPath".
QString MetaFieldFailure(const char* field)
{
    return QStringLiteral("Failed to read the Project meta file - ") + QLatin1String(field);
}

// The two texts differ only in the case of one letter: this one is for the avatar paths of the
// text form, the next for those of the value map.
const char* const kAvtTextFailure = "Failed to read AVT file.";
const char* const kAvtMapFailure = "Failed to read AVT File.";

// The characters are spelled out because paths may hold bytes above 127, which are negative where
// char is signed and must not be passed to std::isspace.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the text forms the way their writers' scanf patterns matched them: a
// blank in a pattern skips any white space (none included), every other
// character must match, numbers skip leading white space. Nothing is ever
// read past the end, and a failed match leaves the position where it was.
class MetaScanner {
public:
    // The scanner keeps pointers into the array and copies nothing, so the array must outlive it
    // and must not be changed while it is in use.
    explicit MetaScanner(const QByteArray& text) : position(text.constData()), end(text.constData() + text.size()) {}

    // Matching runs on a copy of the position, which is stored only after the whole pattern has
    // matched. A pattern of blanks alone therefore always succeeds, and a pattern ending in a
    // blank also skips the white space before the value that follows.
    bool Literal(std::string_view pattern)
    {
        const char* p = position;
        for (char c : pattern) {
            if (IsBlank(c)) {
                while (p < end && IsBlank(*p))
                    ++p;
                continue;
            }
            if (p == end || *p != c)
                return false;
            ++p;
        }
        position = p;
        return true;
    }

    // std::from_chars takes no leading plus sign, so one is skipped by hand. "+12|^^|" gives 12
    // and leaves the position on the '|'. A number outside the range of int is an error and is
    // refused, not wrapped.
    bool Int(int& out)
    {
        const char* p = SkipBlanks();
        if (p < end && *p == '+')
            ++p;
        int value = 0;
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc())
            return false;
        position = next;
        out = value;
        return true;
    }

    bool Bool(bool& out)
    {
        int value = 0;
        if (!Int(value))
            return false;
        // Any number other than 0 counts as true, so 2 reads the same as 1.
        out = value != 0;
        return true;
    }

    // NaN and infinities are refused as a field that does not match.
    bool Float(float& out)
    {
        const char* p = SkipBlanks();
        if (p < end && *p == '+')
            ++p;
        float value = 0.0f;
        // The general format takes 1.5 and 1.5e2 but no hexadecimal, and from_chars ignores the
        // locale, so the decimal sign is a dot on every system. It accepts "nan" and "inf" as
        // numbers, which is why the finite check follows.
        const auto [next, error] = std::from_chars(p, end, value, std::chars_format::general);
        if (error != std::errc() || !std::isfinite(value))
            return false;
        position = next;
        out = value;
        return true;
    }

    // One or more characters up to the line end (lineForm) or up to the
    // first '|' or '^'. tooLong is set for a text above the path limit.
    bool Path(QString& out, bool lineForm, bool& tooLong)
    {
        // Blanks are not skipped here and would become part of the path. The callers have already
        // skipped them, through a key that ends in a blank or the " " of ListEntry.
        const char* p = position;
        while (p < end && (lineForm ? *p != '\n' : (*p != '|' && *p != '^')))
            ++p;
        const qsizetype length = p - position;
        if (length == 0)
            return false;
        // The limit is tested on the stored bytes, before the conversion: 2047 bytes pass and 2048
        // are refused. An empty text has failed above without setting tooLong, so a caller can
        // tell the two cases apart.
        if (length > kProjectMetaMaxPathBytes) {
            tooLong = true;
            return false;
        }
        // In the line form the text runs up to the line break, so blanks inside it and at its end
        // belong to the path. In the other form "a.avt|^^|" gives "a.avt", and a '|' or '^' inside
        // a path would end it early.
        out = FromLocal8Bit(position, length);
        position = p;
        return true;
    }

    // A word without white space (the "%s" of the first form).
    bool Word(QString& out, bool& tooLong)
    {
        const char* start = SkipBlanks();
        const char* p = start;
        while (p < end && !IsBlank(*p))
            ++p;
        if (p == start)
            return false;
        // Measured from the first character after the skipped blanks, so leading white space does
        // not count towards the limit.
        if (p - start > kProjectMetaMaxPathBytes) {
            tooLong = true;
            return false;
        }
        out = FromLocal8Bit(start, p - start);
        position = p;
        return true;
    }

    bool AtEnd() const { return position == end; }

private:
    const char* SkipBlanks() const
    {
        const char* p = position;
        while (p < end && IsBlank(*p))
            ++p;
        return p;
    }

    // The next unread byte. It never passes end, and it changes only when a whole item has
    // matched.
    const char* position;
    const char* end;
};

// The fields of the "OSW File Version" form, in the order of its versions.
class TextFormReader {
public:
    // The version in meta must be set before construction, because lineForm is derived from it
    // once and then decides how every Separator and PathField call reads.
    TextFormReader(MetaScanner& scanner, ProjectMeta& meta, QString& failure)
        : scanner(scanner)
        , meta(meta)
        , failure(failure)
        , lineForm(meta.version < kProjectNoVersionLineBreakVersion)
    {
    }

    // Reads the fields that follow the version number. False means failure holds the message, and
    // the scanner then stands somewhere inside the text, so reading cannot be resumed.
    bool Read()
    {
        // The line break after the version number.
        if (lineForm)
            scanner.Literal(" ");
        return meta.version < kProjectAvatarPackageVersion ? ReadOldFields() : ReadNewFields();
    }

private:
    // Always returns false, so that a caller can store the message and leave in one statement.
    bool Fail(const QString& message)
    {
        failure = message;
        return false;
    }

    // A separator: a line break (any white space) in the line form.
    bool Separator() { return lineForm ? scanner.Literal(" ") : scanner.Literal("|^^|"); }

    // Stores exactly 0 or 1. A link the version does not have is never read and keeps the -1 that
    // ProjectMeta starts with, which tells "not stated" from "not linked".
    bool Link(const char* key, int& out, const char* field)
    {
        bool linked = false;
        if (!scanner.Literal(key) || !scanner.Bool(linked) || !Separator())
            return Fail(MetaFieldFailure(field));
        out = linked ? 1 : 0;
        return true;
    }

    bool PathField(const char* key, QString& out, const QString& message)
    {
        bool tooLong = false;
        // A path that is too long and one that is missing end in the same message here, so tooLong
        // is not looked at afterwards.
        if (!scanner.Literal(key) || !scanner.Path(out, lineForm, tooLong) || !Separator())
            return Fail(message);
        return true;
    }

    bool PathField(const char* key, QString& out, const char* field)
    {
        return PathField(key, out, MetaFieldFailure(field));
    }

    // " %[^|^^|]|^^|": one entry of a counted list.
    bool ListEntry(QString& out)
    {
        // The entries of a list are closed by "|^^|" whatever the form, so the path is read with
        // lineForm false.
        bool tooLong = false;
        return scanner.Literal(" ") && scanner.Path(out, false, tooLong) && scanner.Literal("|^^|");
    }

    bool Parameters(ProjectModelParameters& out)
    {
        // The eight values are read into a local first, so a failure halfway leaves out as it was
        // and never half replaced.
        ProjectModelParameters read;
        if (!scanner.Float(read.scale) || !scanner.Bool(read.autoScale) || !scanner.Int(read.toX) ||
            !scanner.Int(read.toY) || !scanner.Int(read.toZ) || !scanner.Bool(read.invertX) ||
            !scanner.Bool(read.invertY) || !scanner.Bool(read.invertZ))
            return false;
        out = read;
        return true;
    }

    bool ParameterField(const char* key, ProjectModelParameters& out, const char* field)
    {
        if (!scanner.Literal(key) || !Parameters(out) || !Separator())
            return Fail(MetaFieldFailure(field));
        return true;
    }

    bool AnimationField()
    {
        // Starts from the current values, so a version that has no time scale in its text keeps
        // the one already in meta, 1.0 by default.
        ProjectAnimationParameters read = meta.animation;
        bool ok = scanner.Literal("AnimationParameter: ") && scanner.Float(read.scale) && scanner.Int(read.toX) &&
                  scanner.Int(read.toY) && scanner.Int(read.toZ) && scanner.Bool(read.invertX) &&
                  scanner.Bool(read.invertY) && scanner.Bool(read.invertZ) &&
                  scanner.Bool(read.createTransformAnimation) && scanner.Float(read.framesPerSecond);
        // The time scale is the last number of the line and exists only from this version on.
        // Asking for it in an older text would fail, since the separator comes next.
        if (ok && meta.version >= kProjectAnimationTimeScaleVersion)
            ok = scanner.Float(read.timeScale);
        if (!ok || !Separator())
            return Fail(MetaFieldFailure("AnimationParameter"));
        meta.animation = read;
        return true;
    }

    // Reads the fields of versions before kProjectAvatarPackageVersion: one avatar with its import
    // parameters and size, then cloth, props and animation. The link flags and the pan and
    // arrangement fields are present only from kProjectLinkVersion on.
    bool ReadOldFields()
    {
        const bool linked = meta.version >= kProjectLinkVersion;
        if (linked && !Link("Avatar link: ", meta.avatarLink, "avatarLink"))
            return false;
        QString avatarPath = kNull;
        if (!PathField("AvatarModel: ", avatarPath, "avatarModelPath"))
            return false;
        meta.avatarPaths = QStringList{avatarPath};
        if (!ParameterField("AvatarModelParameter: ", meta.avatarParameters, "AvatarModelParameter"))
            return false;
        if (linked && !Link("AvatarSize link: ", meta.avatarSizeLink, "avatarSizeLink"))
            return false;
        if (!PathField("AvatarSize: ", meta.avatarSizePath, "avatarSizePath"))
            return false;
        // The pose path sits between the avatar size and the cloth and was dropped at a certain
        // version, so it must be asked for only below that one; otherwise the key would not match
        // and the read would fail.
        if (meta.version < kProjectNoPosePathVersion && !PathField("AvatarPose: ", meta.posePath, "avatarPosePath"))
            return false;
        return ReadClothAndProps(linked, false) && ReadAnimation(linked) && ReadPanAndArrangement(linked);
    }

    bool ReadNewFields()
    {
        if (!Link("Avatar link: ", meta.avatarLink, "avatarLink"))
            return false;
        // The paths are appended below, so paths the caller's meta already holds have to go first.
        meta.avatarPaths.clear();
        if (meta.version >= kProjectAvatarListVersion) {
            int count = 0;
            if (!scanner.Literal("Avatar Count: ") || !scanner.Int(count) || !scanner.Literal("|^^|") ||
                !scanner.Literal("AvatarModel:"))
                return Fail(QLatin1String(kAvtTextFailure));
            // Each entry takes bytes of the text, so a count larger than the
            // text ends at the first entry that is not there.
            for (int i = 0; i < std::max(count, 1); ++i) {
                QString path;
                if (!ListEntry(path))
                    return Fail(QLatin1String(kAvtTextFailure));
                // With a count of 0 the loop still runs once, as std::max(0, 1) is 1: the text
                // holds one entry even then. It has to be read to reach the next field, but it is
                // not an avatar and is left out of the list.
                if (count >= 1)
                    meta.avatarPaths << path;
            }
        } else {
            QString avatarPath;
            if (!PathField("AvatarModel: ", avatarPath, QLatin1String(kAvtTextFailure)))
                return false;
            meta.avatarPaths << avatarPath;
        }
        // The counted prop list came in with the counted avatar list, so the same version switches
        // both. The link flags are always present in these versions.
        return ReadClothAndProps(true, meta.version >= kProjectAvatarListVersion) && ReadAnimation(true) &&
               ReadHdMode();
    }

    // Reads the cloth path and then the props in one of two layouts. Without a count there is one
    // text of joined names with a single set of parameters; with a count each prop brings its own
    // name, matrix and parameters.
    bool ReadClothAndProps(bool linked, bool countedProps)
    {
        if (linked && !Link("Cloth link: ", meta.clothLink, "clothLink"))
            return false;
        if (!PathField("ClothModel: ", meta.clothPath, "clothModelPath"))
            return false;
        if (linked && !Link("SceneProp link: ", meta.scenePropLink, "scenePropLink"))
            return false;
        if (!countedProps) {
            if (!PathField("ScenePropModel: ", meta.scenePropPath, "scenePropModelPath"))
                return false;
            ProjectModelParameters shared;
            if (!ParameterField("ScenePropModelParameter: ", shared, "ScenePropModelParameter"))
                return false;
            meta.sceneProps.clear();
            // "a.obj, b.obj" becomes two props, both with the identity matrix and the same shared
            // parameters. The joined text also stays in scenePropPath. "NULL" must be kept out, or
            // it would become a prop of that name.
            if (meta.scenePropPath != kNull) {
                for (const QString& name : meta.scenePropPath.split(QStringLiteral(", "), Qt::SkipEmptyParts))
                    meta.sceneProps.push_back(ProjectSceneProp{name, Mat4Identity(), shared});
            }
            return true;
        }
        const QString propFailure = MetaFieldFailure("scenePropModelPath");
        int count = 0;
        if (!scanner.Literal("SceneProp Count: ") || !scanner.Int(count) || !scanner.Literal("|^^|") ||
            !scanner.Literal("ScenePropModel:"))
            return Fail(propFailure);
        meta.sceneProps.clear();
        // As with the avatars, an empty list still holds one entry in the text. It is read and
        // thrown away, without a matrix or parameters, so that the animation fields are next.
        if (count < 1) {
            QString skipped;
            return ListEntry(skipped) || Fail(propFailure);
        }
        // The count comes from the file and is not trusted for any allocation: props are added one
        // at a time, and a count too large fails at the first entry the text does not hold.
        for (int i = 0; i < count; ++i) {
            ProjectSceneProp prop;
            if (!ListEntry(prop.fileName))
                return Fail(propFailure);
            // Row by row: the translation is the fourth number of the
            // first three rows; the matrix is kept column by column.
            for (int k = 0; k < 16; ++k) {
                // Example: k = 3, the last number of the first row, goes to index (3 % 4) * 4 + 3
                // / 4 = 12, and k = 7 goes to 13. These are the x and y of the translation in
                // column order.
                if (!scanner.Float(prop.transform[(k % 4) * 4 + k / 4]))
                    return Fail(propFailure);
            }
            // This separator has no blank in its pattern, so it must follow the last digit of the
            // matrix directly.
            if (!scanner.Literal("|^^|") || !scanner.Literal("ScenePropModelParameter: ") ||
                !Parameters(prop.parameters) || !scanner.Literal("|^^|"))
                return Fail(propFailure);
            meta.sceneProps.push_back(prop);
        }
        return true;
    }

    // The animation parameters must be read between the path and the shape name, as they stand in
    // the text. The shape name needs at least one character, since Path refuses an empty text.
    bool ReadAnimation(bool linked)
    {
        if (linked && !Link("Animation link: ", meta.animationLink, "animationLink"))
            return false;
        if (!PathField("Animation: ", meta.animationPath, "animationPath") || !AnimationField())
            return false;
        return PathField("PointCacheShapeName: ", meta.pointCacheShapeName, "pointCacheShapeName");
    }

    bool ReadPanAndArrangement(bool linked)
    {
        // Versions without links have neither of these fields, so the text is already complete and
        // this counts as success.
        if (!linked)
            return true;
        return Link("Pan link: ", meta.panLink, "panLink") && PathField("Pan: ", meta.panPath, "panPath") &&
               Link("Arrangement point link: ", meta.arrangementLink, "arrangementLink") &&
               PathField("Arrangement point: ", meta.arrangementPath, "arrangementPath");
    }

    // Read without a check: a missing field keeps the first member.
    bool ReadHdMode()
    {
        // The test is for exactly one version, not for that version and later ones. A value other
        // than 1 is stored as 0, so the field holds only 0 or 1.
        int mode = 0;
        if (meta.version == kProjectHdGarmentVersion && scanner.Literal("SavedInHDGarmentMode: ") &&
            scanner.Int(mode) && scanner.Literal("|^^|"))
            meta.hdGarmentMode = mode == 1 ? 1 : 0;
        return true;
    }

    MetaScanner& scanner;
    ProjectMeta& meta;
    QString& failure;
    const bool lineForm;
};

bool ReadBodyForm(MetaScanner& scanner, ProjectMeta& meta, QString& failure)
{
    // This form carries no version number, so it is set here.
    meta.version = 1;
    QString body = kNull;
    // Ties a key to the place its value goes and to the name used in the failure message. The
    // pointers lead to the local body and into meta, so the table is usable only during this call.
    struct Line {
        const char* key;
        QString* value;
        const char* field;
    };
    const Line lines[] = {{"body:", &body, "avatarModelPath"},
                          {"motion:", &meta.animationPath, "animationPath"},
                          {"pose:", &meta.posePath, "avatarPosePath"},
                          {"skn:", &meta.skinPath, "avatarModelPath"},
                          {"cloth:", &meta.clothPath, "clothModelPath"}};
    // A line that is missing leaves its path "NULL"; only the first is
    // required, as it names the form.
    for (const Line& line : lines) {
        // Skips the line break left after the previous word; a key would not match in front of it.
        scanner.Literal(" ");
        // The keys are tried in the order of the table, and the first one that does not match ends
        // the reading. The paths after it keep the values they had.
        if (!scanner.Literal(line.key))
            break;
        bool tooLong = false;
        QString value;
        // A missing word just ends the reading, but one above the path limit is an error, so
        // tooLong has to be checked to tell them apart.
        if (!scanner.Word(value, tooLong)) {
            if (tooLong) {
                failure = MetaFieldFailure(line.field);
                return false;
            }
            break;
        }
        *line.value = value;
    }
    // body is a local because the other forms can hold several avatars; here the list always gets
    // exactly one entry.
    meta.avatarPaths = QStringList{body};
    return true;
}

bool TextStartsWith(const QByteArray& text, const char* prefix)
{
    // The match is exact and starts at the first byte. Text with a blank or a byte order mark in
    // front is not seen as a text form and goes on to the value-map parser.
    return text.startsWith(prefix);
}

// --- Value-map form. ---

// The map stores UTF-8, in which a path of an older text form (Windows-1252
// bytes) may take more bytes than it did there: the limit counts characters
// here, so that every meta the text reader accepts is written and read back.
bool WithinPathLimit(const QString& path)
{
    return path.size() <= kProjectMetaMaxPathBytes;
}

// False has two meanings, no such string or a path above the limit, and only tooLong separates
// them. In both cases out is left alone, so a default set by the caller survives.
bool GetPathString(const KqVariantMap& map, const std::string& key, QString& out, bool& tooLong)
{
    std::string text;
    if (!KqVariantMapGetString(map, key, text))
        return false;
    const QString path = FromLocal8Bit(text.data(), qsizetype(text.size()));
    if (!WithinPathLimit(path)) {
        tooLong = true;
        return false;
    }
    out = path;
    return true;
}

// A string the writer always stores: absent or of another kind it keeps the
// field as it was; above the path limit the field is refused.
bool ReadOptionalPath(const KqVariantMap& map, const std::string& key, QString& out, QString& failure,
                      const char* field)
{
    bool tooLong = false;
    if (!GetPathString(map, key, out, tooLong) && tooLong) {
        failure = MetaFieldFailure(field);
        return false;
    }
    return true;
}

// Unlike the optional paths, a link flag is required: when it cannot be read the whole read fails.
// Any number but 0 is stored as 1.
bool ReadLink(const KqVariantMap& map, const std::string& key, int& out, QString& failure, const char* field)
{
    unsigned int link = 0;
    if (!KqVariantMapGetUInt(map, key, link)) {
        failure = MetaFieldFailure(field);
        return false;
    }
    out = link != 0 ? 1 : 0;
    return true;
}

// Appends to out without clearing it, so the caller has to empty it first. A list that is not
// there adds nothing, and elements that are no maps are passed over.
void ReadMaps(const KqVariantMap& map, const std::string& key, std::vector<KqVariantMap>& out)
{
    KqVariantArray list;
    if (!KqVariantMapGetList(map, key, list))
        return;
    for (const KqVariant& element : list) {
        KqVariantMap item;
        if (element.toMap(item))
            out.push_back(std::move(item));
    }
}

// Nothing here can make the read fail: the results of the getters are ignored, and a matrix with a
// NaN or an infinity is dropped in favour of the one the prop already has.
void ReadPropParameters(const KqVariantMap& map, ProjectSceneProp& prop)
{
    const char* record = "project scene prop";
    mat4 transform;
    if (KqVariantMapGetMat4(map, "m4TransformMatrix", transform) && IsFinite(transform))
        prop.transform = transform;
    ProjectModelParameters& p = prop.parameters;
    KqVariantMapGetFiniteFloat(map, "fScale", p.scale, record);
    KqVariantMapGetBool(map, "bAutoScale", p.autoScale);
    KqVariantMapGetInt(map, "iAvatarModelToX", p.toX);
    KqVariantMapGetInt(map, "iAvatarModelToY", p.toY);
    KqVariantMapGetInt(map, "iAvatarModelToZ", p.toZ);
    KqVariantMapGetBool(map, "bAvatarModelInvertX", p.invertX);
    KqVariantMapGetBool(map, "bAvatarModelInvertY", p.invertY);
    KqVariantMapGetBool(map, "bAvatarModelInvertZ", p.invertZ);
}

// The map of props must exist, but it comes in two shapes. With a list, each entry becomes a prop;
// without one, only a single file name is read into scenePropPath and sceneProps stays empty.
bool ReadSceneProperty(const KqVariantMap& map, ProjectMeta& meta, QString& failure)
{
    KqVariantMap property;
    if (!KqVariantMapGetMap(map, "mapSceneProperty", property)) {
        failure = MetaFieldFailure("scenePropertyMap");
        return false;
    }
    meta.sceneProps.clear();
    KqVariantArray list;
    if (KqVariantMapGetList(property, "listSceneProperty", list)) {
        for (const KqVariant& element : list) {
            KqVariantMap propMap;
            // Elements that are no maps, or are empty ones, are skipped and do not fail the read,
            // so there may be fewer props than list elements.
            if (!element.toMap(propMap) || propMap.IsEmpty())
                continue;
            ProjectSceneProp prop;
            // Set before the read, because ReadOptionalPath leaves the name as it is when the key
            // is absent.
            prop.fileName = kNull;
            if (!ReadOptionalPath(propMap, "qsScenePropFileName", prop.fileName, failure, "scenePropertyMap"))
                return false;
            ReadPropParameters(propMap, prop);
            meta.sceneProps.push_back(prop);
        }
        return true;
    }
    return ReadOptionalPath(property, "qsScenePropFileName", meta.scenePropPath, failure, "scenePropertyMap");
}

void ReadAnimationParameters(const KqVariantMap& map, ProjectAnimationParameters& out)
{
    KqVariantMap param;
    // The parameters are optional as a group: without the map the current values stay.
    if (!KqVariantMapGetMap(map, "mapAnimationParam", param))
        return;
    const char* record = "project animation parameters";
    KqVariantMapGetFiniteFloat(param, "fAnimationScale", out.scale, record);
    KqVariantMapGetInt(param, "iAnimationToX", out.toX);
    KqVariantMapGetInt(param, "iAnimationToY", out.toY);
    KqVariantMapGetInt(param, "iAnimationToZ", out.toZ);
    KqVariantMapGetBool(param, "bAnimationInvertX", out.invertX);
    KqVariantMapGetBool(param, "bAnimationInvertY", out.invertY);
    KqVariantMapGetBool(param, "bAnimationInvertZ", out.invertZ);
    KqVariantMapGetBool(param, "bAnimationCreateTransAnim", out.createTransformAnimation);
}

bool ReadMapForm(const KqVariantMap& map, ProjectMeta& meta, QString& failure)
{
    unsigned int version = 0;
    // A map without a version keeps the one already in meta.
    if (KqVariantMapGetUInt(map, "uiVersion", version))
        meta.version = version;
    if (!ReadLink(map, "uiAvatarLink", meta.avatarLink, failure, "avatarLink"))
        return false;
    KqVariantArray avatars;
    // The avatar list is required, whereas a single element that is no string is merely skipped.
    // An element above the path limit refuses the whole meta.
    if (!KqVariantMapGetList(map, "listAvatarFilePath", avatars)) {
        failure = QLatin1String(kAvtMapFailure);
        return false;
    }
    meta.avatarPaths.clear();
    for (const KqVariant& element : avatars) {
        std::string text;
        if (!element.toString(text))
            continue;
        const QString path = FromLocal8Bit(text.data(), qsizetype(text.size()));
        if (!WithinPathLimit(path)) {
            failure = QLatin1String(kAvtMapFailure);
            return false;
        }
        meta.avatarPaths << path;
    }
    // The chain stops at the first read that fails, so failure holds the message of that field and
    // the ones after it are not touched.
    if (!ReadLink(map, "uiClothLink", meta.clothLink, failure, "clothLink") ||
        !ReadOptionalPath(map, "qsClothFilePath", meta.clothPath, failure, "clothModelPath") ||
        !ReadLink(map, "uiScenePropLink", meta.scenePropLink, failure, "scenePropLink") ||
        !ReadSceneProperty(map, meta, failure) ||
        !ReadLink(map, "uiAnimationLink", meta.animationLink, failure, "animationLink") ||
        !ReadOptionalPath(map, "qsAnimationFileName", meta.animationPath, failure, "animationPath"))
        return false;
    ReadAnimationParameters(map, meta.animation);
    if (!ReadOptionalPath(map, "qsPointCacheShapeName", meta.pointCacheShapeName, failure, "pointCacheShapeName"))
        return false;
    // ReadMaps only appends, so items left in meta by an earlier read would otherwise be mixed
    // with the new ones.
    meta.resGarmentItems.clear();
    meta.customViewItems.clear();
    ReadMaps(map, "listResGarmentItemList", meta.resGarmentItems);
    ReadMaps(map, "listCustomViewItemList", meta.customViewItems);
    meta.background2D.Clear();
    // Whether there is a background is told by the presence of its key; the writer leaves the key
    // out when hasBackground2D is false.
    meta.hasBackground2D = KqVariantMapGetMap(map, "background2D", meta.background2D);
    bool wind = false;
    // The state counts as visible only when the key is found and its value is true; an absent key
    // reads as hidden.
    meta.windVisible = KqVariantMapGetBool(map, "WindVisibleState", wind) && wind;
    return true;
}

// The counterpart of the FromLocal8Bit calls in the reader. The two conversions must stay a pair,
// or paths beyond plain ASCII would change on a round trip.
KqVariant StringValue(const QString& text)
{
    const QByteArray local = ToLocal8Bit(text);
    return KqVariantFromString(std::string(local.constData(), size_t(local.size())));
}

KqVariant MapValue(const KqVariantMap& map)
{
    return KqVariantFromMap(map);
}

} // namespace

// Writes the current version and sets every link flag to 1, whatever the meta holds, so the paths
// passed in must already name package members. Pose, skin, pan and arrangement paths have no key
// here and are not carried over from an older form.
void WriteProjectMetaMap(const ProjectMeta& meta, KqVariantMap& map)
{
    KqVariantMapInsert(map, "uiVersion", KqVariantFromUInt(kProjectMetaVersion));
    KqVariantMapInsert(map, "uiAvatarLink", KqVariantFromUInt(1));
    KqVariantArray avatars;
    for (const QString& path : meta.avatarPaths)
        avatars.push_back(StringValue(path));
    // The list is never written empty. A meta without avatars gets the one entry "NULL" and
    // therefore a count of 1, and it reads back as a list holding that text.
    if (avatars.empty())
        avatars.push_back(StringValue(kNull));
    KqVariantMapInsert(map, "uiAvatarCount", KqVariantFromUInt(unsigned(avatars.size())));
    KqVariantMapInsert(map, "listAvatarFilePath", KqVariantFromList(avatars));
    KqVariantMapInsert(map, "uiClothLink", KqVariantFromUInt(1));
    KqVariantMapInsert(map, "qsClothFilePath", StringValue(meta.clothPath));
    KqVariantMapInsert(map, "uiScenePropLink", KqVariantFromUInt(1));
    KqVariantMapInsert(map, "uiScenePropCount", KqVariantFromUInt(unsigned(meta.sceneProps.size())));
    KqVariantMapInsert(map, "WindVisibleState", KqVariantFromBool(meta.windVisible));

    KqVariantMap property;
    // An empty prop list is stored as the single name "NULL", the shape ReadSceneProperty takes
    // when it finds no list. The count written above is 0 in this case.
    if (meta.sceneProps.empty()) {
        KqVariantMapInsert(property, "qsScenePropFileName", StringValue(kNull));
    } else {
        KqVariantArray props;
        for (const ProjectSceneProp& prop : meta.sceneProps) {
            KqVariantMap propMap;
            const ProjectModelParameters& p = prop.parameters;
            KqVariantMapInsert(propMap, "qsScenePropFileName", StringValue(prop.fileName));
            KqVariantMapInsert(propMap, "m4TransformMatrix", KqVariantFromMat4(prop.transform));
            KqVariantMapInsert(propMap, "fScale", KqVariantFromFloat(p.scale));
            KqVariantMapInsert(propMap, "bAutoScale", KqVariantFromBool(p.autoScale));
            KqVariantMapInsert(propMap, "iAvatarModelToX", KqVariantFromInt(p.toX));
            KqVariantMapInsert(propMap, "iAvatarModelToY", KqVariantFromInt(p.toY));
            KqVariantMapInsert(propMap, "iAvatarModelToZ", KqVariantFromInt(p.toZ));
            KqVariantMapInsert(propMap, "bAvatarModelInvertX", KqVariantFromBool(p.invertX));
            KqVariantMapInsert(propMap, "bAvatarModelInvertY", KqVariantFromBool(p.invertY));
            KqVariantMapInsert(propMap, "bAvatarModelInvertZ", KqVariantFromBool(p.invertZ));
            props.push_back(MapValue(propMap));
        }
        KqVariantMapInsert(property, "listSceneProperty", KqVariantFromList(props));
    }
    KqVariantMapInsert(map, "mapSceneProperty", MapValue(property));

    KqVariantMapInsert(map, "uiAnimationLink", KqVariantFromUInt(1));
    KqVariantMapInsert(map, "qsAnimationFileName", StringValue(meta.animationPath));
    const ProjectAnimationParameters& a = meta.animation;
    KqVariantMap animation;
    KqVariantMapInsert(animation, "fAnimationScale", KqVariantFromFloat(a.scale));
    KqVariantMapInsert(animation, "iAnimationToX", KqVariantFromInt(a.toX));
    KqVariantMapInsert(animation, "iAnimationToY", KqVariantFromInt(a.toY));
    KqVariantMapInsert(animation, "iAnimationToZ", KqVariantFromInt(a.toZ));
    KqVariantMapInsert(animation, "bAnimationInvertX", KqVariantFromBool(a.invertX));
    KqVariantMapInsert(animation, "bAnimationInvertY", KqVariantFromBool(a.invertY));
    KqVariantMapInsert(animation, "bAnimationInvertZ", KqVariantFromBool(a.invertZ));
    KqVariantMapInsert(animation, "bAnimationCreateTransAnim", KqVariantFromBool(a.createTransformAnimation));
    KqVariantMapInsert(animation, "fAnimationFPS", KqVariantFromFloat(a.framesPerSecond));
    KqVariantMapInsert(animation, "fAnimationTimeScale", KqVariantFromFloat(a.timeScale));
    KqVariantMapInsert(map, "mapAnimationParam", MapValue(animation));
    KqVariantMapInsert(map, "qsPointCacheShapeName", StringValue(meta.pointCacheShapeName));

    // An empty list gets no key at all. The reader clears its vectors before it looks for the key,
    // so the result is the same empty list.
    const auto insertMaps = [&map](const std::string& key, const std::vector<KqVariantMap>& items) {
        if (items.empty())
            return;
        KqVariantArray list;
        for (const KqVariantMap& item : items)
            list.push_back(MapValue(item));
        KqVariantMapInsert(map, key, KqVariantFromList(list));
    };
    insertMaps("listResGarmentItemList", meta.resGarmentItems);
    insertMaps("listCustomViewItemList", meta.customViewItems);
    if (meta.hasBackground2D)
        KqVariantMapInsert(map, "background2D", MapValue(meta.background2D));
}

bool WriteProjectMetaFile(const ProjectMeta& meta, const QString& path)
{
    KqVariantMap map;
    WriteProjectMetaMap(meta, map);
    return KqVariantMapSaveFile(map, path);
}

// Decides on the form and leaves the fields to its reader. The meta is not reset as a whole, so
// fields a form does not mention keep the caller's values; pass a fresh ProjectMeta to get the
// defaults.
bool ReadProjectMeta(const QByteArray& bytes, ProjectMeta& meta, QString& failure, const QString& path)
{
    failure.clear();
    QByteArray text = bytes;
    // Done on a copy and for the text forms only. The line form ends a path at '\n', so a '\r'
    // left in would become the last character of the path.
    text.replace("\r\n", "\n");
    if (TextStartsWith(text, "body:")) {
        MetaScanner scanner(text);
        return ReadBodyForm(scanner, meta, failure);
    }
    if (TextStartsWith(text, "OSW File Version:")) {
        MetaScanner scanner(text);
        int version = 0;
        if (!scanner.Literal("OSW File Version: ") || !scanner.Int(version)) {
            failure = QLatin1String(kProjectFileUnreadable) + path;
            return false;
        }
        // The result is ignored on purpose: in the line form a line break follows the number
        // instead, the position then stays put, and Read skips the break.
        scanner.Literal("|^^|");
        // Tested before any field is read, so that a newer file gets the message about its version
        // and not one about some field that does not match.
        if (version > int(kProjectMetaVersion)) {
            failure = QLatin1String(kProjectMetaHigherVersion);
            return false;
        }
        // Version 1 is the "body" form; nothing lower was ever written.
        if (version < kProjectTextFormVersion) {
            failure = QLatin1String(kProjectFileUnreadable) + path;
            return false;
        }
        // Must come before the reader is built, whose constructor takes the line or separator form
        // from this number.
        meta.version = unsigned(version);
        TextFormReader reader(scanner, meta, failure);
        return reader.Read();
    }
    KqVariantMap map;
    // The map is parsed from the original bytes, not from text: replacing a pair of bytes that
    // happens to equal "\r\n" would damage its data.
    if (bytes.isEmpty() ||
        !KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()))) {
        failure = QLatin1String(kProjectFileUnreadable) + path;
        return false;
    }
    return ReadMapForm(map, meta, failure);
}

} // namespace Quilvane
