// The pattern page over patterns of a garment: its rows, what it shows for
// a selection, and a typed particle distance applied to every selected
// pattern as one undo step of the page's own pattern editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QWheelEvent>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "PropertyGrid/PatternPropertyWidget.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/LibraryGarmentTest.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"
#include "support/widgets/PageRows.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// Fixture for the tests below: one pattern page over the fixture's own pattern editor. A test
// makes patterns with AddPattern, hands elements to the page with SetSelection, works an input,
// then reads the result from the patterns and from the position of the editor's undo stack.
// Internal shapes are owned here, in innerShapes; the patterns and the page hold plain pointers to
// them.
class PatternPage : public QuilvanixTest::LibraryGarmentTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the page is handed editor() in its context.
        LibraryGarmentTest::SetUp();
        // The page has no parent widget, so the unique_ptr alone owns it and a test can replace it
        // by assignment.
        page = std::make_unique<PatternPropertyWidget>(
            PropertyPageContext{Library::GetInstance(), &editor(), nullptr, nullptr}, nullptr);
        page->resize(320, 600);
    }

    // Takes things apart from the outside in: the page goes while the editor and the elements it
    // selected still exist, then the links between shapes and patterns are cut, and only then are
    // the shapes freed and the editor emptied.
    void TearDown() override
    {
        page.reset();
        editor().DiscardRedoRecords();
        // AddInnerShape made each shape a child of its pattern by plain pointer. The shape leaves
        // its parent here, before innerShapes.clear() destroys it, so no child link points to
        // freed memory.
        for (const auto& shape : innerShapes)
            shape->DetachFromParent();
        for (Pattern* pattern : made) {
            // The list holds plain pointers too, so it is emptied while the shapes are still
            // alive.
            pattern->listInnerShape.clear();
            pattern->DetachFromParent();
        }
        innerShapes.clear();
        editor().ClearEditor();
        // The qualified name calls the version in ClothItems itself, whatever a class derived from
        // it overrides or hides.
        editor().ClothItems::ReleaseAll();
    }

    // Makes a named square pattern whose edge length is the particle distance the page shows. The
    // second argument of Add is 200 times the number of patterns in made, so with two already
    // there the new one gets 400. The returned pointer is not the caller's to delete.
    Pattern* AddPattern(const QString& name, float distance)
    {
        Pattern* pattern = Add(std::make_unique<Pattern>(QuilvanixTest::kSquare), 200.0f * float(made.size()));
        pattern->SetName(name);
        pattern->SetEdgeLength(distance);
        return pattern;
    }

    // The input beside the label of a row.
    template <class Input>
    Input* RowInput(const QString& label) const
    {
        // The namespace is needed: without it the name would find this member template again
        // instead of the helper that takes a page.
        return QuilvanixTest::RowInput<Input>(*page, label);
    }

    // The Qt spin box inside the row, for typing and for reading value, range and decimals.
    // DistanceEditor gives the widget around it, which knows whether the selection is mixed.
    QDoubleSpinBox* DistanceField() const { return RowInput<QDoubleSpinBox>(QStringLiteral("Particle Distance (mm)")); }
    KqDoubleSpinboxT<Pattern, float>* DistanceEditor() const
    {
        // Here the text is matched against the object name and not against a label, so the editor
        // must carry the row's label as its object name.
        return page->findChild<KqDoubleSpinboxT<Pattern, float>*>(QStringLiteral("Particle Distance (mm)"));
    }

    // The title row of a section, found by its title: a row with no editor.
    KqPropertyItem* Section(const QString& title) const
    {
        // Returns the first title that matches exactly, or null when the page was built without
        // that section. The measure test relies on the null.
        for (KqPropertyItem* item : page->findChildren<KqPropertyItem*>()) {
            // Items with a content widget are value rows. Skipping them keeps a row from being
            // taken for a section that has the same text.
            if (item->GetContentWidget() != nullptr)
                continue;
            for (QLabel* text : item->findChildren<QLabel*>()) {
                if (text->text() == title)
                    return item;
            }
        }
        return nullptr;
    }

    // The editor of a row, found by its label.
    KqSubPropertyItemT* RowEditor(const QString& label) const
    {
        // Finds the label first, then climbs from it through its parents to the first widget that
        // is a row editor. A label with the right text but no editor above it, such as a section
        // title, is passed over and the search goes on. Null means no such row was built.
        for (QLabel* text : page->findChildren<QLabel*>()) {
            if (text->text() != label)
                continue;
            for (QWidget* widget = text; widget != nullptr; widget = widget->parentWidget()) {
                if (auto* editor = dynamic_cast<KqSubPropertyItemT*>(widget))
                    return editor;
            }
        }
        return nullptr;
    }

    // An internal shape of the pattern, a square 36 mm wide.
    Shape2D* AddInnerShape(Pattern* pattern, const QString& name)
    {
        // The corners run from 60 to 96 on both axes, which gives the width of 36.
        auto shape = std::make_unique<Shape2D>(
            std::vector<vec2>{vec2(60, 60), vec2(96, 60), vec2(96, 96), vec2(60, 96)}, pattern, true, false, false);
        shape->SetName(name);
        // The pattern learns of the shape in two ways, through this list and as a child, and the
        // shape learns its owner. TearDown undoes the list and the child link, so a link added
        // here needs its counterpart there.
        pattern->listInnerShape.push_back(shape.get());
        shape->SetOwnerPattern(pattern);
        pattern->AddChild(shape.get());
        shape->RefreshBounds(true, false);
        // Ownership moves to the fixture last. The vector may move its unique_ptrs when it grows,
        // but the shapes stay where they are, so pointers returned earlier remain valid until
        // TearDown.
        innerShapes.push_back(std::move(shape));
        return innerShapes.back().get();
    }

    // A page built while every feature switch is on; they are off again
    // afterwards, as the test library has them.
    std::unique_ptr<PatternPropertyWidget> MakePageWithSwitches()
    {
        // The switches matter only while the constructor runs. The rows built then stay in the
        // returned page after the loop below has turned the switches off, so a test can use such a
        // page with the library back in its usual state.
        Library::GetInstance()->InitPlugIns(1);
        auto switched = std::make_unique<PatternPropertyWidget>(
            PropertyPageContext{Library::GetInstance(), &editor(), nullptr, nullptr}, nullptr);
        // Features 0 to 255 are turned off one by one, because the library is shared and later
        // tests expect pages without the switched rows.
        for (int feature = 0; feature < 256; ++feature)
            Library::GetInstance()->SetPlugInEnabled(feature, false);
        return switched;
    }

    // Built in SetUp with the switches off. Tests that need the switched rows assign a page from
    // MakePageWithSwitches, which destroys this one.
    std::unique_ptr<PatternPropertyWidget> page;
    // The only owner of the shapes made by AddInnerShape.
    std::vector<std::unique_ptr<Shape2D>> innerShapes;
};

// Takes the page as an argument because the switch test compares two pages. It looks at label
// texts only, so a section title counts as well as a row.
bool HasRowLabelled(const QWidget& page, const QString& label)
{
    const QList<QLabel*> labels = page.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&label](const QLabel* text) { return text->text() == label; });
}

TEST_F(PatternPage, BuildsItsFrameWithTheNameColourAndParticleDistanceRows)
{
    EXPECT_EQ(page->objectName(), QStringLiteral("PatternProperty"));
    EXPECT_TRUE(page->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_NE(page->findChild<QScrollArea*>(QStringLiteral("ScrollArea")), nullptr);
    EXPECT_NE(RowInput<QLineEdit>(QStringLiteral("Name")), nullptr);
    EXPECT_NE(RowInput<QLineEdit>(QStringLiteral("Color")), nullptr);

    // The pointer is asserted before its range is read, since a missing row would otherwise crash
    // the test instead of failing it.
    QDoubleSpinBox* field = DistanceField();
    ASSERT_NE(field, nullptr);
    EXPECT_DOUBLE_EQ(field->minimum(), 0.8);
    EXPECT_DOUBLE_EQ(field->maximum(), 700.0);
    EXPECT_EQ(field->decimals(), 1);
    ASSERT_NE(DistanceEditor(), nullptr);
    ASSERT_NE(page->GetParticleDistanceRow(), nullptr);
    // A value row has its editor as content widget, while a section title has none; Section tells
    // the two apart by this.
    EXPECT_EQ(page->GetParticleDistanceRow()->GetContentWidget(), DistanceEditor());
    // Every row the page reads a value into takes the selection.
    EXPECT_EQ(page->GetEditors().size(), 25u);
}

TEST_F(PatternPage, ShowsTheFirstPatternsValuesAndMarksADifferentDistanceMixed)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    // The two distances differ on purpose, 20 and 35, so that the row has to show one of them and
    // mark itself mixed.
    Pattern* back = AddPattern(QStringLiteral("Back"), 35.0f);
    front->SetSketchColor(KqColor(1.0f, 0.0f, 0.0f, 1.0f));

    // Handed over in any order, the page shows the element made first.
    page->SetSelection({back, front, back});
    EXPECT_FALSE(page->isHidden());
    // Three entries were handed over and two remain: the repeated one is dropped, and front comes
    // before back because it was made first.
    EXPECT_EQ(page->GetSelection(), (std::vector<Element*>{front, back}));
    EXPECT_EQ(RowInput<QLineEdit>(QStringLiteral("Name"))->text(), QStringLiteral("Front"));
    EXPECT_DOUBLE_EQ(DistanceField()->value(), 20.0);
    EXPECT_TRUE(DistanceEditor()->IsMixed());

    // With one pattern left there is nothing to differ from, so the mixed mark must go away and
    // the values must be those of back.
    page->SetSelection({back});
    EXPECT_EQ(RowInput<QLineEdit>(QStringLiteral("Name"))->text(), QStringLiteral("Back"));
    EXPECT_DOUBLE_EQ(DistanceField()->value(), 35.0);
    EXPECT_FALSE(DistanceEditor()->IsMixed());
}

TEST_F(PatternPage, HidesForNoSelectionAndHidesTheSimulationRowsWithoutAPattern)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    page->show();
    page->SetSelection({front});
    // isVisibleTo asks whether the field would show if the page did, so the answer comes from the
    // rows and sections between them and not from the state of the window.
    EXPECT_TRUE(DistanceField()->isVisibleTo(page.get()));

    // A shape on its own, outside the editor and without a pattern. It lives only as long as the
    // test body, and the empty selection at the end makes the page let go of it first.
    Shape2D inner;
    inner.SetName(QStringLiteral("Pocket"));
    page->SetSelection({&inner});
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(RowInput<QLineEdit>(QStringLiteral("Name"))->text(), QStringLiteral("Pocket"));
    EXPECT_FALSE(DistanceField()->isVisibleTo(page.get())) << "an internal shape has no particle distance";

    // An empty selection hides the whole page, while a selection without patterns hides only some
    // of its rows.
    page->SetSelection({});
    EXPECT_TRUE(page->isHidden());
    EXPECT_TRUE(page->GetSelection().empty());
}

TEST_F(PatternPage, ATypedDistanceReachesEverySelectedPatternAndItsTwinAsOneUndoStep)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    Pattern* back = AddPattern(QStringLiteral("Back"), 35.0f);
    Pattern* twin = AddPattern(QStringLiteral("Front twin"), 25.0f);
    // The twin is linked to front but never selected, so a change to it can only have come through
    // the pair.
    front->SetPartner(twin);

    ASSERT_TRUE(QuilvanixTest::ShowActive(*page));
    page->SetSelection({front, back});
    QDoubleSpinBox* field = DistanceField();
    const int before = editor().GetCurrentStackPosition();
    QuilvanixTest::Click(field);
    // Selecting the old text makes the typed text replace it; otherwise the digits would be added
    // to 20.0.
    field->selectAll();
    // The comma is taken as the decimal separator, so this enters 12.5.
    QuilvanixTest::Type(field, QStringLiteral("12,5"));
    QuilvanixTest::Key(field, Qt::Key_Return);

    EXPECT_FLOAT_EQ(front->GetEdgeLength(), 12.5f);
    EXPECT_FLOAT_EQ(back->GetEdgeLength(), 12.5f);
    EXPECT_FLOAT_EQ(twin->GetEdgeLength(), 12.5f) << "the symmetric twin takes the value too";
    // Three patterns changed, yet the stack moved by one. It is asserted because the Undo below
    // would otherwise take back some other step.
    ASSERT_EQ(editor().GetCurrentStackPosition(), before + 1);

    editor().Undo();
    // The three old values are all different, so a single Undo has to restore each pattern's own
    // value and not one common value.
    EXPECT_FLOAT_EQ(front->GetEdgeLength(), 20.0f);
    EXPECT_FLOAT_EQ(back->GetEdgeLength(), 35.0f);
    EXPECT_FLOAT_EQ(twin->GetEdgeLength(), 25.0f);
    // The pair is taken apart before TearDown detaches the patterns.
    SymmetryPairVector unlinked;
    front->Unlink(unlinked);
}

// Selected fabrics stand for the patterns cut from them; a fabric no pattern
// uses leaves the pattern sections hidden, as does a lone internal shape,
// which shows the fold instead.
TEST_F(PatternPage, ShowsTheSectionsOfWhatIsSelected)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    Pattern* back = AddPattern(QStringLiteral("Back"), 35.0f);
    auto used = std::make_shared<Fabric>();
    auto unused = std::make_shared<Fabric>();
    // Both patterns share one fabric. Selecting it must therefore bring up both, while the other
    // fabric has no pattern to stand for.
    front->SetFabric(used);
    back->SetFabric(used);
    Shape2D inner;
    inner.SetName(QStringLiteral("Pocket"));
    const QString sections[] = {QStringLiteral("Fold"), QStringLiteral("Simulation Properties"),
                                QStringLiteral("Miscellaneous")};
    // Asserted once here because the loop below calls through the pointers found for these titles.
    for (const QString& title : sections)
        ASSERT_NE(Section(title), nullptr) << title.toStdString();

    // Each case gives what is handed over, what the page should then hold, and whether the fold
    // section and the pattern sections show. Only the last case has both kinds of element, and
    // there both groups show.
    const struct {
        const char* what;
        std::vector<Element*> selected;
        std::vector<Element*> shown;
        bool fold, patterns;
    } cases[] = {
        {"patterns", {back, front}, {front, back}, false, true},
        {"their fabric", {used.get()}, {front, back}, false, true},
        {"an unused fabric", {unused.get()}, {unused.get()}, false, false},
        {"an internal shape", {&inner}, {&inner}, true, false},
        {"a pattern and an internal shape", {front, &inner}, {front, &inner}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page->SetSelection(c.selected);
        EXPECT_FALSE(page->isHidden());
        std::vector<Element*> expected = c.shown;
        // The expected elements go through the same sorting as the page's own, so the comparison
        // does not depend on the order in which the case lists them.
        PropertyEditorUtil::SortUniqueSelection(expected);
        EXPECT_EQ(page->GetSelection(), expected);
        EXPECT_EQ(Section(QStringLiteral("Fold"))->IsItemHidden(), !c.fold);
        EXPECT_EQ(Section(QStringLiteral("Simulation Properties"))->IsItemHidden(), !c.patterns);
        EXPECT_EQ(Section(QStringLiteral("Miscellaneous"))->IsItemHidden(), !c.patterns);
        EXPECT_EQ(Section(QStringLiteral("Fabric"))->IsItemHidden(), !c.patterns);
        EXPECT_EQ(Section(QStringLiteral("Arrangement"))->IsItemHidden(), !c.patterns);
        EXPECT_TRUE(RowEditor(QStringLiteral("Weight (g)"))->GetRow()->IsItemHidden())
            << "only a curved pattern shows its weight";
    }
}

// The mesh type row shows the requested type, so an undo record taken right
// after the choice, before the remeshing, holds the new type for redo.
TEST_F(PatternPage, AChosenMeshTypeIsUndoneAndRedoneAsChosen)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    Pattern* back = AddPattern(QStringLiteral("Back"), 20.0f);
    // Both start as type 0, Triangle, so the row is not mixed and choosing index 1 is a real
    // change for each of them.
    front->SetMeshType(0);
    back->SetMeshType(0);
    page->SetSelection({front, back});
    QComboBox* meshType = RowInput<QComboBox>(QStringLiteral("Mesh Type"));
    ASSERT_NE(meshType, nullptr);
    EXPECT_EQ(meshType->count(), 2);
    EXPECT_EQ(meshType->itemText(0), QStringLiteral("Triangle"));
    EXPECT_EQ(meshType->itemText(1), QStringLiteral("Quad"));
    EXPECT_EQ(meshType->currentIndex(), 0);

    const int before = editor().GetCurrentStackPosition();
    // Changing the index from code sends the same signal as a choice by the user, so the page
    // applies it to both patterns without the page being shown.
    meshType->setCurrentIndex(1);
    EXPECT_EQ(front->GetMeshType(), 1);
    EXPECT_EQ(back->GetMeshType(), 1);
    ASSERT_EQ(editor().GetCurrentStackPosition(), before + 1);

    editor().Undo();
    EXPECT_EQ(front->GetMeshType(), 0);
    EXPECT_EQ(back->GetMeshType(), 0);
    editor().Redo();
    EXPECT_EQ(front->GetMeshType(), 1);
    EXPECT_EQ(back->GetMeshType(), 1);
}

TEST_F(PatternPage, TheFaceAndVertexCountsCannotBeEdited)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    page->SetSelection({front});
    for (const QString& label : {QStringLiteral("Face Count"), QStringLiteral("Vertex Count")}) {
        SCOPED_TRACE(label.toStdString());
        QLineEdit* count = RowInput<QLineEdit>(label);
        ASSERT_NE(count, nullptr);
        // Read-only and not disabled is what is checked here. The texts are compared below with
        // the ones the pattern itself supplies.
        EXPECT_TRUE(count->isReadOnly());
    }
    EXPECT_EQ(RowInput<QLineEdit>(QStringLiteral("Vertex Count"))->text(), front->GetVertexCountText());
    EXPECT_EQ(RowInput<QLineEdit>(QStringLiteral("Face Count"))->text(), front->GetFaceCountText());
}

// A layer other than 0 tells how layers show and that they go back to 0
// after draping; the value reaches the selected half of a pair only.
TEST_F(PatternPage, ALayerOtherThanZeroIsExplainedAndStaysOffTheTwin)
{
    const QString message = QStringLiteral("When Layer settings are applied to Patterns, they wil be "
                                           "indicated by a blue line. Once the Garments are "
                                           "draped in the desired order, change the Layer values "
                                           "back to 0 for Simulation stability. \n \n Once the "
                                           "desired Simulation has been achieved, returning the "
                                           "Layer values back to 0 will not effect the drape of the "
                                           "Garment.");
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    Pattern* twin = AddPattern(QStringLiteral("Front twin"), 20.0f);
    front->SetPartner(twin);
    ASSERT_TRUE(QuilvanixTest::ShowActive(*page));
    page->SetSelection({front});
    QSpinBox* layer = RowInput<QSpinBox>(QStringLiteral("Layer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->minimum(), -99);
    EXPECT_EQ(layer->maximum(), 99);

    // The order of the cases matters. The first leaves the layer at 2, so typing 0 in the second
    // is a real change back, and it must bring no message.
    const struct {
        const char* typed;
        QStringList messages;
    } cases[] = {{"2", {message}}, {"0", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages add up across cases, so they are cleared before each one.
        QuilvanixTest::Messages().Reset();
        QuilvanixTest::Click(layer);
        layer->selectAll();
        QuilvanixTest::Type(layer, QString::fromLatin1(c.typed));
        QuilvanixTest::Key(layer, Qt::Key_Return);
        EXPECT_EQ(front->GetLayer(), QString::fromLatin1(c.typed).toInt());
        // The twin is compared with 0 in both cases: unlike the particle distance, a layer does
        // not cross to the other half.
        EXPECT_EQ(twin->GetLayer(), 0);
        EXPECT_EQ(QuilvanixTest::Messages().Texts(), c.messages);
        // Moves the focus away so that the next case enters the input afresh.
        page->setFocus();
    }
    SymmetryPairVector unlinked;
    front->Unlink(unlinked);
}

} // namespace

// What the particle distance input does with a typed distance when it is
// left: zero is refused, a small one applied after a warning.
TEST_F(PatternPage, ALeftParticleDistanceIsCheckedBeforeItIsApplied)
{
    const QString refused = QStringLiteral("Input a value higher than 0.");
    const QString slow = QStringLiteral("Entering a Particle Distance lower than 5mm will slow down Simulation.");
    // 3 warns and is applied as one record. 0 is refused, so the pattern keeps 20 and nothing is
    // recorded. 12 goes through without a word. 20 is the value already there, so it leaves no
    // record either.
    const struct {
        const char* typed;
        QStringList messages;
        float applied;
        int records;
    } cases[] = {
        {"3", {slow}, 3.0f, 1},
        {"0", {refused}, 20.0f, 0},
        {"12", {}, 12.0f, 1},
        {"20", {}, 20.0f, 0},
    };
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    ASSERT_TRUE(QuilvanixTest::ShowActive(*page));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set on the pattern directly, which the page does not notice, so the selection that
        // follows makes the row read it. Without this the last case would start from 12 and 20
        // would count as a change.
        front->SetEdgeLength(20.0f);
        page->SetSelection({front});
        QuilvanixTest::Messages().Reset();
        QDoubleSpinBox* field = DistanceField();
        // Read anew in each case because the records of earlier cases stay on the stack.
        const int before = editor().GetCurrentStackPosition();
        QuilvanixTest::Click(field);
        field->selectAll();
        QuilvanixTest::Type(field, QString::fromLatin1(c.typed));
        // No Return is pressed: losing the focus is what starts the check.
        page->setFocus();
        EXPECT_EQ(QuilvanixTest::Messages().Texts(), c.messages);
        EXPECT_FLOAT_EQ(front->GetEdgeLength(), c.applied);
        // The input must agree with the pattern afterwards, so a refused 0 is replaced by 20.
        EXPECT_DOUBLE_EQ(field->value(), double(c.applied));
        EXPECT_EQ(editor().GetCurrentStackPosition(), before + c.records);
    }
}

TEST_F(PatternPage, EscapeInTheParticleDistanceShowsThePatternsValueAgain)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    ASSERT_TRUE(QuilvanixTest::ShowActive(*page));
    page->SetSelection({front});
    QDoubleSpinBox* field = DistanceField();
    const int before = editor().GetCurrentStackPosition();
    QuilvanixTest::Click(field);
    field->selectAll();
    QuilvanixTest::Type(field, QStringLiteral("33"));
    QuilvanixTest::Key(field, Qt::Key_Escape);
    // Leaving the input would apply a typed value. After Escape there must be nothing left to
    // apply, so 33 does not come back here.
    page->setFocus();
    EXPECT_DOUBLE_EQ(field->value(), 20.0);
    EXPECT_FLOAT_EQ(front->GetEdgeLength(), 20.0f);
    EXPECT_EQ(editor().GetCurrentStackPosition(), before);
}

// The wheel over the input scrolls the page until the input is clicked into;
// then each notch is one step of the input, and a step below 5 mm warns.
TEST_F(PatternPage, TheWheelStepsTheParticleDistanceOnlyAfterAClickIntoIt)
{
    // 5.5 is chosen so that one step of 1.0 crosses the limit of 5 and ends at 4.5.
    Pattern* front = AddPattern(QStringLiteral("Front"), 5.5f);
    ASSERT_TRUE(QuilvanixTest::ShowActive(*page));
    page->SetSelection({front});
    QDoubleSpinBox* field = DistanceField();
    field->setSingleStep(1.0);
    // Sends a wheel turn straight to the input and tells whether it was accepted. Qt counts the
    // angle in eighths of a degree, so 120 is one notch of 15 degrees and a negative value turns
    // downwards.
    const auto wheel = [field](int delta) {
        const QPointF at(field->rect().center());
        QWheelEvent event(at, field->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(wheel(-120)) << "ignored: the page scrolls";
    EXPECT_FLOAT_EQ(front->GetEdgeLength(), 5.5f);

    QuilvanixTest::Click(field);
    // Cleared after the click, so the count below covers the wheel alone.
    QuilvanixTest::Messages().Reset();
    const int before = editor().GetCurrentStackPosition();
    EXPECT_TRUE(wheel(-60));
    EXPECT_FLOAT_EQ(front->GetEdgeLength(), 5.5f) << "half a notch waits for the other half";
    // The two halves add up to -120, a full notch, and only now does the value move. The two
    // events make one record and one warning.
    EXPECT_TRUE(wheel(-60));
    EXPECT_FLOAT_EQ(front->GetEdgeLength(), 4.5f);
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 1) << "below 5 mm the user is warned";
    EXPECT_EQ(editor().GetCurrentStackPosition(), before + 1);
}

// A row behind a feature switch is built only when the switch is on while
// the page is built; the rest of the page does not change with it.
TEST_F(PatternPage, SwitchedRowsAreBuiltOnlyWithTheirSwitchOn)
{
    // The fixture's page was built with the switches off, so both kinds of page exist side by side
    // over the same editor and can be compared.
    std::unique_ptr<PatternPropertyWidget> switched = MakePageWithSwitches();
    for (const char* label :
         {"Pressure", "Grain Direction", "Bond/Skive", "Bond", "Skive", "Percent", "Show Style Line"}) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(HasRowLabelled(*page, QString::fromLatin1(label)));
        EXPECT_TRUE(HasRowLabelled(*switched, QString::fromLatin1(label)));
    }
    // Pressure, grain direction, bond, skive, percent, the style line, and
    // seam taping with its width.
    EXPECT_EQ(switched->GetEditors().size(), page->GetEditors().size() + 8);
}

// The fold rows are mixed only by internal shapes that differ; a pattern
// beside one internal shape never makes them mixed.
TEST_F(PatternPage, TheFoldRowsAreMixedOnlyByDifferingInternalShapes)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    Shape2D* pocket = AddInnerShape(front, QStringLiteral("Pocket"));
    Shape2D* dart = AddInnerShape(front, QStringLiteral("Dart"));
    // The strengths differ and the angles are equal, so the strength row can become mixed while
    // the angle row must not.
    pocket->SetFoldStrength(3);
    dart->SetFoldStrength(4);
    pocket->SetAngle(90);
    dart->SetAngle(90);
    EXPECT_EQ(pocket->GetFoldStrength(), 3);
    EXPECT_EQ(pocket->GetAngle(), 90) << "the angle reads back from its stored sine";

    const struct {
        const char* what;
        std::vector<Element*> selected;
        bool strengthMixed;
    } cases[] = {
        {"two internal shapes of strengths 3 and 4", {pocket, dart}, true},
        {"a pattern and one internal shape", {front, pocket}, false},
        {"one internal shape", {dart}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page->SetSelection(c.selected);
        ASSERT_NE(RowEditor(QStringLiteral("Fold Strength")), nullptr);
        EXPECT_EQ(RowEditor(QStringLiteral("Fold Strength"))->IsMixed(), c.strengthMixed);
        EXPECT_FALSE(RowEditor(QStringLiteral("Fold Angle"))->IsMixed());
    }
    // Ends with one shape alone, so the values shown must be its own, strength 4 and angle 90.
    page->SetSelection({dart});
    EXPECT_EQ(RowInput<QSpinBox>(QStringLiteral("Fold Strength"))->value(), 4);
    EXPECT_EQ(RowInput<QSpinBox>(QStringLiteral("Fold Angle"))->value(), 90);
}

// A closed pattern offers bond and skive; the percentage shows only while
// the shape is skived, and a bond is one undo step.
TEST_F(PatternPage, BondAndSkiveFollowThePartialFabric)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    // The skive below needs a fabric to copy, so the pattern is given one first.
    front->SetFabric(std::make_shared<Fabric>());
    page = MakePageWithSwitches();
    ASSERT_TRUE(QuilvanixTest::ShowActive(*page));
    page->SetSelection({front});
    ASSERT_NE(RowEditor(QStringLiteral("Bond")), nullptr);
    // These rows are kept across the selections below. The page shows and hides them but does not
    // build them again, so the pointers stay good.
    KqPropertyItem* bond = RowEditor(QStringLiteral("Bond"))->GetRow();
    KqPropertyItem* skive = RowEditor(QStringLiteral("Skive"))->GetRow();
    KqPropertyItem* percent = RowEditor(QStringLiteral("Percent"))->GetRow();
    EXPECT_FALSE(bond->IsItemHidden());
    EXPECT_FALSE(skive->IsItemHidden());
    EXPECT_TRUE(percent->IsItemHidden());

    // Changed on the pattern behind the page's back. The percent row follows only when the
    // selection is handed over again, which is why SetSelection comes after each change.
    front->SetSkive(true);
    ASSERT_NE(front->GetPartialFabricRef(), nullptr);
    EXPECT_NE(front->GetPartialFabricRef(), front->GetFabricConst()) << "a skive shaves a copy of the fabric";
    page->SetSelection({front});
    EXPECT_FALSE(percent->IsItemHidden());
    front->SetSkive(false);
    page->SetSelection({front});
    EXPECT_TRUE(percent->IsItemHidden());

    const int before = editor().GetCurrentStackPosition();
    // The section opens only when the user unfolds it: no mouse click.
    auto* bondBox = dynamic_cast<KqCheckboxT<Shape2D>*>(RowEditor(QStringLiteral("Bond")));
    ASSERT_NE(bondBox, nullptr);
    bondBox->checkBox->click();
    EXPECT_TRUE(front->IsBond());
    EXPECT_FALSE(front->IsSkive());
    ASSERT_EQ(editor().GetCurrentStackPosition(), before + 1);
    // The bond was set through the page, so it can be undone; the skive calls above went straight
    // to the pattern, and the position was read after them.
    editor().Undo();
    EXPECT_FALSE(front->IsBond());
}

// While the window holds the particle distance row back, a new selection
// leaves that row as it was and refreshes the others.
TEST_F(PatternPage, ARowHeldBackKeepsItsValueThroughASelection)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    Pattern* back = AddPattern(QStringLiteral("Back"), 35.0f);
    page->SetSelection({front});
    page->GetParticleDistanceRow()->SetUpdateEnabled(false);
    page->SetSelection({back});
    // The selected pattern has 35, but the row still shows the 20 of front, while the name row has
    // moved on to Back.
    EXPECT_DOUBLE_EQ(DistanceField()->value(), 20.0);
    EXPECT_EQ(RowInput<QLineEdit>(QStringLiteral("Name"))->text(), QStringLiteral("Back"));
    page->GetParticleDistanceRow()->SetUpdateEnabled(true);
    // The selection is handed over again after the row is released, so that it reads the value it
    // was kept from.
    page->SetSelection({back});
    EXPECT_DOUBLE_EQ(DistanceField()->value(), 35.0);
}

// A weight set on one piece is the fabric's density, so every piece cut
// from the fabric weighs in proportion to its area.
TEST_F(PatternPage, AWeightChangesEveryPieceOfTheFabric)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    Pattern* back = AddPattern(QStringLiteral("Back"), 20.0f);
    auto shared = std::make_shared<Fabric>();
    front->SetFabric(shared);
    back->SetFabric(shared);
    // Guards the division below and makes sure that doubling the weight really changes it.
    ASSERT_GT(front->GetWeight(), 0.0f);
    // The ratio of the areas, as the density is shared. It must hold after the change: if front
    // goes from w to 2w, back goes from ratio times w to ratio times 2w.
    const float ratio = back->GetWeight() / front->GetWeight();
    front->SetWeight(2.0f * front->GetWeight());
    EXPECT_FLOAT_EQ(back->GetWeight(), ratio * front->GetWeight());
    const float kept = front->GetWeight();
    front->SetWeight(std::nanf(""));
    EXPECT_FLOAT_EQ(front->GetWeight(), kept) << "no number changes nothing";
}

// The measure directions are offered only while the 2D window draws
// measures, and only for internal shapes, points and segments.
TEST_F(PatternPage, TheMeasureSectionShowsOnlyWithMeasureFeedbackForShapes)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    Shape2D* pocket = AddInnerShape(front, QStringLiteral("Pocket"));
    EXPECT_EQ(Section(QStringLiteral("2D Measurements")), nullptr) << "built only with its switch on";
    page = MakePageWithSwitches();
    ASSERT_NE(Section(QStringLiteral("2D Measurements")), nullptr);
    // The switch belongs to the editor and not to the page, so its state is kept here and put back
    // at the end.
    const bool feedbackBefore = editor().IsMeasureFeedbackOn();
    const struct {
        const char* what;
        bool feedback;
        std::vector<Element*> selected;
        bool shown;
    } cases[] = {
        {"an internal shape, feedback on", true, {pocket}, true},
        {"an internal shape, feedback off", false, {pocket}, false},
        {"a pattern, feedback on", true, {front}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the selection, because the section's visibility is settled when the page
        // takes a selection.
        editor().SetViewSwitch(PatternEditor::kMeasureFeedback, c.feedback);
        page->SetSelection(c.selected);
        EXPECT_EQ(Section(QStringLiteral("2D Measurements"))->IsItemHidden(), !c.shown);
    }
    editor().SetViewSwitch(PatternEditor::kMeasureFeedback, feedbackBefore);
}

// The ranges and decimals of the rows a typed value is held to.
TEST_F(PatternPage, RowsHoldTypedValuesToTheirRanges)
{
    // Grain Direction, Pressure and Percent exist only on a page built with the switches on.
    page = MakePageWithSwitches();
    const struct {
        const char* label;
        double minimum, maximum;
        int decimals;
    } reals[] = {
        {"Weight (g)", 0.1, 1000000000.0, 1},
        {"Grain Direction", -360.0, 360.0, 1},
    };
    for (const auto& r : reals) {
        SCOPED_TRACE(r.label);
        QDoubleSpinBox* field = RowInput<QDoubleSpinBox>(QString::fromLatin1(r.label));
        ASSERT_NE(field, nullptr);
        EXPECT_DOUBLE_EQ(field->minimum(), r.minimum);
        EXPECT_DOUBLE_EQ(field->maximum(), r.maximum);
        EXPECT_EQ(field->decimals(), r.decimals);
    }
    // Whole-number rows use a different input type. RowInput is asked for exactly that type, so a
    // row changed to decimals would fail the assertion below.
    const struct {
        const char* label;
        int minimum, maximum;
    } integers[] = {
        {"Fold Strength", 0, 100},
        {"Fold Angle", 0, 360},
        {"Pressure", -70, 70},
        {"Percent", 1, 100},
    };
    for (const auto& r : integers) {
        SCOPED_TRACE(r.label);
        QSpinBox* field = RowInput<QSpinBox>(QString::fromLatin1(r.label));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->minimum(), r.minimum);
        EXPECT_EQ(field->maximum(), r.maximum);
    }
}

// Inflating one half of a symmetric pair leaves the other half as it is.
TEST_F(PatternPage, APressureReachesTheSelectedHalfOnly)
{
    Pattern* front = AddPattern(QStringLiteral("Front"), 20.0f);
    Pattern* twin = AddPattern(QStringLiteral("Front twin"), 20.0f);
    front->SetPartner(twin);
    page = MakePageWithSwitches();
    page->SetSelection({front});
    QSpinBox* position = RowInput<QSpinBox>(QStringLiteral("Pressure"));
    ASSERT_NE(position, nullptr);
    const int before = editor().GetCurrentStackPosition();
    // Setting the value from code is enough to apply it; no typing or change of focus is needed.
    // 35 is half of the upper end of the row's range, -70 to 70.
    position->setValue(35);
    // Only the sign is checked, as the row's number is a position and need not equal the pressure
    // stored on the pattern.
    EXPECT_GT(front->GetPressure(), 0.0f);
    EXPECT_FLOAT_EQ(twin->GetPressure(), 0.0f);
    EXPECT_EQ(editor().GetCurrentStackPosition(), before + 1);
    SymmetryPairVector unlinked;
    front->Unlink(unlinked);
}
