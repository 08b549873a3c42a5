#include "Source/Common/LegacyStream.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <sys/types.h>
#include <type_traits>

#include "Source/Common/LittleEndian.h"
#include "Source/Common/LocalText.h"

namespace Quilvane {

namespace {

template <typename T>
bool ReadField(FILE* file, T& value)
{
    if (file == nullptr)
        return false;
    uint8_t bytes[sizeof(T)];
    if (std::fread(bytes, 1, sizeof(T), file) != sizeof(T))
        return false;
    value = LoadLittleEndian<T>(bytes);
    return true;
}

template <typename T>
bool WriteField(FILE* file, T value)
{
    if (file == nullptr)
        return false;
    uint8_t bytes[sizeof(T)];
    StoreLittleEndian<T>(bytes, value);
    return std::fwrite(bytes, 1, sizeof(T), file) == sizeof(T);
}

bool IsSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

void SkipSpace(FILE* file)
{
    int c = std::fgetc(file);
    while (c != EOF && IsSpace(c))
        c = std::fgetc(file);
    if (c != EOF)
        std::ungetc(c, file);
}

// The characters of one number token, as scanf would take them.
std::string ReadNumberToken(FILE* file, bool integer)
{
    std::string token;
    int c = std::fgetc(file);
    while (c != EOF && token.size() < 64) {
        const bool sign =
            (c == '+' || c == '-') && (token.empty() || (!integer && (token.back() == 'e' || token.back() == 'E')));
        const bool digit = c >= '0' && c <= '9';
        const bool floatChar = !integer && (c == '.' || c == 'e' || c == 'E');
        if (!sign && !digit && !floatChar)
            break;
        token.push_back(static_cast<char>(c));
        c = std::fgetc(file);
    }
    if (c != EOF)
        std::ungetc(c, file);
    return token;
}

// A token of a number field into value (an int or a float, which must be
// finite); a leading "+" is allowed.
template <typename T>
bool ParseNumber(const std::string& token, T& value)
{
    const char* p = token.data();
    const char* end = p + token.size();
    if (p < end && *p == '+')
        ++p;
    T parsed = 0;
    const auto result = std::from_chars(p, end, parsed);
    if (result.ec != std::errc())
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(parsed))
            return false;
    }
    value = parsed;
    return true;
}

} // namespace

bool ReadStreamUInt32(FILE* file, uint32_t& value)
{
    return ReadField(file, value);
}
bool ReadStreamInt32(FILE* file, int32_t& value)
{
    return ReadField(file, value);
}

bool ReadStreamFloat(FILE* file, float& value)
{
    float read = 0.0f;
    if (!ReadField(file, read) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool ReadStreamBool(FILE* file, bool& value)
{
    uint8_t byte = 0;
    if (!ReadField(file, byte))
        return false;
    value = byte != 0;
    return true;
}

bool ReadStreamVec2(FILE* file, vec2& value)
{
    float x = 0.0f;
    float y = 0.0f;
    const bool readX = ReadField(file, x);
    const bool readY = readX && ReadField(file, y);
    if (!readY || !std::isfinite(x) || !std::isfinite(y))
        return false;
    value = vec2(x, y);
    return true;
}

bool ReadStreamVec3(FILE* file, vec3& value)
{
    float v[3] = {0.0f, 0.0f, 0.0f};
    for (float& f : v) {
        if (!ReadField(file, f))
            return false;
    }
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
        return false;
    value = vec3(v[0], v[1], v[2]);
    return true;
}

bool SkipStreamBytes(FILE* file, uint32_t count)
{
    if (file == nullptr)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (std::fgetc(file) == EOF)
            return false;
    }
    return true;
}

bool WriteStreamUInt32(FILE* file, uint32_t value)
{
    return WriteField(file, value);
}
bool WriteStreamInt32(FILE* file, int32_t value)
{
    return WriteField(file, value);
}
bool WriteStreamFloat(FILE* file, float value)
{
    return WriteField(file, value);
}
bool WriteStreamBool(FILE* file, bool value)
{
    return WriteField(file, static_cast<uint8_t>(value ? 1 : 0));
}
bool WriteStreamVec2(FILE* file, const vec2& value)
{
    return WriteField(file, value.x) && WriteField(file, value.y);
}

bool WriteStreamVec3(FILE* file, const vec3& value)
{
    return WriteField(file, value.x) && WriteField(file, value.y) && WriteField(file, value.z);
}

uint64_t StreamBytesLeft(FILE* file)
{
    if (file == nullptr)
        return 0;
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0)
        return 0;
    const off_t end = ftello(file);
    fseeko(file, here, SEEK_SET);
    return end > here ? static_cast<uint64_t>(end - here) : 0;
}

int ScanStreamText(FILE* file, const char* format, std::initializer_list<StreamScanTarget> targets)
{
    if (file == nullptr || format == nullptr)
        return 0;
    int assigned = 0;
    auto target = targets.begin();
    for (const char* f = format; *f != '\0'; ++f) {
        if (IsSpace(static_cast<unsigned char>(*f))) {
            SkipSpace(file);
            continue;
        }
        if (*f == '%' && (f[1] == 'f' || f[1] == 'd')) {
            const bool integer = f[1] == 'd';
            ++f;
            if (target == targets.end())
                return assigned;
            SkipSpace(file);
            const std::string token = ReadNumberToken(file, integer);
            bool ok = false;
            if (integer && target->intValue)
                ok = ParseNumber(token, *target->intValue);
            else if (!integer && target->floatValue)
                ok = ParseNumber(token, *target->floatValue);
            if (!ok)
                return assigned;
            ++assigned;
            ++target;
            continue;
        }
        const int c = std::fgetc(file);
        if (c == EOF)
            return assigned;
        if (c != static_cast<unsigned char>(*f)) {
            std::ungetc(c, file);
            return assigned;
        }
    }
    return assigned;
}

bool MatchStreamText(FILE* file, const char* text)
{
    if (file == nullptr || text == nullptr)
        return false;
    for (const char* t = text; *t != '\0'; ++t) {
        if (IsSpace(static_cast<unsigned char>(*t))) {
            SkipSpace(file);
            continue;
        }
        const int c = std::fgetc(file);
        if (c != static_cast<unsigned char>(*t)) {
            if (c != EOF)
                std::ungetc(c, file);
            return false;
        }
    }
    return true;
}

bool ReadQuotedString(FILE* file, QString& text)
{
    if (file == nullptr)
        return false;
    constexpr int MaxCharacters = 2048;
    int readCount = 0;
    int c = std::fgetc(file);
    while (c != EOF && c != '"' && ++readCount < MaxCharacters)
        c = std::fgetc(file);
    if (c != '"')
        return false;
    QByteArray bytes;
    c = std::fgetc(file);
    while (c != EOF && c != '"') {
        if (++readCount >= MaxCharacters)
            return false;
        bytes.append(static_cast<char>(c));
        c = std::fgetc(file);
    }
    if (c != '"')
        return false;
    text = FromLocal8Bit(bytes);
    return true;
}

} // namespace Quilvane
