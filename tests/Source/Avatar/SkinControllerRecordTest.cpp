/*
 * Saves a posed capsule skin into a variant map and loads it back against a second skeleton, first
 * whole and then with single entries damaged; it also reads accessory map blocks, binary and text,
 * from temporary files. SetUp fills the record and the tables that lead from the first body's IDs
 * to the second body's objects. Tests take an altered copy through Damaged, with Replace or
 * CutBytes doing the edit, and hand it to Load. A skin that gets a parent this way hangs on the
 * copy's root, so a test removes it from there before the local skin goes out of scope.
 */
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/CapsuleBody.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::CapsuleBody;

namespace {

class SkinControllerRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        body = std::make_unique<CapsuleBody>();
        SkinController& skin = *body->skin;
        // With the map off, the pose below comes from the joints. The surface map, local
        // positions, parent joint ID and demarcation line are set so that the record holds
        // recognisable values to look for after loading.
        skin.SetUseMap(false);
        skin.SetSurfaceMap({3, 4}, {vec3(0.1f, 0.2f, 3.0f), vec3(0.3f, 0.4f, 30.0f)});
        skin.GetLocalPositions().assign(skin.uiVertexCount, vec3(1, 2, 3));
        skin.SetParentJointID(body->knee->GetID());
        skin.SetDemarcationLine(12.5f);
        // Bending the knee takes the joint matrices away from the bind pose. The order matters:
        // ForceUpdate has to run before Save so that the record holds the bent pose.
        body->knee->SetLocalMatrix(Mat4Multiply(Mat4Translation(vec3(0, -400, 0)), QuilvanixTest::RotationZ(0.4f)));
        skin.ForceUpdate();
        skin.Save(record);

        // The loaded side: a fresh skeleton and shape under other IDs.
        copy = std::make_unique<CapsuleBody>();
        // The keys are the IDs in the record and the values are the copy's objects, so a pointer
        // that still leads into the first body shows up as a failed comparison.
        joints = {{body->root->GetID(), copy->root},
                  {body->hip->GetID(), copy->hip},
                  {body->knee->GetID(), copy->knee},
                  {body->ankle->GetID(), copy->ankle}};
        shapes = {{body->shape->GetID(), copy->shape.get()}};
    }
    void TearDown() override
    {
        // The Library's pointer goes first, so that it does not lead to an avatar that is being
        // emptied and then destroyed with the fixture.
        Library::GetInstance()->SetAvatar(nullptr);
        avatar.Clear();
    }

    // Loads the record into a new skin; the skin is detached again in
    // TearDown through the body that owns its parent.
    bool Load(const KqVariantMap& map, SkinController& skin)
    {
        // Each load starts with an empty ID table and the result is kept even when loading fails,
        // so loadedIds never mixes entries from two loads.
        SkinController::IdMap ids;
        const bool loaded = skin.Load(map, 0, ids, joints, shapes);
        loadedIds = ids;
        return loaded;
    }

    // Damage is done to a copy, so the fixture's record stays whole and one test can try many
    // kinds of damage in turn.
    KqVariantMap Damaged(const std::function<void(KqVariantMap&)>& damage) const
    {
        KqVariantMap map = record;
        damage(map);
        return map;
    }

    std::unique_ptr<CapsuleBody> body;
    std::unique_ptr<CapsuleBody> copy;
    KqVariantMap record;
    SkinController::JointMap joints;
    SkinController::ShapeMap shapes;
    SkinController::IdMap loadedIds;
    Avatar avatar;
};

void Replace(KqVariantMap& map, const std::string& key, const KqVariant& value)
{
    // Removing the key first means the result does not depend on how an insert treats a key that
    // is already there.
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
}

void CutBytes(KqVariantMap& map, const std::string& key, size_t keep)
{
    std::vector<char> bytes;
    // In a helper, ASSERT_TRUE leaves just this function: the test is marked failed but its caller
    // runs on with the map unchanged. The keep argument must not exceed the stored size, because
    // that many bytes are read from the buffer.
    ASSERT_TRUE(KqVariantMapGetByteArray(map, key, bytes));
    Replace(map, key, KqVariantFromByteArray(bytes.data(), keep));
}

TEST_F(SkinControllerRecordTest, RoundTripRebindsToTheLoadedObjects)
{
    const SkinController& saved = *body->skin;
    SkinController loaded;
    ASSERT_TRUE(Load(record, loaded));
    EXPECT_TRUE(loaded.IsValid());
    EXPECT_EQ(loaded.GetParent(), copy->root);
    EXPECT_EQ(loaded.GetShape(), copy->shape.get());
    EXPECT_EQ(copy->shape->GetController(), &loaded);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Body"));
    EXPECT_EQ(loadedIds.at(saved.GetID()), &loaded);
    ASSERT_EQ(loaded.GetJointCount(), 3u);
    EXPECT_EQ(loaded.GetJoints(), (std::vector<Transformer3D*>{copy->hip, copy->knee, copy->ankle}));
    EXPECT_EQ(loaded.GetRootJoints(), (std::vector<Transformer3D*>{copy->hip}));
    // The comparison is bit for bit over 3 matrices of 64 bytes, 192 in all, so a save that
    // rounded the values would fail here.
    EXPECT_EQ(std::memcmp(loaded.GetBindMatrices().data(), saved.GetBindMatrices().data(), 3 * sizeof(mat4)), 0);
    EXPECT_EQ(std::memcmp(loaded.GetJointMatrices().data(), saved.GetJointMatrices().data(), 3 * sizeof(mat4)), 0);
    ASSERT_EQ(loaded.GetWeights().size(), saved.GetWeights().size());
    EXPECT_EQ(loaded.GetWeights()[7].arrWeight, saved.GetWeights()[7].arrWeight);
    EXPECT_EQ(loaded.GetWeights()[7].arrJointIndex, saved.GetWeights()[7].arrJointIndex);
    EXPECT_EQ(std::memcmp(loaded.GetBindPositions().data(), saved.GetBindPositions().data(),
                          saved.GetBindPositions().size() * sizeof(vec3)),
              0);
    EXPECT_EQ(loaded.arrPosition.size(), saved.arrPosition.size());
    EXPECT_EQ(loaded.GetTriangleList(), saved.GetTriangleList());
    EXPECT_EQ(loaded.GetABGList().size(), 2u);
    EXPECT_FLOAT_EQ(loaded.GetABGList()[1].z, 30.0f);
    EXPECT_EQ(loaded.GetLocalPositions().size(), saved.uiVertexCount);
    // The stored joint ID is translated through the joint table: the record names the first body's
    // knee, the loaded skin must name the copy's.
    EXPECT_EQ(loaded.GetParentJointID(), copy->knee->GetID());
    EXPECT_FLOAT_EQ(loaded.GetDemarcationLine(), 12.5f);

    // Saved again, the record holds the same values under the new IDs.
    KqVariantMap again;
    loaded.Save(again);
    // These two entries hold no object IDs and can be compared as they are. Entries such as
    // uiParentID now name the copy's objects.
    EXPECT_EQ(KqVariantMapFind(again, "baInitPosition"), KqVariantMapFind(record, "baInitPosition"));
    EXPECT_EQ(KqVariantMapFind(again, "listJointWeight"), KqVariantMapFind(record, "listJointWeight"));
    copy->root->RemoveController(&loaded);
}

TEST_F(SkinControllerRecordTest, NeverBoundWritesNothing)
{
    SkinController unbound;
    KqVariantMap map;
    unbound.Save(map);
    EXPECT_TRUE(map.IsEmpty());
}

TEST_F(SkinControllerRecordTest, OptionalArraysMayBeAbsent)
{
    SkinController loaded;
    ASSERT_TRUE(Load(Damaged([](KqVariantMap& map) {
                         KqVariantMapRemove(map, "listJointWeight");
                         KqVariantMapRemove(map, "baItoW");
                     }),
                     loaded));
    EXPECT_TRUE(loaded.GetWeights().empty());
    EXPECT_TRUE(loaded.GetJointMatrices().empty());
    // The first deformation makes ItoW; with no weights every vertex sits at
    // the origin rather than reading past an array.
    loaded.ForceUpdate();
    EXPECT_EQ(loaded.GetJointMatrices().size(), 3u);
    copy->root->RemoveController(&loaded);
}

TEST_F(SkinControllerRecordTest, DamagedRecordsLoadAsNotValid)
{
    // A position takes 12 bytes, three floats of 4. Cutting off 12 removes exactly one vertex, so
    // the array still divides evenly and can be refused only by comparing it with the vertex
    // count.
    const size_t vertexBytes = 12 * body->skin->uiVertexCount;
    // A row gives a label for failure messages, the edit made to the record, and a piece of text
    // that must appear among the warnings.
    struct Row {
        const char* name;
        std::function<void(KqVariantMap&)> damage;
        const char* warning;
    };
    // The three joints need 192 matrix bytes. Keeping 64 * 2 + 10 = 138 ends inside the third
    // matrix, while keeping 64 leaves one whole matrix. Five bytes are less than one position, and
    // 6 do not divide into 4-byte indices. The joint count 0xFFFFFFFF must be refused against the
    // stored IDs instead of being used as a size.
    const std::vector<Row> rows = {
        {"unknown shape", [](KqVariantMap& m) { Replace(m, "uiShapeID", KqVariantFromUInt(999999)); },
         "Fail to make the Skin Controller"},
        {"unknown parent", [](KqVariantMap& m) { Replace(m, "uiParentID", KqVariantFromUInt(999999)); },
         "Fail to make the Skin Controller"},
        {"bind matrices cut short", [](KqVariantMap& m) { CutBytes(m, "baItoL", 64 * 2 + 10); }, "baItoL"},
        {"joint matrices cut short", [](KqVariantMap& m) { CutBytes(m, "baItoW", 64); }, "baItoW"},
        {"bind positions cut short", [&](KqVariantMap& m) { CutBytes(m, "baInitPosition", vertexBytes - 12); },
         "baInitPosition"},
        {"local positions cut short", [&](KqVariantMap& m) { CutBytes(m, "baLocalPosition", 5); }, "baLocalPosition"},
        {"triangle list not whole", [](KqVariantMap& m) { CutBytes(m, "baTriangleIndexList", 6); },
         "baTriangleIndexList"},
        {"more joints than IDs", [](KqVariantMap& m) { Replace(m, "uiJointCount", KqVariantFromUInt(0xFFFFFFFFu)); },
         "joint IDs"},
    };
    for (const Row& row : rows) {
        // The capture is made anew for each row, so a warning from an earlier row cannot satisfy a
        // later one.
        QuilvanixTest::WarningCapture warnings;
        SkinController loaded;
        EXPECT_FALSE(Load(Damaged(row.damage), loaded)) << row.name;
        EXPECT_FALSE(loaded.IsValid()) << row.name;
        EXPECT_TRUE(warnings.Contains(QString::fromLatin1(row.warning))) << row.name;
        // A skin that is not valid neither deforms nor steps.
        loaded.ForceUpdate();
        EXPECT_FALSE(loaded.Simulate(0.01f, nullptr)) << row.name;
        // A load can fail before or after the skin was given its parent, so the parent is checked
        // first. A skin that has one must leave the root before this pass ends and destroys it.
        if (loaded.GetParent() != nullptr)
            copy->root->RemoveController(&loaded);
    }
}

TEST_F(SkinControllerRecordTest, APoseThatOverflowsKeepsTheLastFiniteSkin)
{
    // Bind matrices of huge but finite values load; posed, they overflow.
    const KqVariantMap huge = Damaged([&](KqVariantMap& m) {
        // Sixteen floats for each of 3 joints make 48 floats, or 192 bytes, the size Load expects.
        // The value 3.0e38 lies just below the float limit of about 3.4e38, so each entry is
        // finite, but multiplying it by the -300 of the knee's new translation goes out of range.
        const std::vector<float> floats(16 * 3, 3.0e38f);
        Replace(m, "baItoL", KqVariantFromByteArray(reinterpret_cast<const char*>(floats.data()), 4 * floats.size()));
    });
    SkinController loaded;
    ASSERT_TRUE(Load(huge, loaded));
    const std::vector<vec3> before = loaded.arrPosition;
    copy->knee->SetLocalMatrix(Mat4Translation(vec3(0, -300, 0)));
    loaded.ForceUpdate();
    for (const mat4& m : loaded.GetJointMatrices())
        EXPECT_TRUE(IsFinite(m));
    ASSERT_EQ(loaded.arrPosition.size(), before.size());
    for (const vec3& p : loaded.arrPosition)
        EXPECT_TRUE(IsFinite(p));

    // What it saves after the pose loads again (under the copy's own IDs).
    KqVariantMap saved;
    loaded.Save(saved);
    // The fixture's tables are keyed by the first body's IDs. This record was saved from the copy,
    // so it needs a table that leads from each live ID to that same object.
    SkinController::JointMap live;
    for (Transformer3D* joint : std::vector<Transformer3D*>{copy->root, copy->hip, copy->knee, copy->ankle})
        live.emplace(joint->GetID(), joint);
    SkinController::IdMap ids;
    SkinController again;
    EXPECT_TRUE(again.Load(saved, 0, ids, live, {{copy->shape->GetID(), copy->shape.get()}}));
    copy->root->RemoveController(&again);
    copy->root->RemoveController(&loaded);
}

TEST_F(SkinControllerRecordTest, OlderRecordLoadsWithoutParent)
{
    SkinController::IdMap ids;
    SkinController loaded;
    KqVariantMap older = Damaged([](KqVariantMap& m) { KqVariantMapRemove(m, "uiParentID"); });
    // This entry point accepts a record without uiParentID and still resolves the joints. As the
    // skin gets no parent, there is nothing to remove it from at the end.
    ASSERT_TRUE(loaded.LoadFromControllerList(older, 0, ids, joints, shapes));
    EXPECT_EQ(loaded.GetParent(), nullptr);
    EXPECT_EQ(loaded.GetJoints()[2], copy->ankle);
}

// --- Accessory map blocks. ---

FILE* FileWith(const std::string& bytes)
{
    // tmpfile opens in binary mode, so line ends stay as written, and the rewind is required
    // between writing and reading the same stream. The caller closes the file, which also deletes
    // it.
    FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

std::string U32(uint32_t value)
{
    // The length is given explicitly because the bytes of a number such as 5 include zeros, which
    // would end a C string early.
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

std::string F32(float value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

TEST_F(SkinControllerRecordTest, BinaryAccessoryBlocks)
{
    SkinController accessory;
    // A block is a count, that many indices, then three floats for each entry. The first block
    // here is the 4-byte count 0 alone; the second takes 4 + 4 + 12 = 20 bytes. The second read
    // succeeds only if the first stopped right after its count.
    FILE* empty = FileWith(U32(0) + U32(1) + U32(5) + F32(0.25f) + F32(0.5f) + F32(2.0f));
    EXPECT_TRUE(accessory.ReadAccessoryMap(empty, false));
    EXPECT_TRUE(accessory.GetTriangleList().empty());
    EXPECT_TRUE(accessory.GetABGList().empty());
    // The next block follows in the same file.
    EXPECT_TRUE(accessory.ReadAccessoryMap(empty, false));
    EXPECT_EQ(accessory.GetTriangleList(), std::vector<uint32_t>{5});
    EXPECT_FLOAT_EQ(accessory.GetABGList()[0].z, 2.0f);
    std::fclose(empty);

    // A count beyond the file's end: refused, the lists as they were.
    FILE* cut = FileWith(U32(0x7FFFFFFF) + U32(1) + F32(1));
    EXPECT_FALSE(accessory.ReadAccessoryMap(cut, false));
    EXPECT_EQ(accessory.GetTriangleList().size(), 1u);
    std::fclose(cut);
}

TEST_F(SkinControllerRecordTest, TextAccessoryBlockFindsTheLaterAvatar)
{
    Library::GetInstance()->SetAvatar(&avatar);
    // Two avatars whose skins hang under transformers of the same name.
    avatar.AddAvatarRoot(body->ReleaseRoot());
    avatar.AddAvatarRoot(copy->ReleaseRoot());

    SkinController accessory;
    // An entry is a name, an index and three numbers, closed by |^^|. The text mixes both kinds of
    // line end and writes one number as 1e2, which must read as 100. The second entry's other name
    // must not displace the skin found through the first.
    FILE* file = FileWith("VertexCount: 2|^^|\r\nCapsuleBody 7 0.25 0.5 3.5|^^|\nOther 8 0 0 1e2|^^|\n");
    ASSERT_TRUE(accessory.ReadAccessoryMap(file, true));
    std::fclose(file);
    EXPECT_EQ(accessory.GetAvatarSkin(), copy->skin.get());
    EXPECT_EQ(accessory.GetTriangleList(), (std::vector<uint32_t>{7, 8}));
    EXPECT_FLOAT_EQ(accessory.GetABGList()[0].y, 0.5f);
    EXPECT_FLOAT_EQ(accessory.GetABGList()[1].z, 100.0f);

    // An unknown name falls back on the current avatar's skin.
    avatar.SetCurrentAvatarRoot(body->root);
    SkinController other;
    FILE* unknown = FileWith("VertexCount: 1|^^|Nobody 1 0 0 0|^^|");
    EXPECT_TRUE(other.ReadAccessoryMap(unknown, true));
    std::fclose(unknown);
    EXPECT_EQ(other.GetAvatarSkin(), body->skin.get());
}

TEST_F(SkinControllerRecordTest, DamagedTextAccessoryBlocksAreRefused)
{
    const std::string longName(70000, 'x');
    // In order: fewer entries than the count says, a negative index, a number that is not finite,
    // a last entry without its end mark, a count that is not a number, and a name of 70000
    // characters.
    for (const std::string& text :
         {std::string("VertexCount: 2|^^|A 1 0 0 0|^^|"), std::string("VertexCount: 1|^^|A -1 0 0 0|^^|"),
          std::string("VertexCount: 1|^^|A 1 0 nan 0|^^|"), std::string("VertexCount: 1|^^|A 1 0 0 0"),
          std::string("VertexCount: x|^^|"), "VertexCount: 1|^^|" + longName + " 1 0 0 0|^^|"}) {
        SkinController accessory;
        FILE* file = FileWith(text);
        // The message shows just the first 40 characters, so the long name does not flood the log.
        EXPECT_FALSE(accessory.ReadAccessoryMap(file, true)) << text.substr(0, 40);
        std::fclose(file);
        EXPECT_TRUE(accessory.GetTriangleList().empty());
        EXPECT_EQ(accessory.GetAvatarSkin(), nullptr);
    }
    // With no avatar at all a sound block still finds no skin.
    SkinController accessory;
    FILE* file = FileWith("VertexCount: 1|^^|A 1 0 0 0|^^|");
    EXPECT_FALSE(accessory.ReadAccessoryMap(file, true));
    std::fclose(file);
}

} // namespace
