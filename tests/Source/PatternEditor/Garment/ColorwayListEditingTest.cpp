// Adding and deleting colourways with their undo steps, and the names
// proposed for a copy.
#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QString>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/ColorwayListEditing.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

// Holds one table row: a name to copy and the base that MakeCopyBaseName has to give for it, both
// read as UTF-8.
struct NameCase {
    const char* name;
    const char* base;
};

TEST(ColorwayCopyNames, BaseNameTable)
{
    // A trailing "Copy" and number are cut back to "Copy", so a copy of "Spring Copy 2" does not
    // nest into "Spring Copy 2 Copy". Extra spaces at the ends and between words are dropped. The
    // word has to match in case and be followed by a number, so "Spring copy 2" and "Spring Copy
    // x" count as plain names and get " Copy" added. A bare "Copy 3" has nothing before the word
    // and gives "Copy", while an empty name stays empty.
    const NameCase cases[] = {
        {"Spring", "Spring Copy"},
        {"Spring Copy 2", "Spring Copy"},
        {"  Spring   Copy  4 ", "Spring Copy"},
        {"Colorway 3", "Colorway 3 Copy"},
        {"Spring copy 2", "Spring copy 2 Copy"},
        {"Spring Copy x", "Spring Copy x Copy"},
        {"Copy 3", "Copy"},
        {"7", "7 Copy"},
        {"", ""},
    };
    // The name is streamed into the message because all rows share one expectation, and a failure
    // would not otherwise show which input it came from.
    for (const NameCase& c : cases)
        EXPECT_EQ(MakeCopyBaseName(QString::fromUtf8(c.name)), QString::fromUtf8(c.base)) << c.name;
}

// Exact comparison is enough here, as the colours are expected to be carried over unchanged, not
// computed.
bool SameColor(const vec4& a, const vec4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

ColorWay Named(std::initializer_list<const char*> names)
{
    ColorWay colorways;
    // The size is read before the new entry goes in, so the entries get the indices 0, 1, 2 in the
    // order of the names.
    for (const char* name : names)
        colorways.emplace_back(QString::fromUtf8(name), QImage(), static_cast<int>(colorways.size()));
    return colorways;
}

TEST(ColorwayCopyNames, ProposalsCountPastTheHighestCopy)
{
    // With no numbered copy in the list the count starts at 1; the original itself does not count.
    EXPECT_EQ(ProposeColorwayCopyName(Named({"Colorway"}), "Colorway"), "Colorway Copy 1");
    const ColorWay withCopy = Named({"Colorway", "Colorway Copy 1"});
    EXPECT_EQ(ProposeColorwayCopyName(withCopy, "Colorway"), "Colorway Copy 2");
    // Copying a copy leads to the same base, "Colorway Copy", so the proposal follows on from the
    // highest copy just as it does for the original.
    EXPECT_EQ(ProposeColorwayCopyName(withCopy, "Colorway Copy 1"), "Colorway Copy 2");
    // The 3 belongs to the name, since no "Copy" stands before it, and is neither raised nor cut
    // off.
    EXPECT_EQ(ProposeColorwayCopyName(Named({"Colorway 3"}), "Colorway 3"), "Colorway 3 Copy 1");
    // The highest number counts, not the count; words after it do not.
    EXPECT_EQ(ProposeColorwayCopyName(Named({"A", "A Copy 7 old", "A Copy 2", "A Copy x"}), "A"), "A Copy 8");
}

// The default document (one colourway over one listed fabric) with the
// Library's pattern editor and undo stack.
class ColorwayListEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        garment.KeepLibraryUndoStack();
        library->InitializeDocument();
        // These are ASSERTs because the front() and first() calls below need a non-empty list.
        ASSERT_EQ(library->GetColorways().size(), 1u);
        ASSERT_FALSE(library->GetListedFabrics().empty());
        fabric = library->GetListedFabrics().front().get();
        // The picture and the main colour get values of their own, so that a test can tell a real
        // copy of this colourway from one with default contents.
        first().SetPicture(Picture(Qt::red));
        first().SetMainColor(vec4(0.25f, 0.5f, 0.75f, 1.0f));
    }

    // The Library comes from GetInstance and not from the fixture, so whatever a test left in it
    // could reach the next test.
    void TearDown() override { garment.ClearGarment(); }

    // QImage compares by content, so two calls with the same colour give equal pictures.
    static QImage Picture(Qt::GlobalColor color)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }

    // Looks the entry up on each call, because a reference kept across an add or a delete could
    // dangle.
    Coordination& first() { return library->GetColorwaysRef()[0]; }
    size_t RecordCount() const { return garment.editor.GetUndoStack().size(); }
    // Needs at least one record, as back() on an empty stack is undefined.
    QString TopText() const { return garment.editor.GetUndoStack().back()->GetText(); }

    Library* library = Library::GetInstance();
    QuilvanixTest::LibraryPatternEditor garment;
    // Borrowed from the Library's list of fabrics in SetUp; the fixture does not own it.
    Fabric* fabric = nullptr;
};

TEST_F(ColorwayListEditingTest, AddCopiesTheCurrentColorwayAndUndoRedoTakeItOutAndBack)
{
    ASSERT_TRUE(AddColorwayFromCurrent(*library, "Blue"));
    const ColorWay& colorways = library->GetColorways();
    ASSERT_EQ(colorways.size(), 2u);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_EQ(colorways[1].GetName(), "Blue");
    // The index stored in the colourway has to agree with its place in the list.
    EXPECT_EQ(colorways[1].GetIndex(), 1);
    EXPECT_EQ(colorways[1].GetPicture(), first().GetPicture());
    EXPECT_TRUE(SameColor(colorways[1].GetMainColor(), first().GetMainColor()));
    // The fabric got a row of its own for the new colourway.
    ASSERT_EQ(fabric->GetRowCount(), 2);
    // Kept for the end of the test, where the redo has to give the fabric this same row back.
    const auto addedRow = fabric->GetColorwayInfo(1);
    EXPECT_NE(addedRow, fabric->GetColorwayInfo(0));
    // The new colourway and the fabric's new row share one record, so the single Undo below takes
    // out both.
    ASSERT_EQ(RecordCount(), 1u);
    EXPECT_EQ(TopText(), "Add Colorway");

    garment.editor.Undo();
    EXPECT_EQ(library->GetColorways().size(), 1u);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    EXPECT_EQ(fabric->GetRowCount(), 1);

    garment.editor.Redo();
    ASSERT_EQ(library->GetColorways().size(), 2u);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_EQ(library->GetColorways()[1].GetName(), "Blue");
    ASSERT_EQ(fabric->GetRowCount(), 2);
    EXPECT_EQ(fabric->GetColorwayInfo(1), addedRow);
}

// An empty name is neither refused nor replaced by a proposed one, and the add still leaves its
// undo record.
TEST_F(ColorwayListEditingTest, AnEmptyNameIsTakenAsItStands)
{
    ASSERT_TRUE(AddColorwayFromCurrent(*library, QString()));
    ASSERT_EQ(library->GetColorways().size(), 2u);
    EXPECT_TRUE(library->GetColorways()[1].GetName().isEmpty());
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_EQ(RecordCount(), 1u);
}

// At least one colourway has to remain. The refusal shows in the return value, and neither the
// fabric's rows nor the undo stack are touched.
TEST_F(ColorwayListEditingTest, DeletingTheOnlyColorwayDoesNothing)
{
    EXPECT_FALSE(DeleteCurrentColorway(*library));
    EXPECT_EQ(library->GetColorways().size(), 1u);
    EXPECT_EQ(fabric->GetRowCount(), 1);
    EXPECT_EQ(RecordCount(), 0u);
}

TEST_F(ColorwayListEditingTest, DeleteMakesThePreviousCurrentAndUndoRestoresIndexNameAndSnapshot)
{
    ASSERT_TRUE(AddColorwayFromCurrent(*library, "Blue"));
    // Good only until the delete below takes the entry out of the list; the restored one is looked
    // up afresh.
    Coordination& blue = library->GetColorwaysRef()[1];
    // Changed after the add, so the undo of the delete has to bring back the state at deletion and
    // not the red picture that the add copied.
    blue.SetPicture(Picture(Qt::blue));
    blue.SetMainColor(vec4(0.0f, 0.0f, 1.0f, 0.5f));
    const auto blueRow = fabric->GetColorwayInfo(1);

    ASSERT_TRUE(DeleteCurrentColorway(*library));
    ASSERT_EQ(library->GetColorways().size(), 1u);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    EXPECT_EQ(fabric->GetRowCount(), 1);
    EXPECT_EQ(TopText(), "Delete Colorway");

    // Takes back the delete alone. The add is a separate record below it, so two colourways are
    // left and "Blue" is current again.
    garment.editor.Undo();
    ASSERT_EQ(library->GetColorways().size(), 2u);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    const Coordination& back = library->GetColorways()[1];
    EXPECT_EQ(back.GetName(), "Blue");
    EXPECT_EQ(back.GetIndex(), 1);
    EXPECT_EQ(back.GetPicture(), Picture(Qt::blue));
    EXPECT_TRUE(SameColor(back.GetMainColor(), vec4(0.0f, 0.0f, 1.0f, 0.5f)));
    ASSERT_EQ(fabric->GetRowCount(), 2);
    EXPECT_EQ(fabric->GetColorwayInfo(1), blueRow);

    garment.editor.Redo();
    EXPECT_EQ(library->GetColorways().size(), 1u);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
}

TEST_F(ColorwayListEditingTest, DeletingTheFirstMakesTheNextOneCurrentAtIndexZero)
{
    ASSERT_TRUE(AddColorwayFromCurrent(*library, "Blue"));
    // Fetched while "Blue" is still second; after the delete the same row has to be found at 0.
    const auto blueRow = fabric->GetColorwayInfo(1);
    // The add left index 1 current, so the first colourway has to be chosen before it can be
    // deleted.
    MakeColorwayCurrent(*library, 0);
    ASSERT_TRUE(DeleteCurrentColorway(*library));
    ASSERT_EQ(library->GetColorways().size(), 1u);
    EXPECT_EQ(library->GetColorways()[0].GetName(), "Blue");
    // The survivor is renumbered from 1 to 0 to match its new place.
    EXPECT_EQ(library->GetColorways()[0].GetIndex(), 0);
    // There is no previous colourway to step back to, so the index stays 0 and now means "Blue".
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    EXPECT_EQ(fabric->GetColorwayInfo(0), blueRow);

    garment.editor.Undo();
    ASSERT_EQ(library->GetColorways().size(), 2u);
    // The default colourway returns to the front, which pushes "Blue" and its fabric row back to
    // index 1.
    EXPECT_EQ(library->GetColorways()[0].GetName(), "Colorway A");
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    EXPECT_EQ(fabric->GetColorwayInfo(1), blueRow);
}

} // namespace
