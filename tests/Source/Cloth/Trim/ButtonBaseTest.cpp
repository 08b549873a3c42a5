#include <gtest/gtest.h>

#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatMesh.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PrintTexture.h"
#include "support/TestEnvironment.h"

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
