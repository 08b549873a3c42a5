// The fabric page over fabrics of the Library: when it shows, the roll width
// in its three forms, a fabric file opened into the selected fabrics as one
// step (a file that cannot be read changes nothing), the proposed file name
// of a save and the face tabs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/FabricPropertyWidget.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditorT.h"
#include "PropertyGrid/PageMaterial.h"
#include "PropertyGrid/PagePhysical.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/UnRe/UnReFabricEdits.h"
#include "Source/PatternEditor/UnRe/UnReResetMaterial.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"
#include "support/RecordingMainFrame.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Runs the page on the shared Library with neither a pattern editor nor a main frame. Edits land
// as records in the recording stack, and the tests undo and redo them by calling those records
// directly.
class FabricPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        // Has to come before fabrics are added, because a fabric holds its faces in one row per
        // colourway.
        library->EnsureFirstColorway();
        page = std::make_unique<FabricPropertyWidget>(PropertyPageContext{library, nullptr, nullptr, &stack}, nullptr);
        page->resize(320, 800);
    }

    void TearDown() override
    {
        // The page goes while the fabrics it was handed still exist, as the fixture's members are
        // destroyed after TearDown. The Library outlives the test, so its selection is emptied for
        // the next one.
        page.reset();
        library->ClearSelection();
    }

    // A width of 0 keeps a new fabric's 44" preset.
    std::shared_ptr<Fabric> AddFabric(const QString& name, float width = 0.0f)
    {
        auto fabric = std::make_shared<Fabric>();
        fabric->SetFabricName(name);
        if (width > 0.0f)
            fabric->SetWidth(width);
        library->AddFabric(fabric, false, false);
        // Held here too, so that the raw pointers given to the page stay valid until the fixture
        // ends, whatever happens to the Library's list.
        fabrics.push_back(fabric);
        return fabric;
    }

    // Types the value into the box and lets the box take it, which commits
    // a changed value.
    static void Type(KqDoubleSpinboxT<Fabric, float>* editor, const QString& text)
    {
        // Goes through the line edit inside the spin box rather than setValue, so the typed text
        // passes the same checks as a user's input.
        QLineEdit* line = editor->doubleSpinBox->findChild<QLineEdit*>();
        // With the old text selected, the insert replaces it. Otherwise the new digits would be
        // added to the old ones.
        line->selectAll();
        line->insert(text);
        // Makes the box parse its text at once, with no Return key or loss of focus needed. An
        // unchanged value commits nothing.
        editor->doubleSpinBox->interpretText();
    }

    Library* library = nullptr;
    // Declared before the page, whose context keeps its address, so it is also destroyed after the
    // page.
    QuilvanixTest::RecordingUndoStack stack;
    std::unique_ptr<FabricPropertyWidget> page;
    std::vector<std::shared_ptr<Fabric>> fabrics;
};

TEST_F(FabricPage, ShowsForASelectionHoldingAFabricWhereverItStandsAndHidesOtherwise)
{
    // Made before the fabric, so it comes first by element ID.
    Material loose;
    auto fabric = AddFabric(QStringLiteral("Denim"));
    // Guards the setup: if the material did not come first, the test would no longer show that the
    // page looks past the first element for a fabric.
    ASSERT_LT(loose.GetID(), fabric->GetID());

    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());
    page->SetSelection({&loose});
    EXPECT_TRUE(page->isHidden());

    page->SetSelection({fabric.get(), &loose});
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(page->GetSelection().size(), 2u);
    // 44 inches times 25.4 gives 1117.6 mm, the width of a new fabric, and entry 1 of the preset
    // box stands for it.
    EXPECT_EQ(page->GetRollWidthMillimetreEditor()->doubleSpinBox->value(), 1117.6);
    EXPECT_EQ(page->GetRollWidthPresetEditor()->comboBox->currentIndex(), 1);
}

TEST_F(FabricPage, TheRollWidthPresetAndBothBoxesShowOneWidth)
{
    auto fabric = AddFabric(QStringLiteral("Denim"));
    page->SetSelection({fabric.get()});
    KqComboBoxT<Fabric, int>* preset = page->GetRollWidthPresetEditor();
    ASSERT_EQ(preset->comboBox->count(), 7);
    EXPECT_EQ(preset->comboBox->itemText(4), QStringLiteral("60\""));

    // Picking an entry writes the width in millimetres: 60 x 25.4 = 1524. Both boxes then follow,
    // each in its own unit and decimals.
    preset->comboBox->setCurrentIndex(4);
    EXPECT_EQ(fabric->GetWidth(), 1524.0f);
    EXPECT_EQ(page->GetRollWidthInchEditor()->doubleSpinBox->text(), QStringLiteral("60.000"));
    EXPECT_EQ(page->GetRollWidthMillimetreEditor()->doubleSpinBox->text(), QStringLiteral("1524.0"));

    struct Case {
        KqDoubleSpinboxT<Fabric, float>* box;
        const char* typed;
        float width;
        int presetIndex;
    };
    // 1500 mm is about 59.06 inches and matches no preset, so the index falls to 0, "Custom". 60
    // inches is preset 4 again, and 1397 mm is 55 inches, preset 2. Each row differs from the
    // width before it, since typing the same value would commit nothing.
    const Case cases[] = {
        {page->GetRollWidthMillimetreEditor(), "1500", 1500.0f, 0},
        {page->GetRollWidthInchEditor(), "60", 1524.0f, 4},
        {page->GetRollWidthMillimetreEditor(), "1397", 1397.0f, 2},
    };
    for (const Case& c : cases) {
        Type(c.box, QString::fromLatin1(c.typed));
        // Compared with a float tolerance because a width typed in inches goes through a
        // conversion to millimetres.
        EXPECT_FLOAT_EQ(fabric->GetWidth(), c.width) << c.typed;
        EXPECT_EQ(fabric->GetWidthPreset(), c.presetIndex) << c.typed;
        // The preset box has to follow a typed width without writing a width of its own back.
        EXPECT_EQ(preset->comboBox->currentIndex(), c.presetIndex) << c.typed;
    }

    // "Custom" keeps the width.
    preset->comboBox->setCurrentIndex(0);
    EXPECT_FLOAT_EQ(fabric->GetWidth(), 1397.0f);
}

TEST_F(FabricPage, ARollWidthOfZeroOrBelowIsRefusedAndChangesNothing)
{
    auto fabric = AddFabric(QStringLiteral("Denim"), 1397.0f);
    page->SetSelection({fabric.get()});
    for (KqDoubleSpinboxT<Fabric, float>* box :
         {page->GetRollWidthMillimetreEditor(), page->GetRollWidthInchEditor()}) {
        // The lower limit lies above zero, so the box itself turns down both texts below.
        EXPECT_GT(box->doubleSpinBox->minimum(), 0.0);
        for (const char* typed : {"0", "-5"}) {
            Type(box, QString::fromLatin1(typed));
            // The old width has to stay. A box that raised the typed value to its minimum would
            // leave a tiny roll width here and fail.
            EXPECT_FLOAT_EQ(fabric->GetWidth(), 1397.0f) << typed;
        }
    }
}

TEST_F(FabricPage, TwoFabricsTakeATypedWidthAsOneStepThatUndoesEach)
{
    auto a = AddFabric(QStringLiteral("A"));
    auto b = AddFabric(QStringLiteral("B"), 1397.0f);
    page->SetSelection({a.get(), b.get()});
    // One fabric has the 44 inch preset and the other 1397 mm, so the row has no common value to
    // show.
    EXPECT_TRUE(page->GetRollWidthMillimetreEditor()->IsMixed());
    Type(page->GetRollWidthMillimetreEditor(), QStringLiteral("1524"));
    EXPECT_EQ(a->GetWidth(), 1524.0f);
    EXPECT_EQ(b->GetWidth(), 1524.0f);
    ASSERT_EQ(stack.records.size(), 1u);
    // The step takes its text from the label of the edited box, here the unit.
    EXPECT_EQ(stack.records[0]->GetText(), QStringLiteral("mm"));
    // One undo brings back two different widths, so the record keeps the former value per fabric.
    // The float tolerance allows for 1117.6 having no exact binary form.
    stack.records[0]->Undo(nullptr);
    EXPECT_FLOAT_EQ(a->GetWidth(), 1117.6f);
    EXPECT_FLOAT_EQ(b->GetWidth(), 1397.0f);
}

TEST_F(FabricPage, OpeningAFileLoadsItIntoEverySelectedFabricAsOneStepAndABrokenFileChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Used just to write a file. It is not added to the Library, so nothing but the file can carry
    // its type over to the other fabrics.
    auto source = std::make_shared<Fabric>();
    source->SetFabricName(QStringLiteral("Wool"));
    source->SetFabricType(QStringLiteral("Knit"));
    const QString path = dir.filePath(QStringLiteral("Wool.zfab"));
    ASSERT_TRUE(source->WriteFabricFile(path));
    const QString broken = dir.filePath(QStringLiteral("Broken.zfab"));
    {
        // The inner scope closes the file, which makes sure its bytes are on disk before the page
        // reads it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Begins with the signature of a zip archive but has no archive behind it, so looking at
        // the first bytes alone would not be enough to turn it down.
        file.write("PK\x03\x04 not a fabric");
    }

    auto a = AddFabric(QStringLiteral("A"));
    auto b = AddFabric(QStringLiteral("B"));
    auto unselected = AddFabric(QStringLiteral("C"));
    // The two target fabrics are both selected in the Library and handed to the page, while the
    // third is neither, so a load that went to the whole list would show up in it.
    a->Select();
    b->Select();
    page->SetSelection({a.get(), b.get()});

    // Captured by reference, so one chooser gives three answers in turn: the broken file, the good
    // one and an empty path, which is what a Qt file dialog returns on cancel.
    QString chosen = broken;
    int dialogs = 0;
    page->SetOpenFileChooser([&](QWidget*, const QString&, const QString&, const QString& filter) {
        ++dialogs;
        EXPECT_EQ(filter, QStringLiteral("Fabric Files (*.fab *.zfab)"));
        return chosen;
    });
    // The dialog does open, but the file fails to load. No record may be left, as undoing it would
    // be a step with no effect.
    page->OnFabricOpen();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(stack.records.empty());
    EXPECT_EQ(a->GetFabricType(), QStringLiteral("None"));
    EXPECT_EQ(b->GetFabricName(), QStringLiteral("B"));

    chosen = path;
    page->OnFabricOpen();
    // Two fabrics were loaded, yet there is one record, so a single undo covers them both.
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_NE(dynamic_cast<UnReLoadFAB*>(stack.records[0].get()), nullptr);
    EXPECT_EQ(stack.records[0]->GetText(), QStringLiteral("Load Fabric"));
    EXPECT_EQ(a->GetFabricType(), QStringLiteral("Knit"));
    EXPECT_EQ(b->GetFabricType(), QStringLiteral("Knit"));
    EXPECT_EQ(unselected->GetFabricType(), QStringLiteral("None"));

    // A cancelled dialog loads nothing.
    chosen.clear();
    page->OnFabricOpen();
    EXPECT_EQ(stack.records.size(), 1u);
}

TEST_F(FabricPage, InThePlacementOnFabricModeOpenLoadsIntoTheFabricOfThePlacementTabWhenNoneIsSelected)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Fabric source;
    source.SetFabricType(QStringLiteral("Knit"));
    const QString path = dir.filePath(QStringLiteral("Knit.zfab"));
    ASSERT_TRUE(source.WriteFabricFile(path));
    // Deliberately not selected in the Library: the fabric can reach the load through the page's
    // own selection alone.
    auto shown = AddFabric(QStringLiteral("Shown"));
    page->SetOpenFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return path; });
    // The mode belongs to the shared Library, so it is set back at the end of the test. The later
    // test of the rows expects to start outside it.
    library->SetPlayMode(PlayModePlacementOnFabric);

    // The window hands the page the placement tab's fabric, unselected.
    page->SetSelection({shown.get()});
    page->OnFabricOpen();
    EXPECT_EQ(shown->GetFabricType(), QStringLiteral("Knit"));
    EXPECT_EQ(stack.records.size(), 1u);

    // A tab that shows no fabric: nothing to load into.
    shown->SetFabricType(QStringLiteral("None"));
    // The type was put back to None just before, so a load that still reached the fabric shown
    // earlier would be seen.
    page->SetSelection({});
    page->OnFabricOpen();
    EXPECT_EQ(shown->GetFabricType(), QStringLiteral("None"));
    EXPECT_EQ(stack.records.size(), 1u);
    library->SetPlayMode(PlayModeAnimation);
}

TEST_F(FabricPage, ResetGivesEveryChangedFaceTheDefaultMaterialAsOneStepAndUndoGivesTheBackItsOwnAgain)
{
    auto fabric = AddFabric(QStringLiteral("Denim"));
    auto plain = AddFabric(QStringLiteral("Plain"));
    FaceMaterial* front = fabric->GetFaceMaterial(kFaceFront);
    ASSERT_NE(front, nullptr);
    front->SetColor(vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // Gives the back a material of its own. Without it the back shows the front's material, and
    // there would be one face to reset instead of two.
    FaceMaterial* back = fabric->SetFaceOwnMaterial(true, kFaceBack);
    ASSERT_NE(back, nullptr);
    back->SetColor(vec4(0.0f, 1.0f, 0.0f, 1.0f));
    fabric->Select();
    plain->Select();
    page->SetSelection({fabric.get(), plain.get()});
    // Found by its object name and clicked, so the test covers the link from the button to the
    // reset as well.
    auto* reset = page->findChild<QToolButton*>(QStringLiteral("btnMaterialReset"));
    ASSERT_NE(reset, nullptr);

    reset->click();
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReResetMaterial*>(stack.records[0].get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), QStringLiteral("Reset Material"));
    // The count is made of the first fabric's front and back. A face that equals the default
    // already is left out of the record.
    EXPECT_EQ(record->GetFaceCount(), 2u) << "the plain fabric's front is the default already";
    const Material defaults;
    EXPECT_TRUE(front->IsEqual(defaults));
    // Resetting the back does not give it a default material: it removes the back's own one, after
    // which the back falls back to the front.
    EXPECT_FALSE(fabric->HasFace(kFaceBack));
    EXPECT_EQ(fabric->GetFaceMaterial(kFaceBack), front) << "the back shows the front material";

    record->Undo(nullptr);
    EXPECT_TRUE(fabric->HasFace(kFaceBack));
    // Undo brings back the very same object, not a copy, which is why the pointer taken before the
    // reset can be used below.
    ASSERT_EQ(fabric->GetFaceMaterial(kFaceBack), back);
    EXPECT_EQ(back->GetColor().y, 1.0f);
    EXPECT_EQ(front->GetColor().x, 1.0f);
    EXPECT_EQ(front->GetColor().y, 0.0f);

    record->Redo(nullptr);
    EXPECT_FALSE(fabric->HasFace(kFaceBack));
    EXPECT_TRUE(front->IsEqual(defaults));

    // Every face is the default now: no second step.
    reset->click();
    EXPECT_EQ(stack.records.size(), 1u);
}

TEST_F(FabricPage, ResetChangesOnlyTheCurrentColorwaysFacesAndUndoesThereFromAnother)
{
    // Works on the Library's own list, so the colourway added here is visible to other tests until
    // the list is cut back at the end.
    ColorWay& colorways = library->GetColorwaysRef();
    const size_t colorwaysBefore = colorways.size();
    colorways.emplace_back(QStringLiteral("Colorway B"), QImage(), static_cast<int>(colorwaysBefore));
    // The former size is the index of the colourway just appended.
    const int second = static_cast<int>(colorwaysBefore);
    auto fabric = AddFabric(QStringLiteral("Denim"));
    // The fabric was made after the second colourway, so it has a row for each of them, and the
    // index below is within range.
    ASSERT_EQ(fabric->GetRowCount(), second + 1);
    // Red has a green part of 0 and the default colour has 1, so the y component alone tells
    // whether a face was reset.
    const vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    FaceMaterial* first = fabric->GetFaceMaterialOfColorway(0, kFaceFront);
    FaceMaterial* other = fabric->GetFaceMaterialOfColorway(second, kFaceFront);
    ASSERT_NE(first, other);
    first->SetColor(red);
    other->SetColor(red);
    fabric->Select();
    // The reset works on the current colourway, so the switch has to come before it.
    ASSERT_TRUE(library->SwitchColorwayQuietly(second));
    page->SetSelection({fabric.get()});

    page->OnResetMaterial();
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(other->GetColor().y, 1.0f) << "the shown colourway's front takes the default";
    EXPECT_EQ(first->GetColor().y, 0.0f) << "the other colourway keeps its front";

    ASSERT_TRUE(library->SwitchColorwayQuietly(0));
    // Undone while the first colourway is current. The record must find the face by the colourway
    // it was made in, or it would write into the wrong row.
    stack.records[0]->Undo(nullptr);
    EXPECT_EQ(other->GetColor().y, 0.0f);
    // Undo changes the face in the other colourway without making that one current.
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    // Takes the extra colourway out again, since the Library is shared with the tests that follow.
    colorways.resize(colorwaysBefore);
}

// Keeps what the page asks it to save.
class SaveFrame : public RecordingMainFrame {
public:
    // Notes the kind and the proposed path, then passes the call on, so the result is still that
    // of the recording frame.
    bool SaveFileByKind(int kind, int option, const QString& path, bool flag) override
    {
        saves.push_back({kind, path});
        return RecordingMainFrame::SaveFileByKind(kind, option, path, flag);
    }
    std::vector<std::pair<int, QString>> saves;
};

TEST_F(FabricPage, SaveProposesTheFirstSelectedFabricsNameAsOneFileName)
{
    SaveFrame frame;
    FabricPropertyWidget saving(PropertyPageContext{library, nullptr, &frame, &stack}, nullptr);
    // With no fabric selected there is no name to propose, and the frame is not asked to save.
    saving.OnFabricSave();
    EXPECT_TRUE(frame.saves.empty());

    auto first = AddFabric(QStringLiteral("../Denim"));
    auto second = AddFabric(QStringLiteral("Wool"));
    // Selected in the reverse of the order they were added, which shows that the order of
    // selecting does not decide whose name is proposed.
    second->Select();
    first->Select();
    saving.OnFabricSave();
    ASSERT_EQ(frame.saves.size(), 1u);
    EXPECT_EQ(frame.saves[0].first, 51);
    // The slash becomes an underscore, so the name cannot lead into another folder. The extension
    // is added after that.
    EXPECT_EQ(frame.saves[0].second, QStringLiteral(".._Denim.zfab"));
}

TEST(FabricPageFileName, TheProposedNameIsOneFileNameComponent)
{
    struct Case {
        QString name;
        QString expected;
    };
    // A slash, backslash, colon, tab or line break turns into one underscore each, so the colon
    // and backslash of the third row give two in a row. Dots are kept, but a name that is empty,
    // blank or just two dots falls back to "Fabric".
    const Case cases[] = {
        {QStringLiteral("Denim"), QStringLiteral("Denim")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral(".._.._etc_passwd")},
        {QStringLiteral("C:\\Users\\x"), QStringLiteral("C__Users_x")},
        {QStringLiteral("tab\there\nline"), QStringLiteral("tab_here_line")},
        {QString(), QStringLiteral("Fabric")},
        {QStringLiteral("  "), QStringLiteral("Fabric")},
        {QStringLiteral(".."), QStringLiteral("Fabric")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FabricPropertyWidget::DefaultFileName(c.name), c.expected) << c.name.toStdString();
}

TEST_F(FabricPage, OnlyTheShownFaceTabsPageGetsTheSelectionAndABadTabGoesBackToTheFront)
{
    auto fabric = AddFabric(QStringLiteral("Denim"));
    page->SetSelection({fabric.get()});
    EXPECT_EQ(page->GetMaterialPage(0)->GetSelection().size(), 1u);
    EXPECT_TRUE(page->GetMaterialPage(1)->GetSelection().empty());

    // Calls the handler for a tab change directly. The page of the new tab gets the selection at
    // that moment, not when the fabric was handed over.
    page->OnCurrentChangedOnTab(1);
    EXPECT_EQ(page->GetCurrentFaceTab(), 1);
    EXPECT_EQ(page->GetMaterialPage(1)->GetSelection().size(), 1u);
    EXPECT_TRUE(page->GetMaterialPage(2)->GetSelection().empty());

    // The face tabs run from 0 to 2, so 7 names none of them and the front tab is taken instead.
    page->OnCurrentChangedOnTab(7);
    EXPECT_EQ(page->GetCurrentFaceTab(), 0);
    EXPECT_TRUE(page->GetMaterialPage(2)->GetSelection().empty());

    // The tab survives an empty hand-over.
    page->OnCurrentChangedOnTab(2);
    page->SetSelection({});
    page->SetSelection({fabric.get()});
    EXPECT_EQ(page->GetCurrentFaceTab(), 2);
    EXPECT_EQ(page->GetMaterialPage(2)->GetSelection().size(), 1u);
}

TEST_F(FabricPage, TheRollWidthRowShowsOnlyInThePlacementOnFabricModeAndThicknessOutsideIt)
{
    auto fabric = AddFabric(QStringLiteral("Denim"));
    page->SetSelection({fabric.get()});
    // The expectations below hold outside the placement mode, so a mode left over from another
    // test must stop this one here.
    ASSERT_FALSE(library->IsPlacementOnFabricMode());
    // The page itself is never put on screen, so isVisible would be false for all of its children.
    // isVisibleTo asks whether the row would show if the page did.
    EXPECT_FALSE(page->GetRollWidthRow()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->GetThicknessRow()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->GetPhysicalRow()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->GetNameRow()->isVisibleTo(page.get()));
    ASSERT_NE(page->GetPhysicalPage(), nullptr);
    EXPECT_EQ(page->GetPhysicalPage()->GetKind(), PagePhysical::FabricKind);
    EXPECT_EQ(page->GetPhysicalPage()->GetSelection().size(), 1u);
    EXPECT_GE(page->GetThicknessEditor()->doubleSpinBox->minimum(), 0.01);
    EXPECT_EQ(page->GetClassificationEditor()->lineEdit->maxLength(), 64);
}

} // namespace
