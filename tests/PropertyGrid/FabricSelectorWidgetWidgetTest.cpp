// The fabric selector over a garment of the pattern editor: which fabrics it
// lists and which one it shows for a hand-over, a choice that reaches the
// selected patterns (and every piece of a binding) as one undo step, and
// entries that keep naming their own fabric when the fabric list moves.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QComboBox>
#include <QImage>
#include <QLabel>

#include "PropertyGrid/FabricSelectorWidget.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReChangeFabric.h"
#include "Source/PatternEditor/UnRe/UnReChangeStyle.h"
#include "support/LibraryGarmentTest.h"
#include "support/RecordingUndoStack.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// A square pattern that reports itself as part of a binding, which is what makes the selector look
// for the binding that holds it.
class BindingPiece : public Pattern {
public:
    BindingPiece() : Pattern(QuilvanixTest::kSquare) {}
    bool IsBindingPattern() const override { return true; }
};

class FabricSelector : public QuilvanixTest::LibraryGarmentTest {
protected:
    void SetUp() override
    {
        // Comes first, as the garment and its fabric, fetched below, are set up there.
        LibraryGarmentTest::SetUp();
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        // The fixture's fabric, which new patterns are cut from.
        base = library->GetFabric(0);
        base->SetFabricName(QStringLiteral("Base"));
        // Added in this order after the base fabric, so the list reads Base, Denim, Silk at
        // indices 0 to 2. Several tests rely on these positions.
        denim = AddFabric(QStringLiteral("Denim"));
        silk = AddFabric(QStringLiteral("Silk"));
        selector = std::make_unique<FabricSelectorWidget>(PropertyPageContext{library, &editor(), nullptr, &stack},
                                                          nullptr, 34);
    }

    void TearDown() override
    {
        // The selector goes first, while the editor and the elements it was handed still exist.
        // After that the selection is emptied, so it does not point to anything removed below.
        selector.reset();
        library->ClearSelection();
        for (Binding* binding : bindings) {
            // Taken off the editor's list before it is deleted, so that clearing the editor
            // afterwards does not meet a dangling pointer.
            std::erase(editor().GetBindings(), binding);
            delete binding;
        }
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    std::shared_ptr<Fabric> AddFabric(const QString& name)
    {
        // The fixture's members and the Library both hold a share, so a fabric taken out of the
        // Library's lists is still alive for a test to compare with.
        auto fabric = std::make_shared<Fabric>();
        fabric->SetFabricName(name);
        library->AddFabric(fabric, false, false);
        return fabric;
    }

    // Takes a ready pattern, such as a binding piece, or makes a plain square when none is given.
    Pattern* AddPattern(const std::shared_ptr<Fabric>& fabric, std::unique_ptr<Pattern> owned = nullptr)
    {
        if (!owned)
            owned = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        // The offset grows by 200 with each pattern made so far, which keeps the squares from
        // being put in the same place.
        Pattern* pattern = Add(std::move(owned), 200.0f * float(made.size()));
        // Set after adding, so it replaces the base fabric a new pattern starts with.
        pattern->SetFabric(fabric);
        return pattern;
    }

    // Builds one segment per piece, in order, with nothing but the pattern filled in. An empty
    // list gives a binding without pieces. The binding goes on the editor's list and on the
    // fixture's, from which TearDown deletes it.
    Binding* AddBinding(const std::vector<Pattern*>& pieces)
    {
        auto* binding = new Binding();
        for (Pattern* piece : pieces)
            binding->AddSegment(std::make_unique<BindingSegment>(nullptr, piece, nullptr, nullptr));
        editor().GetBindings().push_back(binding);
        bindings.push_back(binding);
        return binding;
    }

    QComboBox* Combo() const { return selector->comboBoxFabricList; }
    QString ShownText() const { return Combo()->currentText(); }

    // Picks the entry as a user does.
    void Choose(const QString& text)
    {
        // Entry texts start with a blank, which has to be part of the text searched for.
        const int entry = Combo()->findText(QStringLiteral(" ") + text);
        ASSERT_GE(entry, 0) << qPrintable(text);
        // A combo box reports a change just when the index differs, so a test has to choose an
        // entry other than the one shown, or nothing happens at all.
        Combo()->setCurrentIndex(entry);
    }

    // Gives null both when the number of records is not one and when the record is of another
    // type, so a single check for null covers the two.
    UnReChangeFabric* OnlyRecord() const
    {
        if (stack.records.size() != 1)
            return nullptr;
        return dynamic_cast<UnReChangeFabric*>(stack.records.front().get());
    }

    Library* library = nullptr;
    QuilvanixTest::RecordingUndoStack stack;
    std::shared_ptr<Fabric> base;
    std::shared_ptr<Fabric> denim;
    std::shared_ptr<Fabric> silk;
    std::vector<Binding*> bindings;
    std::unique_ptr<FabricSelectorWidget> selector;
};

TEST_F(FabricSelector, TheLabelFollowsTheKindAndTheBoxStaysEmptyUntilAHandOver)
{
    EXPECT_EQ(selector->label->text(), QStringLiteral("Fabric"));
    // The entries are filled by a hand-over, not by the constructor, although the Library holds
    // three fabrics by now.
    EXPECT_EQ(Combo()->count(), 0);
    EXPECT_EQ(Combo()->currentIndex(), -1);
    EXPECT_TRUE(selector->windowFlags().testFlag(Qt::FramelessWindowHint));
    for (int kind : {51, 52}) {
        FabricSelectorWidget styles(PropertyPageContext{library, &editor(), nullptr, &stack}, nullptr, kind);
        EXPECT_EQ(styles.label->text(), QStringLiteral("Style"));
    }
}

TEST_F(FabricSelector, AHandOverListsTheListedFabricsAndShowsThePatternsFabric)
{
    auto hidden = AddFabric(QStringLiteral("Hidden"));
    // The fabric stays in the Library but is kept out of the entries, so four fabrics give three
    // entries.
    hidden->SetListed(false);
    Pattern* front = AddPattern(denim);
    Pattern* back = AddPattern(hidden);

    selector->SetSelection({front});
    ASSERT_EQ(Combo()->count(), 3);
    EXPECT_EQ(Combo()->itemText(0), QStringLiteral(" Base"));
    EXPECT_EQ(Combo()->itemText(1), QStringLiteral(" Denim"));
    EXPECT_EQ(Combo()->itemText(2), QStringLiteral(" Silk"));
    EXPECT_FALSE(Combo()->itemIcon(1).isNull());
    // An entry carries the ID of its fabric rather than a position in the list, which lets it
    // survive a reordering.
    EXPECT_EQ(selector->GetEntryItemId(1), denim->GetID());
    EXPECT_EQ(ShownText(), QStringLiteral(" Denim"));

    // A pattern cut from a fabric that has no entry shows none.
    selector->SetSelection({back});
    EXPECT_EQ(Combo()->currentIndex(), -1);
    // Neither a pattern nor part of a binding: no entry either.
    Material loose;
    selector->SetSelection({&loose});
    EXPECT_EQ(Combo()->currentIndex(), -1);
    // Filling and showing are no choice.
    EXPECT_TRUE(stack.records.empty());
    EXPECT_EQ(front->GetFabric(), denim);
}

TEST_F(FabricSelector, AnEmptyHandOverHidesAndANullFirstEntryLeavesTheBoxAsItWas)
{
    Pattern* front = AddPattern(silk);
    selector->SetSelection({});
    EXPECT_TRUE(selector->isHidden());

    selector->SetSelection({front});
    EXPECT_FALSE(selector->isHidden());
    EXPECT_EQ(ShownText(), QStringLiteral(" Silk"));

    // Added to make a refill visible: had the next hand-over filled the box again, it would count
    // four entries.
    AddFabric(QStringLiteral("Later"));
    // The null comes first, so the selector neither fills the box nor picks an entry, even though
    // a usable pattern follows.
    selector->SetSelection({nullptr, front});
    EXPECT_FALSE(selector->isHidden());
    EXPECT_EQ(Combo()->count(), 3);
    EXPECT_EQ(ShownText(), QStringLiteral(" Silk"));
    // The null itself is dropped from the kept list, and the pattern behind it stays.
    EXPECT_EQ(selector->GetElementList(), std::vector<Element*>{front});
}

TEST_F(FabricSelector, AChoiceRecordsOnlyThePatternsThatChangeAndUndoGivesEachItsFabricBack)
{
    Pattern* front = AddPattern(denim);
    Pattern* back = AddPattern(silk);
    Pattern* aside = AddPattern(denim);
    front->Select();
    back->Select();
    selector->SetSelection({front, back});
    // For several patterns the box shows the fabric of the first one, without marking that the
    // other differs.
    ASSERT_EQ(ShownText(), QStringLiteral(" Denim"));

    Choose(QStringLiteral("Silk"));
    EXPECT_EQ(front->GetFabric(), silk);
    EXPECT_EQ(back->GetFabric(), silk);
    // Uses the same fabric as the first pattern but is not selected, so the choice must pass it
    // by.
    EXPECT_EQ(aside->GetFabric(), denim);
    UnReChangeFabric* record = OnlyRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), QStringLiteral("Assign Fabric"));
    // The second pattern had silk already and is left out of the record. Were it included, the
    // record would hold a change that is none.
    EXPECT_EQ(record->GetShapeIds(), std::vector<uint32_t>{front->GetID()});
    // The record keeps positions in the Library's fabric list: 1 for denim before and 2 for silk
    // after.
    EXPECT_EQ(record->GetIndicesBefore(), std::vector<int>{library->GetFabricIndex(denim)});
    EXPECT_EQ(record->GetIndicesAfter(), std::vector<int>{library->GetFabricIndex(silk)});

    record->Undo(nullptr);
    EXPECT_EQ(front->GetFabric(), denim);
    EXPECT_EQ(back->GetFabric(), silk);
    record->Redo(nullptr);
    EXPECT_EQ(front->GetFabric(), silk);

    Choose(QStringLiteral("Base"));
    // Both selected patterns change this time, from silk to base, and still make one record
    // together.
    ASSERT_EQ(stack.records.size(), 2u);
    // The box shows another pattern's fabric while the selected ones
    // already use the chosen one: nothing to record.
    selector->SetSelection({aside});
    ASSERT_EQ(ShownText(), QStringLiteral(" Denim"));
    // The box moves from Denim to Base, so the selector does react. It goes by the patterns
    // selected in the Library, which use Base already, and not by the one it was handed.
    Choose(QStringLiteral("Base"));
    EXPECT_EQ(stack.records.size(), 2u);
    // Nothing selected: nothing changes.
    library->ClearSelection();
    Choose(QStringLiteral("Silk"));
    EXPECT_EQ(stack.records.size(), 2u);
    // Still denim: being shown in the selector is not enough for a pattern to take a choice.
    EXPECT_EQ(aside->GetFabric(), denim);
}

TEST_F(FabricSelector, AnEntryNamesItsOwnFabricAfterTheListMoved)
{
    Pattern* front = AddPattern(base);
    front->Select();
    selector->SetSelection({front});
    const int silkEntry = Combo()->findText(QStringLiteral(" Silk"));
    ASSERT_EQ(silkEntry, 2);

    // Silk moves to the top of the list; the entries stay as filled.
    library->MoveFabric(2, 0);
    ASSERT_EQ(library->GetListedFabrics().front(), silk);
    // Entry 2 still says Silk, but position 2 of the list is Denim now. Looking the fabric up by
    // position would hand out the wrong one.
    Combo()->setCurrentIndex(silkEntry);
    EXPECT_EQ(front->GetFabric(), silk);

    // A fabric that left the list since the fill is no choice.
    const int denimEntry = Combo()->findText(QStringLiteral(" Denim"));
    // The fixture still holds the denim fabric, so it is alive and merely no longer found in the
    // Library.
    library->ClearFabricLists();
    Combo()->setCurrentIndex(denimEntry);
    EXPECT_EQ(front->GetFabric(), silk);
    EXPECT_EQ(stack.records.size(), 1u);
}

TEST_F(FabricSelector, ABindingShowsItsFabricAndAChoiceReachesEveryPieceWithItsOwnUndo)
{
    // The two pieces start with different fabrics, so the test can tell whose fabric is shown and
    // whether undo keeps them apart.
    Pattern* neck = AddPattern(denim, std::make_unique<BindingPiece>());
    Pattern* hem = AddPattern(base, std::make_unique<BindingPiece>());
    Binding* binding = AddBinding({neck, hem});
    Binding* empty = AddBinding({});

    selector->SetSelection({binding});
    EXPECT_EQ(ShownText(), QStringLiteral(" Denim"));
    selector->SetSelection({hem});
    // The second piece is cut from Base, yet the box shows Denim: for a binding piece the selector
    // goes by its binding, whose first piece decides.
    EXPECT_EQ(ShownText(), QStringLiteral(" Denim"));
    selector->SetSelection({empty});
    // A binding without pieces has no fabric to show, so the box shows no entry.
    EXPECT_EQ(Combo()->currentIndex(), -1);

    // One selected piece: the binding and all of its pieces take the fabric.
    neck->Select();
    selector->SetSelection({neck});
    Choose(QStringLiteral("Silk"));
    EXPECT_EQ(neck->GetFabric(), silk);
    EXPECT_EQ(hem->GetFabric(), silk);
    UnReChangeFabric* record = OnlyRecord();
    ASSERT_NE(record, nullptr);
    // Both pieces are listed in the order of the binding's segments, though just the first was
    // selected.
    EXPECT_EQ(record->GetShapeIds(), (std::vector<uint32_t>{neck->GetID(), hem->GetID()}));

    record->Undo(nullptr);
    // The pieces return to two different fabrics, so the record holds a former fabric for each and
    // not one for the binding.
    EXPECT_EQ(neck->GetFabric(), denim);
    EXPECT_EQ(hem->GetFabric(), base);
    record->Redo(nullptr);
    EXPECT_EQ(hem->GetFabric(), silk);
}

TEST_F(FabricSelector, AStyleChoiceReachesTheSelectedButtonsOnlyAsOneStep)
{
    // The Library's style lists own the styles. A style's entry shows its
    // own thumbnail, which has nothing to do with its fabric.
    QImage thumbnail(4, 4, QImage::Format_RGB32);
    thumbnail.fill(Qt::gray);
    auto* plain = new ButtonHeadStyle();
    plain->SetName(QStringLiteral("Plain"));
    plain->SetPreviewPixmap(thumbnail);
    auto* shell = new ButtonHeadStyle();
    shell->SetName(QStringLiteral("Shell"));
    shell->SetPreviewPixmap(thumbnail);
    auto* bare = new ButtonHeadStyle();
    bare->SetName(QStringLiteral("Bare"));
    // Makes sure the style does have a fabric, so its missing entry below can come from nothing
    // but its missing preview.
    ASSERT_NE(bare->GetFabric(), nullptr);
    library->AddButtonHeadStyle(plain, false, false);
    library->AddButtonHeadStyle(shell, false, false);
    library->AddButtonHeadStyle(bare, false, false);
    auto* keyhole = new ButtonHoleStyle();
    keyhole->SetName(QStringLiteral("Keyhole"));
    keyhole->SetPreviewPixmap(thumbnail);
    library->AddButtonHoleStyle(keyhole, false, false);

    ButtonHead first;
    ButtonHead second;
    // Never given a style, for the case where the box has nothing to show.
    ButtonHead unstyled;
    // Buttons and buttonholes are selected through their sewing areas.
    first.GetSewingAreas().emplace_back();
    second.GetSewingAreas().emplace_back();
    first.SetHeadStyle(plain);
    second.SetHeadStyle(shell);
    ButtonHole hole;
    hole.GetSewingAreas().emplace_back();

    FabricSelectorWidget buttons(PropertyPageContext{library, &editor(), nullptr, &stack}, nullptr, 51);
    buttons.SetSelection({&first});
    // A style without a preview has no entry, though it has a fabric.
    ASSERT_EQ(buttons.comboBoxFabricList->count(), 2);
    EXPECT_EQ(buttons.comboBoxFabricList->currentText(), QStringLiteral(" Plain"));
    buttons.SetSelection({&unstyled});
    EXPECT_EQ(buttons.comboBoxFabricList->currentIndex(), -1);

    // Nothing selected: nothing to record.
    buttons.comboBoxFabricList->setCurrentIndex(1);
    EXPECT_TRUE(stack.records.empty());

    first.Select();
    second.Select();
    // Selected along with the buttons, to show that the button selector leaves a buttonhole out of
    // its record.
    hole.Select();
    // The box stands on entry 1 from the step before, so going to 0 is a real change and is
    // reported.
    buttons.comboBoxFabricList->setCurrentIndex(0);
    EXPECT_EQ(first.GetHeadStyle(), plain);
    EXPECT_EQ(second.GetHeadStyle(), plain);
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReChangeStyle*>(stack.records.front().get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), QStringLiteral("Assign Button"));
    EXPECT_EQ(record->GetCode(), 51);
    // The first button had this style already, so the record names the second alone.
    EXPECT_EQ(record->GetButtonIds(), std::vector<uint32_t>{second.GetID()});
    // Undone on the record itself. The first button must keep its style, as it was never part of
    // the step.
    record->Undo(nullptr);
    EXPECT_EQ(second.GetHeadStyle(), shell);
    EXPECT_EQ(first.GetHeadStyle(), plain);
    record->Redo(nullptr);
    EXPECT_EQ(second.GetHeadStyle(), plain);

    // The buttonhole kind lists its own styles and sets the selected holes.
    FabricSelectorWidget holes(PropertyPageContext{library, &editor(), nullptr, &stack}, nullptr, 52);
    holes.SetSelection({&hole});
    ASSERT_EQ(holes.comboBoxFabricList->count(), 1);
    // The hole has no style yet, so no entry is shown, and choosing entry 0 next counts as a
    // change.
    EXPECT_EQ(holes.comboBoxFabricList->currentIndex(), -1);
    holes.comboBoxFabricList->setCurrentIndex(0);
    EXPECT_EQ(hole.GetHoleStyle(), keyhole);
    // Both selectors were given the same stack, so the buttonhole step follows the button step
    // there.
    ASSERT_EQ(stack.records.size(), 2u);
    EXPECT_EQ(stack.records.back()->GetText(), QStringLiteral("Assign Buttonhole"));
    // The buttons and the hole are locals of the test, so the selection is emptied while they
    // still exist.
    library->ClearSelection();
}

} // namespace
