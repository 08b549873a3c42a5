#pragma once

// Little-endian byte streams of the older colourway and fabric forms, built
// field by field for the reader tests.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryFile>

#include "Source/Ingredient/Image.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/Texture.h"
#include "Source/PatternEditor/Coordination.h"

namespace QuilvanixTest {

// A listed texture of the kind showing a small image written at path.
inline Quilvane::Texture* TextureWithImage(const QString& path, int kind)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(path));
    auto* texture = new Quilvane::Texture(path, kind);
    auto* picture = new Quilvane::Image(path);
    Quilvane::Library::GetInstance()->GetImages().push_back(picture);
    texture->SetImage(picture);
    Quilvane::Library::GetInstance()->AppendTexture(texture);
    return texture;
}

// Appends count colourways to the document's list.
inline void AddColorways(int count)
{
    Quilvane::ColorWay& colorways = Quilvane::Library::GetInstance()->GetColorwaysRef();
    for (int i = 0; i < count; ++i)
        colorways.emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
}

struct Bytes {
    QByteArray data;

    Bytes& U8(uint8_t v)
    {
        data.append(static_cast<char>(v));
        return *this;
    }
    Bytes& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& F32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    Bytes& Str(const char* text)
    {
        U32(static_cast<uint32_t>(std::strlen(text)));
        data.append(text);
        return *this;
    }
    Bytes& Append(const Bytes& other)
    {
        data.append(other.data);
        return *this;
    }
};

// A material in the older byte form without textures, with the diffuse
// colour d (the colour read back is d × 1.2248803, clamped). full: the
// optional blocks of versions 74 and 203.
// textures: file name and kind of each texture record (size 1 × 1, angle 0).
inline Bytes LegacyMaterial(float red, float green, float blue, bool full = true,
                            const std::vector<std::pair<QByteArray, int>>& textures = {})
{
    Bytes b;
    for (int i = 0; i < 8; ++i)
        b.F32(0.0f); // ambient and an unused colour
    b.F32(red).F32(green).F32(blue).F32(1.0f);
    for (int i = 0; i < 20; ++i)
        b.F32(0.0f); // five unused colours
    b.F32(10.0f).F32(0.0f).U32(770).U32(771);
    for (int i = 0; i < 4; ++i)
        b.F32(1.0f);
    b.U32(0); // opaque mode
    if (full) {
        for (int i = 0; i < 6; ++i)
            b.F32(0.0f);
    }
    b.U32(static_cast<uint32_t>(textures.size()));
    for (const auto& texture : textures) {
        b.Str(texture.first.constData()).U32(static_cast<uint32_t>(texture.second));
        b.U32(10497).U32(10497).U32(9987).U32(9729);
        for (int i = 0; i < 6; ++i)
            b.F32(0.0f); // border colour and translation
        b.F32(1.0f).F32(1.0f).F32(0.0f);
    }
    if (full) {
        b.F32(0.0f).U32(0).U32(0).U32(0).F32(1.0f);
    }
    return b;
}

// The bytes in a temporary file, opened for reading at its start.
class StreamFile {
public:
    explicit StreamFile(const QByteArray& bytes)
    {
        file = std::tmpfile();
        if (file != nullptr) {
            std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file);
            std::rewind(file);
        }
    }
    ~StreamFile()
    {
        if (file != nullptr)
            std::fclose(file);
    }
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;
    FILE* get() const { return file; }

private:
    FILE* file = nullptr;
};

} // namespace QuilvanixTest
