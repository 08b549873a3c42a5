/*
 * Checks the three commands that lay a selected pattern onto the one it is sewn to: over it, under
 * it or beside it. Each is reached through an action, and the result is read from the height of
 * the moved square, its superimposed mark and the number of undo steps. Undo brings the square
 * back to its start, so one garment serves all three cases. The other tests cover a missing cloth
 * controller and the real form's wiring.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>
#include <QMetaObject>
#include <QWidget>

#include "QtView3D.h"
#include "Simulation/Mesh.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/FreshQuilvanixForm.h"
#include "support/RecordingMainFrame.h"
#include "support/View3DClothTest.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A 100 mm square on the cloth and a second one floating 20 mm in front of
// it, their right sides sewn together.
class QtView3DSuperimposeCommandsTest : public View3DClothTest {
protected:
    void SetUp() override
    {
        View3DClothTest::SetUp();
        // The partner lies at z = 0 and the square to be moved at z = 20, so the sign of its later
        // z tells on which side it was laid.
        for (int i = 0; i < 2; ++i)
            AddSquare(0, 0, vec3(0, 0, 20.0f * static_cast<float>(i)));
        seam = MakeDrapedSeam(P(1), {1, 2}, P(0), {1, 2});
        seam->SetDraped(false);
        items.GetSeamLinePairGroups().push_back(seam.get());
        StartCloth();
    }

    // One corner stands for the whole square, which starts out parallel to its partner.
    float TopZ() const { return patterns[1]->GetPositions()[0].z; }

    std::unique_ptr<SeamLinePairGroup> seam;
};

// Each command reached through an action lays the selected square onto the
// other, over it, under it or beside it, as one step that undo takes back.
TEST_F(QtView3DSuperimposeCommandsTest, EachCommandLaysTheSelectionOnItsPartnerAsOneStep)
{
    const struct {
        const char* slot;
        // The expected side of the partner's plane z = 0: 1 is in front, -1 behind, and 0 in the
        // plane itself, to within 1e-4.
        int sign;
    } cases[] = {{SLOT(OnSuperimposeOver()), 1}, {SLOT(OnSuperimposeUnder()), -1}, {SLOT(OnSuperimposeSide()), 0}};
    for (const auto& c : cases) {
        // The selection lives in the Library and lasts from one case to the next, so each case
        // starts by selecting the floating square alone.
        Library::GetInstance()->ClearSelection();
        patterns[1]->Select();
        const int before = Steps();
        auto* action = new QAction(QStringLiteral("Superimpose"), &mainWindow);
        QObject::connect(action, SIGNAL(triggered()), view.get(), c.slot);
        action->trigger();
        EXPECT_EQ(Steps(), before + 1) << c.slot;
        EXPECT_TRUE(patterns[1]->IsSuperimposed()) << c.slot;
        if (c.sign > 0)
            EXPECT_GT(TopZ(), 0.0f) << c.slot;
        else if (c.sign < 0)
            EXPECT_LT(TopZ(), 0.0f) << c.slot;
        else
            EXPECT_NEAR(TopZ(), 0.0f, 1e-4f) << c.slot;
        // This also sets up the next case: the square has to float at z = 20 again, without its
        // mark, or the following command would start from a pattern already laid down.
        garment.editor.Undo();
        EXPECT_FALSE(patterns[1]->IsSuperimposed()) << c.slot;
        EXPECT_EQ(TopZ(), 20.0f) << c.slot;
    }
}

TEST_F(QtView3DSuperimposeCommandsTest, WithoutAClothControllerNothingHappens)
{
    patterns[1]->Select();
    // SetUp has started the cloth, so the controller is taken away only now, with the selection
    // and the seam still in place as for a working command.
    Library::GetInstance()->SetClothController(nullptr);
    const int before = Steps();
    for (const char* slot : {"OnSuperimposeOver", "OnSuperimposeUnder", "OnSuperimposeSide"})
        ASSERT_TRUE(QMetaObject::invokeMethod(view.get(), slot, Qt::DirectConnection)) << slot;
    EXPECT_EQ(Steps(), before);
    EXPECT_FALSE(patterns[1]->IsSuperimposed());
    EXPECT_EQ(TopZ(), 20.0f);
}

class QtView3DSuperimposeActions : public FreshQuilvanixForm {};

TEST_F(QtView3DSuperimposeActions, TheMainWindowsActionsReachTheSlots)
{
    SetSwitch(44, true);
    window->ConnectActions();
    EXPECT_TRUE(IsWired(FormAction("actionSuperimpose_Over"), Scene3D(), "OnSuperimposeOver()"));
    EXPECT_TRUE(IsWired(FormAction("actionSuperimpose_Under"), Scene3D(), "OnSuperimposeUnder()"));
    EXPECT_TRUE(IsWired(FormAction("actionSuperimpose_Side"), Scene3D(), "OnSuperimposeSide()"));
}

} // namespace
