#pragma once

// What the colourway and fabric reader tests share: listed textures with
// images, colourways, and the byte layouts of the older forms.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/MaterialLayout.h"
#include "support/layouts/StreamFile.h"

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

// The byte layouts these tests build streams with.
using Bytes = ByteLayout;

} // namespace QuilvanixTest
