#pragma once

// A box-shaped 3D trim for the tests, made from OBJ text.

#include <memory>

#include <QByteArray>
#include <QString>

#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/MeshExchange/ObjLoader.h"

namespace QuilvanixTest {

// A box of the given extents with its lowest corner at the origin, as OBJ
// text.
inline QByteArray BoxObj(float x, float y, float z)
{
    QByteArray text;
    for (int i = 0; i < 8; ++i)
        text +=
            QStringLiteral("v %1 %2 %3\n").arg(i & 1 ? x : 0.0f).arg(i & 2 ? y : 0.0f).arg(i & 4 ? z : 0.0f).toUtf8();
    text += "f 1 2 4\nf 1 4 3\nf 5 7 8\nf 5 8 6\nf 1 5 6\nf 1 6 2\n"
            "f 3 4 8\nf 3 8 7\nf 1 3 7\nf 1 7 5\nf 2 6 8\nf 2 8 4\n";
    return text;
}

// A buckle: a trim of a 30 × 12 × 4 mm box named "Buckle"; null when the
// text does not read.
inline std::unique_ptr<Quilvane::TrimObject> BuckleTrim()
{
    Quilvane::ObjLoader loader;
    if (!loader.ReadText(BoxObj(30.0f, 12.0f, 4.0f)))
        return nullptr;
    auto trim = std::make_unique<Quilvane::TrimObject>(loader);
    trim->SetTrimName(QStringLiteral("Buckle"));
    return trim;
}

} // namespace QuilvanixTest
