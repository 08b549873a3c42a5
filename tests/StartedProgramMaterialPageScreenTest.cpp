// The material pages of the started program's Property Editor dock: a
// texture picked in the front face tab of a pattern's fabric shows on the
// pattern's cloth in the 3D view as one undo step, and the Edit menu's Undo
// takes it off again; the back and side tabs and the stand-alone material
// page, where an opacity typed into the page changes the material until
// undone. With QV_SCREENSHOT_DIR=<folder> the dock's pictures of each page
// go there.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqTabWidget.h"
#include "PropertyGrid/FabricPropertyWidget.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqEditImageT.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/PageMaterial.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/ScreenSteps.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::KeepDockScreenshot;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::Settle;
using QuilvanixTest::ShowFabricPage;
using QuilvanixTest::StartedEditor;
using QuilvanixTest::TypeInto;

namespace {

QImage Picture3D(Quilvanix& window)
{
    window.Repaint3DWidget();
    Settle(10);
    return window.Get3DViewWidget()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

// A loud texture the white default cloth cannot look like.
QString WriteCheckerImage(const QTemporaryDir& folder)
{
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            painter.fillRect(x * 16, y * 16, 16, 16, (x + y) % 2 == 0 ? QColor(200, 20, 20) : QColor(20, 20, 200));
    painter.end();
    const QString path = folder.filePath(QStringLiteral("checker.png"));
    return image.save(path) ? path : QString();
}

void UndoOnce(Quilvanix& window)
{
    ASSERT_TRUE(window.action_EditUndo->isEnabled());
    window.action_EditUndo->trigger();
    Settle(10);
}

} // namespace

TEST(StartedProgramMaterialPage, ATextureOnTheFrontFaceShowsOnTheClothUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_NE(pattern->GetRenderMesh(), nullptr) << "the pattern has no 3D cloth";
    std::shared_ptr<Fabric> fabric = pattern->GetFabric();
    ASSERT_NE(fabric, nullptr);
    // The face may be given a material of its own with the texture: it is
    // read again each time.
    const auto baseTexture = [&fabric]() -> const Texture* {
        const FaceMaterial* front = fabric->GetFaceMaterial(kFaceFront);
        return front != nullptr ? front->GetBaseColorTexture() : nullptr;
    };
    ASSERT_EQ(baseTexture(), nullptr);

    // The fabric, chosen as in the fabric list, shows its page.
    FabricPropertyWidget* fabricPage = ShowFabricPage(*window, *fabric);
    ASSERT_NE(fabricPage, nullptr);
    PageMaterial* frontPage = fabricPage->GetMaterialPage(0);
    ASSERT_NE(frontPage, nullptr);
    ASSERT_TRUE(frontPage->isVisible());
    auto* texture = frontPage->GetFaceTextureEditor();
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->isVisible());
    EXPECT_TRUE(KeepDockScreenshot(*window, QStringLiteral("MaterialFrontTab.png")));

    const QImage before = Picture3D(*window);
    QTemporaryDir folder;
    const QString path = WriteCheckerImage(folder);
    ASSERT_FALSE(path.isEmpty());
    const int position = editor->GetCurrentStackPosition();
    // What a file picked in the row's dialog gives the row.
    Q_EMIT texture->ImageChanged(path);
    Settle(10);
    ASSERT_NE(baseTexture(), nullptr) << "the front face has no texture";
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1) << "one texture is one undo step";
    const QImage textured = Picture3D(*window);
    const int changed = DifferingPixels(before, textured);
    EXPECT_GT(changed, 500) << "the 3D view does not show the texture";
    EXPECT_TRUE(KeepScreenshot(textured, QStringLiteral("MaterialTextured3D.png")));
    EXPECT_TRUE(KeepDockScreenshot(*window, QStringLiteral("MaterialFrontTabTextured.png")));

    UndoOnce(*window);
    EXPECT_EQ(baseTexture(), nullptr);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position);
    const QImage undone = Picture3D(*window);
    EXPECT_LT(DifferingPixels(before, undone), changed / 10) << "the cloth still shows the texture";

    // The back and side tabs follow the front until their box is cleared.
    auto* tabs = fabricPage->findChild<KqTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    for (int face = 1; face < 3; ++face) {
        tabs->GetTabWidget()->setCurrentIndex(face);
        Settle(10);
        PageMaterial* facePage = fabricPage->GetMaterialPage(face);
        ASSERT_TRUE(facePage->isVisible()) << face;
        ASSERT_NE(facePage->GetSameAsFrontEditor(), nullptr);
        EXPECT_TRUE(facePage->GetSameAsFrontEditor()->isVisible());
        EXPECT_TRUE(KeepDockScreenshot(*window, face == 1 ? QStringLiteral("MaterialBackTab.png")
                                                          : QStringLiteral("MaterialSideTab.png")));
    }
}

TEST(StartedProgramMaterialPage, TheStandAlonePageEditsASelectedMaterialUntilUndone)
{
    StartedEditor program;
    ASSERT_TRUE(program.Ready());
    Quilvanix* window = program.window;
    PatternEditor* editor = program.editor;
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    FaceMaterial* material = pattern->GetFabric()->GetFaceMaterial(kFaceFront);
    ASSERT_NE(material, nullptr);
    ASSERT_EQ(material->GetOpacityPercent(), 100);

    window->ChangePropertyWidget({material}, false);
    Settle(10);
    ASSERT_EQ(window->GetCurrentPropertyPageKey(), QStringLiteral("MaterialProperty"));
    PageMaterial* page = nullptr;
    for (PageMaterial* candidate : window->GetPropertyEditorDock()->findChildren<PageMaterial*>())
        if (candidate->GetMode() == static_cast<int>(PageMaterial::LayoutMode::StandAlone))
            page = candidate;
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    QSpinBox* opacity = page->GetOpacityEditor()->spinBox;
    ASSERT_TRUE(opacity->isVisible());
    EXPECT_EQ(opacity->value(), 100);

    const int position = editor->GetCurrentStackPosition();
    TypeInto(opacity, QStringLiteral("40"));
    EXPECT_EQ(material->GetOpacityPercent(), 40);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position + 1);
    EXPECT_TRUE(KeepDockScreenshot(*window, QStringLiteral("MaterialStandAlonePage.png")));

    UndoOnce(*window);
    EXPECT_EQ(material->GetOpacityPercent(), 100);
    EXPECT_EQ(editor->GetCurrentStackPosition(), position);
}
