#pragma once

#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/IStyleUser.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace QuilvanixTest {

// A closed cylinder standing on the Y axis from y = bottom to y = top: an
// odd number of sides, so that no cap triangle of the fans from vertex 0 has
// the axis on an edge, turned by half a side so that +X meets the middle of
// a side face. The side has a seam row at a third of the height, which keeps
// the mid-height point off the faces' diagonals. With caps false it is a
// tube the axis misses.
inline QByteArray CylinderObj(float radius, float bottom, float top, int sides, bool caps)
{
    const float pi = 3.14159265f;
    const float rows[3] = {bottom, bottom + (top - bottom) / 3.0f, top};
    QByteArray text;
    for (float y : rows) {
        for (int i = 0; i < sides; ++i) {
            const float angle = (2.0f * i + 1.0f) * pi / sides;
            text += QStringLiteral("v %1 %2 %3\n")
                        .arg(radius * std::cos(angle), 0, 'g', 9)
                        .arg(y, 0, 'g', 9)
                        .arg(radius * std::sin(angle), 0, 'g', 9)
                        .toUtf8();
        }
    }
    text += "g cylinder\n";
    auto vertex = [sides](int row, int i) { return row * sides + (i % sides) + 1; };
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < sides; ++i) {
            text += QStringLiteral("f %1 %2 %3\n")
                        .arg(vertex(row, i))
                        .arg(vertex(row, i + 1))
                        .arg(vertex(row + 1, i + 1))
                        .toUtf8();
            text += QStringLiteral("f %1 %2 %3\n")
                        .arg(vertex(row, i))
                        .arg(vertex(row + 1, i + 1))
                        .arg(vertex(row + 1, i))
                        .toUtf8();
        }
    }
    if (caps) {
        for (int row : {0, 2}) {
            for (int i = 1; i + 1 < sides; ++i)
                text += QStringLiteral("f %1 %2 %3\n")
                            .arg(vertex(row, 0))
                            .arg(vertex(row, i))
                            .arg(vertex(row, i + 1))
                            .toUtf8();
        }
    }
    return text;
}

// The style's meshes from OBJ text, as the package reader builds them.
inline bool BuildStyleMeshes(Quilvane::ButtonHeadStyle& style, const QByteArray& obj)
{
    Quilvane::ObjLoader loader;
    if (!loader.ReadText(obj) || !loader.TriangulateMeshes())
        return false;
    style.BuildMeshesFromObjMeshes(loader, false);
    return true;
}

// The style's meshes from an OBJ file, read in the trim mode of the package
// reader.
inline bool BuildStyleMeshesFromFile(Quilvane::ButtonHeadStyle& style, const QString& path)
{
    Quilvane::ObjLoader loader(path, 1.0f, Quilvane::ObjLoader::TrimMode);
    if (!loader.IsLoaded() || !loader.TriangulateMeshes())
        return false;
    style.BuildMeshesFromObjMeshes(loader, false);
    return true;
}

// The model's render shape from OBJ text, one trim mesh per group, listed in
// the document; null when the text does not read.
inline Quilvane::MatShape* BuildModelShape(const QByteArray& obj)
{
    Quilvane::ObjLoader loader;
    if (!loader.ReadText(obj) || !loader.TriangulateMeshes())
        return nullptr;
    auto* shape = new Quilvane::MatShape(loader, false, nullptr, nullptr, true);
    Quilvane::Library::GetInstance()->GetMaterialShapes().push_back(shape);
    return shape;
}

// A fabric in the document, which every new pattern (a button too) takes.
struct DocumentFabric {
    DocumentFabric()
    {
        Quilvane::Library::GetInstance()->AddFabric(std::make_shared<Quilvane::Fabric>(), false, false);
    }
};

// The style-user interface as a further base only for an item class that
// does not offer it already (a second copy would make the casts to it
// ambiguous).
struct NoFurtherBase {};
template <class Item>
using StyleUserBase =
    std::conditional_t<std::is_base_of_v<Quilvane::IStyleUser, Item>, NoFurtherBase, Quilvane::IStyleUser>;

// A button in the pattern editor's list that records what its style tells
// it.
class RecordingButton : public Quilvane::ButtonHead, public StyleUserBase<Quilvane::ButtonHead> {
public:
    explicit RecordingButton(Quilvane::ButtonHeadStyle* used) : style(used) {}
    Quilvane::ButtonStyleBase* GetUsedStyle() const override { return style; }
    void ApplyStyleScale(float widthFactor, float thicknessFactor) override
    {
        scales.emplace_back(widthFactor, thicknessFactor);
    }
    void TakeStyleContent(const Quilvane::ButtonHeadStyle& from, const Quilvane::vec3& keepScale) override
    {
        contents.emplace_back(&from, keepScale);
    }

    Quilvane::ButtonHeadStyle* style;
    std::vector<std::pair<float, float>> scales;
    std::vector<std::pair<const Quilvane::ButtonHeadStyle*, Quilvane::vec3>> contents;
};

class RecordingHole : public Quilvane::ButtonHole, public StyleUserBase<Quilvane::ButtonHole> {
public:
    explicit RecordingHole(Quilvane::ButtonHoleStyle* used) : style(used) {}
    Quilvane::ButtonStyleBase* GetUsedStyle() const override { return style; }
    void ApplyStyleSize(float width, float height) override { sizes.emplace_back(width, height); }
    void ApplyStyleFabric() override { ++fabricChanges; }

    Quilvane::ButtonHoleStyle* style;
    std::vector<std::pair<float, float>> sizes;
    int fabricChanges = 0;
};

} // namespace QuilvanixTest
