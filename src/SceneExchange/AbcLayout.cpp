/*
 * Converts between the archive's compact encodings and usable values: metadata text to and from
 * key/value pairs, scope codes to and from short texts, and a transform's operation codes plus
 * channel values to one 4x4 matrix. The functions keep no state between calls. Matrices are
 * row-major for row vectors, with translation in elements 12 to 14. For transforms, the channel
 * count derived from the codes is checked before any value is read.
 */
#include "SceneExchange/AbcLayout.h"

#include <cmath>
#include <cstring>

#include <QStringList>

#include "SceneExchange/AbcObjects.h"

namespace Quilvane::AbcLayout {

MetaData ParseMetaData(const QString& text)
{
    MetaData entries;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        // Skips entries with no equals sign or an empty key. Only the first equals sign separates,
        // so "a=b=c" gives key "a" and value "b=c".
        if (equals <= 0)
            continue;
        entries.emplace_back(entry.left(equals), entry.mid(equals + 1));
    }
    return entries;
}

QString SerializeMetaData(const MetaData& entries)
{
    QString text;
    for (const auto& [key, value] : entries) {
        QString cleanKey = key;
        cleanKey.replace(QLatin1Char(';'), QLatin1Char(' ')).replace(QLatin1Char('='), QLatin1Char(' '));
        if (cleanKey.isEmpty())
            continue;
        QString cleanValue = value;
        // Values may keep their equals signs because parsing splits at the first one; a semicolon
        // would end the entry early, so it becomes a space.
        cleanValue.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!text.isEmpty())
            text += QLatin1Char(';');
        text += cleanKey + QLatin1Char('=') + cleanValue;
    }
    return text;
}

// With duplicate keys the first entry wins; a missing key gives a null string, while a present key
// may have an empty value.
QString FindMetaData(const MetaData& entries, const QString& key)
{
    for (const auto& [entryKey, value] : entries)
        if (entryKey == key)
            return value;
    return {};
}

namespace {

// Both lookup directions read this one table, so a scope added here works both ways.
const std::pair<uint8_t, const char*> kScopes[] = {
    {uint8_t(AbcGeometryScope::Constant), "con"},    {uint8_t(AbcGeometryScope::Uniform), "uni"},
    {uint8_t(AbcGeometryScope::Varying), "var"},     {uint8_t(AbcGeometryScope::Vertex), "vtx"},
    {uint8_t(AbcGeometryScope::FaceVarying), "fvr"},
};

} // namespace

QString ScopeText(uint8_t scope)
{
    for (const auto& [value, text] : kScopes)
        if (value == scope)
            return QLatin1String(text);
    return {};
}

uint8_t ScopeFromText(const QString& text)
{
    for (const auto& [value, scopeText] : kScopes)
        if (text == QLatin1String(scopeText))
            return value;
    return uint8_t(AbcGeometryScope::Unknown);
}

namespace {

void MultiplyInto(double (&result)[16], const double (&left)[16], const double (&right)[16])
{
    // The product is built apart from the result, because ComposeXformOperations passes the same
    // matrix as result and right operand.
    double product[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += left[r * 4 + k] * right[k * 4 + c];
            product[r * 4 + c] = sum;
        }
    std::memcpy(result, product, sizeof(product));
}

// The rotation about an axis by degrees, for row vectors (the translation
// in the last row).
void AxisRotation(double (&m)[16], double x, double y, double z, double degrees)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length > 0.0) {
        x /= length;
        y /= length;
        z /= length;
    }
    const double angle = degrees * M_PI / 180.0;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    // For 90 degrees about z, c is 0 and s is 1, so the first row becomes (0, 1, 0) and x turns
    // into y.
    const double values[16] = {x * x * t + c,
                               x * y * t + z * s,
                               x * z * t - y * s,
                               0,
                               x * y * t - z * s,
                               y * y * t + c,
                               y * z * t + x * s,
                               0,
                               x * z * t + y * s,
                               y * z * t - x * s,
                               z * z * t + c,
                               0,
                               0,
                               0,
                               0,
                               1};
    std::memcpy(m, values, sizeof(values));
}

enum OperationKind { kScale = 0, kTranslate = 1, kRotate = 2, kMatrix = 3, kRotateX = 4, kRotateY = 5, kRotateZ = 6 };

int ChannelsOf(uint8_t code)
{
    // The kind is in the high four bits and the low four are ignored: 0x10 to 0x1F all mean a
    // translation with 3 channels.
    switch (code >> 4) {
    case kScale:
    case kTranslate: return 3;
    case kRotate: return 4;
    case kMatrix: return 16;
    case kRotateX:
    case kRotateY:
    case kRotateZ: return 1;
    default: return -1;
    }
}

void SetIdentity(double (&m)[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = i % 5 == 0 ? 1.0 : 0.0;
}

} // namespace

int XformOperationChannels(const QByteArray& operations)
{
    int channels = 0;
    for (char code : operations) {
        const int count = ChannelsOf(uint8_t(code));
        // One unknown code rejects the whole list, since the position of the values after it
        // cannot be known.
        if (count < 0)
            return -1;
        channels += count;
    }
    return channels;
}

bool ComposeXformOperations(const QByteArray& operations, const std::vector<double>& values, double (&matrix)[16])
{
    // Set before the checks, so a failed call leaves identity. An empty list with no values also
    // gives identity, but returns true.
    SetIdentity(matrix);
    const int channels = XformOperationChannels(operations);
    if (channels < 0 || values.size() != size_t(channels))
        return false;
    size_t at = 0;
    for (char code : operations) {
        double op[16];
        SetIdentity(op);
        const double* v = values.data() + at;
        switch (uint8_t(code) >> 4) {
        case kScale:
            op[0] = v[0];
            op[5] = v[1];
            op[10] = v[2];
            break;
        case kTranslate:
            op[12] = v[0];
            op[13] = v[1];
            op[14] = v[2];
            break;
        case kRotate: AxisRotation(op, v[0], v[1], v[2], v[3]); break;
        case kMatrix: std::memcpy(op, v, sizeof(op)); break;
        case kRotateX: AxisRotation(op, 1, 0, 0, v[0]); break;
        case kRotateY: AxisRotation(op, 0, 1, 0, v[0]); break;
        // Only kRotateZ arrives here, as the channel count has already refused unknown kinds.
        default: AxisRotation(op, 0, 0, 1, v[0]); break;
        }
        at += size_t(ChannelsOf(uint8_t(code)));
        // Each new operation goes on the left, so the last one listed acts on a point first.
        // Translate by 5 in x, then scale by 2, takes x = 1 to 2 and then to 7.
        MultiplyInto(matrix, op, matrix);
    }
    return true;
}

} // namespace Quilvane::AbcLayout
