// A notch's shape, angle, corner direction and flip as the property page
// reads and writes them, and how a change reaches the linked twins.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Shape2DFixtures.h"
#include "Source/PatternEditor/Line/LineFixtures.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Shape/Notch.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Sets the three shape fields and leaves angle, corner direction and flags at their defaults.
NotchInfo WithShape(uint32_t code, float width, float length)
{
    NotchInfo info;
    info.uiNotchType = code;
    info.fWidth = width;
    info.fLength = length;
    return info;
}

// A straight line along x with its instanced copy and mirrored twin, each
// holding one notch at the same index.
struct LinkedNotches {
    LineSet set;
    Line* line = nullptr;
    Line* copy = nullptr;
    Line* twin = nullptr;
    Notch* notch = nullptr;

    explicit LinkedNotches(float parameter = 0.5f, const NotchInfo& info = NotchInfo())
    {
        line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0));
        copy = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0));
        twin = set.AddLine(set.AddPoint(0, 0), set.AddPoint(-40, 0));
        // The copy is reached through the link and the mirrored twin through the partner, so a
        // change to one notch has two separate routes to travel.
        line->LinkWith(copy);
        line->SetPartner(twin);
        notch = line->AddNotch(parameter, info);
        copy->AddNotch(parameter, info);
        twin->AddNotch(parameter, info);
    }
    // Relies on each line having exactly this notch at index 0; the lines keep ownership.
    std::vector<Notch*> All() const { return {notch, copy->GetNotches()[0], twin->GetNotches()[0]}; }
};

// A line along +x into a corner at (40, 0), where the next line turns up.
struct LineIntoCorner {
    LineSet set;
    // Members are initialised in the order they are declared, so set must come first and corner
    // before the two lines. Both lines share this one point, which is what makes it a corner.
    Point* corner = set.AddPoint(40, 0);
    Line* line = set.AddLine(set.AddPoint(0, 0), corner);
    Line* next = set.AddLine(corner, set.AddPoint(40, 30));
};

} // namespace

TEST(NotchShape, TypeIndexReadsEveryShapeCode)
{
    struct Case {
        uint32_t code;
        float width;
        int index;
    };
    // Code 4 stands for both V and I, and the width decides: 5 gives V, while 0 or a trace such as
    // 1.5e-5 gives I. Unknown codes give 6, one past the last of the six names.
    const Case cases[] = {{80, 3, 0}, {4, 5, 1},  {4, 0, 2}, {4, 1.5e-5f, 2}, {82, 3, 3},
                          {83, 3, 4}, {81, 3, 5}, {0, 3, 6}, {99, 0, 6}};
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0));
    for (const Case& c : cases) {
        Notch* notch = line->AddNotch(0.5f, WithShape(c.code, c.width, 7.0f));
        EXPECT_EQ(notch->GetTypeIndex(), c.index) << "code " << c.code << " width " << c.width;
    }
    EXPECT_EQ(line->GetNotches()[0]->GetTypeNames(), QStringList({"T", "V", "I", "L", "U", "Box"}));
}

TEST(NotchShape, ChoosingAShapeWritesItsCodeAndTheVWidth)
{
    struct Case {
        int index;
        float length;
        uint32_t code;
        float width;
    };
    // Width 2 marks the shapes that keep the width.
    const Case cases[] = {{0, 7, 80, 2}, {1, 7, 4, 5},  {1, 14, 4, 10}, {1, 0, 4, 5},  {2, 7, 4, 0},
                          {3, 7, 82, 2}, {4, 7, 83, 2}, {5, 7, 81, 2},  {6, 7, 83, 2}, {-1, 7, 83, 2}};
    for (const Case& c : cases) {
        LineSet set;
        Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0));
        // Starts with code 83 and width 2, so the rows for indices 6 and -1 show that an index out
        // of range changes nothing.
        Notch* notch = line->AddNotch(0.5f, WithShape(83, 2.0f, c.length));
        notch->SetTypeIndex(c.index);
        EXPECT_EQ(notch->GetNotchInfo().uiNotchType, c.code) << "index " << c.index;
        EXPECT_FLOAT_EQ(notch->GetNotchInfo().fWidth, c.width) << "index " << c.index;
        if (c.index >= 0 && c.index < 6) {
            EXPECT_EQ(notch->GetTypeIndex(), c.index);
        }
    }
}

TEST(NotchShape, SettersReachTheLinkedTwinsAndNothingWithoutALine)
{
    LinkedNotches linked;
    // Only one notch is changed, yet all three must end up with the same values. The local angle
    // is measured from the line, so the mirrored twin also reads 45 and not a mirrored angle.
    linked.notch->SetTypeIndex(4);
    linked.notch->SetFlip(true);
    linked.notch->SetDirectionIndex(2);
    linked.notch->SetLocalAngle(45.0f);
    for (Notch* notch : linked.All()) {
        EXPECT_EQ(notch->GetNotchInfo().uiNotchType, 83u);
        EXPECT_TRUE(notch->IsFlipped());
        EXPECT_EQ(notch->GetDirectionIndex(), 2);
        EXPECT_EQ(notch->GetLocalAngle(), 45.0f);
        EXPECT_EQ(notch->IsCustomAngle(), 1);
    }

    // Without a line the setters do nothing, so the values below are the defaults. Had the type
    // been written, the code would be 80 instead of 4.
    Notch loose(nullptr, 0.5f);
    loose.SetTypeIndex(0);
    loose.SetFlip(true);
    loose.SetLocalAngle(30.0f);
    loose.SetCustomAngle(1);
    loose.SetDirectionIndex(1);
    EXPECT_EQ(loose.GetNotchInfo().uiNotchType, 4u);
    EXPECT_FALSE(loose.IsFlipped());
    EXPECT_EQ(loose.IsCustomAngle(), 0);
    EXPECT_EQ(loose.GetDirectionIndex(), 3);
    EXPECT_EQ(loose.GetLocalAngle(), 0.0f);
}

TEST(NotchAngle, CustomModeAndLocalAngle)
{
    LineSet set;
    Line* line = set.AddLine(set.AddPoint(0, 0), set.AddPoint(40, 0));
    Notch* notch = line->AddNotch(0.5f, NotchInfo());
    EXPECT_EQ(notch->IsCustomAngle(), 0);
    EXPECT_EQ(notch->GetAngleModeNames(), QStringList({"Perpendicular", "Custom"}));

    // Setting an angle other than 90 switches to custom mode by itself.
    notch->SetLocalAngle(60.0f);
    EXPECT_EQ(notch->IsCustomAngle(), 1);
    // The line runs along +x and the material lies on its left.
    EXPECT_NEAR(notch->GetNotchInfo().fAngle, 60.0f, 1e-4f);
    // The notch is already custom, so asking again must not reset the angle.
    notch->SetCustomAngle(1);
    EXPECT_EQ(notch->GetLocalAngle(), 60.0f);

    // Going back to perpendicular discards the 60 and restores 90, in the local angle and the
    // drawn one.
    notch->SetCustomAngle(0);
    EXPECT_EQ(notch->IsCustomAngle(), 0);
    EXPECT_EQ(notch->GetLocalAngle(), 90.0f);
    EXPECT_NEAR(notch->GetNotchInfo().fAngle, 90.0f, 1e-4f);

    // The mode is stored apart from the angle: switching to custom keeps 90 and still reads as
    // custom, whereas typing 90 below goes back to perpendicular.
    notch->SetCustomAngle(1);
    EXPECT_EQ(notch->GetLocalAngle(), 90.0f);
    EXPECT_EQ(notch->IsCustomAngle(), 1);
    // Typing 90 makes it perpendicular again; a hair away stays custom.
    notch->SetLocalAngle(90.0f);
    EXPECT_EQ(notch->IsCustomAngle(), 0);
    notch->SetLocalAngle(90.001f);
    EXPECT_EQ(notch->IsCustomAngle(), 1);

    // The drawn direction stays in [0, 360).
    notch->SetLocalAngle(360.0f);
    EXPECT_GE(notch->GetNotchInfo().fAngle, 0.0f);
    EXPECT_LT(notch->GetNotchInfo().fAngle, 360.0f);
    LineSet otherSet;
    // This line runs along -x, so its base direction is 180 degrees and a local angle of 30 is
    // drawn at 210.
    Line* backwards = otherSet.AddLine(otherSet.AddPoint(40, 0), otherSet.AddPoint(0, 0));
    Notch* reversed = backwards->AddNotch(0.5f, NotchInfo());
    reversed->SetLocalAngle(30.0f);
    EXPECT_NEAR(reversed->GetNotchInfo().fAngle, 210.0f, 1e-3f);
}

TEST(NotchDirection, IndexCodesAndTheCornerRule)
{
    LineIntoCorner corner;

    Notch* middle = corner.line->AddNotch(0.5f, NotchInfo());
    EXPECT_EQ(middle->GetDirectionIndex(), 3);
    // A neighbour alone is not enough; at parameter 0.5 the notch is not on a corner, so there is
    // nothing to choose.
    middle->SetNeighbourLine(corner.next);
    EXPECT_FALSE(middle->HasDirectionChoice());

    // A notch at an end gets direction code 1 from the corner rule.
    Notch* atEnd = corner.line->AddNotch(1.0f, NotchInfo());
    EXPECT_EQ(atEnd->GetDirectionIndex(), 0);
    EXPECT_FALSE(atEnd->HasDirectionChoice()); // no second line yet
    atEnd->SetNeighbourLine(corner.next);
    EXPECT_TRUE(atEnd->HasDirectionChoice());
    // Ends on 0 so that the two refused values after the loop can be seen to leave it. The stored
    // code is the index plus one.
    for (int index : {1, 2, 0}) {
        atEnd->SetDirectionIndex(index);
        EXPECT_EQ(atEnd->GetDirectionIndex(), index);
        EXPECT_EQ(atEnd->GetNotchInfo().uiNotchNomalType, static_cast<uint32_t>(index + 1));
    }
    // Index 3 is what the getter reports for a notch without a corner rule, but it cannot be
    // chosen through the setter.
    atEnd->SetDirectionIndex(3);
    atEnd->SetDirectionIndex(-1);
    EXPECT_EQ(atEnd->GetDirectionIndex(), 0);
    EXPECT_EQ(atEnd->GetDirectionNames(), QStringList({"Point (Center)", "Segment 1", "Segment 2"}));
}

TEST(NotchAngle, BaseDirectionByCornerRuleAndFlip)
{
    LineIntoCorner corner;
    Notch* notch = corner.line->AddNotch(1.0f, NotchInfo());
    notch->SetNeighbourLine(corner.next);

    struct Case {
        int directionIndex;
        float angle;
    };
    // Segment 1: the line's tangent; Segment 2: the next line's; the point
    // rule: the direction between them.
    for (const Case& c : {Case{1, 90.0f}, Case{2, 180.0f}, Case{0, 135.0f}}) {
        // The base directions are 0 degrees for this line, 90 for the next one and 45 halfway
        // between them. Adding the local 90 gives 90, 180 and 135.
        notch->SetDirectionIndex(c.directionIndex);
        notch->SetLocalAngle(90.0f);
        EXPECT_NEAR(notch->GetNotchInfo().fAngle, c.angle, 1e-3f) << "direction " << c.directionIndex;
    }

    // A flip reverses the base direction; the angle follows at the next
    // update only.
    notch->SetDirectionIndex(1);
    notch->SetLocalAngle(90.0f);
    // The flag changes at once but the drawn angle stays at 90. UpdateAngle then takes the
    // reversed base of 180 and adds 90, giving 270.
    notch->SetFlip(true);
    EXPECT_NEAR(notch->GetNotchInfo().fAngle, 90.0f, 1e-3f);
    notch->UpdateAngle();
    EXPECT_NEAR(notch->GetNotchInfo().fAngle, 270.0f, 1e-3f);

    // The corner rules need the notch on the corner.
    Notch* middle = corner.line->AddNotch(0.5f, NotchInfo());
    middle->SetNeighbourLine(corner.next);
    // Segment 2 would give 180 on the corner. In mid-line the notch falls back to its own line's
    // tangent, so the result is 0 + 90.
    middle->SetDirectionIndex(2);
    middle->SetLocalAngle(90.0f);
    EXPECT_NEAR(middle->GetNotchInfo().fAngle, 90.0f, 1e-3f);

    // Without a line there is no tangent, and the base direction falls back to the x axis.
    Notch loose(nullptr, 0.5f);
    EXPECT_EQ(loose.GetBaseDirection().x, 1.0f);
    EXPECT_EQ(loose.GetDirection().y, 0.0f);
}

TEST(NotchUpdate, SnapsToLineEndsAndFindsTheCornerNeighbour)
{
    // Counter-clockwise: the material lies left of every line.
    auto shape = MakePolygon(Square(0, 0, 100));
    const LineList& outline = shape->GetLineList();
    ASSERT_EQ(outline.size(), 4u);
    Line* bottom = outline[0];

    // The three parameters bracket the snapping distance: 0.996 and 0.004 are pulled to 1 and 0,
    // while 0.994 stays where it is.
    Notch* nearEnd = bottom->AddNotch(0.996f, NotchInfo());
    Notch* notQuite = bottom->AddNotch(0.994f, NotchInfo());
    Notch* nearStart = bottom->AddNotch(0.004f, NotchInfo());
    // Gives the mid-line notch a corner code and a neighbour it has no right to, so that the
    // update has something to clear.
    NotchInfo stale;
    stale.uiNotchNomalType = 3;
    Notch* middle = bottom->AddNotch(0.5f, stale);
    middle->SetNeighbourLine(outline[1]);

    for (Notch* notch : bottom->GetNotches())
        notch->Update(shape.get());
    EXPECT_EQ(nearEnd->GetLineParameter(), 1.0f);
    EXPECT_EQ(nearEnd->GetNeighbourLine(), outline[1]);
    EXPECT_EQ(nearEnd->GetDirectionIndex(), 0);
    EXPECT_TRUE(nearEnd->HasDirectionChoice());
    // Point rule at a right-angled corner: halfway between the two normals.
    EXPECT_NEAR(nearEnd->GetNotchInfo().fAngle, 135.0f, 1e-3f);
    EXPECT_EQ(nearStart->GetLineParameter(), 0.0f);
    // The start of the first line meets the end of the last, so the search for a neighbour has to
    // wrap round the outline.
    EXPECT_EQ(nearStart->GetNeighbourLine(), outline[3]);
    EXPECT_FLOAT_EQ(notQuite->GetLineParameter(), 0.994f);
    EXPECT_FALSE(notQuite->HasDirectionChoice());
    // Index 3 and a null neighbour show that the corner code and the line set above are both gone.
    EXPECT_EQ(middle->GetDirectionIndex(), 3);
    EXPECT_EQ(middle->GetNeighbourLine(), nullptr);
    EXPECT_TRUE(nearEnd->GetNotchInfo().sideFlag);

    // Turning the shape into a hole puts the material on the other side of the line; the notch
    // picks this up in its next Update, so the order of these two calls matters.
    shape->SetHole(true);
    nearEnd->Update(shape.get());
    EXPECT_FALSE(nearEnd->GetNotchInfo().sideFlag);
    nearEnd->Update(nullptr); // no shape: nothing changes
    EXPECT_FALSE(nearEnd->GetNotchInfo().sideFlag);
}
