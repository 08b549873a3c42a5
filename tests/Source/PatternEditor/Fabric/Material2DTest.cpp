/*
 * Checks how face materials are stored per colourway, looked up, copied and collected. A
 * ColorwayInfoList has rows, each row has a Material2D, and that holds up to three face materials,
 * which in turn hold textures. The Library's lists hold the materials and textures, while the rows
 * and materials using them are counted as references. The list takes its row count from the
 * Library's colourways when it is constructed, so the tests set up or shrink the colourways before
 * making one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <QImage>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ExpectAssertions;

namespace {

// Lists made before this call keep their row count, which the tests use to get lists and
// colourways of different lengths.
void AddColorways(int count)
{
    ColorWay& colorways = Library::GetInstance()->GetColorwaysRef();
    for (int i = 0; i < count; ++i)
        colorways.emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
}

// A texture of the kind held by the Library's texture list, as loaded ones are.
Texture* NewTexture(int kind, const QString& path = QStringLiteral("t.png"))
{
    // Being in the Library's list adds no reference: a texture used by two materials has a count
    // of 2.
    auto* texture = new Texture(path, kind);
    Library::GetInstance()->AppendTexture(texture);
    return texture;
}

} // namespace

TEST(Material2D, NewListHasOneFrontOnlyRowPerColorwayAndBackFallsBackToFront)
{
    AddColorways(3);
    ColorwayInfoList list;
    ASSERT_EQ(list.GetRowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Material2D* row = list.GetMaterial2D(i);
        ASSERT_NE(row->GetFaceRaw(kFaceFront), nullptr);
        EXPECT_EQ(row->GetFaceRaw(kFaceBack), nullptr);
        EXPECT_EQ(row->GetFaceRaw(kFaceSide), nullptr);
        EXPECT_EQ(row->GetFaceRaw(kFaceFront)->GetReferCount(), 1u);
        EXPECT_EQ(row->GetFaceRaw(kFaceFront)->GetType(), FaceMaterial::kElementType);
    }
    EXPECT_EQ(list.GetFaceMaterial(kFaceBack), list.GetMaterial2D(0)->GetFaceRaw(kFaceFront));
    // The fronts are separate objects, so a change in one colourway does not show in another.
    EXPECT_NE(list.GetMaterial2D(0)->GetFaceRaw(kFaceFront), list.GetMaterial2D(1)->GetFaceRaw(kFaceFront));

    // A holder made before any colourway still has its front face.
    Library::GetInstance()->GetColorwaysRef().clear();
    ColorwayInfoList early;
    // Without colourways the list still makes one row, so a front lookup finds a material.
    EXPECT_EQ(early.GetRowCount(), 1);
    EXPECT_NE(early.GetFaceMaterial(kFaceFront), nullptr);
}

TEST(Material2D, LookupsFollowTheCurrentColorway)
{
    AddColorways(2);
    ColorwayInfoList list;
    ASSERT_TRUE(Library::GetInstance()->SwitchColorwayQuietly(1));
    EXPECT_EQ(list.GetFaceMaterial(kFaceFront), list.GetMaterial2D(1)->GetFaceRaw(kFaceFront));
    // The fallback from side to front stays within the colourway asked for and does not go to the
    // current one.
    EXPECT_EQ(list.GetFaceMaterialOfColorway(0, kFaceSide), list.GetMaterial2D(0)->GetFaceRaw(kFaceFront));
    // Asking for a row that does not exist gives null, unlike the lookup of the current colourway,
    // which falls back to the first row.
    EXPECT_EQ(list.GetFaceMaterialOfColorway(5, kFaceFront), nullptr);

    // A colourway added without its rows shows the first row.
    AddColorways(1);
    EXPECT_TRUE(Library::GetInstance()->SwitchColorwayQuietly(2));
    EXPECT_EQ(list.GetFaceMaterial(kFaceFront), list.GetMaterial2D(0)->GetFaceRaw(kFaceFront));
    // Three colourways have indices 0 to 2, so 3 is refused and the current index stays at 2.
    EXPECT_FALSE(Library::GetInstance()->SwitchColorwayQuietly(3));
    EXPECT_EQ(Library::GetInstance()->GetCurrentColorwayIndex(), 2);
}

TEST(Material2D, SetFaceCountsReferencesAndCopyMatchesFaces)
{
    Material2D source;
    auto* back = new FaceMaterial();
    source.SetFace(kFaceBack, back);
    source.SetFace(kFaceBack, back); // the same material again keeps one reference
    EXPECT_EQ(back->GetReferCount(), 1u);
    source.GetFaceRaw(kFaceFront)->SetColor(vec4(0.2f, 0.3f, 0.4f, 0.5f));
    source.GetFaceRaw(kFaceFront)->SetFixedAspectRatio(true);

    Material2D copy;
    auto* side = new FaceMaterial();
    // The source has no side. The copy must therefore lose this one, which brings its reference
    // count down to 0.
    copy.SetFace(kFaceSide, side);
    copy.CopyFrom(&source, false);
    ASSERT_NE(copy.GetFaceRaw(kFaceBack), nullptr);
    // Even a copy that shares textures makes its own face materials.
    EXPECT_NE(copy.GetFaceRaw(kFaceBack), back);
    EXPECT_EQ(copy.GetFaceRaw(kFaceSide), nullptr);
    EXPECT_EQ(side->GetReferCount(), 0u);
    EXPECT_TRUE(copy.GetFaceRaw(kFaceFront)->GetFixedAspectRatio());
    EXPECT_TRUE(copy.IsEqual(source));

    source.GetFaceRaw(kFaceFront)->SetOpacity(0.25f);
    EXPECT_FALSE(copy.IsEqual(source));

    ExpectAssertions expect;
    // A null source raises one assertion.
    copy.CopyFrom(nullptr, true);
    EXPECT_EQ(expect.Count(), 1);
}

TEST(Material2D, DeepCopyOwnsItsTexturesShallowCopySharesThem)
{
    Material2D source;
    Texture* base = NewTexture(kTextureBaseColor);
    source.GetFaceRaw(kFaceFront)->AddTexture(base);

    Material2D shallow;
    // With false the textures are shared, so the base texture now has two references, one from
    // each front material.
    shallow.CopyFrom(&source, false);
    EXPECT_EQ(shallow.GetFaceBaseTexture(kFaceFront), base);
    EXPECT_EQ(base->GetReferCount(), 2u);

    Material2D deep;
    deep.CopyFrom(&source, true);
    // The copy has no back, so this lookup goes through to the base texture of the front.
    Texture* own = deep.GetFaceBaseTexture(kFaceBack);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, base);
    EXPECT_EQ(own->GetFilePath(), base->GetFilePath());
    // The deep copy made its own texture and added no reference to the original, so the count
    // stays at 2.
    EXPECT_EQ(base->GetReferCount(), 2u);
}

TEST(Material2D, TextureAnglesAndSizes)
{
    // Face materials belong to the Library's material list: always new.
    auto* material = new FaceMaterial();
    // Without textures: angle 0, size (1, 1), and setters change nothing.
    EXPECT_EQ(material->GetTextureAngle(kTextureNormalMap), 0.0f);
    EXPECT_EQ(material->GetTextureSize(kTextureNormalMap).x, 1.0f);
    EXPECT_EQ(material->GetTextureHeight(kTextureBaseColor), 1.0f);
    material->SetTextureAngle(30.0f, kTextureBaseColor);
    material->SetTextureWidth(5.0f, kTextureBaseColor);
    EXPECT_EQ(material->GetTextureAngle(kTextureBaseColor), 0.0f);

    Texture* base = NewTexture(kTextureBaseColor);
    Texture* normal = NewTexture(kTextureNormalMap);
    Texture* rough = NewTexture(kTextureRoughness);
    for (Texture* texture : {base, normal, rough})
        material->AddTexture(texture);

    // An angle set on the base colour also turns the other textures, so all follow to 30.
    material->SetTextureAngle(30.0f, kTextureBaseColor);
    EXPECT_EQ(normal->GetAngle(), 30.0f);
    EXPECT_EQ(rough->GetAngle(), 30.0f);
    // Set on another kind, the angle leaves the base at 30. Negative angles are wrapped into the
    // full circle: -90 becomes 270.
    material->SetTextureAngle(-90.0f, kTextureNormalMap);
    EXPECT_EQ(normal->GetAngle(), 270.0f);
    EXPECT_EQ(base->GetAngle(), 30.0f);

    // Sizes are not passed on as angles are: the roughness width is still 1 after the base has
    // become 120 wide.
    material->SetBaseTextureSize(vec2(120.0f, 80.0f));
    material->SetTextureHeight(60.0f, kTextureRoughness);
    EXPECT_EQ(material->GetBaseTextureSize().x, 120.0f);
    EXPECT_EQ(material->GetTextureHeight(kTextureRoughness), 60.0f);
    EXPECT_EQ(material->GetTextureWidth(kTextureRoughness), 1.0f);
}

TEST(Material2D, RowCopyRepeatsTheSourcesFirstRowAndIsEqualNeedsSameCount)
{
    AddColorways(3);
    ColorwayInfoList target;
    // The target already has three rows; cutting the colourways to one makes the next list a
    // single row.
    Library::GetInstance()->GetColorwaysRef().resize(1);
    ColorwayInfoList single;
    single.GetMaterial2D(0)->GetFaceRaw(kFaceFront)->SetColor(vec4(1.0f, 0.0f, 0.0f, 1.0f));

    // The target keeps its own three rows, and each gets the red of the one source row.
    target.CopyFrom(single, true);
    ASSERT_EQ(target.GetRowCount(), 3);
    // A new front is white, so a green part of 0 shows that the red arrived in this row.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(target.GetMaterial2D(i)->GetFace(kFaceFront)->GetColor().y, 0.0f);
    // The faces match in each row, so the different row counts, 3 and 1, decide this.
    EXPECT_FALSE(target.IsEqual(single));

    target.ResizeRows(1);
    EXPECT_TRUE(target.IsEqual(single));
}

TEST(Material2D, RowsInsertedAndRemovedKeepTheirObjects)
{
    AddColorways(2);
    ColorwayInfoList list;
    const ColorwayInfoList::Row first = list.GetColorwayInfo(0);
    auto inserted = std::make_shared<ColorwayInfo>();
    list.InsertRow(2, inserted); // at the count: appended
    // The same row object may stand twice. With rows r0 and r1, the two insertions give r1, r0,
    // r1, inserted, which puts the first row at 1 and the new one at 3.
    list.InsertRow(0, list.GetColorwayInfo(1));
    ASSERT_EQ(list.GetRowCount(), 4);
    EXPECT_EQ(list.GetColorwayInfo(1), first);
    EXPECT_EQ(list.GetColorwayInfo(3), inserted);
    // Leaves r0, r1, inserted, and the remaining rows are still the same objects.
    list.RemoveRow(0);
    list.RemoveRow(7); // outside: ignored
    EXPECT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(list.GetColorwayInfo(0), first);

    ExpectAssertions expect;
    // With three rows, 5 lies beyond the append position. This, the null row and the read at index
    // 3 raise one assertion each, and the row count stays at 3.
    list.InsertRow(5, std::make_shared<ColorwayInfo>());
    list.InsertRow(0, nullptr);
    EXPECT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(list.GetColorwayInfo(3), nullptr);
    EXPECT_EQ(expect.Count(), 3);
}

TEST(Material2D, RowsOutlivingTheirMaterialsReadThemAsAbsent)
{
    // A row kept by a colourway entry may outlive the Library's materials.
    auto row = std::make_shared<ColorwayInfo>();
    ASSERT_NE(row->GetMaterial2D()->GetFaceRaw(kFaceFront), nullptr);
    Library::GetInstance()->GetMaterials().Clear(true);
    // The row must notice that its material is gone and answer null, not hand out the old pointer.
    EXPECT_EQ(row->GetMaterial2D()->GetFaceRaw(kFaceFront), nullptr);
    EXPECT_EQ(row->GetMaterial2D()->GetFace(kFaceBack), nullptr);
    row.reset(); // drops its references without touching the freed material

    // Deleting a referenced material is what the Library reports as a leak.
    ExpectAssertions expect;
    // Destroyed inside the test so that the assertion it raises is counted by the guard.
    Library::DestroyInstance();
    EXPECT_EQ(expect.Count(), 1);
}

TEST(Material2D, CollectorsGiveEachMaterialAndTextureOnce)
{
    AddColorways(2);
    ColorwayInfoList list;
    Texture* shared = NewTexture(kTextureBaseColor, QStringLiteral("shared.png"));
    list.GetMaterial2D(0)->GetFaceRaw(kFaceFront)->AddTexture(shared);
    list.GetMaterial2D(1)->GetFaceRaw(kFaceFront)->AddTexture(shared);
    // Three faces are now set, but the second row's back is the first row's front, so just two
    // materials are distinct.
    list.GetMaterial2D(1)->SetFace(kFaceBack, list.GetMaterial2D(0)->GetFaceRaw(kFaceFront));

    MaterialSet materials;
    list.CollectFaceMaterials(materials);
    EXPECT_EQ(materials.size(), 2u);
    MaterialSet current;
    list.CollectCurrentFaceMaterials(current);
    // The current colourway is the first, whose row has a front and nothing else.
    EXPECT_EQ(current.size(), 1u);
    TextureSet textures;
    list.CollectTextures(textures);
    // Both fronts use the same texture, so it is collected once, and its path too.
    EXPECT_EQ(textures.size(), 1u);
    std::set<QString> paths;
    list.CollectTextureFilePaths(paths);
    EXPECT_EQ(paths, std::set<QString>{QStringLiteral("shared.png")});
}
