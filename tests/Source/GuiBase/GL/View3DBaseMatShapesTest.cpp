#include <gtest/gtest.h>

#include <algorithm>

#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"

using namespace Quilvane;

namespace {

bool LibraryHolds(const MatShape* shape)
{
    const auto& shapes = Library::GetInstance()->GetMaterialShapes();
    return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

// The scene's group holds a shape still in use and an unused one; its child
// group holds an unused shape and the used one again, and a grandchild the
// child's unused shape too.
class View3DBaseMatShapesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Library's list owns the shapes.
        auto& shapes = Library::GetInstance()->GetMaterialShapes();
        used = new MatShape;
        unusedInScene = new MatShape;
        unusedInChild = new MatShape;
        for (MatShape* shape : {used, unusedInScene, unusedInChild})
            shapes.push_back(shape);
        used->IncreaseReferCount();
        MatShapeContainer& scene = view.GetMatShapeContainer();
        scene.AddMatShape(used);
        scene.AddMatShape(unusedInScene);
        child.AddMatShape(unusedInChild);
        child.AddMatShape(used);
        grandchild.AddMatShape(unusedInChild);
        scene.AddChild(&child);
        child.AddChild(&grandchild);
    }
    void TearDown() override { used->DecreaseReferCount(); }

    View3DBase view;
    MatShapeContainer child;
    MatShapeContainer grandchild;
    MatShape* used = nullptr;
    MatShape* unusedInScene = nullptr;
    MatShape* unusedInChild = nullptr;
};

TEST_F(View3DBaseMatShapesTest, UnusedShapesGoFromTheLibraryAndEveryGroup)
{
    view.RemoveMatShapes(view.GetMatShapeContainer());
    // The scene's own group lets go of every shape; the others keep what
    // is still used.
    EXPECT_TRUE(view.GetMatShapeContainer().GetMatShapes().empty());
    EXPECT_TRUE(LibraryHolds(used));
    EXPECT_FALSE(LibraryHolds(unusedInScene));
    EXPECT_FALSE(LibraryHolds(unusedInChild));
    ASSERT_EQ(child.GetMatShapes().size(), 1u);
    EXPECT_EQ(child.GetMatShapes()[0], used);
    EXPECT_TRUE(grandchild.GetMatShapes().empty());
    EXPECT_EQ(child.GetParent(), &view.GetMatShapeContainer());
}

TEST_F(View3DBaseMatShapesTest, RemovingFromAChildGroupLeavesTheScenesShapes)
{
    view.RemoveMatShapes(child);
    EXPECT_FALSE(LibraryHolds(unusedInChild));
    EXPECT_TRUE(grandchild.GetMatShapes().empty());
    // The scene's group still holds its shapes: only its own removal takes
    // them out.
    EXPECT_EQ(view.GetMatShapeContainer().GetMatShapes().size(), 2u);
    EXPECT_TRUE(LibraryHolds(unusedInScene));
}

TEST_F(View3DBaseMatShapesTest, TheSceneRemovalTakesTheChildGroupsOff)
{
    view.RemoveSceneMatShapes();
    EXPECT_TRUE(view.GetMatShapeContainer().GetChildren().empty());
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(grandchild.GetParent(), &child);
    EXPECT_FALSE(LibraryHolds(unusedInScene));
}

} // namespace
