#pragma once

// The default garment of the benchmarks: the shipped default avatar, loaded
// by the scene graph, wearing the front and back shirt panels on its "Front"
// and "Back" points, sewn at the sides and shoulders, and the cloth the scene
// graph makes of them. What a benchmark sets before the cloth is built (the
// solver's threads, the pattern editor's hooks) goes between the constructor
// and Dress.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/support/ArrangementByName.h"
#include "tests/support/ShirtPanels.h"

namespace QuilvanixBench {

class ShirtOnDefaultAvatar {
public:
    // A document with the test fabric, the cloth factory and the avatar.
    ShirtOnDefaultAvatar() : library(Quilvane::Library::GetInstance())
    {
        QuilvanixTest::AddTestFabric();
        Quilvane::InstallClothControllerFactory();
        Quilvane::InstallClothControllerItemsQuery();
        library->SetAvatar(&avatar);
    }
    ShirtOnDefaultAvatar(const ShirtOnDefaultAvatar&) = delete;
    ShirtOnDefaultAvatar& operator=(const ShirtOnDefaultAvatar&) = delete;

    // The document goes, and the garment before the panels it lists.
    ~ShirtOnDefaultAvatar()
    {
        if (Quilvane::ClothControllerFactory* factory = Quilvane::GetClothControllerFactory())
            factory->DeleteClothController(false);
        if (garment) {
            garment->GetPatterns().clear();
            garment->GetSeamLinePairGroups().clear();
            garment.reset();
        }
        seams.clear();
        front.reset();
        back.reset();
        avatar.Clear();
        library->SetAvatar(nullptr);
        Quilvane::Library::DestroyInstance();
        Quilvane::UIDElement::DestroyInstance();
    }

    // Loads the avatar, meshes the panels at the edge length (mm), puts them
    // on, sews them into the garment and builds its cloth. Null when that
    // worked; otherwise what did not.
    const char* Dress(float edge, std::unique_ptr<Quilvane::ClothItems> items)
    {
        garment = std::move(items);
        std::map<uint32_t, Quilvane::Element*> remapA;
        std::map<unsigned int, Quilvane::Transformer3D*> remapB;
        Quilvane::Arrangement* frontPoint = nullptr;
        Quilvane::Arrangement* backPoint = nullptr;
        if (scene.LoadAvatarFile(QStringLiteral(QV_BENCH_DATA_DIR "/Avatar/DefaultAvatar.avt"), false, false, 0, false,
                                 remapA, remapB, Quilvane::vec3(0.0f, 0.0f, 0.0f), false)) {
            frontPoint = QuilvanixTest::FindArrangement("Front");
            backPoint = QuilvanixTest::FindArrangement("Back");
        }
        front = Panel(edge);
        back = Panel(edge);
        if (frontPoint == nullptr || backPoint == nullptr || !front || !back)
            return "the default avatar or its points did not load, or a panel did not mesh";
        front->AssignArrangement(*frontPoint, false, true);
        back->AssignArrangement(*backPoint, false, true);
        seams = QuilvanixTest::ShirtSeams(*front, *back);
        garment->GetPatterns().push_back(front.get());
        garment->GetPatterns().push_back(back.get());
        for (const auto& seam : seams)
            garment->GetSeamLinePairGroups().push_back(seam.get());
        scene.CreateClothController(garment.get(), garment.get(), false);
        cloth = dynamic_cast<Quilvane::ClothController*>(library->GetClothController());
        if (cloth == nullptr || !cloth->HasSimulationMesh())
            return "no cloth";
        return nullptr;
    }

    Quilvane::Library* const library;
    Quilvane::Avatar avatar;
    Quilvane::SceneGraph scene;
    std::unique_ptr<Quilvane::ClothItems> garment;
    std::unique_ptr<Quilvane::Pattern> front, back;
    std::vector<std::unique_ptr<Quilvane::SeamLinePairGroup>> seams;
    Quilvane::ClothController* cloth = nullptr;

private:
    // The shirt panel meshed at the edge length, or null where it does not
    // mesh.
    static std::unique_ptr<Quilvane::Pattern> Panel(float edge)
    {
        auto panel = std::make_unique<Quilvane::Pattern>(QuilvanixTest::ShirtPanelOutline());
        panel->SetEdgeLength(edge);
        return panel->Remesh(false, false) ? std::move(panel) : nullptr;
    }
};

} // namespace QuilvanixBench
