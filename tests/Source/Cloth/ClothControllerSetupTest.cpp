/*
 * Checks how a cloth controller takes over stored garment state: the avatar size record, the
 * activation flags of patterns, the draped state of seam groups and the resizing of the avatar.
 * Two helpers build the size record as a stream or as a value map, and the tests pass these to the
 * static reader or to the loading constructor; others go through the factory. Most expectations
 * stand in case tables. Output arguments start out different from the expected result, so one left
 * unwritten fails the test. The last test shares its avatar with the controller through the
 * Library singleton.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariant.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/RecordAvatar.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

using namespace Quilvane;

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so fclose never receives null here.
struct StreamCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using Stream = std::unique_ptr<FILE, StreamCloser>;

// A stream holding the sizable byte, a count and the values, read from the
// start.
Stream AvatarRecord(bool sizable, uint32_t count, const std::vector<float>& values)
{
    Stream file(std::tmpfile());
    WriteStreamBool(file.get(), sizable);
    // The count is written as given and not taken from values.size(), so a case can announce 1000
    // values while only two follow.
    WriteStreamUInt32(file.get(), count);
    for (float value : values)
        WriteStreamFloat(file.get(), value);
    // C requires a repositioning between writing to and reading from the same stream; without it
    // the reader would also start at the end.
    std::rewind(file.get());
    return file;
}

KqVariantMap AvatarMap(bool sizable, const std::vector<float>& values)
{
    KqVariantMap avatar;
    KqVariantMapInsert(avatar, "bSizable", KqVariantFromBool(sizable));
    KqVariantMapInsert(avatar, "arrCurrentParameterList", KqVariantFromArrayOf(values));
    KqVariantMap map;
    // The size sits one level down: the reader gets the outer map and has to find the avatar's own
    // map in it.
    KqVariantMapInsert(map, "mapAvatar", KqVariantFromMap(avatar));
    return map;
}

} // namespace

TEST(ClothControllerSetupTest, StoredAvatarSizeOfLegacyStreamsAndValueMaps)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int version;
        bool sizable;
        uint32_t count;
        std::vector<float> stored;
        bool expectSizable;
        std::vector<float> expected;
        bool cut; // the stream's place after the record is lost
    };
    // The stored 30 and 40 come out as 300 and 400 under version 80, a factor of ten from
    // centimetres to millimetres, and unchanged under version 100. There are two kinds of refusal:
    // version 64 and the unsizable record return false with cut false, whereas the count of 1000
    // and the NaN return false with cut true.
    const Case cases[] = {
        {"centimetres up to 92", 80, true, 2, {30.0f, 40.0f}, true, {300.0f, 400.0f}, false},
        {"millimetres after 92", 100, true, 2, {30.0f, 40.0f}, true, {30.0f, 40.0f}, false},
        {"no record up to 64", 64, true, 2, {30.0f, 40.0f}, false, {}, false},
        {"not sizable", 100, false, 2, {30.0f, 40.0f}, false, {}, false},
        {"count beyond the stream", 100, true, 1000, {30.0f, 40.0f}, false, {}, true},
        {"not a finite number", 100, true, 2, {30.0f, nan}, false, {}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Stream file = AvatarRecord(test.sizable, test.count, test.stored);
        // The leftover 7 shows that the reader replaces the list instead of appending to it, and
        // empties it when it refuses.
        std::vector<float> values{7.0f};
        bool cut = !test.cut;
        EXPECT_EQ(ClothController::ReadAvatarSizeRecord(file.get(), KqVariantMap(), test.version, values, &cut),
                  test.expectSizable);
        EXPECT_EQ(values, test.expected);
        EXPECT_EQ(cut, test.cut);
    }

    std::vector<float> values{7.0f};
    // Version 300 takes the size from the map, so a null stream is accepted. The cut argument may
    // be left out.
    EXPECT_FALSE(ClothController::ReadAvatarSizeRecord(nullptr, KqVariantMap(), 300, values));
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(ClothController::ReadAvatarSizeRecord(nullptr, AvatarMap(true, {1.5f, 2.0f}), 300, values));
    EXPECT_EQ(values, (std::vector<float>{1.5f, 2.0f}));
    // The list still holds 1.5 and 2 from the call before, so the empty check after these two
    // refusals shows that no old size survives them.
    EXPECT_FALSE(ClothController::ReadAvatarSizeRecord(nullptr, AvatarMap(false, {1.5f}), 300, values));
    EXPECT_FALSE(ClothController::ReadAvatarSizeRecord(nullptr, AvatarMap(true, {nan}), 300, values));
    EXPECT_TRUE(values.empty());
}

// A controller read from an older garment stream through the factory: one
// whose records the stream does not hold whole is refused, since nothing
// after it could be found.
TEST(ClothControllerSetupTest, TheFactoryRefusesAControllerStreamThatIsCutOrRefused)
{
    struct Case {
        const char* name;
        int version;
        std::vector<uint8_t> bytes;
        bool read;
    };
    // The second case holds nine bytes: one for the flag, four for a count of two and four for a
    // single value, so the second value is missing. An unsizable record is complete and the
    // controller is created.
    const Case cases[] = {
        {"not sizable", 250, {0}, true},
        {"sizable, cut in its sizes", 250, {1, 2, 0, 0, 0, 0, 0, 0x20, 0x41}, false},
        {"ended before the avatar size", 250, {}, false},
        {"a solver state that does not read", 150, {'x', '\n'}, false},
    };
    ClothControllerFactoryImpl factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream file(std::tmpfile());
        // The data pointer of an empty vector may be null, so nothing is written for the case
        // without bytes.
        if (!c.bytes.empty())
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), file.get());
        std::rewind(file.get());
        ClothItems items;
        bool mismatch = true;
        std::unique_ptr<Controller> cloth(
            factory.ReadClothController(file.get(), c.version, &items, {}, DeforQuilvaneProperty(), true, mismatch));
        EXPECT_EQ(cloth != nullptr, c.read);
        // A refused stream is told by the null result alone; the mismatch flag has to be cleared
        // in that case too.
        EXPECT_FALSE(mismatch);
    }
}

namespace {

class ClothControllerLoadTest : public QuilvanixTest::PatternMeshTest {};

} // namespace

// A stored garment: a pattern both frozen and active stays frozen rather
// than stopping the program; a seam group is draped exactly when all its
// pairs were sewn into the solver.
TEST_F(ClothControllerLoadTest, LoadedGarmentKeepsFrozenPatternsFrozenAndDrapesSewnGroups)
{
    auto a = QuilvanixTest::MakeGridPattern(3, 10.0f);
    auto b = QuilvanixTest::MakeGridPattern(3, 10.0f);
    // Both flags are written straight to the fields to produce the contradictory state that
    // loading must resolve in favour of the freeze.
    a->bFreeze = true;
    a->bActive = true;
    auto sewn = QuilvanixTest::MakeDrapedSeam(a.get(), {2, 5, 8}, b.get(), {0, 3, 6});
    // Cleared first, so that the draped state checked below can only come from loading.
    sewn->SetDraped(false);
    sewn->GetSeamLinePairs().front()->BindSeamWings(0, 2);
    auto loose = QuilvanixTest::MakeDrapedSeam(a.get(), {0, 1}, b.get(), {1, 2});
    loose->AddSeamLinePair(new SeamLinePair(SeamLine(a.get(), {6, 7}), SeamLine(b.get(), {7, 8})));
    loose->GetSeamLinePairs().front()->BindSeamWings(2, 1);
    // The first pair has both wings bound, but the -1 leaves this one unbound on one side. One
    // such pair is enough to keep the whole group undraped.
    loose->GetSeamLinePairs().back()->BindSeamWings(-1, 0);

    ClothItems items;
    // The lists hold plain pointers. The patterns and groups are declared before the controller,
    // so they are destroyed after it.
    items.GetPatterns().push_back(a.get());
    items.GetPatterns().push_back(b.get());
    items.GetSeamLinePairGroups().push_back(sewn.get());
    items.GetSeamLinePairGroups().push_back(loose.get());
    bool mismatch = false;
    ClothController cloth(nullptr, AvatarMap(true, {3.0f}), 300, items, {}, DeforQuilvaneProperty(), true, mismatch);
    // No avatar to take the stored size.
    EXPECT_TRUE(mismatch);
    EXPECT_EQ(cloth.GetPatternCount(), 2);
    EXPECT_TRUE(a->IsFrozen());
    EXPECT_FALSE(a->IsActive());
    EXPECT_TRUE(sewn->IsDraped());
    EXPECT_FALSE(loose->IsDraped());
    EXPECT_TRUE(cloth.IsAvatarSizable());
    EXPECT_EQ(cloth.GetAvatarSizeParameters(), std::vector<float>{3.0f});
    // Loading neither builds the mesh nor switches the simulation on.
    EXPECT_FALSE(cloth.HasSimulationMesh());
    EXPECT_FALSE(cloth.IsActive());
}

// The scene graph's set-up of a new garment: the simulation mesh is built
// and the pattern shapes hang under the cloth node.
TEST_F(ClothControllerLoadTest, FactorySetUpBuildsTheMeshAndHangsTheShapes)
{
    auto a = QuilvanixTest::MakeGridPattern(3, 10.0f);
    ClothItems items;
    items.GetPatterns().push_back(a.get());
    ClothControllerFactoryImpl factory;
    std::unique_ptr<Controller> cloth(factory.CreateClothController(&items, {}, DeforQuilvaneProperty(), false));
    ASSERT_NE(cloth, nullptr);
    Transformer3D node;
    factory.SetUpClothController(cloth.get(), nullptr, &node);
    EXPECT_TRUE(cloth->HasSimulationMesh());
    // Stops the test here on a wrong count, since the next check indexes the first object.
    ASSERT_EQ(node.GetSceneObjects().size(), 1u);
    EXPECT_EQ(dynamic_cast<MatShape*>(node.GetSceneObjects()[0]), a->GetRenderMesh());
    // Pattern and node both refer to the same shape, so each lets go of it before the controller
    // is destroyed.
    a->SetRenderMesh(nullptr);
    node.DetachSceneObjects();
    cloth.reset();
}

// A sizable garment loaded with the apply flag resizes the avatar nearest
// to it; without one, with sizing that does not fit its skeleton, or with
// an avatar that keeps its size, the mismatch is reported instead.
TEST(ClothControllerSetupTest, StoredAvatarSizeIsAppliedOrReported)
{
    enum class Root { None, Unfit, Fit };
    struct Case {
        const char* name;
        Root root;
        bool noResize;
        bool apply;
        bool sizable;
        bool mismatch;
        bool applied;
    };
    // In every row the mismatch equals apply and sizable and not applied. "Not asked" and "not
    // sizable" therefore leave the avatar alone without reporting anything.
    const Case cases[] = {
        {"no avatar", Root::None, false, true, true, true, false},
        {"not asked", Root::Fit, false, false, true, false, false},
        {"not sizable", Root::Fit, false, true, false, false, false},
        {"sizing does not fit", Root::Unfit, false, true, true, true, false},
        {"keeps its size", Root::Fit, true, true, true, true, false},
        {"applied", Root::Fit, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Avatar avatar;
        Library::GetInstance()->SetAvatar(&avatar);
        {
            // This inner block ends while the library still points to the avatar. The controller
            // is declared after the body and so is destroyed before it.
            std::unique_ptr<QuilvanixTest::RecordAvatar> body;
            if (c.root != Root::None) {
                body = std::make_unique<QuilvanixTest::RecordAvatar>(c.root == Root::Fit ? 2 : 0,
                                                                     c.root == Root::Fit ? 2 : 0);
                body->root->SetNoResize(c.noResize);
                avatar.AddAvatarRoot(body->root);
            }
            const float before = body ? body->root->GetCurrentBody().GetLength(0) : 0.0f;
            // Derived from the current length so that it differs from it: an applied size and an
            // untouched one cannot be confused. Without a body it is simply 12.5.
            const float stored = before + 12.5f;
            bool mismatch = !c.mismatch;
            ClothController cloth(nullptr, AvatarMap(c.sizable, {stored}), 300, ClothItems(), {},
                                  DeforQuilvaneProperty(), c.apply, mismatch);
            EXPECT_EQ(mismatch, c.mismatch);
            if (body)
                EXPECT_EQ(body->root->GetCurrentBody().GetLength(0), c.applied ? stored : before);
        }
        // The avatar is local to this pass of the loop, so the library must drop its pointer
        // before the avatar goes out of scope.
        Library::GetInstance()->SetAvatar(nullptr);
        avatar.Clear();
    }
}
