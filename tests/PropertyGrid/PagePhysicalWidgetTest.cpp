// The physical property page over fabrics and over the partial fabrics of
// bonded patterns: the twelve rows on their scales, typed real values and
// what is refused, one record for a shape, its twin and another shape, a
// drag as one step, the preset choice undone to values edited by hand, and
// the preset and fabric files it opens and saves.
#include <memory>
#include <optional>
#include <vector>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "PropertyGrid/PagePhysical.h"
#include "PropertyGrid/PatternPropertyWidget.h"
#include "PropertyGrid/PhysicalPresetComboBox.h"
#include "Source/Common/FabricSliderTables.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSetPhysicalProperty.h"
#include "support/widgets/NumberEditorTest.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Positions of rows on the page, not mapping kinds. The two agree up to row 9, but density is row
// 10 with kind 11 and friction row 11 with kind 12.
enum Row {
    kStretchWeft = 0,
    kShear = 2,
    kBendingWeft = 3,
    kInternalDamping = 9,
    kDensity = 10,
    kFriction = 11,
};

// Fixture for one page in an active window. A test makes its fabrics or patterns, calls Page() and
// then SetSelection(), and after that drives the rows through Editor() and TypeReal(), which both
// work on the current page.
class PhysicalPage : public NumberEditorTest {
protected:
    void TearDown() override
    {
        // The window is the page's parent and deletes it, so the pointer is only cleared here,
        // before the base class tears down what it owns.
        page = nullptr;
        NumberEditorTest::TearDown();
    }

    // Adds a new page to the window at each call and makes it the one the helpers use, so a test
    // calls it once.
    PagePhysical* Page(int kind)
    {
        page = new PagePhysical(PropertyPageContext{Library::GetInstance(), &editor(), nullptr, nullptr}, kind,
                                window.get());
        layout->addWidget(page);
        // Typing needs an active window with keyboard focus. ADD_FAILURE is used because the
        // ASSERT macros return without a value, which a function returning a pointer can't do.
        if (!ShowActive(*window))
            ADD_FAILURE() << "the window did not become active";
        // Taken last, so that steps recorded while the test was preparing its patterns don't count
        // towards the records it checks.
        recordsBefore = garment.editor.GetUndoRecordCount();
        return page;
    }

    // Writes the same number to weft stretch and shear, so a test can check two rows against one
    // known value.
    std::shared_ptr<Fabric> MakeFabric(float stretch)
    {
        auto fabric = std::make_shared<Fabric>();
        fabric->SetStretchWeft(stretch);
        fabric->SetShear(stretch);
        // The second owner. The test's own pointer ends with the test body, but the page lives on
        // until TearDown and may still hold the raw pointer.
        fabrics.push_back(fabric);
        return fabric;
    }

    PagePhysical::ValueEditor* Editor(int row) const { return page->GetValueEditor(row); }

    // Enters a value as a user would: the real-value field is brought up first, then clicked for
    // focus, typed into and committed with Return. Range checks and the undo record are thus
    // exercised along with the write.
    void TypeReal(int row, const QString& text)
    {
        PagePhysical::ValueEditor* editor = Editor(row);
        editor->OnShowRealValue();
        Click(editor->lineReal);
        Type(editor->lineReal, text);
        Key(editor->lineReal, Qt::Key_Return);
    }

    // The physical-property record of the last step; null when it holds none.
    const UnReSetPhysicalProperty* LastPropertyRecord() const
    {
        // Needs at least one record, since the index is the count minus one. The preset test and
        // the file-opening test assert a count of one before they call this.
        const UnReFunction* step = garment.editor.GetUndoRecord(garment.editor.GetUndoRecordCount() - 1);
        // A step may be wrapped in a group. A group with a single child is unwrapped; a larger one
        // stays as it is, fails the cast below and gives null.
        if (const auto* group = dynamic_cast<const UnReMultipleOperations*>(step); group && group->Count() == 1)
            step = group->GetChild(0);
        return dynamic_cast<const UnReSetPhysicalProperty*>(step);
    }

    // Two bonded patterns, each with a symmetric twin bonded as well.
    std::vector<Pattern*> BondedPairs()
    {
        // The order is pattern, twin, pattern, twin, so indices 0 and 2 are the patterns a test
        // selects, and 1 and 3 the twins the page has to find by itself.
        std::vector<Pattern*> patterns;
        for (int i = 0; i < 2; ++i) {
            Pattern* pattern = AddPattern(0);
            Pattern* twin = AddPattern(0);
            pattern->SetPartner(twin);
            // Bonding comes before the shear is set, because a pattern that was never bonded has
            // no partial fabric to write to.
            pattern->SetBond(true);
            twin->SetBond(true);
            // Shears come out as 10000 and 20000 for the first pair, 20000 and 40000 for the
            // second. Pattern and twin differ, so an undo that copied one onto the other would be
            // noticed.
            pattern->GetPartialFabricRef()->SetShear(10000.0f * float(i + 1));
            twin->GetPartialFabricRef()->SetShear(20000.0f * float(i + 1));
            patterns.push_back(pattern);
            patterns.push_back(twin);
        }
        return patterns;
    }

    // Reads the shears in list order, to be compared as a whole with an expected list. Each
    // pattern must be bonded, as the partial fabric is used without a null check.
    static std::vector<float> Shears(const std::vector<Pattern*>& patterns)
    {
        std::vector<float> values;
        for (const Pattern* pattern : patterns)
            values.push_back(pattern->GetPartialFabricRef()->GetShear());
        return values;
    }

    // Not owned. It may also point to a page embedded in another widget, as in the bond row test.
    PagePhysical* page = nullptr;
    std::vector<std::shared_ptr<Fabric>> fabrics;
};

TEST_F(PhysicalPage, TwelveRowsInTheirOrderWithTheirUnitsAndDecimalsUnderDetail)
{
    // No selection is set: labels, units, mapping kinds and decimals are there as soon as the page
    // is built.
    Page(PagePhysical::FabricKind);
    struct Case {
        const char* label;
        const char* unit;
        int kind;
        int decimals;
    };
    // Sized by kValueRowCount, so one case too many doesn't compile. The kinds skip 10: they run
    // from 0 to 9 and go on with 11 and 12.
    const Case cases[PagePhysical::kValueRowCount] = {
        {"Stretch-Weft", "Stiffness (g/s2)", 0, 0},
        {"Stretch-Warp", "Stiffness (g/s2)", 1, 0},
        {"Shear", "Stiffness (g/s2)", 2, 0},
        {"Bending-Weft", "Stiffness (g * mm2/s2/rad)", 3, 0},
        {"Bending-Warp", "Stiffness (g * mm2/s2/rad)", 4, 0},
        {"Buckling Ratio-Weft", "Length Ratio [0~1]", 5, 2},
        {"Buckling Ratio-Warp", "Length Ratio [0~1]", 6, 2},
        {"Buckling Stiffness-Weft", "[0~1]", 7, 2},
        {"Buckling Stiffness-Warp", "[0~1]", 8, 2},
        {"Internal Damping", "", 9, 6},
        {"Density", "(g/m2)", 11, 2},
        {"Friction Coefficient", "[0~1]", 12, 2},
    };
    for (int row = 0; row < PagePhysical::kValueRowCount; ++row) {
        const Case& c = cases[row];
        EXPECT_EQ(Editor(row)->GetLabel(), QLatin1String(c.label));
        EXPECT_EQ(Editor(row)->lbPropertyScale->text(), QLatin1String(c.unit)) << c.label;
        EXPECT_EQ(Editor(row)->GetMappingKind(), c.kind) << c.label;
        EXPECT_EQ(Editor(row)->GetDecimals(), c.decimals) << c.label;
    }
    EXPECT_EQ(page->GetEditors().size(), size_t(PagePhysical::kValueRowCount));
    EXPECT_EQ(page->objectName(), QStringLiteral("PhysicalProperty"));
    EXPECT_EQ(page->GetOpenButton()->objectName(), QStringLiteral("btnPhysicalOpen"));
    EXPECT_EQ(page->GetSaveButton()->objectName(), QStringLiteral("btnPhysicalSave"));
}

TEST_F(PhysicalPage, EachRowWritesTheValueOfItsScaleAndATypedValueMovesTheSliderToItsPosition)
{
    auto fabric = MakeFabric(5000.0f);
    Page(PagePhysical::FabricKind)->SetSelection({fabric.get()});
    // Scale ends and a typed value per kind: what the row stores and where
    // the slider goes.
    struct Case {
        int row;
        float bottom, top;
        const char* typed;
        float stored;
        int position;
    };
    // Each entry names Case because the element type of a braced list in a range-for is deduced
    // from its entries. Density shows that the scale isn't linear: 150 lies about 6 percent of the
    // way from 30 to 2100, yet its slider position is 12.
    for (const Case& c : {
             Case{kStretchWeft, 1000.0f, 10000000.0f, "250000", 250000.0f,
                  PhysicalPropertyToUIValue(250000.0f, kSliderStretchWeft)},
             Case{kBendingWeft, 0.0f, 2000000.0f, "0", 0.0f, 0},
             Case{5, 0.0f, 1.0f, "0.5", 0.5f, PhysicalPropertyToUIValue(0.5f, kSliderBucklingRatioWeft)},
             Case{kInternalDamping, 0.0f, 0.01f, "0.005", 0.005f,
                  PhysicalPropertyToUIValue(0.005f, kSliderInternalDamping)},
             Case{kDensity, 30.0f, 2100.0f, "150", 150.0f, 12},
             Case{kFriction, 0.0f, 1.0f, "0.3", 0.3f, PhysicalPropertyToUIValue(0.3f, kSliderFriction)},
         }) {
        PagePhysical::ValueEditor* editor = Editor(c.row);
        // Reads the fabric afresh at each call, through the row's own getter and so in the row's
        // unit: for density that is 150, where GetDensity() returns 0.00015.
        const auto value = [&] { return std::invoke(editor->GetGetter(), fabric.get()); };
        // The spin box at 0 and at 100 must store the exact ends of the scale, for instance 30 and
        // 2100 for density.
        editor->spinBox->setValue(0);
        EXPECT_FLOAT_EQ(value(), c.bottom) << editor->GetLabel().toStdString();
        editor->spinBox->setValue(100);
        EXPECT_FLOAT_EQ(value(), c.top) << editor->GetLabel().toStdString();
        // The slider reads 99 while the spin box stands at 100, so code that copies one position
        // into the other has to allow for the different top.
        EXPECT_EQ(editor->hSlider->value(), 99) << editor->GetLabel().toStdString();
        TypeReal(c.row, QString::fromLatin1(c.typed));
        EXPECT_FLOAT_EQ(value(), c.stored) << editor->GetLabel().toStdString();
        EXPECT_EQ(editor->hSlider->value(), c.position) << editor->GetLabel().toStdString();
    }
    // The density row takes g/m2; the fabric keeps g/mm2.
    EXPECT_FLOAT_EQ(fabric->GetDensity(), 0.00015f);

    // Each row shows its value with its decimals.
    fabric->SetStretchWeft(15000.4f);
    // Well above the 0.01 at which the damping scale ends. The row still shows 0.050000 below, so
    // a value that is already in the fabric is displayed as it is and not cut to the scale.
    fabric->SetInternalDamping(0.05f);
    // The values were written straight to the fabric, behind the page's back; handing the
    // selection over again makes the rows read them.
    page->SetSelection({fabric.get()});
    EXPECT_EQ(Editor(kStretchWeft)->lineReal->text(), QStringLiteral("15000"));
    EXPECT_EQ(Editor(kInternalDamping)->lineReal->text(), QStringLiteral("0.050000"));
    // 0.00015 g/mm2 times 1000000 mm2 per m2 is 150, shown with the two decimals of the density
    // row.
    EXPECT_EQ(Editor(kDensity)->lineReal->text(), QStringLiteral("150.00"));
}

TEST_F(PhysicalPage, TypedTextTakesEitherDecimalSeparatorAndTextOffTheScaleOrNoNumberIsRefusedAndShownAgain)
{
    auto fabric = MakeFabric(5000.0f);
    Page(PagePhysical::FabricKind)->SetSelection({fabric.get()});
    // What the row stores, or nothing for refused text.
    struct Case {
        int row;
        const char* typed;
        std::optional<float> stored;
    };
    // One fabric serves the whole list, so each accepted value is the starting value for later
    // cases of its row. "1,5" is refused on the stretch row because it reads as 1.5, far below
    // 1000; "1,500.0" and "2.500.000" hold more than one separator and count as no number.
    for (const Case& c : {
             // Stretch runs from 1000 to 10000000.
             Case{kStretchWeft, "1,5", std::nullopt},
             Case{kStretchWeft, "999", std::nullopt},
             Case{kStretchWeft, "10000001", std::nullopt},
             Case{kStretchWeft, "abc", std::nullopt},
             Case{kStretchWeft, "-3", std::nullopt},
             Case{kStretchWeft, "inf", std::nullopt},
             Case{kStretchWeft, "nan", std::nullopt},
             Case{kStretchWeft, "", std::nullopt},
             Case{kStretchWeft, "1,500.0", std::nullopt},
             Case{kStretchWeft, "1.500,0", std::nullopt},
             Case{kStretchWeft, "2.500.000", std::nullopt},
             Case{kStretchWeft, "2500,5", 2500.5f},
             Case{kStretchWeft, "1000", 1000.0f},
             Case{kStretchWeft, "10000000", 10000000.0f},
             // One "," is the decimal separator, never a thousands one.
             Case{kBendingWeft, "1,500", 1.5f},
             Case{kFriction, "0,5", 0.5f},
             Case{kFriction, " 1 ", 1.0f},
             Case{kFriction, "1,01", std::nullopt},
             // The top of the damping scale as the fabric's float holds it.
             Case{kInternalDamping, "0,01", 0.01f},
             Case{kInternalDamping, "0.0101", std::nullopt},
             Case{kDensity, "2100,00", 2100.0f},
             Case{kDensity, "29,9", std::nullopt},
         }) {
        PagePhysical::ValueEditor* editor = Editor(c.row);
        const auto value = [&] { return std::invoke(editor->GetGetter(), fabric.get()); };
        const float before = value();
        // Brings up the real-value field before its text is taken, so that the text compared after
        // a refusal is what the row showed just before typing.
        editor->OnShowRealValue();
        const QString shown = editor->lineReal->text();
        const size_t records = Records();
        TypeReal(c.row, QString::fromLatin1(c.typed));
        // Accepted text is compared with float tolerance and must add one record. Refused text
        // must leave the value exactly equal, put the earlier text back and add no record.
        if (c.stored) {
            EXPECT_FLOAT_EQ(value(), *c.stored) << c.typed;
            EXPECT_EQ(Records(), records + 1) << c.typed;
        } else {
            EXPECT_EQ(value(), before) << c.typed;
            EXPECT_EQ(editor->lineReal->text(), shown) << c.typed;
            EXPECT_EQ(Records(), records) << c.typed;
        }
    }
}

TEST_F(PhysicalPage, TwoBondedShapesWithTheirTwinsTakeAValueInFourWritesAndOneRecordThatUndoesEach)
{
    const std::vector<Pattern*> shapes = BondedPairs();
    // Only the two patterns are handed over; the page adds their twins, which makes the four
    // entries checked next.
    Page(PagePhysical::PartialFabricKind)->SetSelection({shapes[0], shapes[2]});
    ASSERT_EQ(page->GetSelection().size(), 4u);
    EXPECT_FALSE(Editor(kShear)->isHidden());
    // The four shears start out different, so the row has no single value to show and reports
    // itself as mixed.
    EXPECT_EQ(Editor(kShear)->IsMixed(), true);

    TypeReal(kShear, QStringLiteral("50000"));
    EXPECT_EQ(Shears(shapes), (std::vector<float>{50000.0f, 50000.0f, 50000.0f, 50000.0f}));
    // Four writes, one record: a single Undo has to bring back four separate values.
    EXPECT_EQ(Records(), 1u);
    Undo();
    EXPECT_EQ(Shears(shapes), (std::vector<float>{10000.0f, 20000.0f, 20000.0f, 40000.0f}));
}

TEST_F(PhysicalPage, ADragIsOneRecordBackToTheValuesAtThePressTwinsIncluded)
{
    const std::vector<Pattern*> shapes = BondedPairs();
    Page(PagePhysical::PartialFabricKind)->SetSelection({shapes[0], shapes[2]});
    QSlider* slider = Editor(kShear)->hSlider;
    // setSliderDown() emits the pressed and released signals of a real drag, so no mouse events
    // are needed.
    slider->setSliderDown(true);
    slider->setValue(20);
    // The second move matters: with a record for each move, Undo would go back to position 20 and
    // not to the values at the press.
    slider->setValue(60);
    const float live = PhysicalPropertyFromUIValue(60, kSliderShear);
    EXPECT_EQ(Shears(shapes), (std::vector<float>{live, live, live, live}));
    // While the slider is held, the shapes already follow it, but nothing is recorded until the
    // release.
    EXPECT_EQ(Records(), 0u);
    slider->setSliderDown(false);
    EXPECT_EQ(Records(), 1u);
    Undo();
    EXPECT_EQ(Shears(shapes), (std::vector<float>{10000.0f, 20000.0f, 20000.0f, 40000.0f}));
}

TEST_F(PhysicalPage, AShapeWithoutPartialFabricGivesThePageNothingToEdit)
{
    // Never bonded, so there is no partial fabric the page could edit.
    Pattern* plain = AddPattern(0);
    Page(PagePhysical::PartialFabricKind)->SetSelection({plain});
    EXPECT_FALSE(page->isHidden());
    EXPECT_TRUE(page->GetSelection().empty());
    // The page itself stays shown, so the row is checked relative to the page: isVisibleTo() tells
    // whether the row would appear whenever the page does.
    EXPECT_FALSE(Editor(kShear)->isVisibleTo(page));
}

TEST_F(PhysicalPage, AnEmptyListHidesThePageAndOnlyAPatternShapeOrFabricFirstRefreshesTheRows)
{
    auto fabric = MakeFabric(5000.0f);
    auto other = MakeFabric(7000.0f);
    Page(PagePhysical::TapingFabricKind);
    EXPECT_EQ(page->GetKind(), 2);
    page->SetSelection({fabric.get()});
    EXPECT_EQ(Editor(kStretchWeft)->lineReal->text(), QStringLiteral("5000"));
    Material material;
    // The type of the first element decides. A material comes first, so the rows keep showing 5000
    // although a fabric with 7000 follows; the list isn't empty, so the page stays shown.
    page->SetSelection({&material, other.get()});
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(Editor(kStretchWeft)->lineReal->text(), QStringLiteral("5000"));
    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());
    // The fabric that was passed over in second place is now first, and the rows take its 7000.
    page->SetSelection({other.get()});
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(Editor(kStretchWeft)->lineReal->text(), QStringLiteral("7000"));
}

TEST_F(PhysicalPage, ThePatternPagesBondRowShowsAndEditsThePatternsPartialFabric)
{
    Pattern* front = AddPattern(0);
    // The pattern gets a fabric of its own besides the partial one that bonding gives it, so the
    // test can tell which of the two an edit reaches.
    front->SetFabric(std::make_shared<Fabric>());
    front->SetBond(true);
    std::shared_ptr<Fabric> bond = front->GetPartialFabricRef();
    ASSERT_NE(bond, nullptr);
    bond->SetShear(12345.0f);
    Library::GetInstance()->InitPlugIns(1);
    auto* patternPage =
        new PatternPropertyWidget(PropertyPageContext{Library::GetInstance(), &editor(), nullptr, nullptr}, nullptr);
    for (int feature = 0; feature < 256; ++feature)
        Library::GetInstance()->SetPlugInEnabled(feature, false);
    // The page was built without a parent; adding it to the layout hands it to the window, which
    // then deletes it.
    layout->addWidget(patternPage);
    ASSERT_TRUE(ShowActive(*window));
    patternPage->SetSelection({front});
    PagePhysical* bondPage = nullptr;
    // findChildren() searches at every depth and may return several physical pages, so the one for
    // the bond is picked by its kind.
    for (PagePhysical* embedded : patternPage->findChildren<PagePhysical*>())
        if (embedded->GetKind() == PagePhysical::PartialFabricKind)
            bondPage = embedded;
    ASSERT_NE(bondPage, nullptr);
    ASSERT_EQ(bondPage->GetSelection(), std::vector<Element*>{bond.get()});
    // Editor() and TypeReal() work on this member, so from here on they drive the embedded page.
    page = bondPage;
    EXPECT_EQ(Editor(kShear)->lineReal->text(), QStringLiteral("12345"));

    // Page() wasn't used in this test, so the starting count of records is taken here by hand.
    recordsBefore = garment.editor.GetUndoRecordCount();
    TypeReal(kShear, QStringLiteral("54321"));
    EXPECT_EQ(bond->GetShear(), 54321.0f);
    EXPECT_NE(front->GetFabricConst()->GetShear(), 54321.0f) << "the pattern's own fabric keeps its value";
    EXPECT_EQ(Records(), 1u);
}

// Adds two presets to the library, "Silk" with 3000 and "Denim" with 900000. The file names and
// the cached fabrics are separate lists that must keep the same order.
class PhysicalPresets : public PhysicalPage {
protected:
    void SetUp() override
    {
        PhysicalPage::SetUp();
        Library* library = Library::GetInstance();
        library->SetFabricPresetNames({QStringLiteral("Silk.zfab"), QStringLiteral("Denim.zfab")});
        FabricLibrary& cache = library->GetFabricPresets(0);
        // The loop below tells its first pass from its second by whether the cache is empty, so
        // leftovers would give both presets the name "Denim".
        cache.clear();
        for (const float stretch : {3000.0f, 900000.0f}) {
            auto preset = std::make_shared<Fabric>();
            PatternPhysicalProperty property;
            // The names carry no ".zfab" suffix here, unlike the list above. The fabric takes this
            // name when the preset is chosen, and the combo box then shows it.
            property.qsPhysicalPropertyName = cache.empty() ? QStringLiteral("Silk") : QStringLiteral("Denim");
            property.fSuK = stretch;
            property.fHK = stretch;
            preset->SetPhysicalProperty(property);
            cache.push_back(preset);
        }
    }
    void TearDown() override
    {
        // The library is a shared instance that outlives the fixture, so both lists are emptied
        // again for the tests that follow.
        Library::GetInstance()->GetFabricPresets(0).clear();
        Library::GetInstance()->SetFabricPresetNames({});
        PhysicalPage::TearDown();
    }
};

TEST_F(PhysicalPresets, AChoiceAppliesThePresetToEveryRowAndUndoBringsBackTheValuesEditedByHand)
{
    auto a = MakeFabric(5000.0f);
    auto b = MakeFabric(6000.0f);
    // A value set by hand that no preset was chosen for; Undo has to bring it back together with
    // the rest.
    a->SetFriction(0.7f);
    Page(PagePhysical::FabricKind)->SetSelection({a.get(), b.get()});
    QComboBox* combo = page->GetPresetEditor()->comboBox;
    // Neither fabric is named after a preset.
    EXPECT_EQ(combo->currentText(), QStringLiteral("not assigned"));
    // Two presets and the "not assigned" entry, which is listed only while no preset matches:
    // after the choice the count is 2.
    EXPECT_EQ(combo->count(), 3);

    combo->setCurrentIndex(1);
    // One fabric is checked by its stretch and the other by its shear, so the preset must reach
    // both fabrics and more than one property.
    EXPECT_EQ(a->GetStretchWeft(), 900000.0f);
    EXPECT_EQ(b->GetShear(), 900000.0f);
    EXPECT_EQ(a->GetPhysicalPropertyName(), QStringLiteral("Denim"));
    EXPECT_EQ(Editor(kStretchWeft)->lineReal->text(), QStringLiteral("900000"));
    EXPECT_EQ(Editor(kShear)->lineReal->text(), QStringLiteral("900000"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Denim"));
    EXPECT_EQ(combo->count(), 2);
    // Asserted before the record is looked at, because LastPropertyRecord() needs a record to
    // exist.
    ASSERT_EQ(Records(), 1u);
    ASSERT_NE(LastPropertyRecord(), nullptr);
    EXPECT_EQ(LastPropertyRecord()->GetText(), QStringLiteral("Preset"));
    EXPECT_EQ(LastPropertyRecord()->GetFabricCount(), 2u);

    Undo();
    EXPECT_EQ(a->GetStretchWeft(), 5000.0f);
    EXPECT_EQ(a->GetFriction(), 0.7f);
    EXPECT_EQ(b->GetShear(), 6000.0f);
    // The preset name is undone along with the numbers; otherwise the fabric would still claim to
    // be "Denim" with values that aren't.
    EXPECT_EQ(a->GetPhysicalPropertyName(), QStringLiteral("Default"));
    editor().Redo();
    EXPECT_EQ(a->GetStretchWeft(), 900000.0f);
}

TEST_F(PhysicalPage, APresetFileInAnyLetterCaseIsReadAsOneStepAndAFileThatCannotBeReadChangesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto source = MakeFabric(123456.0f);
    source->SetWeight(200.0f);
    const QString fabricFile = folder.filePath(QStringLiteral("saved"));
    auto target = MakeFabric(5000.0f);
    Page(PagePhysical::TapingFabricKind)->SetSelection({source.get()});
    // The name has no suffix yet, so WithFabricSuffix() adds ".ZFAB". A name that already ends in
    // it, in any letter case, is kept unchanged, as the "a.zFab" check shows.
    ASSERT_TRUE(page->SavePhysicalFile(PagePhysical::WithFabricSuffix(fabricFile)));
    EXPECT_TRUE(QFile::exists(fabricFile + QStringLiteral(".ZFAB")));
    EXPECT_EQ(PagePhysical::WithFabricSuffix(QStringLiteral("a.zFab")), QStringLiteral("a.zFab"));

    // The file was saved from one fabric and is read into another, so the values below can only
    // have come from the file.
    page->SetSelection({target.get()});
    ASSERT_TRUE(page->LoadPhysicalFile(fabricFile + QStringLiteral(".ZFAB")));
    EXPECT_EQ(target->GetStretchWeft(), 123456.0f);
    // A weight of 200 g/m2 is 0.0002 g/mm2, so the density survives saving and loading in the
    // fabric's own unit.
    EXPECT_FLOAT_EQ(target->GetDensity(), 0.0002f);

    // The suffix is that of a preset in mixed case, so it is the content that makes reading fail.
    const QString broken = folder.filePath(QStringLiteral("broken.pSp"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a preset");
    file.close();
    // Counted after the successful load, so that only the failed one is measured.
    const size_t records = Records();
    EXPECT_FALSE(page->LoadPhysicalFile(broken));
    EXPECT_EQ(target->GetStretchWeft(), 123456.0f);
    EXPECT_EQ(Records(), records);
}

TEST_F(PhysicalPage, OpeningAPresetReadsItIntoTheFabricAsOneStepThatUndoesToItsValues)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString preset = folder.filePath(QStringLiteral("Silk.psp"));
    // The data directory macro must expand to a string literal, since it is joined to the path at
    // compile time. The copy gives the file a folder known to this test alone, which the stored
    // path is compared with further down.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_TEST_DATA_DIR "/PhysicalProperty/Silk.PSP"), preset));
    auto fabric = MakeFabric(5000.0f);
    fabric->SetFriction(0.7f);
    Page(PagePhysical::FabricKind)->SetSelection({fabric.get()});
    // Replaces the file dialog, which would otherwise wait for a user. The lambda holds the local
    // path by reference and is only called within this test.
    page->SetFileChooser([&](QWidget*, const QString&, const QString&, const QString&, bool) { return preset; });
    page->OnPressOpen();

    // Values from the copied file, none of which the test set on the fabric itself.
    EXPECT_EQ(fabric->GetStretchWarp(), 60000.0f);
    EXPECT_EQ(fabric->GetBendingWeft(), 3000.0f);
    EXPECT_EQ(fabric->GetPhysicalPropertyName(), QStringLiteral("Silk"));
    EXPECT_EQ(Editor(kBendingWeft)->lineReal->text(), QStringLiteral("3000"));
    // The setting keeps the folder with a closing slash, not the file that was opened.
    EXPECT_EQ(QSettings().value(QStringLiteral("Path/CurrentPSPFilePath")).toString(), folder.path() + "/");
    ASSERT_EQ(Records(), 1u);
    ASSERT_NE(LastPropertyRecord(), nullptr);
    Undo();
    // The file replaced the whole property set; Undo brings back the hand-set stretch and friction
    // and also the former name.
    EXPECT_EQ(fabric->GetStretchWeft(), 5000.0f);
    EXPECT_EQ(fabric->GetFriction(), 0.7f);
    EXPECT_EQ(fabric->GetPhysicalPropertyName(), QStringLiteral("Default"));
}

TEST_F(PhysicalPage, OpenAndSaveKeepTheFolderOfTheirKindAndACancelledDialogChangesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto fabric = MakeFabric(5000.0f);
    Page(PagePhysical::PartialFabricKind);
    page->SetSelection({fabric.get()});
    QString chosen;
    // Captures the variable by reference, so the assignment further down changes what the same
    // chooser answers: first no file, as when the dialog is cancelled, then a path.
    page->SetFileChooser([&chosen](QWidget*, const QString&, const QString&, const QString&, bool) { return chosen; });
    page->OnPressSave();
    QSettings settings;
    // A cancelled save must not remember a folder either.
    EXPECT_FALSE(settings.contains(QStringLiteral("Path/CurrentPartialPSPFilePath")));

    chosen = folder.filePath(QStringLiteral("tape"));
    page->OnPressSave();
    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral(".ZFAB")));
    // This object was created before the second save, but QSettings objects for the same location
    // in one process share their values, so it sees the new folder.
    EXPECT_EQ(settings.value(QStringLiteral("Path/CurrentPartialPSPFilePath")).toString(), folder.path() + "/");
    // Partial fabrics keep their folder under their own key; saving one must not move the folder
    // used for ordinary fabrics.
    EXPECT_FALSE(settings.contains(QStringLiteral("Path/CurrentPSPFilePath")));
}

} // namespace
