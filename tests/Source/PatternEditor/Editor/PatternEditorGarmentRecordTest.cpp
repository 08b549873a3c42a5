// The garment record and its reduced forms: which keys each form writes,
// that the bytes do not depend on the insert order, the pose of the nearest
// avatar, the tack kinds, what the copy form takes from the selection, and
// when the button meshes are laid again.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "support/LibraryGarmentTest.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "support/ValueMapBytes.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;
using QuilvanixTest::MapBytes;
using QuilvanixTest::SewLines;

namespace {

std::set<std::string> Keys(const KqVariantMap& map)
{
    std::set<std::string> keys;
    for (const auto& entry : map.GetEntries())
        keys.insert(entry.first);
    return keys;
}

KqVariantMap MapOf(const KqVariantMap& map, const char* key)
{
    KqVariantMap out;
    EXPECT_TRUE(KqVariantMapGetMap(map, key, out)) << key;
    return out;
}

KqVariantArray ListOf(const KqVariantMap& map, const char* key)
{
    KqVariantArray out;
    EXPECT_TRUE(KqVariantMapGetList(map, key, out)) << key;
    return out;
}

class GarmentRecordTest : public QuilvanixTest::LibraryGarmentTest {
protected:
    void TearDown() override
    {
        Library::GetInstance()->ClearSelection();
        editor().GetBastings().clear();
        editor().GetSubLayers().clear();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    // The first outline lines of a and b sewn together, as a garment reader adds sewing.
    void Sew(Pattern& a, Pattern& b)
    {
        SeamLinePairGroupList groups(false);
        groups.push_back(SewLines(a, 1, b, 1));
        editor().AddSeamLinePairGroupsDirect(groups, false);
    }
};

// An avatar root standing at x, named by its avatar ID.
AvatarRoot* MakeRoot(const QString& id, float x)
{
    auto* root = new AvatarRoot(id);
    root->SetAvatarID(id);
    root->SetLocalMatrix(Mat4Translation(vec3(x, 0.0f, 0.0f)));
    root->UpdateWorldMatrix();
    return root;
}

QString PosedAvatar(const KqVariantMap& editorMap)
{
    KqVariantMap pose;
    if (!KqVariantMapGetMap(editorMap, "mapPose", pose))
        return QString();
    QString id;
    GetValueMapString(pose, "qsAvatarID", id);
    return id;
}

} // namespace

TEST_F(GarmentRecordTest, EachFormWritesItsOwnKeysWithEmptyListsAndNoRuleTables)
{
    Pattern* a = Add(MakeSquarePattern(100.0f), 0);
    Pattern* b = Add(MakeSquarePattern(100.0f), 300);
    Sew(*a, *b);
    a->Select();
    b->Select();

    KqVariantMap garmentMap;
    EXPECT_TRUE(editor().SaveGarmentRecord(garmentMap));
    const std::set<std::string> garmentKeys = {"mapPatternList",    "mapSeamLinePairGroup", "mapPatternBlockManager",
                                               "listSubLayer",      "listPiping",           "listZipper",
                                               "listBasting",       "listTackLine",         "listTrimObject",
                                               "listButtonArbiter", "v2UVGuideBoxMin",      "v2UVGuideBoxMax",
                                               "bUVGuideLock",      "list3DGarmentMeasure", "uiCutLineVersion",
                                               "listCutLinePoint",  "listCutLineShape",     "listBinding"};
    // No grading table and no avatar: neither "listRuleTables" nor "mapPose".
    EXPECT_EQ(Keys(garmentMap), garmentKeys);
    EXPECT_TRUE(ListOf(garmentMap, "listPiping").empty());
    EXPECT_EQ(ListOf(MapOf(garmentMap, "mapPatternList"), "listPattern").size(), 2u);
    EXPECT_EQ(ListOf(MapOf(garmentMap, "mapSeamLinePairGroup"), "listSeamLinePairGroup").size(), 1u);

    KqVariantMap simulation;
    EXPECT_TRUE(editor().SaveSimulationRecord(simulation, &editor()));
    EXPECT_EQ(Keys(simulation), (std::set<std::string>{"uiVersion", "listFabric", "mapPatternEditor"}));
    // The simulation takes no texture images; other writes take them again.
    EXPECT_TRUE(MapBytes(garmentMap).contains("listTexture"));
    EXPECT_FALSE(MapBytes(simulation).contains("listTexture"));
    EXPECT_TRUE(Library::GetInstance()->IsMaterialTextureListWritten());
    unsigned int version = 0;
    EXPECT_TRUE(KqVariantMapGetUInt(simulation, "uiVersion", version));
    EXPECT_EQ(version, 1000u);
    // Each fabric the patterns are cut from, once.
    std::set<const Fabric*> used = {a->GetFabric().get(), b->GetFabric().get()};
    EXPECT_EQ(ListOf(simulation, "listFabric").size(), used.size());
    EXPECT_EQ(Keys(MapOf(simulation, "mapPatternEditor")),
              (std::set<std::string>{"mapPatternList", "mapSeamLinePairGroup", "listSubLayer", "listPiping",
                                     "listZipper", "listTrimObject", "listBasting", "listBinding", "v2UVGuideBoxMin",
                                     "v2UVGuideBoxMax", "bUVGuideLock"}));

    KqVariantMap copy;
    editor().SaveCopyRecord(copy);
    EXPECT_EQ(Keys(copy), (std::set<std::string>{"mapPatternList", "mapSeamLinePairGroup", "listSubLayer"}));
    EXPECT_EQ(ListOf(MapOf(copy, "mapSeamLinePairGroup"), "listSeamLinePairGroup").size(), 1u);
}

TEST_F(GarmentRecordTest, TheBytesDependOnTheContentNotOnTheInsertOrderAndAWriteChangesNothingWritten)
{
    KqVariantMap forwards;
    KqVariantMap backwards;
    const char* keys[] = {"listPiping", "bUVGuideLock", "mapPatternList", "v2UVGuideBoxMin"};
    for (const char* key : keys)
        KqVariantMapInsert(forwards, key, KqVariantFromUInt(static_cast<unsigned int>(std::string(key).size())));
    for (int i = 3; i >= 0; --i)
        KqVariantMapInsert(backwards, keys[i],
                           KqVariantFromUInt(static_cast<unsigned int>(std::string(keys[i]).size())));
    EXPECT_EQ(MapBytes(forwards), MapBytes(backwards));

    Pattern* a = Add(MakeSquarePattern(100.0f), 0);
    Pattern* b = Add(MakeSquarePattern(100.0f), 300);
    Sew(*a, *b);
    KqVariantMap first;
    KqVariantMap second;
    editor().SaveGarmentRecord(first);
    editor().SaveGarmentRecord(second);
    EXPECT_EQ(MapBytes(first), MapBytes(second));
    // The file is now in step with the undo stack.
    EXPECT_EQ(editor().GetSynchronizedPosition(), static_cast<int32_t>(editor().GetUndoPosition()) - 1);
}

TEST_F(GarmentRecordTest, ThePoseIsTheNearestAvatarsAndAnAvatarNodeWithoutRootsWritesNone)
{
    Add(MakeSquarePattern(100.0f), 0);
    Avatar avatar;
    Library::GetInstance()->SetAvatar(&avatar);
    {
        KqVariantMap none;
        editor().SaveGarmentRecord(none);
        EXPECT_FALSE(KqVariantMapContains(none, "mapPose"));
    }
    // Without cloth the centre is the origin: the second root is nearer.
    avatar.AddAvatarRoot(MakeRoot(QStringLiteral("Far"), -9000.0f));
    avatar.AddAvatarRoot(MakeRoot(QStringLiteral("Near"), 3000.0f));
    KqVariantMap posed;
    editor().SaveGarmentRecord(posed);
    EXPECT_EQ(PosedAvatar(posed), QStringLiteral("Near"));

    // A node that holds something other than avatar roots is refused with a
    // log line, never an assertion, and the rest of the record is written.
    Transformer3D* container = avatar.GetAvatarContainer();
    std::vector<std::unique_ptr<Transformer3D>> roots;
    while (Transformer3D* child = container->GetChild3D(0)) {
        child->DetachFromParent();
        roots.emplace_back(child);
    }
    auto stranger = std::make_unique<Transformer3D>(QStringLiteral("stranger"));
    container->AddChild(stranger.get());
    QuilvanixTest::WarningCapture warnings;
    QuilvanixTest::ExpectAssertions assertions;
    KqVariantMap strange;
    EXPECT_TRUE(editor().SaveGarmentRecord(strange));
    EXPECT_FALSE(KqVariantMapContains(strange, "mapPose"));
    EXPECT_TRUE(KqVariantMapContains(strange, "listBinding"));
    EXPECT_TRUE(warnings.Contains(QStringLiteral("no avatar root")));
    EXPECT_EQ(assertions.Count(), 0);
    stranger->DetachFromParent();
    Library::GetInstance()->SetAvatar(nullptr);
    avatar.Clear();
}

TEST_F(GarmentRecordTest, TacksBetweenPatternsAndTacksOnTheAvatarAreWrittenWithTheirKinds)
{
    Pattern* a = Add(MakeSquarePattern(100.0f), 0);
    Pattern* b = Add(MakeSquarePattern(100.0f), 300);
    Tack tack{ParametricPoint(a, 0, vec3(0.2f, 0.3f, 0.5f)), ParametricPoint(b, 1, vec3(0.5f, 0.5f, 0)), 12.0f};
    TackOnAvatar onAvatar{SolidParametricPoint(1, 7, vec3(0.1f, 0.2f, 0.7f), 40, 30),
                          ParametricPoint(b, 0, vec3(1, 0, 0)), 3.0f};
    editor().GetBastings() = {&onAvatar, &tack};

    KqVariantMap map;
    editor().SaveGarmentRecord(map);
    const KqVariantArray list = ListOf(map, "listBasting");
    ASSERT_EQ(list.size(), 2u);
    const unsigned int expected[] = {1u, 0u};
    for (size_t i = 0; i < list.size(); ++i) {
        KqVariantMap entry;
        ASSERT_TRUE(list[i].toMap(entry));
        unsigned int type = 9;
        EXPECT_TRUE(KqVariantMapGetUInt(entry, "uiType", type));
        EXPECT_EQ(type, expected[i]) << i;
    }
}

TEST_F(GarmentRecordTest, TheCopyFormTakesWhollySelectedGarmentPatternsAndTheSewingAndLayersAmongThem)
{
    Pattern* main = Add(MakeSquarePattern(100.0f), 0);
    Pattern* sub = Add(MakeSquarePattern(100.0f), 300);
    Pattern* partial = Add(MakeSquarePattern(100.0f), 600);
    // A button head has no outline to check: it joins the list directly.
    auto button = std::make_unique<ButtonHead>();
    // A button is selected through its sewing area.
    button->GetSewingAreas().emplace_back();
    editor().GetPatterns().push_back(button.get());
    Sew(*main, *sub);
    editor().GetSubLayers() = {SubLayer(main, sub, true), SubLayer(partial, sub, false)};

    struct Case {
        const char* name;
        std::vector<Shape2D*> selected;
        size_t patterns;
        size_t groups;
        size_t subLayers;
    };
    const Case cases[] = {
        {"pair with its seam and layer", {main, sub}, 2, 1, 1},
        // Only some lines of partial are selected: it stays out, and so does
        // the layer on it.
        {"sub pattern without its main", {sub}, 1, 0, 0},
        {"only a button head", {button.get()}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library::GetInstance()->ClearSelection();
        partial->GetLineList()[0]->Select();
        for (Shape2D* shape : c.selected)
            shape->Select();
        KqVariantMap copy;
        editor().SaveCopyRecord(copy);
        EXPECT_EQ(ListOf(MapOf(copy, "mapPatternList"), "listPattern").size(), c.patterns);
        EXPECT_EQ(ListOf(MapOf(copy, "mapSeamLinePairGroup"), "listSeamLinePairGroup").size(), c.groups);
        EXPECT_EQ(ListOf(copy, "listSubLayer").size(), c.subLayers);
    }
    // The copy numbers its patterns from 0 while it writes; the garment's
    // own numbering comes back.
    EXPECT_EQ(sub->GetSelfIndex(), 1u);
    editor().GetPatterns().pop_back();
}

TEST_F(GarmentRecordTest, ButtonMeshesAreLaidAgainForOldFilesOrWhenAskedAndOnlyOverTheEditorsOwnList)
{
    Add(MakeSquarePattern(100.0f), 0);
    PatternList other;
    struct Case {
        int version;
        bool asked;
        bool laid;
    };
    const Case cases[] = {
        {254, false, true}, {255, false, false}, {-1, false, false}, {255, true, true}, {-1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        QuilvanixTest::ExpectAssertions assertions;
        // A foreign list is a programming error exactly when the meshes are
        // laid again.
        editor().UpdateButtons(c.version, other, c.asked);
        EXPECT_EQ(assertions.Count(), c.laid ? 1 : 0);
        editor().UpdateButtons(c.version, editor().GetPatterns(), c.asked);
        EXPECT_EQ(assertions.Count(), c.laid ? 1 : 0);
    }
}
