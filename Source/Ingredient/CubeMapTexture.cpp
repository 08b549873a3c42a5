/*
 * Builds an OpenGL cube map from six image files, or from six lists of files with one file per mip
 * level. Both constructors check their path lists, let Begin create and bind the texture, then
 * call LoadFaceLevel, which uploads to whatever cube map is bound. Portable float maps are decoded
 * by ReadPortableFloatMap and stay in floats; other images go through QImage as 8-bit RGB.
 * Construction needs a current OpenGL context, and a refused list uploads nothing.
 */
#include "Source/Ingredient/CubeMapTexture.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>

#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

constexpr int kFaceCount = 6;
// Bounds the pixel count a file header may ask for (16k × 16k).
constexpr qint64 kMaxPixels = qint64(16384) * 16384;

// The next whitespace-separated word of a text header; pos moves past it
// and one following whitespace byte.
bool NextHeaderWord(const QByteArray& data, qsizetype& pos, QByteArray& word)
{
    while (pos < data.size() && std::isspace(static_cast<unsigned char>(data[pos])))
        ++pos;
    const qsizetype start = pos;
    while (pos < data.size() && !std::isspace(static_cast<unsigned char>(data[pos])))
        ++pos;
    if (pos == start || pos >= data.size())
        return false;
    word = data.mid(start, pos - start);
    // Just one byte is skipped: after the scale word the binary pixels begin, and their first byte
    // may itself equal a whitespace character.
    ++pos;
    return true;
}

} // namespace

// Reads the whole file, checks the header and the data length, then decodes to three floats per
// pixel with the top row first. The outputs are written only after the last check, so a false
// return leaves them unchanged.
bool CubeMapTexture::ReadPortableFloatMap(const QString& path, int& width, int& height, std::vector<float>& rgb)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    qsizetype pos = 0;
    QByteArray kind, widthText, heightText, scaleText;
    if (!NextHeaderWord(data, pos, kind) || !NextHeaderWord(data, pos, widthText) ||
        !NextHeaderWord(data, pos, heightText) || !NextHeaderWord(data, pos, scaleText))
        return false;
    const int channels = kind == "PF" ? 3 : kind == "Pf" ? 1 : 0;
    bool okWidth = false, okHeight = false, okScale = false;
    const int w = widthText.toInt(&okWidth);
    const int h = heightText.toInt(&okHeight);
    const double scale = scaleText.toDouble(&okScale);
    // The pixel count is taken in 64 bits because two valid int sizes can overflow an int. A zero
    // scale is refused since its sign selects the byte order; its magnitude is not applied to the
    // values.
    if (channels == 0 || !okWidth || !okHeight || !okScale || w <= 0 || h <= 0 || scale == 0.0 ||
        !std::isfinite(scale) || qint64(w) * h > kMaxPixels)
        return false;
    const qint64 valueCount = qint64(w) * h * channels;
    // A 4 × 2 map of kind PF holds 24 values and needs 96 bytes after the header. A shorter file
    // is refused; extra bytes are ignored.
    if (data.size() - pos < valueCount * 4)
        return false;
    // A negative scale marks little-endian floats.
    const bool littleEndian = scale < 0.0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData() + pos);
    std::vector<float> values(static_cast<size_t>(valueCount));
    for (qint64 i = 0; i < valueCount; ++i) {
        const unsigned char* b = bytes + i * 4;
        // Assembling by shifts works on any host byte order: the little-endian bytes 00 00 80 3F
        // become 0x3F800000, which is 1.0.
        const uint32_t bits = littleEndian
            ? uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24
            : uint32_t(b[3]) | uint32_t(b[2]) << 8 | uint32_t(b[1]) << 16 | uint32_t(b[0]) << 24;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        values[static_cast<size_t>(i)] = value;
    }
    // The file stores the bottom row first.
    rgb.assign(static_cast<size_t>(qint64(w) * h * 3), 0.0f);
    for (int row = 0; row < h; ++row) {
        // With h = 2, w = 4 and three channels, output row 0 reads from value 12, the file's
        // second row. A one-channel map repeats its value in red, green and blue.
        const qint64 source = qint64(h - 1 - row) * w * channels;
        const qint64 target = qint64(row) * w * 3;
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c)
                rgb[static_cast<size_t>(target + x * 3 + c)] =
                    values[static_cast<size_t>(source + x * channels + (channels == 3 ? c : 0))];
        }
    }
    width = w;
    height = h;
    return true;
}

// The paths follow OpenGL's face order: +X, -X, +Y, -Y, +Z, -Z.
CubeMapTexture::CubeMapTexture(const std::vector<QString>& facePaths)
{
    if (facePaths.size() != kFaceCount || !Begin())
        return;
    for (int face = 0; face < kFaceCount; ++face)
        LoadFaceLevel(face, 0, facePaths[static_cast<size_t>(face)]);
    // This runs after all six base levels are in, because generation needs a complete base on
    // every face, and the minifying filter reads the generated levels.
    GetGLBaseFunctions()->glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
}

CubeMapTexture::CubeMapTexture(const std::vector<std::vector<QString>>& faceLevelPaths)
{
    if (faceLevelPaths.size() != kFaceCount)
        return;
    // The first face sets the level count; a face with fewer refuses the whole set, and extra
    // entries are ignored. No mipmaps are generated here, so the lists must run down to 1 × 1 for
    // a complete texture: an 8 × 8 base needs four levels.
    const size_t levels = faceLevelPaths.front().size();
    for (const std::vector<QString>& list : faceLevelPaths) {
        if (list.size() < levels)
            return;
    }
    if (levels == 0 || !Begin())
        return;
    for (int face = 0; face < kFaceCount; ++face) {
        for (size_t level = 0; level < levels; ++level)
            LoadFaceLevel(face, static_cast<int>(level), faceLevelPaths[static_cast<size_t>(face)][level]);
    }
}

CubeMapTexture::~CubeMapTexture()
{
    // The name belongs to the context it was made in; with another (or
    // none) current it goes with its own context.
    if (textureName != 0 && context == QOpenGLContext::currentContext()) {
        if (QOpenGLFunctions* gl = GetGLBaseFunctions()) {
            const GLuint name = textureName;
            gl->glDeleteTextures(1, &name);
        }
    }
}

// Leaves the new texture bound, which the uploads and the mipmap generation depend on. The context
// is remembered for the destructor's check.
bool CubeMapTexture::Begin()
{
    QOpenGLFunctions* gl = GetGLBaseFunctions();
    if (gl == nullptr)
        return false;
    GLuint name = 0;
    gl->glGenTextures(1, &name);
    textureName = name;
    context = QOpenGLContext::currentContext();
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void CubeMapTexture::LoadFaceLevel(int face, int level, const QString& path)
{
    QOpenGLFunctions* gl = GetGLBaseFunctions();
    const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face);
    // The pixel rows are passed without padding. Under the default alignment of 4, OpenGL would
    // take a 5-pixel RGB row as 16 bytes instead of 15.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (QFileInfo(path).suffix().compare(QLatin1String("pfm"), Qt::CaseInsensitive) == 0) {
        int width = 0, height = 0;
        std::vector<float> rgb;
        // A failed read falls through to the empty level at the end; QImage is not tried.
        if (ReadPortableFloatMap(path, width, height, rgb)) {
            gl->glTexImage2D(target, level, GL_RGB32F, width, height, 0, GL_RGB, GL_FLOAT, rgb.data());
            return;
        }
    } else {
        // Other images go up bottom row first.
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB888).mirrored();
        if (!image.isNull()) {
            std::vector<unsigned char> rows(static_cast<size_t>(image.width()) * image.height() * 3);
            // QImage pads its scan lines to a multiple of 4 bytes, so the rows are copied one at a
            // time into the packed buffer.
            for (int y = 0; y < image.height(); ++y)
                std::memcpy(rows.data() + size_t(y) * image.width() * 3, image.constScanLine(y), size_t(image.width()) * 3);
            gl->glTexImage2D(target, level, GL_RGB8, image.width(), image.height(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                             rows.data());
            return;
        }
    }
    // An unreadable face gives an empty level: the cube map is incomplete.
    gl->glTexImage2D(target, level, GL_RGB8, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
}

void CubeMapTexture::Bind() const
{
    if (QOpenGLFunctions* gl = GetGLBaseFunctions())
        gl->glBindTexture(GL_TEXTURE_CUBE_MAP, textureName);
}

} // namespace Quilvane
