// Repeating a print across its pattern: along its width, its height or over
// the whole pattern, reverting to the original placement, the saved repeat
// and the editor's one-step undoable repeat of the selected prints.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

using namespace Quilvane;

namespace {

// A width by height rectangle with its corner at the origin.
std::unique_ptr<Pattern> MakeRectanglePattern(float width, float height)
{
    QuilvanixTest::AddTestFabric();
    auto pattern = std::make_unique<Pattern>();
    const vec2 corners[] = {vec2(0, 0), vec2(width, 0), vec2(width, height), vec2(0, height)};
    Point* points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = pattern->AppendOutlinePoint(new Point(corners[i], false));
    for (int i = 0; i < 4; ++i)
        pattern->AppendOutlineLine(new Line(points[i], points[(i + 1) % 4], false, ElementOrigin()));
    // Indices, lines and bounds are brought up to date once the outline is complete, with the
    // bounds last because they depend on the rest.
    pattern->GetPointList().UpdatePointIndices();
    pattern->RefreshLines();
    pattern->RefreshBounds(true, false);
    return pattern;
}

// A print of 100 by 50 sits in the middle of a pattern of 400 by 300, covering x 150 to 250 and y
// 125 to 175. The expected factors follow from these sizes: 4 across and 6 up.
class PrintRepeatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Released from the unique_ptr because the pattern is handed to the editor, which clears
        // it in TearDown.
        pattern = MakeRectanglePattern(400.0f, 300.0f).release();
        PatternList patterns(false);
        patterns.push_back(pattern);
        editor().AddPatterns(patterns, false, nullptr);
        const vec2 centre(200.0f, 150.0f);
        print = editor().AddGraphic(pattern, QStringLiteral("/nowhere/logo.png"), 0, 100.0f, 50.0f, &centre, true,
                                    ElementOrigin());
        ASSERT_NE(print, nullptr);
        // SetGraphicRepeat works on the selected prints, so the editor's tests depend on the print
        // being selected from the start.
        ASSERT_TRUE(print->IsSelected());
        // The placement before any repeat, which each revert in place is measured against.
        placed = print->GetLocalMatrix();
    }

    void TearDown() override
    {
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    PatternEditor& editor() { return garment.editor; }

    void ExpectBox(float width, float height, const vec2& centre, const char* what)
    {
        // The box is stored with the print, so it is refreshed before reading; otherwise the
        // values could date from before the repeat.
        print->RefreshBounds(false, false);
        const BoundingRectangle& box = print->GetOutlineBounds();
        EXPECT_NEAR(box.GetWidth(), width, 1e-2f) << what;
        EXPECT_NEAR(box.GetHeight(), height, 1e-2f) << what;
        EXPECT_NEAR(box.GetCenter().x, centre.x, 1e-2f) << what;
        EXPECT_NEAR(box.GetCenter().y, centre.y, 1e-2f) << what;
    }

    // Checks the size of one tile on the front face. A repeat stretches the print's outline and
    // shrinks this size by the same factor, so the two are checked side by side.
    void ExpectSizes(const vec2& size, const char* what)
    {
        const vec2 got = print->GetFaceTextureSize(kFaceFront);
        EXPECT_NEAR(got.x, size.x, 1e-3f) << what;
        EXPECT_NEAR(got.y, size.y, 1e-3f) << what;
    }

    void ExpectPlacedMatrix(const char* what)
    {
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(print->GetLocalMatrix()[i], placed[i], 1e-4f) << what << " element " << i;
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Pattern* pattern = nullptr;
    PrintTexture* print = nullptr;
    mat3 placed{};
};

TEST_F(PrintRepeatTest, EachRepeatStretchesThePrintAndShrinksItsTexturesByTheSameFactor)
{
    // Width and height are the outline's box after the repeat, and sizes is the tile size that
    // goes with it. For X that is 400 / 100 = 4 and so 100 / 4 = 25; for Y it is 300 / 50 = 6 and
    // so 50 / 6.
    struct Case {
        int type;
        float width;
        float height;
        vec2 sizes;
    };
    // The axis line of X meets the pattern 400 apart (factor 4), that of Y
    // 300 apart (factor 6); over the pattern both at once.
    const Case cases[] = {{PrintTexture::kRepeatXAxis, 400.0f, 50.0f, vec2(25.0f, 50.0f)},
                          {PrintTexture::kRepeatYAxis, 100.0f, 300.0f, vec2(100.0f, 50.0f / 6.0f)},
                          {PrintTexture::kRepeatPattern, 400.0f, 300.0f, vec2(25.0f, 50.0f / 6.0f)}};
    for (const Case& c : cases) {
        const std::string name = "type " + std::to_string(c.type);
        print->SetRepeatType(c.type);
        EXPECT_EQ(print->GetRepeatType(), c.type) << name;
        EXPECT_FALSE(print->IsOriginal()) << name;
        ExpectBox(c.width, c.height, vec2(200.0f, 150.0f), name.c_str());
        ExpectSizes(c.sizes, name.c_str());

        // Reverting inside the loop also gives the next type a single print to start from.
        print->SetRepeatType(PrintTexture::kRepeatNone);
        EXPECT_EQ(print->GetRepeatType(), PrintTexture::kRepeatNone) << name;
        EXPECT_TRUE(print->IsOriginal()) << name;
        ExpectPlacedMatrix(name.c_str());
        ExpectSizes(vec2(100.0f, 50.0f), name.c_str());
        // The repeat may shift the texture within the print, so a full revert has to bring this
        // back to zero too.
        const vec2 shift = print->GetGrainTranslation();
        EXPECT_NEAR(shift.x, 0.0f, 1e-3f) << name;
        EXPECT_NEAR(shift.y, 0.0f, 1e-3f) << name;
    }
}

TEST_F(PrintRepeatTest, SwitchingBetweenRepeatsStartsFromTheOriginal)
{
    print->SetRepeatType(PrintTexture::kRepeatPattern);
    print->SetRepeatType(PrintTexture::kRepeatXAxis);
    // The height of 50 is the proof: an X repeat built on the stretched print would keep the
    // pattern's 300.
    ExpectBox(400.0f, 50.0f, vec2(200.0f, 150.0f), "X after pattern");
    ExpectSizes(vec2(25.0f, 50.0f), "X after pattern");
}

TEST_F(PrintRepeatTest, ARotatedPrintOverThePatternCoversTheWholeRegion)
{
    print->RotateAboutPoint(45.0f, vec2(200.0f, 150.0f));
    print->SetRepeatType(PrintTexture::kRepeatPattern);
    ASSERT_EQ(print->GetRepeatType(), PrintTexture::kRepeatPattern);
    print->RefreshBounds(false, false);
    const BoundingRectangle& box = print->GetOutlineBounds();
    // Bounds and not equalities: a turned rectangle that covers the pattern has to reach beyond
    // it.
    EXPECT_LE(box.GetMin().x, 0.0f);
    EXPECT_LE(box.GetMin().y, 0.0f);
    EXPECT_GE(box.GetMax().x, 400.0f);
    EXPECT_GE(box.GetMax().y, 300.0f);
}

TEST_F(PrintRepeatTest, ARevertedPrintOnTheOutlineMovesToThePatternCentre)
{
    // Its corner on the pattern's corner point.
    print->TranslateByWorldOffset(vec2(50.0f, 25.0f) - print->GetBoundingBoxCenter());
    // The print now covers x 0 to 100 and y 0 to 50, so the repeat runs along the pattern's lower
    // edge.
    print->SetRepeatType(PrintTexture::kRepeatXAxis);
    ExpectBox(400.0f, 50.0f, vec2(200.0f, 25.0f), "along the edge");
    print->SetRepeatType(PrintTexture::kRepeatNone);
    EXPECT_TRUE(print->IsOriginal());
    // The centre is (200, 150) and not the (50, 25) it was moved to: a print whose original
    // touches the outline is not put back there.
    ExpectBox(100.0f, 50.0f, vec2(200.0f, 150.0f), "reverted");
    ExpectSizes(vec2(100.0f, 50.0f), "reverted");
}

TEST_F(PrintRepeatTest, APrintReachingOutOfThePatternWidensTheRegion)
{
    // One corner lies inside the pattern, the others beyond its right side.
    print->TranslateByWorldOffset(vec2(420.0f, 150.0f) - print->GetBoundingBoxCenter());
    print->SetRepeatType(PrintTexture::kRepeatXAxis);
    // The print covers x 370 to 470 and the pattern 0 to 400. Together they span 0 to 470, which
    // gives the centre 235 and the factor 470 / 100 = 4.7.
    ExpectBox(470.0f, 50.0f, vec2(235.0f, 150.0f), "union");
    ExpectSizes(vec2(100.0f / 4.7f, 50.0f), "union");
}

TEST_F(PrintRepeatTest, APrintWithoutAPatternIsNotRepeatedAndACopyKeepsTheRepeat)
{
    PrintTexture alone;
    // Gives the print an outline but no pattern, so there is nothing to measure a repeat against
    // and the request is ignored.
    alone.LayImageRectangle(vec2(0.0f, 0.0f), 100.0f, 50.0f);
    alone.SetRepeatType(PrintTexture::kRepeatPattern);
    EXPECT_EQ(alone.GetRepeatType(), PrintTexture::kRepeatNone);
    EXPECT_TRUE(alone.IsOriginal());

    print->SetRepeatType(PrintTexture::kRepeatYAxis);
    // The copy comes back as a raw pointer that the caller has to free.
    std::unique_ptr<PrintTexture> copy(print->CopyPrint(vec2(10.0f, 0.0f), false));
    EXPECT_EQ(copy->GetRepeatType(), PrintTexture::kRepeatYAxis);
    EXPECT_FALSE(copy->IsOriginal());
    // Element 6 is the x offset of the matrix. The copy's saved original moves by the same 10 as
    // the copy, or a later revert would drop it onto the print it came from.
    EXPECT_NEAR(copy->GetOriginalRepeatParameters().matrix[6], placed[6] + 10.0f, 1e-4f);
}

TEST_F(PrintRepeatTest, MovingOrTurningARepeatedPrintEditsItsOriginalAndRepeatsAgain)
{
    print->SetRepeatType(PrintTexture::kRepeatYAxis);
    print->TranslateWithTwins(vec2(30.0f, 0.0f));
    EXPECT_EQ(print->GetRepeatType(), PrintTexture::kRepeatYAxis);
    // The original's centre went from x 200 to 230. The repeat laid again from there stays 100
    // wide and spans the full height of 300.
    ExpectBox(100.0f, 300.0f, vec2(230.0f, 150.0f), "moved");
    ExpectSizes(vec2(100.0f, 50.0f / 6.0f), "moved");

    // Turned a quarter, the print's height lies along x: repeated again it
    // spans the pattern's width, and as a turned print one tile more
    // (factor 400 / 50 + 1).
    print->RotateAboutPoint(90.0f, vec2(230.0f, 150.0f));
    EXPECT_EQ(print->GetRepeatType(), PrintTexture::kRepeatYAxis);
    // Nine tiles of 50 make 450, centred on the pattern. That is 25 beyond it on either side.
    ExpectBox(450.0f, 100.0f, vec2(200.0f, 150.0f), "turned");
    ExpectSizes(vec2(100.0f, 50.0f / 9.0f), "turned");

    print->SetRepeatType(PrintTexture::kRepeatNone);
    // The revert gives back the edited original: the quarter turn swaps 100 by 50 into 50 by 100,
    // and the centre keeps the move to x 230.
    ExpectBox(50.0f, 100.0f, vec2(230.0f, 150.0f), "reverted");
    ExpectSizes(vec2(100.0f, 50.0f), "reverted");
}

TEST_F(PrintRepeatTest, TheCurrentTypeOrOneOutOfRangeChangesNothing)
{
    const int steps = editor().GetUndoRecordCount();
    // The type the print already has, then one above and one below the range.
    for (int type : {PrintTexture::kRepeatNone, 4, -1}) {
        print->SetRepeatType(type);
        EXPECT_EQ(print->GetRepeatType(), PrintTexture::kRepeatNone) << type;
        // False tells the caller that nothing changed, and no undo record may be left behind in
        // that case.
        EXPECT_FALSE(editor().SetGraphicRepeat(type)) << type;
        ExpectPlacedMatrix("unchanged");
    }
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    // The whole list is compared, so the order counts as much as the wording.
    EXPECT_EQ(PrintTexture::GetRepeatTypeNames(),
              QStringList({QStringLiteral("Revert to Original"), QStringLiteral("X-Axis"), QStringLiteral("Y-Axis"),
                           QStringLiteral("Pattern")}));
}

TEST_F(PrintRepeatTest, TheEditorsRepeatIsOneStepThatUndoesAndRedoes)
{
    const int steps = editor().GetUndoRecordCount();
    ASSERT_TRUE(editor().SetGraphicRepeat(PrintTexture::kRepeatPattern));
    EXPECT_EQ(editor().GetUndoRecordCount(), steps + 1);
    // A second round shows that a redo leaves the record fit to be undone again.
    for (int round = 0; round < 2; ++round) {
        editor().Undo();
        EXPECT_EQ(print->GetRepeatType(), PrintTexture::kRepeatNone);
        EXPECT_TRUE(print->IsOriginal());
        ExpectPlacedMatrix("undone");
        ExpectSizes(vec2(100.0f, 50.0f), "undone");
        editor().Redo();
        EXPECT_EQ(print->GetRepeatType(), PrintTexture::kRepeatPattern);
        ExpectBox(400.0f, 300.0f, vec2(200.0f, 150.0f), "redone");
        ExpectSizes(vec2(25.0f, 50.0f / 6.0f), "redone");
    }
    // Reverting is a step of its own, and undoing it brings the repeat back.
    ASSERT_TRUE(editor().SetGraphicRepeat(PrintTexture::kRepeatNone));
    ExpectPlacedMatrix("reverted");
    editor().Undo();
    // The undo has to bring back the stretched outline and the small tiles, not just the type.
    EXPECT_EQ(print->GetRepeatType(), PrintTexture::kRepeatPattern);
    ExpectBox(400.0f, 300.0f, vec2(200.0f, 150.0f), "revert undone");
    // A later revert still finds the original placement.
    print->SetRepeatType(PrintTexture::kRepeatNone);
    // The saved original has survived the undo, so this revert ends at the first placement and not
    // at the stretched one.
    ExpectPlacedMatrix("reverted again");
}

TEST_F(PrintRepeatTest, TheRecordKeepsTheRepeatAndItsOriginal)
{
    print->SetRepeatType(PrintTexture::kRepeatXAxis);
    KqVariantMap map;
    print->SavePrint(map, PieceWriteStores::OfLibrary(*Library::GetInstance()));
    std::vector<char> raw;
    ASSERT_TRUE(KqVariantMapGetByteArray(map, "baOriginalRepeatParameters", raw));
    // The original is stored as one block of fixed size. A change to its layout changes this
    // number, and records already saved would no longer match.
    EXPECT_EQ(raw.size(), 76u);

    PrintTexture copy;
    ASSERT_TRUE(copy.LoadPrint(map, 999, QString()));
    EXPECT_EQ(copy.GetRepeatType(), PrintTexture::kRepeatXAxis);
    EXPECT_FALSE(copy.IsOriginal());
    // Exact equality, since the block is read back as it was written. The matrix is then compared
    // with the first placement, which shows that the original was saved and not the stretched
    // state.
    EXPECT_TRUE(copy.GetOriginalRepeatParameters() == print->GetOriginalRepeatParameters());
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(copy.GetOriginalRepeatParameters().matrix[i], placed[i], 1e-4f);
}

TEST_F(PrintRepeatTest, AMissingOrBadRepeatLoadsAsASinglePrint)
{
    print->SetRepeatType(PrintTexture::kRepeatYAxis);
    KqVariantMap saved;
    print->SavePrint(saved, PieceWriteStores::OfLibrary(*Library::GetInstance()));
    // Each spoil function damages one thing in a record that is otherwise complete, so a failure
    // points to a single cause.
    struct Case {
        const char* name;
        std::function<void(KqVariantMap&)> spoil;
    };
    // Far below the 76 bytes of a full block, so it cannot be read as an original.
    const char shortBytes[10] = {};
    const Case cases[] = {
        {"no repeat keys",
         [](KqVariantMap& m) {
             KqVariantMapRemove(m, "bIsOriginal");
             KqVariantMapRemove(m, "enRepeatType");
             KqVariantMapRemove(m, "baOriginalRepeatParameters");
         }},
        {"no original", [](KqVariantMap& m) { KqVariantMapRemove(m, "baOriginalRepeatParameters"); }},
        {"short original",
         [&](KqVariantMap& m) {
             // The good value is taken out first, so that the spoiled one is all the record holds
             // under this key.
             KqVariantMapRemove(m, "baOriginalRepeatParameters");
             KqVariantMapInsert(m, "baOriginalRepeatParameters", KqVariantFromByteArray(shortBytes, 10));
         }},
        {"type above 3",
         [](KqVariantMap& m) {
             KqVariantMapRemove(m, "enRepeatType");
             KqVariantMapInsert(m, "enRepeatType", KqVariantFromInt(7));
         }},
        {"negative type",
         [](KqVariantMap& m) {
             KqVariantMapRemove(m, "enRepeatType");
             KqVariantMapInsert(m, "enRepeatType", KqVariantFromInt(-2));
         }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that keys removed by one do not stay missing for the
        // next.
        KqVariantMap map = saved;
        c.spoil(map);
        PrintTexture loaded;
        // A bad repeat does not fail the load: the print itself is kept and only its repeat is
        // given up.
        ASSERT_TRUE(loaded.LoadPrint(map, 999, QString())) << c.name;
        // This holds even where the type itself is valid. Without a readable original there is
        // nothing to revert to, so the repeat is not taken over.
        EXPECT_EQ(loaded.GetRepeatType(), PrintTexture::kRepeatNone) << c.name;
        EXPECT_TRUE(loaded.IsOriginal()) << c.name;
    }
}

} // namespace
