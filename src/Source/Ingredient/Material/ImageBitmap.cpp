// Reading and writing picture files through FreeImage for the image code:
// reads from memory, bounded by the size the header states, writes that
// replace a file only once it is whole.
#include "Source/Ingredient/Material/ImageBitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>

#include "Source/Common/FileUtility.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// The bytes of a picture file, read whole before decoding: a decoder that
// reads a byte at a time (run-length rows, reads past the end of a cut file)
// then costs no system call per byte.
struct PictureBytes {
    QByteArray bytes;
    qint64 pos = 0;
};

unsigned ReadFromFile(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    auto* source = static_cast<PictureBytes*>(handle);
    const qint64 wanted = static_cast<qint64>(size) * static_cast<qint64>(count);
    if (wanted <= 0)
        return 0;
    // A short read writes only what the file holds: a broken header can make
    // a decoder ask for more than its buffer takes.
    const qint64 got = std::clamp<qint64>(source->bytes.size() - source->pos, 0, wanted);
    if (got > 0)
        std::memcpy(buffer, source->bytes.constData() + source->pos, static_cast<size_t>(got));
    source->pos += got;
    return static_cast<unsigned>(got / size);
}

unsigned WriteNothing(void*, unsigned, unsigned, fi_handle)
{
    return 0;
}

int SeekInFile(fi_handle handle, long offset, int origin)
{
    auto* source = static_cast<PictureBytes*>(handle);
    qint64 base = 0;
    if (origin == SEEK_CUR)
        base = source->pos;
    else if (origin == SEEK_END)
        base = source->bytes.size();
    else if (origin != SEEK_SET)
        return -1;
    const qint64 target = base + offset;
    if (target < 0 || target > source->bytes.size())
        return -1;
    source->pos = target;
    return 0;
}

long TellInFile(fi_handle handle)
{
    return static_cast<long>(static_cast<PictureBytes*>(handle)->pos);
}

// A picture file open for FreeImage's handle reads, with its format.
class PictureFile {
public:
    explicit PictureFile(const QString& path)
    {
        // Only a regular file of a size a picture may have: a FIFO or a
        // device would block or never end.
        const QFileInfo info(path);
        QFile file(path);
        if (!info.isFile() || info.size() > static_cast<qint64>(kMaxDecodedPictureBytes) ||
            !file.open(QIODevice::ReadOnly))
            return;
        source.bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return;
        format = FreeImage_GetFileTypeFromHandle(&io, &source, 0);
        if (format == FIF_UNKNOWN)
            format = FreeImage_GetFIFFromFilename(QFile::encodeName(path).constData());
        if (format != FIF_UNKNOWN && !FreeImage_FIFSupportsReading(format))
            format = FIF_UNKNOWN;
    }

    FREE_IMAGE_FORMAT Format() const { return format; }

    // Whether the pixels a PCX, TGA or portable-map header declares can come
    // from the bytes the file holds. These decoders read every declared row
    // past the end of a cut file, and a damaged header can declare rows many times wider than
    // the picture: such a file would take long to decode into nothing of use.
    bool PixelsFitFile(uint64_t width, uint64_t height) const
    {
        const auto byte = [this](int at) { return static_cast<uint64_t>(static_cast<uint8_t>(source.bytes[at])); };
        if (format == FIF_PCX) {
            constexpr qsizetype kHeaderBytes = 128;
            if (source.bytes.size() < kHeaderBytes)
                return false;
            const uint64_t planes = byte(65);
            const uint64_t rowBytes = byte(66) | byte(67) << 8;
            // A run takes two bytes and repeats one byte at most 63 times.
            const uint64_t most = static_cast<uint64_t>(source.bytes.size() - kHeaderBytes) * (byte(2) == 1 ? 32 : 1);
            return planes * rowBytes * height <= most;
        }
        if (format == FIF_TARGA) {
            constexpr qsizetype kHeaderBytes = 18;
            if (source.bytes.size() < kHeaderBytes)
                return false;
            const uint64_t held = static_cast<uint64_t>(source.bytes.size() - kHeaderBytes);
            // A run packet takes at least two bytes and repeats one pixel at
            // most 128 times; unpacked pixels take their whole bytes.
            if (byte(2) >= 9)
                return width * height <= held * 128;
            return width * height * std::max<uint64_t>(1, (byte(16) + 7) / 8) <= held;
        }
        // The portable maps hold a pixel in at least one bit.
        if (format == FIF_PBM || format == FIF_PBMRAW || format == FIF_PGM || format == FIF_PGMRAW ||
            format == FIF_PPM || format == FIF_PPMRAW)
            return width * height <= static_cast<uint64_t>(source.bytes.size()) * 8;
        return true;
    }

    FIBITMAP* Load(int flags)
    {
        source.pos = 0;
        return FreeImage_LoadFromHandle(format, &io, &source, flags);
    }

    // The size the header states: FreeImage's header-only load, or Qt's
    // reader for the formats that go through Qt.
    uint64_t DeclaredPixels()
    {
        if (format == FIF_UNKNOWN)
            return 0;
        if (!FreeImage_FIFSupportsNoPixels(format) || format == FIF_ICO) {
            QBuffer buffer(&source.bytes);
            if (!buffer.open(QIODevice::ReadOnly))
                return 0;
            QSize size = QImageReader(&buffer).size();
            // Qt's reader states a GIF's first frame, but decodes the
            // logical screen the header begins with.
            if (format == FIF_GIF && source.bytes.size() >= 10) {
                const auto word = [this](int at) {
                    return static_cast<int>(static_cast<uint8_t>(source.bytes[at]) |
                                            static_cast<uint8_t>(source.bytes[at + 1]) << 8);
                };
                size = size.expandedTo(QSize(word(6), word(8)));
            }
            return size.isValid() ? static_cast<uint64_t>(size.width()) * static_cast<uint64_t>(size.height()) : 0;
        }
        BitmapHolder header(Load(FIF_LOAD_NOPIXELS));
        if (header.get() == nullptr)
            return 0;
        return static_cast<uint64_t>(FreeImage_GetWidth(header.get())) * FreeImage_GetHeight(header.get());
    }

    // Qt's decoding, with Qt's own allocation bound, as a 24-bit bitmap, or
    // a 32-bit one when the picture has an alpha channel.
    FIBITMAP* LoadThroughQt()
    {
        QBuffer buffer(&source.bytes);
        if (!buffer.open(QIODevice::ReadOnly))
            return nullptr;
        QImageReader reader(&buffer);
        reader.setAllocationLimit(static_cast<int>(kMaxDecodedPictureBytes >> 20));
        QImage image = reader.read();
        if (image.isNull())
            return nullptr;
        const bool alpha = image.hasAlphaChannel();
        // Blue, green, red (and alpha) in memory, as FreeImage keeps them.
        image.convertTo(alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
        FIBITMAP* bitmap = FreeImage_ConvertFromRawBits(image.bits(), image.width(), image.height(),
                                                        static_cast<int>(image.bytesPerLine()), alpha ? 32 : 24,
                                                        FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, TRUE);
        if (bitmap != nullptr) {
            FreeImage_SetDotsPerMeterX(bitmap, static_cast<unsigned>(std::max(image.dotsPerMeterX(), 0)));
            FreeImage_SetDotsPerMeterY(bitmap, static_cast<unsigned>(std::max(image.dotsPerMeterY(), 0)));
        }
        return bitmap;
    }

private:
    PictureBytes source;
    FreeImageIO io{ReadFromFile, WriteNothing, SeekInFile, TellInFile};
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
};

} // namespace

int ImageFileTypeOf(const QString& path)
{
    const PictureFile picture(path);
    return picture.Format() == FIF_UNKNOWN ? -1 : static_cast<int>(picture.Format());
}

uint64_t DeclaredPicturePixels(const QString& path)
{
    PictureFile picture(path);
    return picture.DeclaredPixels();
}

FIBITMAP* LoadBitmapFile(const QString& path)
{
    PictureFile picture(path);
    if (picture.Format() == FIF_UNKNOWN) {
        qCWarning(lcModel, "Image Load:: Unsupported Image File Type (%s)", qUtf8Printable(path));
        return nullptr;
    }
    // The icon decoder does not check its short reads (a cut header leaves
    // its sizes as the memory held them) and writes past its buffers on
    // damaged entries: icons go through Qt's reader too.
    if (!FreeImage_FIFSupportsNoPixels(picture.Format()) || picture.Format() == FIF_ICO) {
        FIBITMAP* bitmap = picture.LoadThroughQt();
        if (bitmap == nullptr)
            qCWarning(lcModel, "Image Load:: the size of a %s picture cannot be read before its pixels (%s)",
                      FreeImage_GetFormatFromFIF(picture.Format()), qUtf8Printable(path));
        return bitmap;
    }
    {
        BitmapHolder header(picture.Load(FIF_LOAD_NOPIXELS));
        if (header.get() == nullptr) {
            qCWarning(lcModel, "Image Load:: Image Loading Error!! (%s)", qUtf8Printable(path));
            return nullptr;
        }
        const uint64_t width = FreeImage_GetWidth(header.get());
        const uint64_t height = FreeImage_GetHeight(header.get());
        // The readers convert what they load to 24 or 32 bits: a picture of
        // fewer bits counts as if it had 32, so that the conversion stays
        // within the bound too.
        const uint64_t bytes = width * height * std::max<uint64_t>(4, (FreeImage_GetBPP(header.get()) + 7) / 8);
        if (width == 0 || height == 0 || bytes > kMaxDecodedPictureBytes) {
            qCWarning(lcModel, "Image Load:: a picture of %llu x %llu pixels is refused (%s)",
                      static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
                      qUtf8Printable(path));
            return nullptr;
        }
        if (!picture.PixelsFitFile(width, height)) {
            qCWarning(lcModel, "Image Load:: the pixels the header declares are more than the file holds (%s)",
                      qUtf8Printable(path));
            return nullptr;
        }
    }
    FIBITMAP* bitmap = picture.Load(0);
    if (bitmap == nullptr)
        qCWarning(lcModel, "Image Load:: Image Loading Error!! (%s)", qUtf8Printable(path));
    return bitmap;
}

bool SaveBitmapFile(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, const QString& path, int flags)
{
    if (bitmap == nullptr)
        return false;
    FIMEMORY* memory = FreeImage_OpenMemory(nullptr, 0);
    if (memory == nullptr)
        return false;
    BYTE* data = nullptr;
    DWORD size = 0;
    const bool saved = FreeImage_SaveToMemory(format, bitmap, memory, flags) == TRUE &&
                       FreeImage_AcquireMemory(memory, &data, &size) == TRUE &&
                       WriteBufferToFile(path, reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FreeImage_CloseMemory(memory);
    return saved;
}

} // namespace Quilvane
