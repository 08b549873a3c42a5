#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMetaObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "QuilvanixInterface.h"
#include "Simulation/Mesh.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/HeightMeasure.h"
#include "Source/Avatar/TapeMeasure.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "View2DWidget.h"
#include "support/RecordAvatar.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

void Invoke(QtView3D& view, const char* slot)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(&view, slot, Qt::DirectConnection)) << slot;
}

// The main window's side of the print insertion: what it was handed.
class PrintMainWindow : public QWidget, public QuilvanixInterface {
public:
    void OpenFileFromPath(const QString&, bool, bool) override {}
    void OpenFileOfKind(unsigned int, const QString&, bool) override {}
    void SetPatternEditorValue(const QString&, int) override {}
    void InsertPrintTexture(const QString& path, int value) override { inserted.push_back({path, value}); }
    void ChangeModeByName(const QString&, int) override {}
    void Get2DToolBarMenuActions(QList<QAction*>&) override {}
    void Get3DToolBarMenuActions(QList<QAction*>&) override {}
    void SetExternalFlag(bool) override {}
    void RefreshViewPanels(int, int) override {}
    void SyncToolBarActions() override {}

    std::vector<std::pair<QString, int>> inserted;
};

// Answers the next file dialog with the file (cancels it for an empty
// path) and notes the folder it opened in.

// A 3D window over a pattern editor that keeps the undo stack; the tests add
// the trims they need.
class QtView3DTrimCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        View3DBase::SetToolFactory(
            [](const View3DBase::EditModeTool&, View3DBase*) -> AvatarWindowAction* { return nullptr; });
        view = std::make_unique<QtView3D>(&mainWindow, nullptr);
        view->SetMainFrame(&frame);
        frame.Set3DView(view.get());
        Library::GetInstance()->SetUndoStackHolder(&garment.editor);
        AddTestFabric();
    }
    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->ClearSelection();
        // The fixture owns the pipings; the garment the rest.
        garment.editor.GetKindItems<Piping>().clear();
        garment.editor.ClearGarment();
        for (auto& tube : tubes)
            tube->SetRenderMesh(nullptr);
        library->SetUndoStackHolder(nullptr);
        frame.Set3DView(nullptr);
        view.reset();
        View3DBase::SetToolFactory(nullptr);
    }

    int Steps() const { return garment.editor.GetCurrentStackPosition(); }
    // The slot reached through an action, as the window's menus reach it.
    void Trigger(const char* slot)
    {
        auto* action = new QAction(&mainWindow);
        QObject::connect(action, SIGNAL(triggered()), view.get(), slot);
        action->trigger();
    }

    // A piping whose tube pattern has a render mesh, shown.
    Piping* AddPiping()
    {
        tubes.push_back(std::make_unique<Pattern>(Rect(0, 0, 10, 100)));
        shapes.push_back(std::make_unique<MatShape>());
        tubes.back()->SetRenderMesh(shapes.back().get());
        pipingStore.push_back(std::make_unique<Piping>());
        pipingStore.back()->SetPattern(tubes.back().get());
        garment.editor.GetKindItems<Piping>().push_back(pipingStore.back().get());
        return pipingStore.back().get();
    }

    // A zipper between two edge patterns with both strips and a slider of
    // one trim mesh per part.
    Zipper* AddZipper()
    {
        std::vector<Pattern*> panels = garment.AddEdgePatterns(2);
        const auto run = [](Pattern* pattern) {
            Line* edge = pattern->GetLineList().front();
            return std::vector<ThickParametricLine*>{new ThickParametricLine(pattern, edge, edge, 0.0f, 1.0f, 3)};
        };
        auto* zipper = new Zipper(run(panels[0]), run(panels[1]));
        for (int side = 0; side < Zipper::kSideCount; ++side) {
            auto* teeth = new ZipperTeethPattern(100.0f, Zipper::kBuiltTeethWidth);
            garment.editor.GetPatterns().AddPattern(teeth, &garment.editor);
            zipper->SetTeethPattern(side, teeth);
        }
        auto slider = std::make_unique<ZipperSlider>();
        for (bool puller : {false, true}) {
            auto shape = std::make_unique<MatShape>();
            shape->AddMatMesh(new TrimMatMesh(shape.get()));
            if (puller)
                slider->SetPullerShape(std::move(shape));
            else
                slider->SetSliderShape(std::move(shape));
        }
        zipper->SetSlider(std::move(slider));
        garment.editor.GetKindItems<Zipper>().push_back(zipper);
        return zipper;
    }

    LibraryPatternEditor garment;
    PrintMainWindow mainWindow;
    RecordingMainFrame frame;
    std::unique_ptr<QtView3D> view;
    std::vector<std::unique_ptr<Pattern>> tubes;
    std::vector<std::unique_ptr<MatShape>> shapes;
    std::vector<std::unique_ptr<Piping>> pipingStore;
};

// The selected pipings (picked themselves or through their tube) are hidden
// while any is shown, else shown; Show All shows every piping; each change
// is one step that undo takes back, and no change makes none.
TEST_F(QtView3DTrimCommandsTest, SelectedPipingsToggleTogetherAndShowAllShowsEveryOne)
{
    Piping* picked = AddPiping();
    Piping* throughTube = AddPiping();
    Piping* other = AddPiping();
    other->SetHidden(true);
    picked->Select();
    throughTube->GetPattern()->Select();
    throughTube->SetHidden(true);

    int before = Steps();
    Trigger(SLOT(OnShowOrHideSelectedPiping()));
    EXPECT_TRUE(picked->IsHidden());
    EXPECT_TRUE(throughTube->IsHidden());
    EXPECT_EQ(Steps(), before + 1);
    Trigger(SLOT(OnShowOrHideSelectedPiping()));
    EXPECT_FALSE(picked->IsHidden());
    EXPECT_FALSE(throughTube->IsHidden());
    EXPECT_TRUE(other->IsHidden()) << "not selected";
    garment.editor.Undo();
    EXPECT_TRUE(picked->IsHidden());

    before = Steps();
    Trigger(SLOT(OnShowAll3DPipings()));
    for (const Piping* piping : {picked, throughTube, other})
        EXPECT_FALSE(piping->IsHidden());
    EXPECT_EQ(Steps(), before + 1);
    Trigger(SLOT(OnShowAll3DPipings()));
    EXPECT_EQ(Steps(), before + 1) << "all shown already";
    garment.editor.Undo();
    EXPECT_TRUE(picked->IsHidden());
    EXPECT_TRUE(throughTube->IsHidden());
    EXPECT_TRUE(other->IsHidden());

    // Nothing selected: no step.
    Library::GetInstance()->ClearSelection();
    before = Steps();
    Trigger(SLOT(OnShowOrHideSelectedPiping()));
    EXPECT_EQ(Steps(), before);
}

// Refreshing lays only the selected pipings on the cloth again: a tube sewn
// to nothing is no longer usable, the piping left alone keeps its state.
TEST_F(QtView3DTrimCommandsTest, RefreshLaysOnlyTheSelectedPipingsAgain)
{
    Piping* selected = AddPiping();
    Piping* other = AddPiping();
    Library::GetInstance()->ClearSelection();
    selected->Select();
    ClothItems items;
    ClothController cloth(items, std::vector<Mesh*>{}, DeforQuilvaneProperty());
    Library::GetInstance()->SetClothController(&cloth);
    Trigger(SLOT(OnRefreshSelectedPiping()));
    EXPECT_FALSE(selected->IsUsable());
    EXPECT_TRUE(other->IsUsable());
    Library::GetInstance()->SetClothController(nullptr);
}

// The zip-up direction and the teeth normal of the selected tape line's
// side, the strip under a selected slider and the slider's display: each
// one step, undone by the window's undo.
TEST_F(QtView3DTrimCommandsTest, ZipperCommandsChangeTheSelectedSideAndUndo)
{
    Zipper* zipper = AddZipper();
    ParametricLineGroupElement& tape = zipper->GetTapeLine(1);
    Library::GetInstance()->ClearSelection();
    tape.Select();

    int before = Steps();
    Trigger(SLOT(OnReverseZipupDirectionSelectedZipperTeeth()));
    EXPECT_TRUE(zipper->GetSideReversedFlag(1));
    EXPECT_FALSE(zipper->GetSideReversedFlag(0));
    EXPECT_EQ(Steps(), before + 1);
    garment.editor.Undo();
    EXPECT_FALSE(zipper->GetSideReversedFlag(1));

    Trigger(SLOT(OnFlipNormalSelectedZipperTeeth()));
    EXPECT_TRUE(zipper->GetTeeth(1)->IsNormalFlipped());
    EXPECT_FALSE(zipper->GetTeeth(0)->IsNormalFlipped());

    // A slider mesh: the strip the slider runs on, and the slider shown.
    Library::GetInstance()->ClearSelection();
    zipper->GetSlider()->GetSliderTrimMesh()->Select();
    Trigger(SLOT(OnFlipNormalSelectedZipperTeeth()));
    EXPECT_TRUE(zipper->GetTeeth(zipper->GetSecondPosition())->IsNormalFlipped());
    ASSERT_TRUE(zipper->GetSlider()->IsShown());
    before = Steps();
    Trigger(SLOT(OnShowSelectedZipperSlider()));
    EXPECT_FALSE(zipper->GetSlider()->IsShown());
    EXPECT_EQ(Steps(), before + 1);
    garment.editor.Undo();
    EXPECT_TRUE(zipper->GetSlider()->IsShown());

    // The slider's parts go back to their rest places as one step.
    Transformer3D* sliderNode = zipper->GetSlider()->GetSliderNode();
    sliderNode->SetLocalMatrix(Mat4Translation(vec3(5, 0, 0)));
    before = Steps();
    Trigger(SLOT(OnResetSliderArrangement()));
    EXPECT_FLOAT_EQ(sliderNode->GetLocalMatrix()[12], 0.0f);
    EXPECT_EQ(Steps(), before + 1);
}

// A selected element of another kind, or one that belongs to no zipper,
// changes nothing.
TEST_F(QtView3DTrimCommandsTest, ZipperCommandsIgnoreWhatIsNoPartOfAZipper)
{
    Zipper* zipper = AddZipper();
    MatShape loose;
    auto* mesh = new TrimMatMesh(&loose);
    loose.AddMatMesh(mesh);
    Library::GetInstance()->ClearSelection();
    mesh->Select();
    const int before = Steps();
    for (const char* slot : {"OnReverseZipupDirectionSelectedZipperTeeth", "OnFlipNormalSelectedZipperTeeth",
                             "OnResetSliderArrangement", "OnShowSelectedZipperSlider"})
        Invoke(*view, slot);
    EXPECT_EQ(Steps(), before);
    EXPECT_TRUE(zipper->GetSlider()->IsShown());
    EXPECT_FALSE(zipper->GetTeeth(0)->IsNormalFlipped());
    EXPECT_FALSE(zipper->GetTeeth(1)->IsNormalFlipped());
    Library::GetInstance()->ClearSelection();
}

// Show and Hide reach the selected measures of every avatar: one step per
// avatar that changed.
TEST_F(QtView3DTrimCommandsTest, ShowingAndHidingMeasuresTakesEveryAvatarsSelection)
{
    Avatar avatars;
    Library::GetInstance()->SetAvatar(&avatars);
    std::vector<Measure*> measures;
    for (int i = 0; i < 2; ++i) {
        RecordAvatar made;
        TapeMeasure tape;
        tape.GetPoints() = {{0, 0.25f, 0.25f}, {1, 0.5f, 0.25f}};
        made.root->AddTapeMeasure(tape, made.skin);
        measures.push_back(made.root->GetMeasures().back());
        avatars.AddAvatarRoot(made.root);
        made.root = nullptr;
    }
    Library::GetInstance()->ClearSelection();
    measures[0]->Select();
    measures[1]->Select();

    int before = Steps();
    Trigger(SLOT(OnHideMeasure()));
    EXPECT_FALSE(measures[0]->IsVisible());
    EXPECT_FALSE(measures[1]->IsVisible());
    EXPECT_EQ(Steps(), before + 2);
    before = Steps();
    Trigger(SLOT(OnHideMeasure()));
    EXPECT_EQ(Steps(), before) << "nothing left to hide";
    measures[1]->Deselect();
    Trigger(SLOT(OnShowMeasure()));
    EXPECT_TRUE(measures[0]->IsVisible());
    EXPECT_FALSE(measures[1]->IsVisible());
    EXPECT_EQ(Steps(), before + 1);
    garment.editor.Undo();
    EXPECT_FALSE(measures[0]->IsVisible());

    Library::GetInstance()->ClearSelection();
    Library::GetInstance()->SetAvatar(nullptr);
    avatars.Clear();
}

// The chosen image goes to the main window as a new print, its folder
// becomes the last image folder; a cancelled dialog changes neither.
TEST_F(QtView3DTrimCommandsTest, AChosenImageBecomesTheNextPrintAndItsFolderTheLastOne)
{
    QTemporaryDir start;
    QTemporaryDir images;
    const QString image = images.filePath(QStringLiteral("logo.png"));
    QImage(4, 4, QImage::Format_RGB32).save(image);
    const QString group = QStringLiteral("Path");
    const QString key = QStringLiteral("LastImageFilePath");
    SetSettingValue(group, key, start.path());

    QString openedIn;
    QString answer;
    view->SetOpenFileAsker([&](QWidget*, const QString&, const QString& folder, const QString&) {
        openedIn = folder;
        return answer;
    });
    Trigger(SLOT(OnInsertPrintTexture3D()));
    EXPECT_EQ(QDir(openedIn), QDir(start.path()));
    EXPECT_TRUE(mainWindow.inserted.empty());
    EXPECT_EQ(ReadSettingValue(group, key).toString(), start.path()) << "cancelled";

    answer = image;
    Trigger(SLOT(OnInsertPrintTexture3D()));
    ASSERT_EQ(mainWindow.inserted.size(), 1u);
    EXPECT_EQ(QFileInfo(mainWindow.inserted[0].first), QFileInfo(image));
    EXPECT_EQ(mainWindow.inserted[0].second, -1);
    EXPECT_EQ(QDir(ReadSettingValue(group, key).toString()), QDir(images.path()));
    view->SetOpenFileAsker({});
}

// Without a pattern editor, a cloth or an avatar manager the commands do
// nothing, whatever is selected.
TEST_F(QtView3DTrimCommandsTest, WithoutTheirObjectsTheCommandsDoNothing)
{
    Piping* piping = AddPiping();
    piping->Select();
    Library* library = Library::GetInstance();
    const int before = Steps();
    garment.editor.DetachFromParent();
    library->SetUndoStackHolder(nullptr);
    ASSERT_EQ(library->GetPatternEditor(), nullptr);
    ASSERT_EQ(library->GetClothController(), nullptr);
    ASSERT_EQ(Avatar::GetInstalled(), nullptr);
    for (const char* slot :
         {"OnShowOrHideSelectedPiping", "OnShowAll3DPipings", "OnRefreshSelectedPiping", "OnUnlockDanchu",
          "OnShowMeasure", "OnHideMeasure", "OnUpdateAvatarTape", "OnInsertPrintTexture3D"})
        Invoke(*view, slot);
    EXPECT_FALSE(piping->IsHidden());
    EXPECT_EQ(Steps(), before);
}

// The main window keeps the image as the 2D window's next graphic and
// turns the 2D editor to placing it.
TEST(QuilvanixPrintInsertion, TheImageBecomesTheNextGraphicAndThe2DEditorPlacesIt)
{
    InstallPatternEditorQueries();
    Quilvanix window;
    QtView2D* scene = window.Get2DViewWidget()->GetScene();
    PatternEditor* editor = scene->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    window.InsertPrintTexture(QStringLiteral("/images/logo.png"), -1);
    EXPECT_EQ(scene->GetGraphicToInsert(), QStringLiteral("/images/logo.png"));
    EXPECT_EQ(editor->GetEditMode(), EditModePlaceGraphic);
}

} // namespace
