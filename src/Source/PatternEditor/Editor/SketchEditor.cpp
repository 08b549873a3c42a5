#include "Source/PatternEditor/Editor/SketchEditor.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Source/Common/LegacyStream.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// The stream version from which a board stores its comments.
constexpr int kSketchCommentVersion = 78;
// Position, stacking value, two sizes and the text's length.
constexpr uint64_t kMinCommentBytes = 8 + 4 + 16 + 4;
// The pixel formats a stored thumbnail may have: the direct-colour formats,
// numbered as the stream stores them (the indexed ones carry no colour
// table there).
constexpr uint32_t kFirstDirectFormat = QImage::Format_RGB32;
constexpr uint32_t kLastDirectFormat = QImage::Format_ARGB4444_Premultiplied;
constexpr int32_t kMaxThumbnailSide = 16384;

bool ReadStreamDouble(FILE* file, double& value)
{
    uint8_t bytes[8];
    if (std::fread(bytes, 1, sizeof(bytes), file) != sizeof(bytes))
        return false;
    const double read = std::bit_cast<double>(LoadLittleEndian<uint64_t>(bytes));
    if (!std::isfinite(read))
        return false;
    value = read;
    return true;
}

// The image the stored pixel data makes, scan lines padded to 32 bits; a
// null image when the numbers do not describe the data.
QImage MakeThumbnail(uint32_t format, int32_t width, int32_t height, const QByteArray& pixels)
{
    if (format < kFirstDirectFormat || format > kLastDirectFormat || width <= 0 || height <= 0 ||
        width > kMaxThumbnailSide || height > kMaxThumbnailSide)
        return QImage();
    const auto qtFormat = static_cast<QImage::Format>(format);
    const int64_t depth = QImage(1, 1, qtFormat).depth();
    const int64_t lineBytes = (int64_t(width) * depth + 31) / 32 * 4;
    if (depth <= 0 || lineBytes * height > pixels.size())
        return QImage();
    QImage image(width, height, qtFormat);
    if (image.isNull())
        return QImage();
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels.constData() + lineBytes * y, size_t(lineBytes));
    return image;
}

bool ReadComment(FILE* file, SketchComment& comment)
{
    return ReadStreamVec2(file, comment.position) && ReadStreamFloat(file, comment.stackingValue) &&
           ReadStreamDouble(file, comment.width) && ReadStreamDouble(file, comment.height) &&
           ReadLengthPrefixedString(file, comment.text);
}

} // namespace

SketchEditor::SketchEditor() = default;

SketchEditor::~SketchEditor() = default;

void SketchEditor::DeselectItems() {}

void SketchEditor::HideComments() {}

bool SketchEditor::ReadFromStream(FILE* file, int version)
{
    uint32_t shapeCount = 0;
    if (!ReadStreamUInt32(file, shapeCount))
        return false;
    if (shapeCount != 0) {
        // The shapes come first and have no length of their own: without
        // their reader nothing after them can be found.
        qCWarning(lcModel, "Sketch board refused: it holds %u shapes, whose stream form is not read", shapeCount);
        return false;
    }
    uint32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t byteCount = 0;
    if (!ReadStreamUInt32(file, format) || !ReadStreamInt32(file, width) || !ReadStreamInt32(file, height) ||
        !ReadStreamUInt32(file, byteCount) || byteCount > StreamBytesLeft(file))
        return false;
    QByteArray pixels(qsizetype(byteCount), Qt::Uninitialized);
    if (byteCount != 0 && std::fread(pixels.data(), 1, byteCount, file) != byteCount)
        return false;
    mat4 matrix;
    for (float& value : matrix.m) {
        if (!ReadStreamFloat(file, value))
            return false;
    }
    std::vector<SketchComment> read;
    if (version >= kSketchCommentVersion) {
        uint32_t count = 0;
        if (!ReadStreamUInt32(file, count) || !StreamCanHold(file, count, kMinCommentBytes))
            return false;
        read.resize(count);
        for (SketchComment& comment : read) {
            if (!ReadComment(file, comment))
                return false;
        }
    }
    thumbnail = MakeThumbnail(format, width, height, pixels);
    if (thumbnail.isNull() && byteCount != 0)
        qCWarning(lcModel,
                  "Sketch board: its thumbnail (format %u, %d x %d, %u bytes) does not make an image and is left out",
                  format, width, height, byteCount);
    cameraMatrix = matrix;
    comments = std::move(read);
    return true;
}

} // namespace Quilvane
