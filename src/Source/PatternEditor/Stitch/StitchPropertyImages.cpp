// The per-colourway pictures of a stitch line: its texture laid out as the
// stitch lines run and tinted with each colourway's thread colour.
#include <algorithm>
#include <cstdint>

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

constexpr int kPictureSize = 100;
constexpr int kEmptyPictureSize = 50;
// Pixels per millimetre of the picture.
constexpr float kPixelsPerMM = 7.0f;
// Line distances beyond this are drawn at this distance.
constexpr float kMaxLineDistance = 26.0f;
// Sizes come from documents: beyond these the tile only grows outside the
// picture, so they bound the memory a stitch can ask for.
constexpr int kMaxTilePixels = 1024;
// More lines than this lie outside the picture or on top of each other.
constexpr int kMaxPaintedLines = kPictureSize;

int Pixels(float mm)
{
    return std::min(SaturatingCast<int>(mm * kPixelsPerMM), kMaxTilePixels);
}

QImage TransparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

int ColorChannel(float value)
{
    return std::clamp(SaturatingCast<int>(value * 255.0f), 0, 255);
}

// Where the stitch lines lie in the picture, in pixels: band height, stitch
// width, gap, the step between lines beyond the band, and the bottom margin.
struct Layout {
    int height = 0;
    int width = 0;
    int space = 0;
    int step = 0;
    int margin = 0;
};

Layout LayOut(const StitchProperty& stitch, int lines)
{
    Layout l;
    l.height = std::max(2, Pixels(stitch.GetThickness()));
    l.width = std::max(1, Pixels(stitch.GetStitchLength()));
    l.space = stitch.GetStitchSpace() > 0.0f ? std::max(1, Pixels(stitch.GetStitchSpace())) : 0;
    const float distance = std::min(stitch.GetStitchDistance(), kMaxLineDistance);
    const int whole = std::max(SaturatingCast<int>(distance), -kMaxTilePixels);
    l.step = whole * static_cast<int>(kPixelsPerMM) - l.height;
    if (lines == 1) {
        l.width *= 2;
        l.height *= 2;
    } else {
        l.step /= 2;
    }
    // A tile larger than the picture would only be painted outside it.
    l.width = std::min(l.width, kPictureSize);
    l.height = std::min(l.height, kPictureSize);
    l.space = std::min(l.space, kPictureSize);
    l.margin = lines == 1 ? (kPictureSize - l.height) / 2 : 7;
    return l;
}

// One stitch of the texture with its gap, each colour channel multiplied by
// the thread colour, alpha kept.
QImage TintedTile(const QImage& texture, const Layout& l, int red, int green, int blue)
{
    const QImage scaled = texture.convertToFormat(QImage::Format_ARGB32)
                              .scaled(l.width, l.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage tile = TransparentImage(l.width + l.space, l.height);
    for (int y = 0; y < scaled.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x) {
            const QRgb p = source[x];
            target[x] = qRgba(qRed(p) * red / 255, qGreen(p) * green / 255, qBlue(p) * blue / 255, qAlpha(p));
        }
    }
    return tile;
}

enum class TextureRead { Absent, Read, Unreadable };

// The stitch texture's file, when it names one.
TextureRead ReadTexture(const Texture& texture, QImage& out)
{
    const QString path = texture.GetFilePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return TextureRead::Absent;
    if (QImageReader::imageFormat(path).isEmpty())
        return TextureRead::Unreadable;
    QImageReader reader(path);
    out = reader.read();
    return out.isNull() ? TextureRead::Unreadable : TextureRead::Read;
}

} // namespace

void StitchProperty::UpdateColorwayThumbnails()
{
    const int rowCount = std::min(ColorwayInfoList::ColorwayCount(), materials->GetRowCount());
    for (int row = 0; row < rowCount; ++row) {
        const Material2DList::Row entry = materials->GetRow(row);
        FaceMaterial* material = entry ? entry->GetFace(kFaceFront) : nullptr;
        if (material == nullptr)
            continue;
        const Texture* texture = material->GetBaseColorTexture();
        if (!IsEnabled() || texture == nullptr) {
            material->SetSwatchFromImage(TransparentImage(kEmptyPictureSize, kEmptyPictureSize));
            continue;
        }

        const int lines = GetNumberOfLines();
        const Layout l = LayOut(*this, lines);
        QImage picture = TransparentImage(kPictureSize, kPictureSize);
        QImage source;
        const TextureRead read = ReadTexture(*texture, source);
        // A file that is not a picture stops the whole rebuild: the later rows
        // keep the pictures they had.
        if (read == TextureRead::Unreadable)
            return;
        if (read == TextureRead::Read) {
            const vec4 color = material->GetColor();
            const QImage tile =
                TintedTile(source, l, ColorChannel(color.x), ColorChannel(color.y), ColorChannel(color.z));
            QPainter painter(&picture);
            for (int k = 0; k < std::min(lines, kMaxPaintedLines); ++k) {
                const int y = kPictureSize - 1 - l.height - l.margin - k * (l.height + l.step);
                for (int x = 0; x < kPictureSize; x += tile.width())
                    painter.drawImage(x, y, tile);
            }
        }

        if (lines == 1) {
            material->SetSwatchFromImage(picture);
            continue;
        }
        // The used rows at the bottom, centred in the picture.
        const int64_t used = int64_t(lines) * l.step + l.height + l.margin;
        QImage centred = TransparentImage(kPictureSize, kPictureSize);
        if (used > 0) {
            const QImage kept =
                used < kPictureSize ? picture.copy(0, kPictureSize - int(used), kPictureSize, int(used)) : picture;
            QPainter painter(&centred);
            painter.drawImage(0, (kPictureSize - kept.height()) / 2, kept);
        }
        material->SetSwatchFromImage(centred);
    }
}

} // namespace Quilvane
