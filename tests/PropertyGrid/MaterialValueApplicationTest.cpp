// The editors' value services over fabrics, materials and face materials:
// which entries of a mixed list they read, textures told apart by identity,
// and a change that reaches exactly the handed materials as one plain
// parameter record, for a typed value and for a slider drag alike.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "PropertyGrid/KqSubPropertyItemT.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Each constant names the element type and the value type in its own type, and the item's
// templates take both from it. The getter's element type later decides which entries of a list are
// read.
constexpr PropertyGetter<Material, float> kGetGloss = &Material::GetGlossiness;
constexpr PropertySetter<Material, float> kSetGloss = &Material::SetGlossiness;
constexpr PropertyGetter<Material, int> kGetMetal = &Material::GetMetalnessPercent;
constexpr PropertySetter<Material, int> kSetMetal = &Material::SetMetalnessPercent;
constexpr PropertyGetter<Material, Texture*> kGetTexture = &Material::GetBaseColorTexture;

// The page context carries only the Library and the recording stack, with both middle entries
// null. Records made by the value services therefore land in stack.records, where a test can read
// them and replay them by hand.
class MaterialValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Library's material list owns a face material from its making.
        face = new FaceMaterial();
        item.SetPageContext({Library::GetInstance(), nullptr, nullptr, &stack});
    }
    // The test never deletes face itself. The purge has the shared Library drop it, so that one
    // test's face material does not stay behind for the next.
    void TearDown() override { Library::GetInstance()->PurgeUnreferencedMaterialsAndTextures(); }

    QuilvanixTest::RecordingUndoStack stack;
    KqSubPropertyItemT item;
    // Both textures are declared before the two materials. Members are destroyed in reverse order,
    // so a texture outlives a material that points at it.
    Texture first;
    Texture second;
    Material plain;
    Material other;
    std::shared_ptr<Fabric> fabric = std::make_shared<Fabric>();
    FaceMaterial* face = nullptr;
};

TEST_F(MaterialValues, TheMaterialFormsReadFaceMaterialsTooAndTheFaceFormsSkipPlainOnes)
{
    plain.SetGlossiness(0.25f);
    face->SetGlossiness(0.75f);
    // The Material getter has to pass over the fabric and the null entry and keep the list's
    // order, which leaves 0.25 from plain and 0.75 from face.
    const std::vector<Element*> list = {fabric.get(), &plain, nullptr, face};

    EXPECT_TRUE(item.HasMultipleValues(list, kGetGloss));
    EXPECT_EQ(item.CollectValues(list, kGetGloss), (std::vector<float>{0.25f, 0.75f}));
    // The member still belongs to Material, but a pointer to a base member converts to one of the
    // derived class. With FaceMaterial as the element type, plain drops out, so 0.75 is the one
    // value left and nothing is mixed.
    constexpr PropertyGetter<FaceMaterial, float> faceGloss = &Material::GetGlossiness;
    EXPECT_FALSE(item.HasMultipleValues(list, faceGloss));
    EXPECT_EQ(item.CollectValues(list, faceGloss), (std::vector<float>{0.75f}));

    // A list without a material holds no value at all.
    EXPECT_FALSE(item.HasMultipleValues(std::vector<Element*>{fabric.get()}, kGetGloss));
    EXPECT_TRUE(item.CollectValues(std::vector<Element*>{fabric.get()}, kGetGloss).empty());

    // The first value only: never mixed, every value reads as the first, one
    // per material all the same.
    item.SetFirstValueOnly(true);
    EXPECT_FALSE(item.HasMultipleValues(list, kGetGloss));
    EXPECT_EQ(item.CollectValues(list, kGetGloss), (std::vector<float>{0.25f, 0.25f}));
}

TEST_F(MaterialValues, TexturesAreOneValueOnlyWhenTheyAreTheSameObject)
{
    const std::vector<Element*> list = {&plain, &other};
    // Two null textures count as the same value. They are still collected, one per material, so
    // the result keeps as many entries as there are materials.
    EXPECT_FALSE(item.HasMultipleValues(list, kGetTexture));
    EXPECT_EQ(item.CollectValues(list, kGetTexture), (std::vector<Texture*>{nullptr, nullptr}));

    plain.SetBaseColorTexture(&first);
    other.SetBaseColorTexture(&first);
    EXPECT_FALSE(item.HasMultipleValues(list, kGetTexture));

    // The same image in another texture object is another value.
    other.SetBaseColorTexture(&second);
    EXPECT_TRUE(item.HasMultipleValues(list, kGetTexture));
    EXPECT_EQ(item.CollectValues(list, kGetTexture), (std::vector<Texture*>{&first, &second}));
    // Both materials let go of the fixture's textures before the test ends.
    plain.SetBaseColorTexture(nullptr);
    other.SetBaseColorTexture(nullptr);
}

TEST_F(MaterialValues, AValueReachesExactlyTheHandedMaterialsAsOnePlainRecord)
{
    plain.SetGlossiness(0.1f);
    face->SetGlossiness(0.2f);
    other.SetGlossiness(0.3f);
    // Both twin switches on: a material has no twin to add.
    item.SetSymmetryFlag(true);
    item.SetInstanceFlag(true);
    // other stays out of the selection and the fabric is no Material, so the value may reach plain
    // and face only. That other keeps its 0.3 is the check on this.
    item.SetSelectedElements({&plain, fabric.get(), face});

    // The true near the end goes with a finished edit, which leaves one record. The slider test
    // passes false there for its live steps and finds the stack empty.
    SetValueWithUndo<Material, float>(item, QStringLiteral("Gloss"), kGetGloss, kSetGloss, nullptr, nullptr, 0.9f, true,
                                      0);
    EXPECT_EQ(plain.GetGlossiness(), 0.9f);
    EXPECT_EQ(face->GetGlossiness(), 0.9f);
    EXPECT_EQ(other.GetGlossiness(), 0.3f);
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReSetParameter<Material, float>*>(stack.records[0].get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), QStringLiteral("Gloss"));

    // The record holds a former value for each material: undo brings back 0.1 and 0.2 separately,
    // although both had been given the same 0.9. It needs no pattern editor for that, hence the
    // null.
    record->Undo(nullptr);
    EXPECT_EQ(plain.GetGlossiness(), 0.1f);
    EXPECT_EQ(face->GetGlossiness(), 0.2f);
    record->Redo(nullptr);
    EXPECT_EQ(face->GetGlossiness(), 0.9f);
}

TEST_F(MaterialValues, ASliderDragIsOneRecordBackToEachMaterialsValueAtThePress)
{
    plain.SetMetalnessPercent(10);
    face->SetMetalnessPercent(40);
    item.SetSelectedElements({&plain, face});
    std::vector<Material*> materials;
    // The order of this list is the order of the snapshot, so 10 belongs to plain and 40 to face.
    CollectElementsOfType<Material>(item.GetSelectedElements(), materials);
    ASSERT_EQ(materials.size(), 2u);

    // The snapshot has to come before the first live value. Taken later, it would hold a step of
    // the drag, such as 20, and undo could no longer reach 10 and 40.
    SnapshotValues<Material, int>(item, materials, kGetMetal);
    for (int value : {20, 60, 80})
        SetValueWithUndo<Material, int>(item, QStringLiteral("Metalness"), kGetMetal, kSetMetal, nullptr, nullptr,
                                        value, false, 0);
    EXPECT_TRUE(stack.records.empty());

    std::vector<int> values;
    std::vector<unsigned> ids;
    item.CopySnapshot(values, ids);
    EXPECT_EQ(values, (std::vector<int>{10, 40}));
    // Both materials hold 80 from the last live step by now. The commit writes 70, takes the
    // former values from the copied snapshot instead of from the materials, and ends with the
    // item's snapshot cleared.
    CommitSliderValue<Material, int>(item, QStringLiteral("Metalness"), values, ids, kGetMetal, kSetMetal, nullptr,
                                     nullptr, kSetMetal, 70, true, 0);
    EXPECT_EQ(plain.GetMetalnessPercent(), 70);
    EXPECT_EQ(face->GetMetalnessPercent(), 70);
    EXPECT_FALSE(item.HasSnapshot());
    ASSERT_EQ(stack.records.size(), 1u);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    ASSERT_NE((dynamic_cast<UnReSetParameter<Material, int>*>(stack.records[0].get())), nullptr);
    stack.records[0]->Undo(nullptr);
    EXPECT_EQ(plain.GetMetalnessPercent(), 10);
    EXPECT_EQ(face->GetMetalnessPercent(), 40);
}

} // namespace
