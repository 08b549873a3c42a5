#pragma once

// A flat 2 x 2 grid panel of the test fabric under a cloth controller set on
// the library: the garment the avatar-load tests see carried along.

#include <memory>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

namespace QuilvanixTest {

class ClothedPanel {
public:
    ClothedPanel()
    {
        AddTestFabric();
        panel = MakeFlatGrid(2, 2, 0.0f);
        items.GetPatterns().push_back(panel.get());
        cloth = std::make_unique<Quilvane::ClothController>(items, std::vector<Quilvane::Mesh*>{},
                                                            Quilvane::DeforQuilvaneProperty());
        Quilvane::Library::GetInstance()->SetClothController(cloth.get());
    }
    // The library lets go of the controller even where a test stops early.
    ~ClothedPanel() { Quilvane::Library::GetInstance()->SetClothController(nullptr); }
    ClothedPanel(const ClothedPanel&) = delete;
    ClothedPanel& operator=(const ClothedPanel&) = delete;

    std::unique_ptr<Quilvane::Pattern> panel;
    Quilvane::ClothItems items;
    std::unique_ptr<Quilvane::ClothController> cloth;
};

} // namespace QuilvanixTest
