/*
 * Checks that fabric colours reach the swatch pixmaps, first through RefreshSwatches on a fabric
 * with two colourways and then through the snapshot taken by CaptureColorway. The fixture adds the
 * colourways to the shared Library before a test makes its fabrics, since a fabric takes its rows
 * when it is constructed. The snapshot finds the fabric in the Library and the zipper in the
 * editor's items.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QImage>

#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;

namespace {

// Two colourways and a pattern editor whose items the Library reaches.
class FabricSwatchesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway B"), QImage(), 1);
    }

    void TearDown() override
    {
        // The zipper was a local of the test body and is already destroyed here, so its raw
        // pointer must leave the list before the editor is taken down.
        editor.GetKindItems<Zipper>().clear();
        editor.DetachFromParent();
    }

    // One pixel is enough because the materials in these tests have a plain colour and no texture.
    static QRgb SwatchColour(const Material* material) { return material->GetSwatchPixmap().pixel(0, 0); }

    Library* library = nullptr;
    QuilvanixTest::DocumentPatternEditor editor;
};

} // namespace

TEST_F(FabricSwatchesTest, RefreshGivesEveryColorwaysFrontMaterialItsSwatch)
{
    auto fabric = std::make_shared<Fabric>();
    ASSERT_EQ(fabric->GetRowCount(), 2);
    fabric->GetFaceMaterialOfColorway(0, kFaceFront)->SetColor(vec4(1, 0, 0, 1));
    fabric->GetFaceMaterialOfColorway(1, kFaceFront)->SetColor(vec4(0, 0, 1, 1));
    // Stored straight in the row, so the last check can tell a refresh of the fronts from one of
    // all faces.
    auto* back = new FaceMaterial();
    fabric->GetColorwayInfo(1)->GetMaterial2D()->SetFace(kFaceBack, back);

    fabric->RefreshSwatches();
    EXPECT_EQ(SwatchColour(fabric->GetFaceMaterialOfColorway(0, kFaceFront)), qRgba(255, 0, 0, 255));
    EXPECT_EQ(SwatchColour(fabric->GetFaceMaterialOfColorway(1, kFaceFront)), qRgba(0, 0, 255, 255));
    EXPECT_FALSE(back->HasSwatch());
}

TEST_F(FabricSwatchesTest, CapturedColourRecordsCarrySwatchesOfTheirCopiedMaterials)
{
    auto cotton = std::make_shared<Fabric>();
    cotton->GetFaceMaterial(kFaceFront)->SetColor(vec4(0, 1, 0, 1));
    library->AddFabric(cotton, false, false);
    auto tape = std::make_shared<Fabric>();
    auto* tapeBack = new FaceMaterial();
    tapeBack->SetColor(vec4(1, 1, 0, 1));
    tape->GetCurrentColorwayInfo()->GetMaterial2D()->SetFace(kFaceBack, tapeBack);
    auto zipper = std::make_unique<Zipper>();
    zipper->SetFabric(tape);
    // The list borrows the pointer; the unique_ptr stays the owner.
    editor.GetKindItems<Zipper>().push_back(zipper.get());

    // The tape was never added to the Library, which is why one fabric row is expected and not
    // two.
    const Coordination snapshot = library->CaptureColorway();
    ASSERT_EQ(snapshot.fabricRows.size(), 1u);
    const FaceMaterial* copied = snapshot.fabricRows[0]->GetMaterial2D()->GetFace(kFaceFront);
    ASSERT_NE(copied, cotton->GetFaceMaterial(kFaceFront));
    EXPECT_EQ(SwatchColour(copied), qRgba(0, 255, 0, 255));
    // The fabric's own material is left as it was.
    EXPECT_FALSE(cotton->GetFaceMaterial(kFaceFront)->HasSwatch());

    // A zipper record rebuilds its first two rows: front and back.
    ASSERT_EQ(snapshot.zipperRows.size(), 1u);
    const Material2D* zipperRow = snapshot.zipperRows[0]->GetMaterial2D();
    // The tape's front was given no colour, so this is the white of a new material.
    EXPECT_EQ(SwatchColour(zipperRow->GetFace(kFaceFront)), qRgba(255, 255, 255, 255));
    // The raw lookup gives null for a missing back instead of the front, so it proves that the
    // back was copied.
    ASSERT_NE(zipperRow->GetFaceRaw(kFaceBack), nullptr);
    EXPECT_EQ(SwatchColour(zipperRow->GetFaceRaw(kFaceBack)), qRgba(255, 255, 0, 255));
}
