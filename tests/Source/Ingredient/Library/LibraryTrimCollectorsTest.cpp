/*
 * Tests how the Library gathers trims from the garment and gives them their colourway materials. A
 * selected piping or binding leads to the patterns it is made of, and a selected mesh leads to its
 * zipper slider. The fixture installs a fake pattern editor that holds the trims, and registers
 * BindingData as the query that connects a binding pattern to its binding. The Library reaches
 * both through the document, so tests detach the editor or remove the query to see what remains
 * without them. Elements live in the tests themselves, and the editor's lists only point at them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QImage>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/FakePatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ExpectAssertions;
using QuilvanixTest::FakePatternEditor;
using QuilvanixTest::FakePatternEditorScope;

namespace {

// The editor also keeps binding records.
class BindingPatternEditor : public FakePatternEditor {
public:
    std::vector<Binding*> bindings;
};

BindingPatternEditor* AsEditor(PatternEditor* editor)
{
    // Reverses the conversion under which the fake is passed around as a PatternEditor: back to
    // Element first, then a checked cast. Casting straight to the fake type would skip that check.
    return dynamic_cast<BindingPatternEditor*>(reinterpret_cast<Element*>(editor));
}

// The editor's record of a binding or of one of its binding patterns.
Binding* BindingData(PatternEditor* editor, Element* element)
{
    for (Binding* binding : AsEditor(editor)->bindings) {
        // Matches the binding itself or one of its patterns. For an element that is no Pattern the
        // cast gives null, so only the first comparison can identify it. The first match wins, and
        // an unknown element gives null.
        if (binding == element || binding->HasBindingPattern(dynamic_cast<Pattern*>(element)))
            return binding;
    }
    return nullptr;
}

class BindingPattern : public Pattern {
public:
    // Marks the pattern as part of a binding, so that selecting it alone can lead to the whole
    // binding.
    bool IsBindingPattern() const override { return true; }
};

// A shape is selected through its outline.
void GiveOutlines(std::initializer_list<Shape2D*> shapes)
{
    for (Shape2D* shape : shapes)
        shape->BuildPolygon({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)}, nullptr, true, false, false);
}

std::unique_ptr<MatShape> TrimShape()
{
    auto shape = std::make_unique<MatShape>();
    // The shape takes over the mesh made here, which is also given the shape as its parent
    // argument.
    shape->AddMatMesh(new TrimMatMesh(shape.get()));
    return shape;
}

// A zipper whose slider has one slider mesh and one puller mesh.
std::unique_ptr<Zipper> ZipperWithSlider(const QString& sliderImage, const QString& pullerImage)
{
    auto zipper = std::make_unique<Zipper>();
    auto slider = std::make_unique<ZipperSlider>();
    slider->SetSliderShape(TrimShape());
    slider->SetPullerShape(TrimShape());
    slider->SetSliderImageName(sliderImage);
    slider->SetPullerImageName(pullerImage);
    zipper->SetSlider(std::move(slider));
    return zipper;
}

// The fake pattern editor is installed with its items and its binding
// records; trims are listed in its items as the garment lists them.
class LibraryTrimCollectorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        // Held in an optional so that TearDown can end the installation while the editor still
        // exists.
        editorScope.emplace(editor);
        SetPatternEditorBindingDataQuery(&BindingData);
        editorScope->AddToDocumentRoot();
        // New patterns are cut from the current fabric.
        library->AddFabric(std::make_shared<Fabric>(), false, false);
    }

    void TearDown() override { editorScope.reset(); }

    std::vector<FabricShape2D*> Selected(int kind, bool skipMarked = false)
    {
        // A new vector for each call, so results of an earlier query cannot mix with this one.
        std::vector<FabricShape2D*> out;
        library->GetSelectedShapesOfKind(kind, out, skipMarked);
        return out;
    }

    Library* library = nullptr;
    BindingPatternEditor editor;
    std::optional<FakePatternEditorScope> editorScope;
};

} // namespace

TEST_F(LibraryTrimCollectorsTest, PipingAndBindingSelectionsReachTheirPatternsOnce)
{
    // The order of these declarations fixes the IDs, and with them the order of the expected
    // lists: front, tube, neck, hem, print.
    Pattern front;
    Pattern tube;
    BindingPattern neck;
    BindingPattern hem;
    PrintTexture print;
    Piping piping;
    piping.SetPattern(&tube);
    Binding binding;
    // The neck and hem patterns are joined only through this binding. Neither is selected itself
    // in the first part of the test.
    binding.AddSegment(std::make_unique<BindingSegment>(nullptr, &neck, nullptr, nullptr));
    binding.AddSegment(std::make_unique<BindingSegment>(nullptr, &hem, nullptr, nullptr));
    editor.bindings.push_back(&binding);
    const std::vector<FabricShape2D*> both = {&neck, &hem};
    GiveOutlines({&front, &tube, &neck, &hem, &print});

    front.Select();
    print.Select();
    piping.Select();
    // Now there are two ways to reach the tube, yet it may appear only once.
    tube.Select(); // also reached through the piping
    binding.Select();

    // Any kind: only what is selected itself, never the trims' patterns.
    EXPECT_EQ(Selected(Library::kAnyShapeKind), (std::vector<FabricShape2D*>{&front, &tube, &print}));
    // Patterns: the piping's and the binding's added, each once, in ID order.
    EXPECT_EQ(Selected(Pattern::kElementType), (std::vector<FabricShape2D*>{&front, &tube, &neck, &hem}));
    EXPECT_EQ(Selected(PrintTexture::kElementType), (std::vector<FabricShape2D*>{&print}));

    // A selected binding pattern brings every pattern of its binding.
    library->ClearSelection();
    hem.Select();
    // Neck is not selected, but it comes along because BindingData finds the binding that hem
    // belongs to.
    EXPECT_EQ(Selected(Pattern::kElementType), both);
    EXPECT_EQ(Selected(Library::kAnyShapeKind), (std::vector<FabricShape2D*>{&hem}));

    // Without the editor's binding records, or without an editor, only the
    // directly selected pattern remains.
    SetPatternEditorBindingDataQuery(nullptr);
    EXPECT_EQ(Selected(Pattern::kElementType), (std::vector<FabricShape2D*>{&hem}));
    // The query is put back first, so that the missing editor alone accounts for the next result.
    SetPatternEditorBindingDataQuery(&BindingData);
    editor.DetachFromParent();
    EXPECT_EQ(Selected(Pattern::kElementType), (std::vector<FabricShape2D*>{&hem}));
}

TEST_F(LibraryTrimCollectorsTest, AGoneSegmentPatternIsSkippedAndMarkedPatternsAreLeftOutOnRequest)
{
    Pattern kept;
    auto gone = std::make_unique<BindingPattern>();
    Binding binding;
    binding.AddSegment(std::make_unique<BindingSegment>(nullptr, gone.get(), nullptr, nullptr));
    // A segment may have no pattern from the start. Together with the destroyed one before it,
    // this leaves only the third segment to contribute.
    binding.AddSegment(std::make_unique<BindingSegment>(nullptr, nullptr, nullptr, nullptr));
    binding.AddSegment(std::make_unique<BindingSegment>(nullptr, &kept, nullptr, nullptr));
    editor.bindings.push_back(&binding);
    // The pattern dies while its segment still exists, so the segment must not hand out the old
    // pointer when the binding is collected.
    gone.reset();
    GiveOutlines({&kept});
    binding.Select();
    EXPECT_EQ(Selected(Pattern::kElementType), (std::vector<FabricShape2D*>{&kept}));

    // A piping pattern cut from no fabric of the list is a marked shape,
    // left out on request like a directly selected one.
    library->ClearSelection();
    Pattern unmarked;
    Pattern marked(Pattern::FabricKind{false, false, false, true, false});
    GiveOutlines({&unmarked, &marked});
    Piping piping;
    piping.SetPattern(&marked);
    // The marked pattern is not selected itself. It is reached through the piping, so the filter
    // has to apply to added patterns as well.
    piping.Select();
    unmarked.Select();
    EXPECT_EQ(Selected(Pattern::kElementType, false), (std::vector<FabricShape2D*>{&unmarked, &marked}));
    EXPECT_EQ(Selected(Pattern::kElementType, true), (std::vector<FabricShape2D*>{&unmarked}));
}

TEST_F(LibraryTrimCollectorsTest, PipingHoldsOneReferenceOnItsPattern)
{
    Pattern first;
    Pattern second;
    Piping piping;
    EXPECT_EQ(piping.GetType(), 49);
    EXPECT_EQ(piping.GetName(), "Piping_" + QString::number(piping.GetID()));
    piping.SetPattern(&first);
    // Setting the same pattern again must not count twice.
    piping.SetPattern(&first);
    EXPECT_EQ(first.GetReferCount(), 1u);
    // The reference moves: the old pattern drops to 0 and the new one rises to 1.
    piping.SetPattern(&second);
    EXPECT_EQ(first.GetReferCount(), 0u);
    EXPECT_EQ(second.GetReferCount(), 1u);
    piping.SetPattern(nullptr);
    EXPECT_EQ(second.GetReferCount(), 0u);
}

TEST_F(LibraryTrimCollectorsTest, SelectedSlidersAndSliderFiles)
{
    std::unique_ptr<Zipper> picked = ZipperWithSlider("/p/s1.png", "/p/p1.png");
    // Shares its slider image with the first zipper but has another puller image, so the two
    // zippers give three different files, not four.
    std::unique_ptr<Zipper> idle = ZipperWithSlider("/p/s1.png", "/p/p2.png");
    Zipper bare;
    bare.Select();
    // The list mixes zippers that have a slider with one that has none and a null entry. Both of
    // the latter must be passed over.
    editor.items.GetKindItems<Zipper>() = {picked.get(), &bare, idle.get(), nullptr};
    // A slider counts as selected through one of its meshes, here the puller's. Selecting the
    // zipper alone, as with the bare one, brings no slider.
    picked->GetSlider()->GetPullerShape()->GetMatMeshAt(0)->Select();

    std::vector<ZipperSlider*> sliders;
    library->CollectSelectedZipperSliders(sliders);
    EXPECT_EQ(sliders, std::vector<ZipperSlider*>{picked->GetSlider()});

    // The set is filled in advance to show that the call adds to it and does not replace it.
    std::set<QString> files = {"/kept.png"};
    library->CollectZipperSliderFiles(files);
    EXPECT_EQ(files, (std::set<QString>{"/kept.png", "/p/s1.png", "/p/p1.png", "/p/p2.png"}));

    // Both need the pattern editor.
    editor.DetachFromParent();
    ExpectAssertions guard;
    // Emptied first, so that the final check proves nothing was collected. Each of the two calls
    // raises one assertion.
    sliders.clear();
    library->CollectSelectedZipperSliders(sliders);
    library->CollectZipperSliderFiles(files);
    EXPECT_EQ(guard.Count(), 2);
    EXPECT_TRUE(sliders.empty());
}

TEST_F(LibraryTrimCollectorsTest, ColorwayMaterialsReachEveryZipperThatHasItsParts)
{
    ColorWay& colorways = library->GetColorwaysRef();
    colorways.emplace_back(QStringLiteral("A"), QImage(), 0);
    colorways.emplace_back(QStringLiteral("B"), QImage(), 1);
    std::unique_ptr<Zipper> whole = ZipperWithSlider("", "");
    std::unique_ptr<Zipper> broken = ZipperWithSlider("", "");
    // The slider keeps its slider shape but loses the puller's, so it has only half of the parts.
    broken->GetSlider()->SetPullerShape(nullptr);
    Zipper bare;
    // The incomplete zippers stand before the whole one, so giving up at the first of them would
    // leave the whole one unchanged.
    editor.items.GetKindItems<Zipper>() = {broken.get(), &bare, whole.get()};
    MatMesh* brokenMesh = broken->GetSlider()->GetSliderShape()->GetMatMeshAt(0);
    Material* brokenBefore = brokenMesh->GetMaterial();

    library->ApplyZipperColorwayMaterials(1);
    ZipperSlider* slider = whole->GetSlider();
    EXPECT_EQ(slider->GetSliderTrimMesh()->GetMaterial(), whole->GetSliderMaterials().GetRow(1)->GetFace(kFaceFront));
    EXPECT_EQ(slider->GetPullerTrimMesh()->GetMaterial(), whole->GetPullerMaterials().GetRow(1)->GetFace(kFaceFront));
    // The slider mesh was there to be changed, but a zipper with a part missing is left alone
    // completely.
    EXPECT_EQ(brokenMesh->GetMaterial(), brokenBefore);

    // Without a pattern editor nothing changes.
    editor.DetachFromParent();
    // Asks for row 0, so a change would show against the row 1 materials set above.
    library->ApplyZipperColorwayMaterials(0);
    EXPECT_EQ(slider->GetPullerTrimMesh()->GetMaterial(), whole->GetPullerMaterials().GetRow(1)->GetFace(kFaceFront));
}

namespace {

// Counts redraw requests, so the test can tell one redraw from none or several.
class RepaintCountingFrame : public MainFrameBase {
public:
    void Repaint2DWidget() override { ++repaints2D; }
    void Repaint3DWidget() override { ++repaints3D; }
    int repaints2D = 0;
    int repaints3D = 0;
};

} // namespace

TEST_F(LibraryTrimCollectorsTest, ColorwaySwitchReachesTheSliderMeshesAndRedrawsBothViews)
{
    ColorWay& colorways = library->GetColorwaysRef();
    colorways.emplace_back(QStringLiteral("A"), QImage(), 0);
    colorways.emplace_back(QStringLiteral("B"), QImage(), 1);
    std::unique_ptr<Zipper> zipper = ZipperWithSlider("", "");
    editor.items.GetKindItems<Zipper>() = {zipper.get()};
    RepaintCountingFrame frame;
    library->SetMainFrame(&frame);

    // The full switch, unlike ApplyZipperColorwayMaterials called directly, has to reach the
    // sliders on its own and then redraw.
    ASSERT_TRUE(library->SetCurrentColorway(1, false, false));
    // The frame is local to this test, so the Library must forget it before it goes.
    library->SetMainFrame(nullptr);
    ZipperSlider* slider = zipper->GetSlider();
    EXPECT_EQ(slider->GetSliderTrimMesh()->GetMaterial(), zipper->GetSliderMaterials().GetRow(1)->GetFace(kFaceFront));
    EXPECT_EQ(slider->GetPullerTrimMesh()->GetMaterial(), zipper->GetPullerMaterials().GetRow(1)->GetFace(kFaceFront));
    EXPECT_EQ(frame.repaints2D, 1);
    EXPECT_EQ(frame.repaints3D, 1);
}
