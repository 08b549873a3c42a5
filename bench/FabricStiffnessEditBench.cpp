// One move of a fabric's stretch slider on the default garment: the shipped
// default avatar wearing the front and back shirt panels sewn at the sides
// and shoulders, the cloth built, and the fabric's weft stretch set to a new
// value, which reaches every solver triangle of the two panels.
//
// Argument: the panels' edge length in tenths of a millimetre (75 gives
// about 20,000 cloth vertices).
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "bench/BenchSizes.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/ArrangementByName.h"
#include "tests/support/ShirtPanels.h"

using namespace Quilvane;
using QuilvanixTest::FindArrangement;

namespace {

std::unique_ptr<Pattern> Panel(float edge)
{
    auto panel = std::make_unique<Pattern>(QuilvanixTest::ShirtPanelOutline());
    panel->SetEdgeLength(edge);
    return panel->Remesh(false, false) ? std::move(panel) : nullptr;
}

void BM_FabricStretchSliderMove(benchmark::State& state)
{
    const float edge = 0.1f * static_cast<float>(state.range(0));
    Library* library = Library::GetInstance();
    QuilvanixTest::AddTestFabric();
    InstallClothControllerFactory();
    InstallClothControllerItemsQuery();
    // The fabric finds its patterns in the document's pattern editor.
    SetPatternEditorCast([](Element* element) { return dynamic_cast<PatternEditor*>(element); });
    SetPatternEditorItemsQuery([](PatternEditor* editor) -> ClothItems* { return editor; });
    Avatar avatar;
    library->SetAvatar(&avatar);
    SceneGraph scene;
    std::unique_ptr<Pattern> front, back;
    std::vector<std::unique_ptr<SeamLinePairGroup>> seams;
    auto editor = std::make_unique<PatternEditor>();
    auto tearDown = [&] {
        if (ClothControllerFactory* factory = GetClothControllerFactory())
            factory->DeleteClothController(false);
        editor->GetPatterns().clear();
        editor->GetSeamLinePairGroups().clear();
        editor.reset();
        seams.clear();
        front.reset();
        back.reset();
        avatar.Clear();
        library->SetAvatar(nullptr);
        Library::DestroyInstance();
        UIDElement::DestroyInstance();
    };

    std::map<uint32_t, Element*> remapA;
    std::map<unsigned int, Transformer3D*> remapB;
    Arrangement* frontPoint = nullptr;
    Arrangement* backPoint = nullptr;
    if (scene.LoadAvatarFile(QStringLiteral(QV_BENCH_DATA_DIR "/Avatar/DefaultAvatar.avt"), false, false, 0, false,
                             remapA, remapB, vec3(0.0f, 0.0f, 0.0f), false)) {
        frontPoint = FindArrangement("Front");
        backPoint = FindArrangement("Back");
    }
    front = Panel(edge);
    back = Panel(edge);
    if (frontPoint == nullptr || backPoint == nullptr || !front || !back || !front->HasFabric()) {
        tearDown();
        state.SkipWithError("the default avatar or its points did not load, or a panel did not mesh");
        return;
    }
    front->AssignArrangement(*frontPoint, false, true);
    back->AssignArrangement(*backPoint, false, true);
    seams = QuilvanixTest::ShirtSeams(*front, *back);
    editor->GetPatterns().push_back(front.get());
    editor->GetPatterns().push_back(back.get());
    for (const auto& seam : seams)
        editor->GetSeamLinePairGroups().push_back(seam.get());
    scene.CreateClothController(editor.get(), editor.get(), false);
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    if (cloth == nullptr || !cloth->HasSimulationMesh()) {
        tearDown();
        state.SkipWithError("no cloth");
        return;
    }

    const std::shared_ptr<Fabric> fabric = front->GetFabric();
    const float base = fabric->GetStretchWeft();
    int move = 0;
    for (auto _ : state) {
        // A slider drag: a slightly different value each time.
        fabric->SetStretchWeft(base * (1.0f + 0.001f * static_cast<float>(++move % 100)));
        benchmark::ClobberMemory();
    }
    state.counters["cloth_triangles"] = static_cast<double>(cloth->arrSolverTriangle.size());
    tearDown();
}

} // namespace

BENCHMARK(BM_FabricStretchSliderMove)->Arg(QuilvanixBench::Pick<int64_t>(75, 400))->Unit(benchmark::kMicrosecond);
