#include <gtest/gtest.h>

#include <memory>

#include "ButtonStyleFixtures.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::RecordingButton;
using QuilvanixTest::RecordingHole;

TEST(ButtonStyleLibrary, WithoutAPatternEditorEveryMarkIsCleared)
{
    ButtonHeadStyleLibrary heads(true);
    heads.push_back(new ButtonHeadStyle);
    heads.push_back(new ButtonHeadStyle);
    for (ButtonHeadStyle* style : heads)
        style->SetUsed(true);
    heads.RefreshStyles(false);
    for (ButtonHeadStyle* style : heads)
        EXPECT_FALSE(style->IsUsed());
}

TEST(ButtonStyleLibrary, TheStylesOfTheEditorsButtonsAndHolesAreInUse)
{
    QuilvanixTest::DocumentFabric fabric;
    QuilvanixTest::DocumentPatternEditor editor;
    ButtonHeadStyleLibrary heads(true);
    ButtonHoleStyleLibrary holes(true);
    for (int i = 0; i < 2; ++i) {
        heads.push_back(new ButtonHeadStyle);
        holes.push_back(new ButtonHoleStyle);
    }
    RecordingButton button(heads[1]);
    RecordingHole hole(holes[0]);
    Pattern pattern;
    pattern.listPrintTexture.push_back(&hole);
    editor.GetPatterns().push_back(&pattern);
    editor.GetPatterns().push_back(&button);
    heads[0]->SetUsed(true);

    heads.RefreshStyles2D();
    holes.RefreshStyles(false);
    EXPECT_FALSE(heads[0]->IsUsed());
    EXPECT_TRUE(heads[1]->IsUsed());
    EXPECT_TRUE(holes[0]->IsUsed());
    EXPECT_FALSE(holes[1]->IsUsed());
    editor.GetPatterns().clear();
    pattern.listPrintTexture.clear();
}

TEST(ButtonStyleLibrary, SelectedStylesInListOrderAndOneMapPerStyle)
{
    ButtonHeadStyleLibrary heads(true);
    for (int i = 0; i < 3; ++i)
        heads.push_back(new ButtonHeadStyle);
    heads[2]->Select();
    heads[0]->Select();
    heads[1]->Select();
    heads[1]->SetListed(false);

    std::vector<ButtonHeadStyle*> out{heads[1]};
    heads.CollectSelectedStyles(out);
    EXPECT_EQ(out, (std::vector<ButtonHeadStyle*>{heads[0], heads[2]}));
    ButtonHeadStyleLibrary selection(false);
    heads.AppendSelectedStyles(selection);
    EXPECT_EQ(selection.size(), 2u);

    ButtonHoleStyleLibrary holes(true);
    holes.push_back(new ButtonHoleStyle);
    holes[0]->Select();
    std::vector<ButtonHoleStyle*> holeOut{nullptr};
    holes.CollectSelectedStyles(holeOut);
    EXPECT_EQ(holeOut, (std::vector<ButtonHoleStyle*>{nullptr, holes[0]}));

    heads[0]->SetName(QStringLiteral("First"));
    KqVariantArray array;
    std::set<QString> files;
    heads.SaveToArray(array, files);
    ASSERT_EQ(array.size(), 3u);
    KqVariantMap first;
    ASSERT_TRUE(array[0].toMap(first));
    ButtonHeadStyle read(first, 1000, QString());
    EXPECT_EQ(read.GetName(), QStringLiteral("First"));
    EXPECT_TRUE(files.empty());
}
