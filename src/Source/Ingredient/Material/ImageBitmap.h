#pragma once

// Ownership of FreeImage bitmaps inside the image code; includes FreeImage's
// header, so only the image sources include it.

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

class QString;

namespace Quilvane {

// Frees its bitmap when it goes; Replace frees the old one when the new one
// differs, and answers whether there is one.
class BitmapHolder {
public:
    explicit BitmapHolder(FIBITMAP* bitmap = nullptr) : bitmap(bitmap) {}
    ~BitmapHolder() { Reset(nullptr); }
    BitmapHolder(const BitmapHolder&) = delete;
    BitmapHolder& operator=(const BitmapHolder&) = delete;

    FIBITMAP* get() const { return bitmap; }
    bool Replace(FIBITMAP* replacement)
    {
        Reset(replacement);
        return bitmap != nullptr;
    }
    void Reset(FIBITMAP* replacement)
    {
        if (bitmap != nullptr && bitmap != replacement)
            FreeImage_Unload(bitmap);
        bitmap = replacement;
    }
    FIBITMAP* release()
    {
        FIBITMAP* taken = bitmap;
        bitmap = nullptr;
        return taken;
    }

private:
    FIBITMAP* bitmap;
};

// Bytes of one row of pixels as the image keeps them: 24-bit rows padded to
// a multiple of 4.
inline size_t RowSize(int width, uint32_t bpp)
{
    const size_t w = width < 0 ? 0 : static_cast<size_t>(width);
    return bpp == 32 ? w * 4 : (w * 3 + 3) / 4 * 4;
}

// The most bytes a picture may decode to: twice the largest picture an image
// keeps (4096 pixels a side, 32 bits), an 8192 x 4096 environment map. Larger
// pictures are scaled down to that after loading, so this bounds only what is
// decoded first, and with it the time a picture takes to load and scale.
constexpr uint64_t kMaxDecodedPictureBytes = uint64_t(2) * 4096 * 4096 * 4;

// Reads a picture file of any format FreeImage reads. The size its header
// states is read first (FreeImage's header-only load), and a picture that
// would decode to more than kMaxDecodedPictureBytes, or to no pixels, is
// refused before any pixel is allocated, as is a PCX, TGA or portable-map picture whose
// declared pixels the file's bytes cannot hold. Formats whose header FreeImage
// cannot read alone are decoded by Qt's reader under the same bound, where
// Qt reads them, and refused otherwise; so are icons, whose decoder ignores
// short reads. Null, with a log line, for anything refused or broken.
FIBITMAP* LoadBitmapFile(const QString& path);

// Encodes the bitmap in the format and writes it as the whole file: the
// old file is replaced only once every byte was written, and keeps its
// mode. False, with the old file left as it was, when either step fails.
bool SaveBitmapFile(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, const QString& path, int flags = 0);

} // namespace Quilvane
