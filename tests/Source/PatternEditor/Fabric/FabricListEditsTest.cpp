// Deleting fabrics of the fabric panel (unlisted, kept in the fabric list,
// given back by undo where the fabric list puts them) and images given to
// fabrics, which change nothing when the image cannot be had.
#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QTemporaryDir>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricListEdits.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/UnRe/UnReDeleteFabricList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Fills the library with Denim, Silk and Wool at indices 0, 1 and 2, and records the undo steps
// that the edits push. The tests address fabrics by these indices, so the library must hold no
// others beforehand.
class FabricListEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        for (const char* name : {"Denim", "Silk", "Wool"}) {
            auto fabric = std::make_shared<Fabric>();
            fabric->SetFabricName(QString::fromLatin1(name));
            library->AddFabric(fabric, false, false);
        }
        stack = std::make_unique<QuilvanixTest::RecordingUndoStack>();
    }
    void TearDown() override { stack.reset(); }

    // The names of the listed fabrics in list order; a deleted fabric is missing here although the
    // library still holds it.
    QStringList Listed() const
    {
        QStringList names;
        for (const auto& fabric : library->GetListedFabrics())
            names << fabric->GetFabricName();
        return names;
    }

    Library* library = nullptr;
    std::unique_ptr<QuilvanixTest::RecordingUndoStack> stack;
};

TEST_F(FabricListEdits, DeletedFabricsComeBackWhereTheFabricListPutsThem)
{
    const std::shared_ptr<Fabric> denim = library->GetFabric(0);
    const std::shared_ptr<Fabric> wool = library->GetFabric(2);
    // The duplicate and the null entry are passed over: one fabric goes and one undo step results.
    ASSERT_TRUE(DeleteFabrics(FabricLibrary{denim, denim, nullptr}));
    EXPECT_EQ(Listed(), QStringList({"Silk", "Wool"}));
    EXPECT_FALSE(denim->IsListed());
    // Deleting only takes the fabric off the list, so three remain in the library while two are
    // listed.
    EXPECT_EQ(library->GetFabricCount(), 3);
    EXPECT_EQ(CountListedFabrics(), 2);
    // The current fabric (Wool, added last) stays current.
    EXPECT_TRUE(wool->IsCurrentFabric());
    ASSERT_EQ(stack->records.size(), 1u);
    EXPECT_EQ(stack->records[0]->GetText(), QStringLiteral("Delete Fabric"));

    // Moved behind Wool in the meantime, Denim comes back behind it.
    library->MoveFabric(0, 2);
    // Undo lists the fabric again without restoring its old index. The move turned Denim, Silk,
    // Wool into Silk, Wool, Denim, and that order stands.
    stack->records[0]->Undo(nullptr);
    EXPECT_EQ(Listed(), QStringList({"Silk", "Wool", "Denim"}));
    EXPECT_TRUE(denim->IsListed());
    stack->records[0]->Redo(nullptr);
    EXPECT_EQ(Listed(), QStringList({"Silk", "Wool"}));

    // A fabric deleted already is no deletion; one alone never goes.
    EXPECT_FALSE(DeleteFabrics(FabricLibrary{denim}));
    ASSERT_TRUE(DeleteFabric(wool));
    // Index 0 is Silk since the move, and with Wool gone it is the last listed fabric, so the call
    // refuses.
    EXPECT_FALSE(DeleteFabric(library->GetFabric(0)));
    EXPECT_EQ(Listed(), QStringList({"Silk"}));
    // One step for Denim and one for Wool; the two refused deletions recorded nothing.
    EXPECT_EQ(stack->records.size(), 2u);
}

TEST_F(FabricListEdits, ADeletionJoinsAGivenGroup)
{
    UnReMultipleOperations group(nullptr, QStringLiteral("Delete Blocks"));
    // With a group given, the step goes into the group and not onto the stack, so undoing the
    // group brings Silk back.
    ASSERT_TRUE(DeleteFabrics(FabricLibrary{library->GetFabric(1)}, &group));
    EXPECT_TRUE(stack->records.empty());
    group.Undo(nullptr);
    EXPECT_EQ(Listed(), QStringList({"Denim", "Silk", "Wool"}));
}

TEST_F(FabricListEdits, AnImageIsGivenToEveryFabricOrToNone)
{
    QTemporaryDir folder;
    // Wool is left out on purpose, to show that fabrics not passed in keep their look.
    const FabricLibrary fabrics{library->GetFabric(0), library->GetFabric(1)};
    // The file does not exist, so the call fails before it alters a fabric or records a step.
    EXPECT_FALSE(ApplyImageToFabrics(folder.filePath(QStringLiteral("missing.png")), fabrics, kFaceFront));
    EXPECT_EQ(fabrics[0]->GetFaceBaseTexture(kFaceFront), nullptr);
    EXPECT_TRUE(stack->records.empty());

    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString path = folder.filePath(QStringLiteral("green.png"));
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(ApplyImageToFabrics(path, fabrics, kFaceFront));
    EXPECT_NE(fabrics[0]->GetFaceBaseTexture(kFaceFront), nullptr);
    EXPECT_NE(fabrics[1]->GetFaceBaseTexture(kFaceFront), nullptr);
    EXPECT_EQ(library->GetFabric(2)->GetFaceBaseTexture(kFaceFront), nullptr);
    // Two fabrics changed, yet there is a single step to undo.
    ASSERT_EQ(stack->records.size(), 1u);
    stack->records[0]->Undo(nullptr);
    EXPECT_EQ(fabrics[0]->GetFaceBaseTexture(kFaceFront), nullptr);
}

} // namespace
