/*
 * Pins down what MainFrameBase does by itself, with no window behind it: the trim anchor lookup,
 * the neutral answers of its item slots, and the routing of named menu calls. The anchor lookup is
 * static and passes through an installed function, so its test installs ButtonOutlines, queries it
 * and then resets the services. BareFrame overrides nothing and so shows the base answers, while
 * MenuFrame overrides the shared menu operations and turns each call into a line of text. The menu
 * test compares those lines with a table of expected ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Services.h"

using namespace Quilvane;

namespace {

class BareFrame : public MainFrameBase {};

// Records what reaches the shared menu operations.
class MenuFrame : public MainFrameBase {
public:
    // Type 24 at 3,4 gives "2D 24 at 3,4", or "2D 24 edit at 3,4" in edit mode, so a wrong flag
    // shows up as a different text.
    void ShowElementContextMenu2D(int typeCode, int x, int y, bool inEditMode) override
    {
        shown.push_back("2D " + std::to_string(typeCode) + (inEditMode ? " edit" : "") + At(x, y));
    }
    void ShowTextureEditContextMenu(int which, int x, int y) override
    {
        shown.push_back("texture " + std::to_string(which) + At(x, y));
    }
    void ShowMeasureContextMenu3D(int which, int x, int y) override
    {
        shown.push_back("measure " + std::to_string(which) + At(x, y));
    }
    void ShowModularContextMenu(int which, int x, int y) override
    {
        shown.push_back("modular " + std::to_string(which) + At(x, y));
    }
    // Starts with a space because it is appended straight after the code or the edit mark.
    static std::string At(int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); }
    std::vector<std::string> shown;
};

// Compares with no tolerance. That works here because both sides come from the same matrix
// builders with the same whole numbers.
bool SameMatrix(const mat4& a, const mat4& b)
{
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Has static storage, so the pointer ButtonOutlines returns stays valid after the call. The test
// compares that address, so an answer pointing to a copy of the points would fail.
const vec3 kOutline[3] = {vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1)};

// Answers the outline for elements of type 15 (button heads) with a
// placement 5 mm up, nothing for the others.
const vec3* ButtonOutlines(const Element* element, int& count, mat4& placement)
{
    // Returns before touching count or placement, so for other types the caller sees whatever
    // GetTrimAnchor put there beforehand. The element is dereferenced unchecked and must not be
    // null.
    if (element->GetType() != 15)
        return nullptr;
    count = 3;
    placement = Mat4Translation(vec3(0, 5, 0));
    return kOutline;
}

} // namespace

TEST(MainFrameBase, TrimAnchorsComeFromTheInstalledSourceOnAnIdentityStart)
{
    Element button;
    button.SetType(15);
    Element plain;
    // Junk start values: a count of 0 and an identity matrix afterwards can only come from the
    // lookup writing them.
    int count = -7;
    mat4 matrix = Mat4Translation(vec3(9, 9, 9));
    // No source (and no element): nothing, and the matrix is the identity.
    EXPECT_EQ(MainFrameBase::GetTrimAnchor(&button, count, matrix), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(SameMatrix(matrix, Mat4Identity()));
    // The source is installed for the class, not for one frame, and stays in place until the reset
    // at the end of the test.
    MainFrameBase::SetTrimAnchorSource(&ButtonOutlines);
    // ButtonOutlines would dereference the null element, so this passes only if the lookup stops
    // before calling the source.
    EXPECT_EQ(MainFrameBase::GetTrimAnchor(nullptr, count, matrix), nullptr);
    EXPECT_EQ(MainFrameBase::GetTrimAnchor(&button, count, matrix), kOutline);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(SameMatrix(matrix, Mat4Translation(vec3(0, 5, 0))));
    // Junk again, and count still holds 3 from the button. The source writes nothing for the plain
    // element, so the 0 and the identity below must be set by GetTrimAnchor itself.
    matrix = Mat4Translation(vec3(9, 9, 9));
    EXPECT_EQ(MainFrameBase::GetTrimAnchor(&plain, count, matrix), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(SameMatrix(matrix, Mat4Identity()));
    // The install point is one of the services a reset empties.
    ResetServices();
    // The same button that gave three points above gives none now. The reset also keeps the source
    // from reaching later tests in this process.
    EXPECT_EQ(MainFrameBase::GetTrimAnchor(&button, count, matrix), nullptr);
}

TEST(MainFrameBase, WithoutAWindowTheItemSlotsAnswerNothing)
{
    BareFrame frame;
    EXPECT_EQ(frame.CreateStyledMenu({QStringLiteral("Copy")}, 1), nullptr);
    EXPECT_EQ(frame.GetButtonHeadStyleAt(0), nullptr);
    EXPECT_EQ(frame.GetButtonHoleStyleAt(0), nullptr);
    EXPECT_FALSE(frame.HasCustomViews());
    EXPECT_EQ(frame.GetCustomViewCount(), 0);
    EXPECT_EQ(frame.GetCustomViewList(), nullptr);
    std::vector<CustomViewData*> views;
    // Compares addresses: the call must return the caller's own vector, not another one that
    // happens to be empty.
    EXPECT_EQ(&frame.GetCustomViews(views), &views);
    EXPECT_TRUE(views.empty());
    EXPECT_EQ(frame.GetPPEMainWidget(), nullptr);
    EXPECT_EQ(frame.GetEmulatorFabric(), nullptr);
    frame.SetEmulatorProgress(QStringLiteral("Calculating"), 10);
    // A non-zero start value shows that the call leaves its output parameter alone; a base that
    // wrote 0 would fail.
    double swatchLength = 200.0;
    frame.GetEmulatorSwatchLength(swatchLength);
    EXPECT_EQ(swatchLength, 200.0);
    // No dialog runs, so nothing is accepted and the values stay.
    bool accepted = true;
    // Starts as true, like accepted, but with the opposite expectation: accepted must turn false,
    // while option must come back unchanged.
    bool option = true;
    bool flag = true;
    std::pair<float, float> values{1.0f, 2.0f};
    float value = 3.0f;
    frame.ShowExportOptionsDialog1(accepted, option, values);
    EXPECT_FALSE(accepted);
    // Set back to true because the first dialog call has just made it false; otherwise the second
    // check would pass without the call writing anything.
    accepted = true;
    frame.ShowExportOptionsDialog2(accepted, option, flag, values, value);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(option);
    EXPECT_EQ(values, std::make_pair(1.0f, 2.0f));
    EXPECT_EQ(value, 3.0f);
}

TEST(MainFrameBase, EveryMenuByNameGoesThroughItsSharedOperationWithItsCode)
{
    using Show = std::function<void(MainFrameBase&)>;
    // Each entry pairs a call with the one line it must record. ShowPointContextMenu2D(3, 4), for
    // instance, has to arrive as ShowElementContextMenu2D(18, 3, 4, false), which gives "2D 18 at
    // 3,4". Since x and y differ, swapped coordinates would show, and the -1,9 entry checks that a
    // negative coordinate passes through unchanged.
    const std::vector<std::pair<Show, std::string>> cases = {
        {[](MainFrameBase& f) { f.ShowLineContextMenu2DType24(3, 4); }, "2D 24 at 3,4"},
        {[](MainFrameBase& f) { f.ShowLineContextMenu2DType24InEditMode(3, 4); }, "2D 24 edit at 3,4"},
        {[](MainFrameBase& f) { f.ShowInternalShapeContextMenu2D(3, 4); }, "2D 17 at 3,4"},
        {[](MainFrameBase& f) { f.ShowPointContextMenu2D(3, 4); }, "2D 18 at 3,4"},
        {[](MainFrameBase& f) { f.ShowOutlineLineContextMenu2D(3, 4); }, "2D 19 at 3,4"},
        {[](MainFrameBase& f) { f.ShowThickLineContextMenu2D(3, 4); }, "2D 28 at 3,4"},
        {[](MainFrameBase& f) { f.ShowButtonStyleContextMenu2D(3, 4); }, "2D 59 at 3,4"},
        {[](MainFrameBase& f) { f.ShowContextMenu2DType26(3, 4); }, "2D 26 at 3,4"},
        {[](MainFrameBase& f) { f.ShowContextMenu2DType27(3, 4); }, "2D 27 at 3,4"},
        {[](MainFrameBase& f) { f.ShowContextMenu2DType63(3, 4); }, "2D 63 at 3,4"},
        {[](MainFrameBase& f) { f.ShowContextMenu2DType32(3, 4); }, "2D 32 at 3,4"},
        {[](MainFrameBase& f) { f.ShowContextMenu2DType33(3, 4); }, "2D 33 at 3,4"},
        {[](MainFrameBase& f) { f.ShowContextMenu2DType56(3, 4); }, "2D 56 at 3,4"},
        {[](MainFrameBase& f) { f.ShowContextMenu2DType57(-1, 9); }, "2D 57 at -1,9"},
        {[](MainFrameBase& f) { f.ShowTextureEditContextMenu1(3, 4); }, "texture 1 at 3,4"},
        {[](MainFrameBase& f) { f.ShowTextureEditContextMenu2(3, 4); }, "texture 2 at 3,4"},
        {[](MainFrameBase& f) { f.ShowTextureEditContextMenu3(3, 4); }, "texture 3 at 3,4"},
        {[](MainFrameBase& f) { f.ShowTextureEditContextMenu4(3, 4); }, "texture 4 at 3,4"},
        {[](MainFrameBase& f) { f.ShowMeasureContextMenu3D1(3, 4); }, "measure 1 at 3,4"},
        {[](MainFrameBase& f) { f.ShowMeasureContextMenu3D2(3, 4); }, "measure 2 at 3,4"},
        {[](MainFrameBase& f) { f.ShowMeasureContextMenu3D3(3, 4); }, "measure 3 at 3,4"},
        {[](MainFrameBase& f) { f.ShowModularContextMenu1(3, 4); }, "modular 1 at 3,4"},
        {[](MainFrameBase& f) { f.ShowModularContextMenu2(3, 4); }, "modular 2 at 3,4"},
        {[](MainFrameBase& f) { f.ShowModularContextMenu3(3, 4); }, "modular 3 at 3,4"},
    };
    for (const auto& [show, expected] : cases) {
        // A new frame for each case keeps earlier lines out of the comparison.
        MenuFrame frame;
        show(frame);
        // Comparing the whole list fails on a missing call and on a second one, not just on a
        // wrong code.
        EXPECT_EQ(frame.shown, std::vector<std::string>{expected});
    }
    // The seam group's menu has flags of its own and no shared operation;
    // without a window no menu shows and the lookups answer nothing.
    MenuFrame frame;
    frame.ShowSeamGroupContextMenu2D(3, 4, true, false);
    EXPECT_TRUE(frame.shown.empty());
    // A null fabric gives -1, which cannot be mistaken for the first index, 0.
    EXPECT_EQ(frame.GetFabricIndex(nullptr), -1);
    EXPECT_EQ(frame.GetNextCustomResolutionNumber(), 0);
}
