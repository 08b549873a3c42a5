// The texts beside the cursor in the 2D window: the seam length label and
// its warning colour, the number format of the display unit, the M:N sewing
// prompts, the labels of a length change and the auto-save notice, which
// keeps the prompts out while it shows.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/Fake2DWindow.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;
using Label = PatternEditor::CursorLabel;

namespace {

class PatternEditorLabelsTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        garment.frame.Set2DWindowHost(&window);
        unitCode = Library::GetInstance()->GetCurrentUnitRef();
        Library::GetInstance()->SetUnitCode(kMillimetres);
    }
    void TearDown() override { Library::GetInstance()->SetUnitCode(unitCode); }

    PatternEditor& Editor() { return garment.editor; }

    static bool Has(const std::vector<Label>& labels, const char* text)
    {
        for (const Label& label : labels) {
            if (label.text == QLatin1String(text))
                return true;
        }
        return false;
    }

    static constexpr int kMillimetres = 4;
    QuilvanixTest::LibraryPatternEditor garment;
    Fake2DWindow window;
    int unitCode = kMillimetres;
};

// Two patterns sewn along their bottom edges: side 0 runs over the lines
// between the x positions of edge0, side 1 over those of edge1.
struct Seam {
    Seam(const std::vector<float>& edge0, const std::vector<float>& edge1)
        : a(QuilvanixTest::MakeEdgePattern(edge0))
        , b(QuilvanixTest::MakeEdgePattern(edge1))
        , group(QuilvanixTest::SewLines(*a, edge0.size() - 1, *b, edge1.size() - 1))
    {
    }

    std::unique_ptr<Pattern> a;
    std::unique_ptr<Pattern> b;
    std::unique_ptr<SeamLinePairGroup> group;
};

bool Same(const vec3& a, const vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

TEST_F(PatternEditorLabelsTest, SeamLengthTurnsRedAtAnInchOfDifference)
{
    struct Case {
        float first;
        vec3 colour;
        const char* text;
    };
    // Side 1 is 25.4 mm long; side 0 longer by an inch, or by a little less.
    const Case cases[] = {
        {50.8f, PatternEditor::kLabelRed, "25.4 (50.8 / 25.4)"},
        {50.79f, PatternEditor::kSewingBlue, "25.4 (50.8 / 25.4)"},
        {25.4f, PatternEditor::kSewingBlue, "0.0 (25.4 / 25.4)"},
    };
    for (const Case& c : cases) {
        Seam seam({0.0f, c.first}, {0.0f, 25.4f});
        const Label label = PatternEditor::MakeSeamLengthLabel(*seam.group, vec2(0, 0));
        EXPECT_TRUE(Same(label.colour, c.colour)) << c.first;
        EXPECT_EQ(label.text.toStdString(), c.text);
        // 20 px right and 45 px down of the cursor (1 px = 1 mm).
        EXPECT_FLOAT_EQ(label.position.x, 20.0f);
        EXPECT_FLOAT_EQ(label.position.y, -45.0f);
    }
    // The shorter side first: the difference is negative, and still red.
    Seam reversed({0.0f, 25.4f}, {0.0f, 60.0f});
    const Label label = PatternEditor::MakeSeamLengthLabel(*reversed.group, vec2(0, 0));
    EXPECT_EQ(label.text.toStdString(), "-34.6 (25.4 / 60.0)");
    EXPECT_TRUE(Same(label.colour, PatternEditor::kLabelRed));
}

TEST_F(PatternEditorLabelsTest, NumbersTakeTheDisplayUnitAndItsDecimals)
{
    Library* library = Library::GetInstance();
    // Inches with their three decimals, centimetres with two.
    library->SetUnitCode(2);
    EXPECT_EQ(PatternEditor::FormatDisplayLength(254.0f).toStdString(), "10.000");
    library->SetUnitCode(3);
    EXPECT_EQ(PatternEditor::FormatDisplayLength(254.0f).toStdString(), "25.40");
    library->SetUnitCode(kMillimetres);
    EXPECT_EQ(PatternEditor::FormatDisplayLength(254.0f).toStdString(), "254.0");
}

TEST_F(PatternEditorLabelsTest, ManyToManyPromptsFollowTheActiveSide)
{
    struct Case {
        int mode;
        unsigned int side;
        size_t lines;
        const char* text;
    };
    const Case cases[] = {
        {6, 0, 1, "Select a segment to begin M Sewing"},
        {6, 0, 2, "Press Enter to complete M Sewing"},
        {6, 1, 1, "Select a segment to begin N Sewing"},
        {6, 1, 2, "Press Enter to complete N Sewing"},
        {8, 0, 1, "Click on a point or segment to begin M Free Sewing"},
        {8, 1, 1, "Click on a point or segment to begin N Free Sewing"},
        {8, 0, 2, "Press Enter to complete M Sewing"},
        {8, 1, 2, "Press Enter to complete N Sewing"},
    };
    for (const Case& c : cases) {
        const std::vector<float> edge = c.lines == 1 ? std::vector<float>{0, 50} : std::vector<float>{0, 50, 100};
        Seam seam(edge, edge);
        Label prompt;
        ASSERT_TRUE(PatternEditor::MakeSewingPrompt(c.mode, *seam.group, c.side, vec2(0, 0), prompt));
        EXPECT_EQ(prompt.text.toStdString(), c.text) << c.mode << " " << c.side << " " << c.lines;
        EXPECT_TRUE(prompt.promptFont);
        EXPECT_FLOAT_EQ(prompt.position.x, 25.0f);
        EXPECT_FLOAT_EQ(prompt.position.y, -30.0f);
    }
    Seam seam({0, 50}, {0, 50});
    Label prompt;
    EXPECT_FALSE(PatternEditor::MakeSewingPrompt(5, *seam.group, 0, vec2(0, 0), prompt)) << "1:1 sewing";
}

TEST_F(PatternEditorLabelsTest, LengthChangeLabelsSitAtTheMovedEnds)
{
    const vec2 start(0, 0);
    const vec2 end(10, 0);
    // Too small a change shows nothing.
    EXPECT_TRUE(PatternEditor::MakeChangeLengthLabels(start, vec2(1, 0), start, vec2(1.000005f, 0), 2).empty());

    // Both ends move: half the change at each.
    const std::vector<Label> both = PatternEditor::MakeChangeLengthLabels(start, end, vec2(-1, 0), vec2(11, 0), 1);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].text.toStdString(), "1.0");
    EXPECT_FLOAT_EQ(both[0].position.x, -0.5f);
    EXPECT_FLOAT_EQ(both[1].position.x, 10.5f);
    EXPECT_TRUE(Same(both[0].colour, Rgb(ColorAndStyle::GetInstance()->Translation_Ghost_Color)));

    // The end, or the start, takes the whole change.
    const std::vector<Label> atEnd = PatternEditor::MakeChangeLengthLabels(start, end, start, vec2(6, 0), 2);
    ASSERT_EQ(atEnd.size(), 1u);
    EXPECT_EQ(atEnd[0].text.toStdString(), "-4.0");
    EXPECT_FLOAT_EQ(atEnd[0].position.x, 8.0f);
    const std::vector<Label> atStart = PatternEditor::MakeChangeLengthLabels(start, end, vec2(-4, 0), end, 0);
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_EQ(atStart[0].text.toStdString(), "4.0");
    EXPECT_FLOAT_EQ(atStart[0].position.x, -2.0f);
}

TEST_F(PatternEditorLabelsTest, OutlineDartShowsItsLengthAndHalfWidths)
{
    const vec2 dart[4] = {vec2(-10, 0), vec2(0, 40), vec2(10, 0), vec2(0, 0)};
    const std::vector<Label> labels = PatternEditor::MakeOutlineDartLabels(dart);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text.toStdString(), "40.0");
    EXPECT_FLOAT_EQ(labels[0].position.y, 20.0f);
    EXPECT_EQ(labels[1].text.toStdString(), "10.0");
    EXPECT_FLOAT_EQ(labels[1].position.x, -5.0f);
    EXPECT_EQ(labels[2].text.toStdString(), "10.0");
    EXPECT_FLOAT_EQ(labels[2].position.x, 5.0f);
}

// The notice shows only with the main window's action on and after a save;
// while it shows, the M:N and pivot prompts stay away.
TEST_F(PatternEditorLabelsTest, AutoSaveNoticeKeepsThePromptsAway)
{
    window.SetMode(6);
    Editor().GetSewingGroup();
    const char* prompt = "Select a segment to begin M Sewing";
    EXPECT_TRUE(Has(Editor().CollectCursorLabels(vec2(0, 0), false), prompt));

    Editor().NotifyAutoSaved();
    EXPECT_FALSE(Editor().IsAutoSaveNoticeShowing()) << "the action is off";
    Editor().SetAutoSaveNoticeEnabled(true);
    EXPECT_TRUE(Editor().IsAutoSaveNoticeShowing());
    std::vector<Label> labels = Editor().CollectCursorLabels(vec2(0, 0), false);
    EXPECT_FALSE(Has(labels, prompt));
    EXPECT_TRUE(Has(labels, "Auto Saved"));

    // The pivot prompt of Transform Pattern, over the pivot of a selected
    // pattern.
    std::unique_ptr<Pattern> pattern = QuilvanixTest::MakeEdgePattern({0, 100});
    Editor().GetPatterns().push_back(pattern.get());
    Editor().AddChild(pattern.get());
    pattern->Select();
    Editor().GetSelectionBox().SetPivotHovered(true);
    window.SetMode(21);
    const char* pivot = "Double-click to activate Pivot.";
    EXPECT_FALSE(Has(Editor().CollectCursorLabels(vec2(0, 0), false), pivot));
    Editor().NotifyAutoSaved(0);
    labels = Editor().CollectCursorLabels(vec2(0, 0), false);
    EXPECT_TRUE(Has(labels, pivot)) << "the notice has run out";
    EXPECT_FALSE(Has(labels, "Auto Saved"));
    pattern.reset();
}
