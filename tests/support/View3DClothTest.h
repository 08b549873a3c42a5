#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include <QWidget>

#include "QtView3D.h"
#include "Simulation/Mesh.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

namespace QuilvanixTest {

// The current tool of every mode: it only keeps the element under the mouse.
class View3DPickingTool : public Quilvane::AvatarWindowAction, public Quilvane::AvatarWindowPickingBase {
public:
    View3DPickingTool() : AvatarWindowAction(nullptr, nullptr), AvatarWindowPickingBase(nullptr) {}
};

// A 3D window over a cloth of 100 mm squares of two triangles each; the
// pattern editor keeps the undo stack. A test's SetUp adds its squares with
// AddSquare, then calls StartCloth.
class View3DClothTest : public ::testing::Test {
protected:
    // The tool that every mode gets.
    virtual Quilvane::AvatarWindowAction* MakeTool() { return new View3DPickingTool; }

    void SetUp() override
    {
        Quilvane::View3DBase::SetToolFactory(
            [this](const Quilvane::View3DBase::EditModeTool&, Quilvane::View3DBase*) { return MakeTool(); });
        view = std::make_unique<Quilvane::QtView3D>(&mainWindow, nullptr);
        view->SetMainFrame(&frame);
        frame.Set3DView(view.get());
        AddTestFabric();
    }
    void TearDown() override
    {
        Quilvane::Library* library = Quilvane::Library::GetInstance();
        library->ClearSelection();
        library->SetClothController(nullptr);
        library->SetUndoStackHolder(nullptr);
        for (auto& pattern : patterns)
            pattern->SetRenderMesh(nullptr);
        cloth.reset();
        frame.Set3DView(nullptr);
        view.reset();
        Quilvane::View3DBase::SetToolFactory(nullptr);
    }

    // A square whose outline starts at (x, y) in 2D and whose cloth lies at
    // the offset in 3D.
    Quilvane::Pattern* AddSquare(float x, float y, const Quilvane::vec3& offset)
    {
        using Quilvane::vec3;
        patterns.push_back(std::make_unique<Quilvane::Pattern>(Rect(x, y, x + 100, y + 100)));
        Quilvane::Pattern* pattern = patterns.back().get();
        static_cast<Quilvane::Mesh2D&>(*pattern) = Quilvane::Mesh2D(Rect(0, 0, 100, 100), {0, 1, 2, 0, 2, 3});
        pattern->SetPositions({offset, offset + vec3(100, 0, 0), offset + vec3(100, 100, 0), offset + vec3(0, 100, 0)});
        pattern->arrPinnedVertex.assign(4, 0);
        items.GetPatterns().push_back(pattern);
        return pattern;
    }
    // The cloth of the squares (and of the seams put in items), made the
    // document's.
    void StartCloth()
    {
        cloth = std::make_unique<Quilvane::ClothController>(items, std::vector<Quilvane::Mesh*>{},
                                                            Quilvane::DeforQuilvaneProperty());
        cloth->GetPatterns().RenumberSelfIndex();
        Quilvane::Library* library = Quilvane::Library::GetInstance();
        library->SetClothController(cloth.get());
        library->SetUndoStackHolder(&garment.editor);
        ASSERT_EQ(library->GetPatternEditor(), &garment.editor);
        ASSERT_NE(view->GetPickingTool(), nullptr);
    }

    Quilvane::Pattern* P(int i) { return patterns[static_cast<size_t>(i)].get(); }
    void Pick(Quilvane::Element* element)
    {
        Quilvane::AvatarWindowPickingBase* picking = view->GetPickingTool();
        ASSERT_NE(picking, nullptr);
        picking->SetFocusElementId(element != nullptr ? element->GetID() : 0);
    }
    void Select(std::initializer_list<int> indices)
    {
        Quilvane::Library::GetInstance()->ClearSelection();
        for (int i : indices)
            P(i)->Select();
    }
    int Steps() const { return garment.editor.GetCurrentStackPosition(); }

    LibraryPatternEditor garment;
    QWidget mainWindow;
    RecordingMainFrame frame;
    std::unique_ptr<Quilvane::QtView3D> view;
    std::vector<std::unique_ptr<Quilvane::Pattern>> patterns;
    Quilvane::ClothItems items;
    std::unique_ptr<Quilvane::ClothController> cloth;
};

} // namespace QuilvanixTest
