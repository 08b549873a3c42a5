/*
 * Checks how an avatar's pose is recorded, applied again and read from preset files, and how
 * accessories such as hair and shoes are hung on its joints. The pose tests write a record from
 * one avatar, change joints or the record, and hand it to OpenPose or to the hierarchy and preset
 * readers. Joint matrices are then read back element by element. The function that answers the
 * pose question is static on AvatarRoot, so a test that installs one must also take it away. The
 * accessory tests follow one part through attaching, detaching into the removed list and deletion,
 * where ownership changes hands.
 */
#include <cmath>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "support/RecordAvatar.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Builds a rotation about the z axis in column-major layout. Element 1 holds the sine of the
// angle, so a test can recognise a turn by that one element: Turn(0.5f) puts about 0.479 there.
mat4 Turn(float angle)
{
    mat4 m = Mat4Identity();
    m[0] = std::cos(angle);
    m[1] = std::sin(angle);
    m[4] = -std::sin(angle);
    m[5] = std::cos(angle);
    return m;
}

// Matrices are column-major here, so the fourth column, elements 12 to 14, is the translation.
vec3 TranslationOf(const mat4& m)
{
    return vec3(m[12], m[13], m[14]);
}

// Writes a pose file (container of type 3) with the record.
bool WritePoseFile(const QString& path, const KqVariantMap& record)
{
    std::vector<uint8_t> bytes;
    if (!KqVariantMapToByteVector(record, bytes))
        return false;
    // The preset folder need not exist yet. mkpath makes the missing parents and also succeeds
    // when they are already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    KqFile file(path, KQFILE_USING_FILEPATH, KqFileTypePose);
    return file.SetContent(
               QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))) &&
           file.SaveFile();
}

// Takes the static asker away when the scope ends, also when an ASSERT leaves the test early.
// Without it a later test would call a lambda whose captured locals are gone.
struct AskerReset {
    ~AskerReset() { AvatarRoot::SetPoseOptionsAsker(nullptr); }
};

} // namespace

TEST(AvatarRootPose, PoseRecordOfTheSameAvatarAppliesWithoutQuestion)
{
    RecordAvatar avatar(0, 0);
    AskerReset reset;
    int asked = 0;
    // The comma expression counts the call and answers 2, which the rotations-only test below uses
    // as cancel. A question asked by mistake would therefore show both in the count and in an
    // unchanged joint.
    AvatarRoot::SetPoseOptionsAsker([&asked] { return ++asked, 2; });
    avatar.root->StoreDefaultPose();
    const mat4 rest = avatar.joints[1]->GetLocalMatrix();
    // Multiplying the turn on the right keeps the translation of the rest matrix, so the bone
    // lengths stay equal and only the rotation differs from the default pose.
    avatar.joints[1]->SetLocalMatrix(Mat4Multiply(rest, Turn(0.5f)));
    KqVariantMap record;
    avatar.root->WritePoseRecord(record);
    unsigned int version = 0;
    EXPECT_TRUE(KqVariantMapGetUInt(record, "uiVersion", version));
    EXPECT_EQ(version, 100u);

    // The joint goes back to rest first, so the sine found afterwards can only have come from the
    // record.
    avatar.joints[1]->SetLocalMatrix(rest);
    EXPECT_EQ(avatar.root->OpenPose(record, false, true), nullptr);
    EXPECT_EQ(asked, 0);
    EXPECT_NEAR(avatar.joints[1]->GetLocalMatrix()[1], std::sin(0.5f), 1e-6f);
}

TEST(AvatarRootPose, TransitionEndsJustBeforeOneAndAHalfSeconds)
{
    RecordAvatar avatar(0, 0);
    KqVariantMap record;
    avatar.root->WritePoseRecord(record);
    // With the second argument true, OpenPose returns an animation instead of null, and the caller
    // has to delete it; the unique_ptr does that here.
    std::unique_ptr<ArticulatedBodyAnimation> animation(avatar.root->OpenPose(record, true, false));
    ASSERT_NE(animation, nullptr);
    // The end is the largest float below 1.5, about 1.49999988, and the comparison is exact. An
    // end of 1.5 itself would fail.
    EXPECT_EQ(animation->GetEndTime(), std::nextafter(1.5f, 0.0f));
    EXPECT_LT(animation->GetEndTime(), 1.5f);
}

TEST(AvatarRootPose, RotationsOnlyKeepTheAvatarsBoneOffsets)
{
    // The pose comes from a taller avatar whose pelvis stands elsewhere.
    RecordAvatar avatar(0, 0);
    RecordAvatar taller(0, 0);
    taller.joints[0]->SetLocalMatrix(Mat4Translation(vec3(5, 1000, 0)));
    // The lower joint differs in two ways: its offset is 400 where the avatar has 300, and it is
    // turned by 0.3. The checks below can so tell a copied offset from a copied rotation.
    taller.joints[1]->SetLocalMatrix(Mat4Multiply(Mat4Translation(vec3(0, 400, 0)), Turn(0.3f)));
    taller.root->UpdateWorldMatrix();
    KqVariantMap record;
    taller.root->WritePoseRecord(record);
    // The old value is removed before the insert, so the record holds just one pelvis ID, that of
    // the taller avatar's own first joint.
    KqVariantMapRemove(record, "iPelvisID");
    KqVariantMapInsert(record, "iPelvisID", KqVariantFromInt(static_cast<int>(taller.joints[0]->GetID())));

    AskerReset reset;
    // Answer 1 takes the rotations and leaves the bone offsets; answer 2, used further down,
    // cancels.
    AvatarRoot::SetPoseOptionsAsker([] { return 1; });
    // The initial tree is the avatar's own default pose: the bone lengths
    // differ from the pose's.
    avatar.root->StoreDefaultPose();
    KqVariantMap initial;
    AvatarRoot::WritePoseHierarchy(avatar.root->GetDefaultPoseCopy(), initial);
    KqVariantMapInsert(record, "mapInitPoseData", KqVariantFromMap(initial));
    EXPECT_EQ(avatar.root->OpenPose(record, false, true), nullptr);
    // The pelvis moves to the pose's place; the joint below keeps its
    // offset and takes the rotation.
    EXPECT_EQ(TranslationOf(avatar.joints[0]->GetLocalMatrix()).y, 1000.0f);
    EXPECT_EQ(TranslationOf(avatar.joints[1]->GetLocalMatrix()).y, 300.0f);
    EXPECT_NEAR(avatar.joints[1]->GetLocalMatrix()[1], std::sin(0.3f), 1e-6f);

    // Cancelled: nothing changes.
    AvatarRoot::SetPoseOptionsAsker([] { return 2; });
    // The pelvis is set to 900, away from the record's 1000, so that a pose applied in spite of
    // the cancel would be seen.
    avatar.joints[0]->SetLocalMatrix(Mat4Translation(vec3(0, 900, 0)));
    EXPECT_EQ(avatar.root->OpenPose(record, false, true), nullptr);
    EXPECT_EQ(TranslationOf(avatar.joints[0]->GetLocalMatrix()).y, 900.0f);
}

TEST(AvatarRootPose, BoneLengthsWithinATenthOfAMillimetreMatch)
{
    // The first case lies right at the tolerance. In float, 300.0f + 0.1f rounds to about
    // 300.100006, so the measured difference is slightly above 0.1 and must still count as equal,
    // while 0.2 must not.
    for (const auto& [shift, same] : std::vector<std::pair<float, bool>>{{0.1f, true}, {0.2f, false}}) {
        RecordAvatar avatar(0, 0);
        Transformer3D* pose = nullptr;
        avatar.root->CreateCopy(pose);
        // The first child of the copy's first child matches joints[1], whose bone is 300 long.
        // Only the copy is changed, so the two trees differ by the shift alone.
        pose->GetChild3D(0)->GetChild3D(0)->SetLocalMatrix(Mat4Translation(vec3(0, 300.0f + shift, 0)));
        const int32_t pelvis = static_cast<int32_t>(avatar.joints[0]->GetID());
        avatar.root->UpdateWorldMatrix();
        EXPECT_EQ(AvatarRoot::HasSameBoneLengths(avatar.root, pose, {pelvis}, {pelvis}), same) << shift;
        // CreateCopy handed over a separate tree, which the test has to delete in each round.
        AvatarRoot::DeleteTree(pose);
    }
}

TEST(AvatarRootPose, UnsafeAvatarIDsNeverNameAPresetPath)
{
    struct Row {
        QString id;
        bool safe;
    };
    // Letters, digits, underscore, space, hyphen and a dot inside a name are accepted. Separators,
    // a colon, the bare parent folder, a letter outside ASCII and a name of 129 characters are
    // refused.
    for (const Row& row : std::vector<Row>{{"TestCapsules", true},
                                           {"Female_V2 Long-Hair.1", true},
                                           {"", false},
                                           {"../evil", false},
                                           {"..", false},
                                           {"a/b", false},
                                           {"a\\b", false},
                                           {"/etc/passwd", false},
                                           {"C:x", false},
                                           {QString(129, QLatin1Char('a')), false},
                                           {QStringLiteral("caf\u00e9"), false}})
        EXPECT_EQ(AvatarRoot::IsSafeAvatarID(row.id), row.safe) << qPrintable(row.id);

    // A pose file one folder above the presets answers to the ID "../evil":
    // it must not be read.
    RecordAvatar avatar(0, 0);
    avatar.root->StoreDefaultPose();
    const QString presets = GetApplicationDirPath() + QStringLiteral("Preset/Avatar/InitPose/");
    const QString outside = GetApplicationDirPath() + QStringLiteral("Preset/Avatar/evil.pos");
    // An ID of its own, so that tests of the shared test avatar running at
    // the same time never meet this preset.
    const QString inside = presets + QStringLiteral("PoseTestCapsules.pos");
    for (const auto& [path, id] :
         {std::pair{outside, QStringLiteral("../evil")}, std::pair{inside, QStringLiteral("PoseTestCapsules")}}) {
        // The ID is set before the record is written, so each file holds the ID it is later asked
        // for by. The outside file would thus pass a comparison of IDs, and it has to be refused
        // because of its path.
        avatar.root->SetAvatarID(id);
        KqVariantMap record;
        avatar.root->WritePoseRecord(record);
        ASSERT_TRUE(WritePoseFile(path, record));
    }
    Transformer3D* slot = nullptr;
    AvatarRoot::LoadInitPosePreset(QStringLiteral("../evil"), slot);
    EXPECT_EQ(slot, nullptr);
    // The same writing and reading steps succeed for the inside file, which shows that the null
    // slot above came from the ID and not from a bad file.
    AvatarRoot::LoadInitPosePreset(QStringLiteral("PoseTestCapsules"), slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetChild3D(0)->GetName(), QStringLiteral("joint0"));
    // A preset of another avatar ID empties the slot.
    ASSERT_TRUE(QFile::copy(inside, presets + QStringLiteral("Other.pos")));
    AvatarRoot::LoadInitPosePreset(QStringLiteral("Other"), slot);
    EXPECT_EQ(slot, nullptr);
    // The folder must go at the end: QFile::copy does not overwrite, so an Other.pos left behind
    // would make the copy fail on the next run.
    QDir(GetApplicationDirPath() + QStringLiteral("Preset")).removeRecursively();
}

TEST(AvatarRootAccessory, HairHangsFromTheFirstCandidateInPreOrder)
{
    RecordAvatar avatar(0, 0);
    avatar.joints[1]->SetName(QStringLiteral("Head"));
    // Both names qualify as a place for hair. Joint 1 is reached first in pre-order, so it must
    // win.
    avatar.joints[2]->SetName(QStringLiteral("j_c_headTip"));
    auto* hair = new Transformer3D(QStringLiteral("hair"));
    // The strand is not marked by the test. Its check below shows that attaching marks the nodes
    // under the accessory too.
    hair->AddChild(new Transformer3D(QStringLiteral("strand")));
    hair->SetAccessoryPart(1);
    // A non-zero offset is given on purpose, because attaching has to clear it.
    hair->SetLocalMatrix(Mat4Translation(vec3(1, 2, 3)));
    ASSERT_TRUE(avatar.root->AttachAccessory(hair, 1));
    EXPECT_EQ(hair->GetParent(), avatar.joints[1]);
    EXPECT_TRUE(hair->GetChild3D(0)->IsAccessory());
    EXPECT_EQ(TranslationOf(hair->GetLocalMatrix()).x, 0.0f);

    // Pose records leave accessories out.
    KqVariantMap record;
    avatar.root->WritePoseRecord(record);
    Transformer3D pose;
    KqVariantMap hierarchy;
    ASSERT_TRUE(KqVariantMapGetMap(record, "mapTransformer3D", hierarchy));
    AvatarRoot::ReadPoseHierarchy(&pose, hierarchy);
    std::vector<Transformer3D*> nodes;
    pose.CollectSubtree(nodes);
    // Had the accessories been written, hair and strand would raise this count from five to seven.
    EXPECT_EQ(nodes.size(), 5u);
    pose.DeleteChildren();

    // Detached into the removed list, attached again, then deleted.
    avatar.root->RemoveAccessoriesOfPart(1, false);
    EXPECT_EQ(hair->GetParent(), nullptr);
    ASSERT_EQ(avatar.root->GetRemovedAccessories().size(), 1u);
    ASSERT_TRUE(avatar.root->AttachAccessory(hair, 1));
    EXPECT_TRUE(avatar.root->GetRemovedAccessories().empty());
    // The hair is detached once more so that RemoveAllAccessories finds it in the removed list.
    // After that call the pointer must not be used.
    avatar.root->RemoveAccessoriesOfPart(1, false);
    avatar.root->RemoveAllAccessories();
    EXPECT_TRUE(avatar.root->GetRemovedAccessories().empty());
    std::vector<Transformer3D*> roots;
    AvatarRoot::CollectAccessoryRoots(avatar.root, roots);
    EXPECT_TRUE(roots.empty());
}

TEST(AvatarRootAccessory, ARootMarkedAsAccessoryIsNotOneOfItsAccessories)
{
    RecordAvatar avatar(0, 0);
    avatar.joints[1]->SetName(QStringLiteral("Head"));
    auto* hair = new Transformer3D(QStringLiteral("hair"));
    ASSERT_TRUE(avatar.root->AttachAccessory(hair, 1));
    // The search starts at the root. If the root counted as an accessory, it would appear in the
    // result beside or instead of the hair.
    avatar.root->SetAccessory(true);
    std::vector<Transformer3D*> roots;
    AvatarRoot::CollectAccessoryRoots(avatar.root, roots);
    EXPECT_EQ(roots, std::vector<Transformer3D*>{hair});
    // Deleting the avatar removes the hair, never the root a second time.
}

TEST(AvatarRootAccessory, ShoesNeedTheirExactNames)
{
    RecordAvatar avatar(0, 0);
    avatar.joints[2]->SetName(QStringLiteral("LeftFoot"));
    for (const auto& [name, attaches] : std::vector<std::pair<QString, bool>>{
             {"Shoes_l", true}, {"SHOES_L", false}, {"shoes_r", false}, {"boot", false}}) {
        auto* shoe = new Transformer3D(name);
        // Messages are cleared for each name, so the last entry belongs to this attempt and not to
        // an earlier one.
        Messages().Reset();
        EXPECT_EQ(avatar.root->AttachAccessory(shoe, 3), attaches) << qPrintable(name);
        if (attaches) {
            EXPECT_EQ(shoe->GetParent(), avatar.joints[2]);
            avatar.root->RemoveChild(shoe, true);
        } else {
            ASSERT_FALSE(Messages().Entries().empty());
            EXPECT_EQ(Messages().Last().text, "Invalid file. Mismatched Joint Names.");
            EXPECT_EQ(Messages().Last().type, 2);
            EXPECT_EQ(shoe->GetParent(), nullptr);
            // A refused accessory has no parent and still belongs to the caller, so the test
            // deletes it.
            delete shoe;
        }
    }
    auto* other = new Transformer3D(QStringLiteral("hat"));
    // Part number 4 is refused as well, and the hat likewise stays with the caller.
    EXPECT_FALSE(avatar.root->AttachAccessory(other, 4));
    delete other;
}
