/*
 * Follows a change of a material to the things that show it. One test installs a recording
 * MaterialUsers and compares the calls that Material's setters make with the expected sequence.
 * The fixture tests install the document's own users instead, and look at what happens to stitch
 * rows, zippers and button head styles. For that they put the addresses of their own objects into
 * the Library and the pattern editor, and take them out again before those objects die.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/MaterialUsers.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/DocumentMaterialUsers.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Records which users were asked, in order; each answers as told.
class RecordingUsers : public MaterialUsers {
public:
    bool RefreshFabricShowing(Material&) override { return Note("fabric"); }
    bool RefreshButtonStyleOf(Material&) override { return Note("button"); }
    bool RefreshZipperOf(Material&, bool rebuildSlider) override
    {
        return Note(rebuildSlider ? "zipper slider" : "zipper swatch");
    }
    bool SpreadToStitches(Material&, bool withColor) override
    {
        return Note(withColor ? "stitch colour" : "stitch opacity");
    }
    // This call has no answer to give, so it writes to the record directly instead of going
    // through Note.
    void RebuildColorwayList(bool libraryList) override { calls.push_back(libraryList ? "lists" : "colourways"); }

    // What the asked users answer. In the test below a true answer is followed by a list rebuild
    // and a false one is not.
    bool answer = true;
    std::vector<std::string> calls;

private:
    bool Note(const char* call)
    {
        calls.push_back(call);
        return answer;
    }
};

// Sends changes through a material and compares the whole record, so a missing, additional or
// misplaced call fails.
TEST(MaterialUsers, ChangesReachTheUsersInTheirOrder)
{
    RecordingUsers users;
    SetMaterialUsers(&users);
    Material material;

    // Red 2.0 and blue -1.0 lie outside the range 0 to 1 and are stored as 1.0 and 0.0.
    material.SetColorAndPropagate(KqColor(2.0f, 0.5f, -1.0f, 1.0f));
    EXPECT_FLOAT_EQ(material.GetColor().x, 1.0f);
    EXPECT_FLOAT_EQ(material.GetColor().z, 0.0f);
    // With true answers the fabric, button and zipper calls are each followed by a colourway
    // rebuild, and the stitch call by the one that includes the library lists.
    EXPECT_EQ(users.calls, (std::vector<std::string>{"fabric", "colourways", "button", "colourways", "zipper slider",
                                                     "colourways", "stitch colour", "lists"}));

    users.calls.clear();
    users.answer = false;
    material.SetBaseColorTexture(nullptr);
    // A texture change asks neither fabrics nor stitches here, and wants only the zipper's swatch.
    // Both answers are false, so no rebuild follows.
    EXPECT_EQ(users.calls, (std::vector<std::string>{"button", "zipper swatch"}));

    users.calls.clear();
    material.SetOpacityPercent(40);
    EXPECT_FLOAT_EQ(material.GetOpacity(), 0.4f);
    EXPECT_EQ(users.calls, (std::vector<std::string>{"stitch opacity"}));

    users.calls.clear();
    material.SetDesaturated(true);
    EXPECT_EQ(users.calls, (std::vector<std::string>{"fabric"}));
}

class DocumentMaterialUsersTest : public ::testing::Test {
protected:
    // Lists the test's style and zipper where the document's users look for them. The plain
    // pointer to the stitch entry is taken before the entry moves into the style, which owns it
    // from then on.
    void SetUp() override
    {
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        InstallDocumentMaterialUsers();
        auto entry = std::make_unique<StitchProperty>();
        stitch = entry.get();
        style.GetMultiStitch()->AppendStitch(std::move(entry));
        library->GetListedTopStitchStyles().push_back(&style);
        editor.GetKindItems<Zipper>().push_back(&zipper);
    }

    // The style and the zipper are members and die after this step, so their addresses must leave
    // the lists first. Only this test's style is erased; other listed styles stay.
    void TearDown() override
    {
        auto& listed = library->GetListedTopStitchStyles();
        listed.erase(std::remove(listed.begin(), listed.end(), &style), listed.end());
        editor.GetKindItems<Zipper>().clear();
        editor.DetachFromParent();
    }

    Library* library = nullptr;
    QuilvanixTest::DocumentPatternEditor editor;
    TopStitchStyleProperty style;
    StitchProperty* stitch = nullptr;
    Zipper zipper;
};

TEST_F(DocumentMaterialUsersTest, StitchEntriesThatUseAFaceMaterialTakeItsColourAndOpacity)
{
    Material2D* row = stitch->GetMaterials().GetRow(0).get();
    FaceMaterial* front = row->GetFace(0);
    // The row owns a material that no Library list holds.
    auto* back = new FaceMaterial();
    // Front and back now share one row, which is the only link by which a change to the back can
    // reach the front.
    row->SetFace(1, back);

    KqColor red(1.5f, 0.0f, 0.0f, 1.0f);
    red.SetName(QStringLiteral("Red"));
    // The front was never touched itself. It receives the name along with the colour, and red 1.5
    // arrives as 1.0.
    back->SetColorAndPropagate(red);
    EXPECT_EQ(front->GetColorName(), QStringLiteral("Red"));
    EXPECT_FLOAT_EQ(front->GetColor().x, 1.0f);
    EXPECT_FLOAT_EQ(front->GetColor().y, 0.0f);
    back->SetOpacityPercent(30);
    EXPECT_FLOAT_EQ(front->GetOpacity(), 0.3f);

    // A plain material is no stitch material, whatever the rows hold.
    Material plain;
    MaterialUsers* users = GetMaterialUsers();
    ASSERT_NE(users, nullptr);
    EXPECT_FALSE(users->SpreadToStitches(plain, true));
}

TEST_F(DocumentMaterialUsersTest, AZipperShowingTheMaterialRebuildsItsSwatch)
{
    FaceMaterial* slider = zipper.GetSliderMaterials().GetCurrent()->GetFace(0);
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->HasSwatch());
    // Even a null texture counts as a change: the setter asks the zippers, and the one in the
    // editor builds the swatch that was absent a line earlier.
    slider->SetBaseColorTexture(nullptr);
    EXPECT_TRUE(slider->HasSwatch());

    // A material no zipper shows is left alone.
    Material other;
    other.SetBaseColorTexture(nullptr);
    EXPECT_FALSE(other.HasSwatch());

    // Before the pattern editor exists (stitch presets read at start-up)
    // no zipper shows anything.
    editor.GetKindItems<Zipper>().clear();
    // After detaching, the Library has no pattern editor items, and the refresh must answer false
    // instead of reaching through the null pointer.
    editor.DetachFromParent();
    ASSERT_EQ(library->GetPatternEditorItems(), nullptr);
    EXPECT_FALSE(GetMaterialUsers()->RefreshZipperOf(*slider, false));
}

TEST_F(DocumentMaterialUsersTest, AButtonStyleAnswersWithItsFabricsMaterial)
{
    // A head style is made with a fabric of its own and answers with it
    // until it is given another.
    ButtonHeadStyle style;
    // This local style hides the fixture's member of the same name.
    ASSERT_NE(style.GetFabric(), nullptr);
    EXPECT_EQ(style.GetMaterial(0), style.GetFabric()->GetMaterial(0));
    auto fabric = std::make_shared<Fabric>();
    style.SetFabric(fabric);
    library->GetButtonHeadStyles().push_back(&style);
    Material* material = style.GetMaterial(0);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material, fabric->GetMaterial(0));
    // The style is found through the material of the fabric it was given, so the answer is true;
    // the unrelated material below gets false.
    EXPECT_TRUE(GetMaterialUsers()->RefreshButtonStyleOf(*material));
    Material other;
    EXPECT_FALSE(GetMaterialUsers()->RefreshButtonStyleOf(other));
    auto& styles = library->GetButtonHeadStyles();
    // The style is local to this test, so its address must leave the Library's list before the
    // scope ends.
    styles.erase(std::remove(styles.begin(), styles.end(), &style), styles.end());
}

} // namespace
