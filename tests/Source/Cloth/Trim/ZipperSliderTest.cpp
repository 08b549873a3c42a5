/*
 * Tests the slider of a zipper: the tree of nodes and shapes it builds, how selection and
 * visibility reach its two parts, and the materials a colourway row gives its meshes. The slider
 * tests fill the parts with plain trim meshes, while the fixture tests hand such a slider to a
 * Zipper, whose slider and puller material lists are laid over those meshes. CollectMeshes gives
 * the slider part's meshes first and the puller's after them, so an index into its vector also
 * tells the part. The pattern editor and the library are shared state: names depend on the zippers
 * listed in the one, material rows on the colourways in the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QImage>

#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// A shape of `count` trim meshes.
std::unique_ptr<MatShape> TrimShape(int count)
{
    auto shape = std::make_unique<MatShape>();
    for (int i = 0; i < count; ++i)
        shape->AddMatMesh(new TrimMatMesh(shape.get()));
    return shape;
}

std::unique_ptr<ZipperSlider> SliderWithParts(int sliderMeshes, int pullerMeshes)
{
    auto slider = std::make_unique<ZipperSlider>();
    slider->SetSliderShape(TrimShape(sliderMeshes));
    slider->SetPullerShape(TrimShape(pullerMeshes));
    return slider;
}

} // namespace

TEST(ZipperSlider, IsNamedAfterTheEditorsZipperCountAndHangsItsPartsInThreeLevels)
{
    // The number is the count of listed zippers plus one: with no editor 0 + 1 gives "Slider_1",
    // and below one listed zipper gives "Slider_2".
    EXPECT_EQ(ZipperSlider().GetName(), "Slider_1") << "no pattern editor";

    QuilvanixTest::DocumentPatternEditor editor;
    Zipper existing;
    editor.GetKindItems<Zipper>().push_back(&existing);

    std::unique_ptr<ZipperSlider> slider = SliderWithParts(1, 1);
    EXPECT_EQ(slider->GetName(), "Slider_2");
    EXPECT_EQ(slider->GetType(), 69);
    Transformer3D* sliderNode = slider->GetSliderNode();
    Transformer3D* pullerNode = slider->GetPullerNode();
    ASSERT_NE(sliderNode, nullptr);
    ASSERT_NE(pullerNode, nullptr);
    EXPECT_EQ(sliderNode->GetType(), 70);
    EXPECT_EQ(pullerNode->GetType(), 71);
    EXPECT_EQ(sliderNode->GetParent(), slider.get());
    // The puller node hangs under the slider node, not directly under the slider, and each shape
    // hangs under the node of its own part.
    EXPECT_EQ(pullerNode->GetParent(), sliderNode);
    EXPECT_EQ(slider->GetSliderShape()->GetParent(), sliderNode);
    EXPECT_EQ(slider->GetPullerShape()->GetParent(), pullerNode);
    // Both shape names carry the ID of the ZipperSlider, not the ID of the shape itself.
    const QString id = QString::number(slider->GetID());
    EXPECT_EQ(slider->GetSliderShape()->GetName(), "ZipperSlider_" + id);
    EXPECT_EQ(slider->GetPullerShape()->GetName(), "ZipperPuller_" + id);
    EXPECT_NE(slider->GetSliderTrimMesh(), nullptr);
    EXPECT_NE(slider->GetPullerTrimMesh(), nullptr);

    slider.reset();
}

TEST(ZipperSlider, APullerBeforeTheSliderStillHangsUnderTheSliderNodeAndReplacedShapesAreDeleted)
{
    ZipperSlider slider;
    // Setting the puller first has to create the slider node too, as the puller node's parent,
    // while the slider shape stays null.
    slider.SetPullerShape(TrimShape(1));
    ASSERT_NE(slider.GetSliderNode(), nullptr);
    EXPECT_EQ(slider.GetPullerNode()->GetParent(), slider.GetSliderNode());
    EXPECT_EQ(slider.GetSliderShape(), nullptr);
    EXPECT_EQ(slider.GetSliderTrimMesh(), nullptr);

    // The ID is read before the replacement because the old shape must not be touched afterwards;
    // looking it up by ID proves the deletion without using a dead pointer.
    const uint32_t oldId = slider.GetPullerShape()->GetID();
    Transformer3D* node = slider.GetPullerNode();
    slider.SetPullerShape(TrimShape(2));
    EXPECT_EQ(UIDElement::GetInstance()->Find(oldId), nullptr);
    EXPECT_EQ(slider.GetPullerNode(), node) << "the node is kept";
    // A single child shows that the new shape took the old one's place instead of being added
    // beside it.
    EXPECT_EQ(node->GetSceneObjects().size(), 1u);

    // A first mesh of another class is no trim mesh.
    auto plain = std::make_unique<MatShape>();
    plain->AddMatMesh(new PatternMatMesh(plain.get()));
    slider.SetSliderShape(std::move(plain));
    EXPECT_EQ(slider.GetSliderTrimMesh(), nullptr);
}

TEST(ZipperSlider, SelectionIsThatOfItsMeshesAndNeedsBothParts)
{
    std::unique_ptr<ZipperSlider> slider = SliderWithParts(2, 1);
    std::vector<MatMesh*> meshes;
    slider->CollectMeshes(meshes);
    // Two slider meshes and one puller mesh: indices 0 and 1 are the slider's, index 2 is the
    // puller's.
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_FALSE(slider->IsSelected());

    meshes[2]->Select(); // the puller
    EXPECT_TRUE(slider->IsAnyMeshSelected());
    EXPECT_TRUE(slider->IsSelected());

    slider->Deselect();
    EXPECT_FALSE(slider->IsSelected());
    // The false result does not mean that nothing was selected: the loop below finds all three
    // meshes selected.
    EXPECT_FALSE(slider->SelectUnlessLinkedSelected());
    for (const MatMesh* mesh : meshes)
        EXPECT_TRUE(mesh->IsSelected());
    slider->Deselect();

    // Here the selection sits on a node and not on a mesh, so IsSelected has to look at both, and
    // Deselect has to clear both.
    slider->GetPullerNode()->Select();
    EXPECT_TRUE(slider->IsSelected()) << "a selected part node";
    slider->Deselect();
    EXPECT_FALSE(slider->GetPullerNode()->IsSelected());

    // Without a puller the slider selects nothing and no mesh counts.
    ZipperSlider half;
    half.SetSliderShape(TrimShape(1));
    half.SelectUnlessLinkedSelected();
    EXPECT_FALSE(half.GetSliderShape()->GetMatMeshAt(0)->IsSelected());
    // The mesh is selected directly, past the slider, yet it does not count as long as the puller
    // is missing.
    half.GetSliderShape()->GetMatMeshAt(0)->Select();
    EXPECT_FALSE(half.IsAnyMeshSelected());
}

TEST(ZipperSlider, ShownFlagHidesOnlyTheSliderShape)
{
    std::unique_ptr<ZipperSlider> slider = SliderWithParts(1, 1);
    MatShape* body = slider->GetSliderShape();
    MatShape* puller = slider->GetPullerShape();

    slider->ToggleShown();
    EXPECT_FALSE(slider->IsShown());
    EXPECT_FALSE(body->IsVisible());
    EXPECT_TRUE(puller->IsVisible());

    // The slider shape is visible only when the slider is both visible and shown, while the puller
    // follows SetVisible alone. Turning visibility on therefore cannot bring back a body that
    // ToggleShown has hidden.
    slider->SetVisible(true);
    EXPECT_FALSE(body->IsVisible()) << "visible but not shown";
    slider->SetVisible(false);
    EXPECT_FALSE(puller->IsVisible());
    // The shown flag is switched back while the slider is invisible, and takes effect once
    // SetVisible(true) follows.
    slider->ToggleShown();
    slider->SetVisible(true);
    EXPECT_TRUE(body->IsVisible());
    EXPECT_TRUE(puller->IsVisible());

    // A shape set while hidden starts hidden.
    slider->ToggleShown();
    slider->SetSliderShape(TrimShape(1));
    EXPECT_FALSE(slider->GetSliderShape()->IsVisible());
}

TEST(ZipperSlider, FileTextsAreTheSliderImageThenThePullerImage)
{
    ZipperSlider slider;
    slider.SetSliderImageName("/tmp/a/Slider_01.png");
    slider.SetPullerImageName("/tmp/b/Puller_01.png");
    EXPECT_EQ(slider.GetFileTexts(), QStringList({"/tmp/a/Slider_01.png", "/tmp/b/Puller_01.png"}));
}

namespace {

// Two colourways; the slider row of colourway 1 has its own back face.
class ZipperColorwayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The colourways go in before the zipper is built, so that its material lists come out
        // with two rows. The assertion below stops the set-up before row 1 is indexed if they do
        // not.
        ColorWay& colorways = Library::GetInstance()->GetColorwaysRef();
        colorways.emplace_back(QStringLiteral("A"), QImage(), 0);
        colorways.emplace_back(QStringLiteral("B"), QImage(), 1);
        zipper = std::make_unique<Zipper>();
        ASSERT_EQ(zipper->GetSliderMaterials().GetRowCount(), 2);
        // Only row 1 gets this face, which makes it the mark that tells the rows apart. The
        // fixture's own pointer is not counted as a reference.
        back = new FaceMaterial();
        zipper->GetSliderMaterials().GetRow(1)->SetFace(kFaceBack, back);
    }

    Material* SliderFace(int row, unsigned int face) { return zipper->GetSliderMaterials().GetRow(row)->GetFace(face); }
    Material* PullerFace(int row) { return zipper->GetPullerMaterials().GetRow(row)->GetFace(kFaceFront); }

    std::unique_ptr<Zipper> zipper;
    FaceMaterial* back = nullptr;
};

} // namespace

TEST_F(ZipperColorwayTest, EachMeshTakesItsFaceOfTheRow)
{
    // With four slider meshes the mesh index runs through front, back, side and one past the
    // faces; the single puller mesh follows at index 4.
    zipper->SetSlider(SliderWithParts(4, 1));
    ZipperSlider* slider = zipper->GetSlider();
    std::vector<MatMesh*> meshes;
    slider->CollectMeshes(meshes);

    ASSERT_TRUE(zipper->ApplyColorwayMaterials(1));
    EXPECT_EQ(meshes[0]->GetMaterial(), SliderFace(1, kFaceFront));
    EXPECT_EQ(meshes[1]->GetMaterial(), back);
    EXPECT_EQ(meshes[2]->GetMaterial(), SliderFace(1, kFaceFront)) << "no side face: the front";
    EXPECT_EQ(meshes[3]->GetMaterial(), SliderFace(1, kFaceFront)) << "past the faces: the front";
    EXPECT_EQ(meshes[4]->GetMaterial(), PullerFace(1));
    EXPECT_EQ(back->GetReferCount(), 2u) << "the row and the mesh";

    // Row 0 has no back face of its own, so mesh 1 falls back to the front and lets go of the old
    // face, whose count drops from 2 to 1.
    ASSERT_TRUE(zipper->ApplyColorwayMaterials(0));
    EXPECT_EQ(meshes[1]->GetMaterial(), SliderFace(0, kFaceFront));
    EXPECT_EQ(meshes[4]->GetMaterial(), PullerFace(0));
    EXPECT_EQ(back->GetReferCount(), 1u);

    // A row the lists lack (a colourway added without its rows) shows row 0.
    ASSERT_TRUE(zipper->ApplyColorwayMaterials(7));
    EXPECT_EQ(meshes[4]->GetMaterial(), PullerFace(0));
}

TEST_F(ZipperColorwayTest, AZipperWithoutSliderOrPullerIsRefusedAndNothingChanges)
{
    EXPECT_FALSE(zipper->ApplyColorwayMaterials(1)) << "no slider";

    auto slider = std::make_unique<ZipperSlider>();
    slider->SetSliderShape(TrimShape(1));
    // Read before the slider is moved into the zipper, which leaves the local pointer empty; the
    // check afterwards goes through GetSlider for the same reason.
    Material* before = slider->GetSliderShape()->GetMatMeshAt(0)->GetMaterial();
    zipper->SetSlider(std::move(slider));
    EXPECT_FALSE(zipper->ApplyColorwayMaterials(1)) << "no puller";
    EXPECT_EQ(zipper->GetSlider()->GetSliderShape()->GetMatMeshAt(0)->GetMaterial(), before);
}
