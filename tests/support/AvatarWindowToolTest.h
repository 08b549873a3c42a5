#pragma once

// The fixture of the 3D-window tool tests: a windowless 3D view with the
// start-up tool factory and the regular-mouse navigation, its camera looking
// down on the 100 mm squares from 1 m, and the garment the test builds of
// squares, drawn in the view; clicks go through the view's mouse handlers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QSettings>

#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Action/AvatarWindowToolFactory.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/RecordingUndoStack.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

namespace QuilvanixTest {

// A 3D view with no window: its timer is a flag.
class TimerFlagView : public Quilvane::View3DBase {
public:
    explicit TimerFlagView(bool running = false) : timerRunning(running) {}
    void SetTimerRunning(bool run) override { timerRunning = run; }
    bool IsTimerRunning() const override { return timerRunning; }
    bool timerRunning;
};

// Stores the regular-mouse navigation as the view-control preference.
inline ::testing::AssertionResult UseRegularMouseNavigation()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    if (!Quilvane::WriteViewControlPreset(settings, Quilvane::ViewControlRegularMouse))
        return ::testing::AssertionFailure() << "the regular-mouse preset was not stored";
    return ::testing::AssertionSuccess();
}

// The 100 mm square pattern, meshed in two triangles, its draped copy
// shifted by x and lifted to z.
inline std::unique_ptr<Quilvane::Pattern> SquareAt(float x, float z)
{
    using Quilvane::vec3;
    auto pattern = std::make_unique<Quilvane::Pattern>(kSquare);
    GiveSquareMesh(*pattern);
    pattern->SetPositions({vec3(x, 0, z), vec3(x + 100, 0, z), vec3(x + 100, 100, z), vec3(x, 100, z)});
    return pattern;
}

inline Quilvane::MouseEventRecord LeftAt(int x, int y, bool held, unsigned modifiers = 0)
{
    Quilvane::MouseEventRecord event;
    event.x = x;
    event.y = y;
    event.button = Qt::LeftButton;
    event.buttons = held ? static_cast<int>(Qt::LeftButton) : 0;
    event.modifiers = modifiers;
    return event;
}

// Tool is the tool the view's edit mode 0 gives.
template <class Tool>
class AvatarWindowToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseRegularMouseNavigation());
        AddTestFabric();
        Quilvane::AvatarWindowToolFactory::InstallInView3D();
        Quilvane::Library::GetInstance()->SetCurrent3DTool(0);
        camera = view.GetCurrentCamera();
        ASSERT_NE(camera, nullptr);
        camera->SetViewportSize(0, 0, 800, 600);
        camera->LookAt(Quilvane::vec3(50, 50, 1000), Quilvane::vec3(50, 50, 0), Quilvane::vec3(0, 1, 0));
    }
    void TearDown() override
    {
        view.GetSimulationRoot()->DetachSceneObjects();
        Quilvane::Library::GetInstance()->ClearSelection();
        Quilvane::Library::GetInstance()->SetClothController(nullptr);
        cloth.reset();
        Quilvane::View3DBase::SetToolFactory(nullptr);
    }
    // The garment of the patterns in their order, each drawn in that order.
    void MakeGarment(std::vector<Quilvane::Pattern*> garment)
    {
        for (Quilvane::Pattern* pattern : garment)
            items.GetPatterns().push_back(pattern);
        cloth = std::make_unique<Quilvane::ClothController>(items, std::vector<Quilvane::Mesh*>{},
                                                            Quilvane::DeforQuilvaneProperty());
        Quilvane::Library::GetInstance()->SetClothController(cloth.get());
        for (Quilvane::Pattern* pattern : garment) {
            Quilvane::MatShape* shape = cloth->BuildPatternShape(pattern);
            ASSERT_NE(shape, nullptr);
            view.GetSimulationRoot()->AddSceneObject(shape);
        }
        view.SetEditMode(0, true);
        tool = dynamic_cast<Tool*>(view.GetCameraAction());
        ASSERT_NE(tool, nullptr);
    }
    // The window point (y down) over a world point.
    void Over(const Quilvane::vec3& world, int& x, int& y) const
    {
        const Quilvane::vec2 window = camera->ProjectToWindow(world);
        x = static_cast<int>(std::lround(window.x));
        y = static_cast<int>(std::lround(window.y));
    }
    void Click(int x, int y, unsigned modifiers = 0)
    {
        view.OnMousePress(LeftAt(x, y, true, modifiers));
        view.OnMouseRelease(LeftAt(x, y, false, modifiers));
    }
    // The patterns outlive the garments and render meshes made of them.
    Quilvane::Pattern* Square(float x, float z)
    {
        patterns.push_back(SquareAt(x, z));
        return patterns.back().get();
    }

    std::vector<std::unique_ptr<Quilvane::Pattern>> patterns;
    TimerFlagView view;
    Quilvane::Camera* camera = nullptr;
    Quilvane::ClothItems items;
    std::unique_ptr<Quilvane::ClothController> cloth;
    Tool* tool = nullptr;
    RecordingUndoStack undo;
};

} // namespace QuilvanixTest
