#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/BoxButtonStyle.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/FakePatternEditor.h"

using namespace Quilvane;

TEST(ButtonBase, ButtonHeadsButtonHolesAndTheirOverlaysAreOneKind)
{
    // New patterns are cut from the current fabric.
    Library::GetInstance()->CreateDefaultFabric();
    ButtonHead head;
    ButtonHole hole;
    PrintOverlayMatMesh holeOverlay(nullptr, nullptr, nullptr, true);
    Pattern pattern;
    PrintTexture print;
    PrintOverlayMatMesh printOverlay;
    PatternMatMesh patternMesh;

    EXPECT_TRUE(IsButtonOrButtonHole(&head));
    EXPECT_TRUE(IsButtonOrButtonHole(&hole));
    EXPECT_TRUE(IsButtonOrButtonHole(&holeOverlay));
    EXPECT_FALSE(IsButtonOrButtonHole(&pattern));
    EXPECT_FALSE(IsButtonOrButtonHole(&print));
    EXPECT_FALSE(IsButtonOrButtonHole(&printOverlay));
    EXPECT_FALSE(IsButtonOrButtonHole(&patternMesh));
    EXPECT_FALSE(IsButtonOrButtonHole(nullptr));

    // Installed, it makes a button head and a buttonhole the same kind.
    SetButtonLikeElementTest(&IsButtonOrButtonHole);
    EXPECT_TRUE(head.IsSameKind(&hole));
    EXPECT_TRUE(hole.IsSameKind(&holeOverlay));
    EXPECT_FALSE(head.IsSameKind(&print));
}

namespace {

// A 20 × 20 mm pattern with a 3 × 3 grid mesh lifted to z = 5.
std::unique_ptr<Pattern> LiftedSquare()
{
    auto pattern = std::make_unique<Pattern>(QuilvanixTest::Rect(0.0f, 0.0f, 20.0f, 20.0f));
    std::vector<vec2> rest;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i)
            rest.emplace_back(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(j));
    }
    static_cast<Mesh2D&>(*pattern) = Mesh2D(rest, QuilvanixTest::GridTriangles(3, 3));
    std::vector<vec3> positions;
    for (const vec2& p : rest)
        positions.emplace_back(p.x, p.y, 5.0f);
    pattern->SetPositions(std::move(positions));
    return pattern;
}

} // namespace

// The pattern re-places the button heads of the editor anchored on it (the
// bottom of the style's model on the anchor's cloth point) and rebuilds
// their anchor measures; without an editor neither happens.
TEST(ButtonBase, AnchoredButtonsFollowTheirPattern)
{
    Library::GetInstance()->CreateDefaultFabric();
    auto pattern = LiftedSquare();
    std::unique_ptr<ButtonHeadStyle> style = QuilvanixTest::MakeBoxButtonStyle();
    ButtonHead button;
    button.SetStyle(style.get());
    ButtonSewingArea area;
    area.center = ParametricPoint(pattern.get(), 0, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
    area.measure.SetDirectionShown(0, true);
    button.GetSewingAreas().push_back(area);
    QuilvanixTest::FakePatternEditor editor;
    editor.items.GetPatterns().push_back(&button);

    pattern->RefreshAnchoredButtons();
    EXPECT_FLOAT_EQ(button.GetPositions()[0].z, style->GetPositions()[0].z);

    QuilvanixTest::FakePatternEditorScope scope(editor);
    scope.AddToDocumentRoot();
    pattern->RefreshAnchoredButtons();
    // The bottom face's centre, on the axis through the anchor.
    const vec3 bottom = (button.GetPositions()[0] + button.GetPositions()[2]) * 0.5f;
    EXPECT_NEAR(bottom.x, 20.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(bottom.y, 10.0f / 3.0f, 1e-4f);

    EXPECT_TRUE(button.GetSewingAreas().front().measure.GetCenterSegments().empty());
    pattern->UpdateMeasures();
    EXPECT_FALSE(button.GetSewingAreas().front().measure.GetCenterSegments().empty());
    editor.items.GetPatterns().clear();
}
