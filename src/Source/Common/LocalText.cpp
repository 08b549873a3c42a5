#include "Source/Common/LocalText.h"

#include <cstdint>

namespace Quilvane {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes the
// code page leaves undefined map to the C1 control of the same number, as
// the common decoders do.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString FromWindows1252(const char* data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const uint8_t byte = static_cast<uint8_t>(data[i]);
        out[i] = (byte >= 0x80 && byte <= 0x9F) ? QChar(kCp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

} // namespace

bool IsValidUtf8(const char* data, qsizetype size)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    qsizetype i = 0;
    while (i < size) {
        const uint8_t lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int trail = 0;
        uint8_t low = 0x80; // allowed range of the first continuation byte
        uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            if (lead == 0xF0)
                low = 0x90; // overlong
            else if (lead == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        if (size - i <= trail)
            return false;
        if (bytes[i + 1] < low || bytes[i + 1] > high)
            return false;
        for (int k = 2; k <= trail; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += trail + 1;
    }
    return true;
}

QByteArray ToLocal8Bit(const QString& text)
{
    return text.toUtf8();
}

QString FromLocal8Bit(const char* data, qsizetype size)
{
    if (data == nullptr || size <= 0)
        return QString();
    if (IsValidUtf8(data, size))
        return QString::fromUtf8(data, size);
    return FromWindows1252(data, size);
}

QString FromLocal8Bit(const QByteArray& bytes)
{
    return FromLocal8Bit(bytes.constData(), bytes.size());
}

} // namespace Quilvane
