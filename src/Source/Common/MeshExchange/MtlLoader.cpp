/*
 * Parses the text of a material library in one forward pass over a range of bytes, whose start the
 * reading helpers advance through a reference. The loop classifies a statement by its first
 * characters, then the matching case consumes its numbers or the rest of its line, leaving the
 * position where the search for the next statement can go on. Values go to the material begun by
 * the latest newmtl statement. Map paths are stored as written; a separate function resolves such
 * a path against a folder.
 */
#include "Source/Common/MeshExchange/MtlLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <QDir>
#include <QFileInfo>

#include "Source/Common/FileUtility.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Consumes the text when it follows.
bool TakeIf(const char*& at, const char* end, const char* text)
{
    // Compares on a copy, so a failed or partial match leaves the position alone and the caller
    // can try another spelling from the same place.
    const char* p = at;
    for (; *text; ++text, ++p) {
        if (p >= end || *p != *text)
            return false;
    }
    at = p;
    return true;
}

// Stops on the line break without consuming it; the next keyword read skips it as white space.
void SkipLine(const char*& at, const char* end)
{
    while (at < end && !IsLineEnd(*at))
        ++at;
}

bool ReadFloats(const char*& at, const char* end, float* values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!ReadTextFloat(at, end, values[i]))
            return false;
    }
    return true;
}

// The rest of the line without leading and trailing blanks; a line longer
// than the bound keeps its first kMaxLineLength bytes.
QString ReadRestOfLine(const char*& at, const char* end)
{
    // Only the ends are trimmed, so names may hold inner blanks: "  Red Silk " gives "Red Silk".
    // Trimming comes before the cut to the bound, so indentation does not count towards the
    // length, and the position moves to the line's end even when the text is cut.
    const char* begin = at;
    SkipLine(at, end);
    const char* stop = at;
    while (begin < stop && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (stop > begin && (stop[-1] == ' ' || stop[-1] == '\t'))
        --stop;
    const auto length = std::min<std::ptrdiff_t>(stop - begin, MtlLoader::kMaxLineLength);
    return FromLocal8Bit(begin, static_cast<qsizetype>(length));
}

} // namespace

bool ReadTextFloat(const char*& at, const char* end, float& value)
{
    while (at < end && IsSpace(*at))
        ++at;
    const char* p = at;
    // std::from_chars skips no white space and accepts no leading plus sign, so both are stepped
    // over here.
    if (p < end && *p == '+')
        ++p;
    float parsed = 0.0f;
    const auto result = std::from_chars(p, end, parsed, std::chars_format::general);
    // Without a number the position stays at the text found there. A number too large for a float,
    // such as 1e60, is stepped over before being refused, as are "inf" and "nan", which from_chars
    // does parse. In all of these cases value keeps what it held.
    if (result.ec == std::errc::invalid_argument)
        return false;
    at = result.ptr;
    if (result.ec != std::errc() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

MtlKeyword ReadMtlKeyword(const char*& at, const char* end)
{
    while (at < end && IsSpace(*at))
        ++at;
    // The first character selects the group and TakeIf tests the rest, respecting letter case:
    // "map_Kd" is matched as "m", "ap_" and "Kd". After stray characters the search goes on, so "7
    // Kd" is read as Kd. At least one character is consumed unless the end is reached, which keeps
    // the caller's loop moving.
    while (at < end) {
        const char c = *at++;
        switch (c) {
        case '#': return MtlKeyword::Comment;
        case 'i': return TakeIf(at, end, "llum") ? MtlKeyword::Illum : MtlKeyword::Other;
        case 'K':
            if (TakeIf(at, end, "a"))
                return MtlKeyword::Ka;
            if (TakeIf(at, end, "d"))
                return MtlKeyword::Kd;
            if (TakeIf(at, end, "s"))
                return MtlKeyword::Ks;
            return MtlKeyword::Other;
        case 'N':
            if (TakeIf(at, end, "s"))
                return MtlKeyword::Ns;
            if (TakeIf(at, end, "i"))
                return MtlKeyword::Ni;
            return MtlKeyword::Other;
        case 'n': return TakeIf(at, end, "ewmtl") ? MtlKeyword::NewMtl : MtlKeyword::Other;
        case 'm':
            if (!TakeIf(at, end, "ap_"))
                return MtlKeyword::Other;
            if (TakeIf(at, end, "Ka"))
                return MtlKeyword::MapKa;
            if (TakeIf(at, end, "Kd"))
                return MtlKeyword::MapKd;
            if (TakeIf(at, end, "Ks"))
                return MtlKeyword::MapKs;
            if (TakeIf(at, end, "d"))
                return MtlKeyword::MapD;
            return MtlKeyword::Other;
        case 'd': return MtlKeyword::D;
        case 'T':
            if (TakeIf(at, end, "r"))
                return MtlKeyword::Tr;
            if (TakeIf(at, end, "f"))
                return MtlKeyword::Tf;
            return MtlKeyword::Other;
        default:
            if (c >= 'A' && c <= 'z')
                return MtlKeyword::Other;
            // Stray characters (digits, punctuation, bytes above ASCII)
            // start no statement; the next one is looked at.
            break;
        }
    }
    return MtlKeyword::Other;
}

bool MtlLoader::Load(const QString& path)
{
    // Cleared before the file is read, so a failed load does not keep the success of an earlier
    // one.
    loaded = false;
    QByteArray text;
    // A regular file only: a device or pipe named by a document would never
    // end (or never open).
    if (!ReadRegularFile(path, kMaxFileSize, text))
        return false;
    return ReadText(text, GetFileDirectory(path));
}

bool MtlLoader::ReadText(const QByteArray& text, const QString& folder)
{
    loaded = false;
    const char* at = text.constData();
    const char* const end = at + text.size();
    // The current material is one of this text; statements that need one
    // before the first newmtl are skipped.
    int current = -1;
    // Looks the material up by index each time, because appending to the vector may move its
    // elements and leave a stored pointer dangling. Materials from earlier calls remain in front:
    // with three already there, the first newmtl of this text gets index 3.
    auto material = [this, &current]() -> MtlMaterial* {
        return current < 0 ? nullptr : &materials[static_cast<size_t>(current)];
    };

    while (at < end) {
        const MtlKeyword keyword = ReadMtlKeyword(at, end);
        float values[3] = {0.0f, 0.0f, 0.0f};
        switch (keyword) {
        case MtlKeyword::Comment:
        case MtlKeyword::Illum:
        case MtlKeyword::Ni:
        case MtlKeyword::Other: SkipLine(at, end); break;
        case MtlKeyword::Ka:
        case MtlKeyword::Ks:
            // These colours are parsed but not kept. Three finite numbers are still required, and
            // the reading stops with false without them.
            if (!ReadFloats(at, end, values, 3))
                return false;
            break;
        case MtlKeyword::Kd:
            if (!ReadFloats(at, end, values, 3))
                return false;
            // Numbers are consumed before the material is looked up, so a statement ahead of the
            // first newmtl is stepped over cleanly.
            if (MtlMaterial* m = material())
                m->material.SetColorRGB(values[0], values[1], values[2]);
            break;
        case MtlKeyword::Ns:
            if (!ReadFloats(at, end, values, 1))
                return false;
            if (MtlMaterial* m = material())
                m->material.SetGlossinessFromShininess(values[0]);
            break;
        case MtlKeyword::D:
            if (!ReadFloats(at, end, values, 1))
                return false;
            if (MtlMaterial* m = material())
                m->material.SetOpacity(values[0]);
            break;
        case MtlKeyword::Tr:
            if (!ReadFloats(at, end, values, 1))
                return false;
            // A d statement wins over Tr, whichever comes first.
            if (MtlMaterial* m = material(); m && !m->material.IsOpacitySet())
                m->material.SetOpacity(values[0]);
            break;
        case MtlKeyword::Tf:
            if (!ReadFloats(at, end, values, 3))
                return false;
            if (MtlMaterial* m = material(); m && values[0] == 0.0f && values[1] == 0.0f && values[2] == 0.0f)
                m->material.SetOpacity(0.0f);
            break;
        case MtlKeyword::NewMtl: {
            const QString name = ReadRestOfLine(at, end);
            materials.emplace_back();
            current = static_cast<int>(materials.size()) - 1;
            MtlMaterial& m = materials.back();
            m.name = name;
            m.material.SetName(name);
            m.folder = folder;
            break;
        }
        case MtlKeyword::MapKa:
        case MtlKeyword::MapKd:
        case MtlKeyword::MapKs:
        case MtlKeyword::MapD: {
            // The path is read even when there is no material to take it. Left in place, a name
            // such as "dots.png" would be taken for a d statement in the next round.
            const QString path = ReadRestOfLine(at, end);
            MtlMaterial* m = material();
            if (!m)
                break;
            QString& target = keyword == MtlKeyword::MapKa   ? m->ambientMap
                              : keyword == MtlKeyword::MapKd ? m->diffuseMap
                              : keyword == MtlKeyword::MapKs ? m->specularMap
                                                             : m->opacityMap;
            target = path;
            break;
        }
        }
    }
    // Reached only when no statement failed, so an early return leaves the flag false although
    // materials may have been added. Empty text counts as loaded.
    loaded = true;
    return true;
}

QString ResolveFileInFolder(const QString& folder, const QString& path)
{
    QString relative = path.trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || folder.isEmpty())
        return QString();
    // Splitting at "/" refuses ".." only as a whole path component; a file name such as "a..b.png"
    // passes.
    if (QDir::isRelativePath(relative) && !relative.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        // The folder is joined without a separator, which is why it must end in "/": "/m/" and
        // "tex\silk.png" give "/m/tex/silk.png".
        const QString candidate = QDir::cleanPath(folder + relative);
        const QFileInfo info(candidate);
        if (info.exists() && info.isFile() && !info.isSymLink() && IsSameOrInside(candidate, folder))
            return candidate;
    }
    // An absolute path from another machine, or a name in another case:
    // the file of that name beside the file that names it.
    return FindFileInFolder(folder, relative);
}

int MtlLoader::FindMaterial(const QString& name) const
{
    // The comparison is exact, including letter case. Names may repeat, since newmtl does not look
    // for an earlier one, and the material read first is then the one found.
    for (size_t i = 0; i < materials.size(); ++i) {
        if (materials[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace Quilvane
