#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Simulation/MatrixMath.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element.h"
#include "Source/Ingredient/Services.h"

using namespace Quilvane;

namespace {

class BareFrame : public MainFrameBase {};

bool SameMatrix(const mat4& a, const mat4& b)
{
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

const vec3 kOutline[3] = {vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1)};

// Answers the outline for elements of type 15 (button heads) with a
// placement 5 mm up, nothing for the others.
const vec3* ButtonOutlines(const Element* element, int& count, mat4& placement)
{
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
    int count = -7;
    mat4 matrix = Mat4Translation(vec3(9, 9, 9));
    // No source (and no element): nothing, and the matrix is the identity.
    EXPECT_EQ(MainFrameBase::GetTrimAnchor(&button, count, matrix), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(SameMatrix(matrix, Mat4Identity()));
    MainFrameBase::SetTrimAnchorSource(&ButtonOutlines);
    EXPECT_EQ(MainFrameBase::GetTrimAnchor(nullptr, count, matrix), nullptr);
    EXPECT_EQ(MainFrameBase::GetTrimAnchor(&button, count, matrix), kOutline);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(SameMatrix(matrix, Mat4Translation(vec3(0, 5, 0))));
    matrix = Mat4Translation(vec3(9, 9, 9));
    EXPECT_EQ(MainFrameBase::GetTrimAnchor(&plain, count, matrix), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(SameMatrix(matrix, Mat4Identity()));
    // The install point is one of the services a reset empties.
    ResetServices();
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
    EXPECT_EQ(&frame.GetCustomViews(views), &views);
    EXPECT_TRUE(views.empty());
    EXPECT_EQ(frame.GetEmulatorWidget(), nullptr);
    std::shared_ptr<EmulatorData> result;
    EXPECT_EQ(frame.GetEmulatorResult(result), nullptr);
    EXPECT_EQ(result, nullptr);
    // No dialog runs, so nothing is accepted and the values stay.
    bool accepted = true;
    bool option = true;
    bool flag = true;
    std::pair<float, float> values{1.0f, 2.0f};
    float value = 3.0f;
    frame.ShowExportOptionsDialog1(accepted, option, values);
    EXPECT_FALSE(accepted);
    accepted = true;
    frame.ShowExportOptionsDialog2(accepted, option, flag, values, value);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(option);
    EXPECT_EQ(values, std::make_pair(1.0f, 2.0f));
    EXPECT_EQ(value, 3.0f);
}
