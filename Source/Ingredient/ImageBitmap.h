#pragma once

// Ownership of FreeImage bitmaps inside the image code; includes FreeImage's
// header, so only the image sources include it.

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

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

} // namespace Quilvane
