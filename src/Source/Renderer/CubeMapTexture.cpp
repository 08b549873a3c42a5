/*
 * Builds an OpenGL cube map from image files, with mip levels either generated or read from their
 * own files. Both constructors check the path counts before Begin makes and binds the texture
 * name, and LoadFaceLevel then fills whatever cube map is bound. Wrong counts or no current
 * context leave the name 0.
 */
#include "Source/Renderer/CubeMapTexture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>

#include "Source/Common/PortableFloatMap.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

constexpr int kCubeFaceCount = 6;

} // namespace

bool CubeMapTexture::ReadPortableFloatMap(const QString& path, int& width, int& height, std::vector<float>& rgb)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ParsePortableFloatMap(file.readAll(), width, height, rgb);
}

CubeMapTexture::CubeMapTexture(const std::vector<QString>& facePaths)
{
    if (facePaths.size() != kCubeFaceCount || !Begin())
        return;
    for (int face = 0; face < kCubeFaceCount; ++face)
        LoadFaceLevel(face, 0, facePaths[static_cast<size_t>(face)]);
    // Runs after the loop because the smaller levels are computed from the level 0 images of the
    // faces.
    GetGLBaseFunctions()->glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
}

CubeMapTexture::CubeMapTexture(const std::vector<std::vector<QString>>& faceLevelPaths)
{
    if (faceLevelPaths.size() != kCubeFaceCount)
        return;
    // The first list sets the level count. If it holds 5 paths, a list of 6 has its last path
    // ignored, and a list of 4 stops the construction.
    const size_t levels = faceLevelPaths.front().size();
    for (const std::vector<QString>& list : faceLevelPaths) {
        if (list.size() < levels)
            return;
    }
    if (levels == 0 || !Begin())
        return;
    for (int face = 0; face < kCubeFaceCount; ++face) {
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

bool CubeMapTexture::Begin()
{
    QOpenGLFunctions* gl = GetGLBaseFunctions();
    if (gl == nullptr)
        return false;
    GLuint name = 0;
    gl->glGenTextures(1, &name);
    textureName = name;
    // Kept so that the destructor can tell whether the name means this texture in the context then
    // current.
    context = QOpenGLContext::currentContext();
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // This filter reads across mip levels, so the cube map is complete only with a full chain down
    // to 1×1: faces of 256 pixels need 9 levels. Lists of level files must supply the whole chain,
    // as nothing is generated for them.
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void CubeMapTexture::LoadFaceLevel(int face, int level, const QString& path)
{
    QOpenGLFunctions* gl = GetGLBaseFunctions();
    // The six face targets are consecutive values, so face 3 is negative Y.
    const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face);
    // Rows are sent without padding. At a width of 5, an RGB row has 15 bytes, where OpenGL's
    // default alignment of 4 would step 16. The setting stays in force afterwards.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (QFileInfo(path).suffix().compare(QLatin1String("pfm"), Qt::CaseInsensitive) == 0) {
        int width = 0, height = 0;
        std::vector<float> rgb;
        // A failed read falls through to the empty level at the end.
        if (ReadPortableFloatMap(path, width, height, rgb)) {
            gl->glTexImage2D(target, level, GL_RGB32F, width, height, 0, GL_RGB, GL_FLOAT, rgb.data());
            return;
        }
    } else {
        // Other images go up bottom row first.
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB888).mirrored();
        if (!image.isNull()) {
            // QImage pads each scan line to a multiple of 4 bytes, so the rows are copied one by
            // one into a tightly packed buffer.
            std::vector<unsigned char> rows(static_cast<size_t>(image.width()) * image.height() * 3);
            for (int y = 0; y < image.height(); ++y)
                std::memcpy(rows.data() + size_t(y) * image.width() * 3, image.constScanLine(y),
                            size_t(image.width()) * 3);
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
