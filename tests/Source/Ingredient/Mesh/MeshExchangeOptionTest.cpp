/*
 * Checks when RemovePrintOverlays takes print overlay shapes out of an exchange option's object
 * list, by running all four settings of switch 120 and matchUVLayout over the same three shapes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"

using namespace Quilvane;

TEST(MeshExchangeOption, PrintOverlaysLeaveTheObjectsOnlyWithTheSwitchAndTheUnifiedLayout)
{
    auto plain = std::make_unique<MatShape>();
    plain->AddMatMesh(new MatMesh);
    auto print = std::make_unique<MatShape>();
    print->AddMatMesh(new PrintOverlayMatMesh);
    auto empty = std::make_unique<MatShape>();
    ASSERT_NE(print->GetPrintOverlayMatMesh(), nullptr);
    // The switch table has to exist before the SetPlugInEnabled calls below can take effect.
    Library::GetInstance()->InitPlugIns(0);

    struct Case {
        bool switchOn;
        bool unifiedLayout;
        bool removed;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.switchOn << c.unifiedLayout);
        Library::GetInstance()->SetPlugInEnabled(120, c.switchOn);
        MeshExchangeOption option;
        option.matchUVLayout = c.unifiedLayout;
        // The overlay stands first and last, so removing one occurrence would not do: 4 entries
        // shrink to 2. The shape without meshes is not an overlay and stays.
        option.objects = {print.get(), plain.get(), empty.get(), print.get()};
        option.RemovePrintOverlays();
        ASSERT_EQ(option.objects.size(), c.removed ? 2u : 4u);
        if (c.removed) {
            // The others keep their order.
            EXPECT_EQ(option.objects[0], plain.get());
            EXPECT_EQ(option.objects[1], empty.get());
        }
    }
}
