// The started program's button styles: the start-up installs the style
// package reader, so the document begins with the default button and
// buttonhole of the shipped presets, and a saved cloth file carries the
// styles its buttons and buttonholes use as maps and as packages beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string_view>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/Ingredient/Trim/ButtonStylePackage.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "View2DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/StartedWindow.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

KqVariantArray ListOf(const KqVariantMap& map, const char* key)
{
    KqVariantArray list;
    EXPECT_TRUE(KqVariantMapGetList(map, key, list)) << key;
    return list;
}

QString NameOf(const KqVariant& item)
{
    KqVariantMap map;
    QString name;
    if (item.toMap(map))
        GetValueMapString(map, "qsName", name);
    return name;
}

// The buttons and buttonholes the test adds go before the window does.
struct GarmentClearedAtEnd {
    PatternEditor* editor;
    ~GarmentClearedAtEnd()
    {
        if (editor != nullptr)
            editor->ClearGarment();
    }
};

} // namespace

TEST(StartedProgramButtonStyles, TheDocumentStartsWithThePresetStylesAndTheClothFileCarriesThem)
{
    StartedWindow program;
    ASSERT_TRUE(program.started);
    Library* library = Library::GetInstance();
    // The start-up put the package reader in place, as the services record
    // says.
    const auto services = GetServices();
    EXPECT_TRUE(std::any_of(services.begin(), services.end(), [](const ServiceEntry& entry) {
        return std::string_view(entry.name) == "SetButtonStyleReader" && entry.installer == ServiceInstaller::StartUp;
    }));
    const std::unique_ptr<ButtonStyleBase> preset(
        ReadButtonStyle(GetReadOnlyDataPath() + QStringLiteral("Preset/Button/ButtonHole01.bth"), false, false));
    ASSERT_NE(preset, nullptr);
    EXPECT_NE(dynamic_cast<ButtonHoleStyle*>(preset.get()), nullptr);
    EXPECT_EQ(ReadButtonStyle(QStringLiteral("missing.btn"), true, false), nullptr);

    ButtonHeadStyle* button = library->GetCurrentButtonHeadStyle();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetName(), QStringLiteral("Default Button"));
    EXPECT_TRUE(button->IsDefaultStyle());
    EXPECT_NE(button->GetMatShape(), nullptr);
    EXPECT_NEAR(button->GetPlanarSize(), 15.0f, 1e-3f);
    ButtonHoleStyle* hole = library->GetCurrentButtonHoleStyle();
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->GetName(), QStringLiteral("Default Buttonhole"));
    ASSERT_NE(hole->GetPrintTexture(), nullptr);
    EXPECT_NEAR(hole->GetPrintSize().x, 20.0f, 1e-3f);

    // A panel with a buttonhole of the hole style, and a button of the
    // button style; both are the editor's. The panel owns its buttonhole, so
    // that clearing the garment gives back the hole's use of its style.
    PatternEditor* editor = program.window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    const GarmentClearedAtEnd cleared{editor};
    Pattern* panel = AddSquarePattern(*editor);
    auto* placedHole = new ButtonHole();
    placedHole->SetHoleStyle(hole);
    placedHole->SetOwningPattern(panel);
    panel->listPrintTexture.push_back(placedHole);
    panel->listPrintTextureOwned.SetOwnsItems(true);
    panel->listPrintTextureOwned.push_back(placedHole);
    panel->AddChild(placedHole);
    auto* buttonPiece = new ButtonHead();
    buttonPiece->SetHeadStyle(button);
    editor->GetPatterns().AddPattern(buttonPiece, nullptr);
    editor->AddChild(buttonPiece);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString clothPath = folder.filePath(QStringLiteral("Shirt.v2.pac"));
    std::set<QString> files;
    ASSERT_TRUE(program.window->SaveClothFile(clothPath, files));
    // The packages lie beside the cloth file, named after it up to its last
    // dot, and travel with it.
    const QString head = folder.filePath(QStringLiteral("Shirt.v2_0.btn"));
    const QString buttonhole = folder.filePath(QStringLiteral("Shirt.v2_0.bth"));
    EXPECT_TRUE(files.count(head) == 1 && files.count(buttonhole) == 1);

    FILE* file = std::fopen(QFile::encodeName(clothPath).constData(), "rb");
    ASSERT_NE(file, nullptr);
    PatternClothMapForm form;
    const MapFormResult result = ReadPatternClothMapForm(file, form);
    std::fclose(file);
    ASSERT_EQ(result, MapFormResult::Read);
    const KqVariantArray maps = ListOf(form.map, "listButtonHeadStyleMap");
    const KqVariantArray heads = ListOf(form.map, "listButtonHeadStyle");
    const KqVariantArray holes = ListOf(form.map, "listButtonHoleStyle");
    ASSERT_EQ(maps.size(), heads.size());
    ASSERT_FALSE(heads.empty());
    ASSERT_FALSE(holes.empty());
    EXPECT_EQ(NameOf(heads[0]), QStringLiteral("Shirt.v2_0.btn"));
    EXPECT_EQ(NameOf(holes[0]), QStringLiteral("Shirt.v2_0.bth"));

    // What was written reads back as the styles it came from.
    bool ok = false;
    ButtonHeadStyle readHead(head, false, false, 0, ok, false, true);
    ASSERT_TRUE(ok);
    EXPECT_EQ(readHead.GetName(), QStringLiteral("Default Button"));
    EXPECT_TRUE(readHead.IsSameAs(*button));
    ButtonHoleStyle readHole(buttonhole, false, false, 0, ok, false, true);
    ASSERT_TRUE(ok);
    ASSERT_NE(readHole.GetPrintTexture(), nullptr);
    EXPECT_NEAR(readHole.GetPrintSize().x, 20.0f, 1e-3f);
}
