// The editor base: the bound template's shared refresh and commit steps and
// the rows' "Select All with Same Property" menu.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PropertyGrid/KqPropertyWidgetT.h"
#include "Source/GuiBase/StyledMenu.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "support/RecordingMainFrame.h"
#include "support/RecordingUndoStack.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::RecordingUndoStack;

namespace {

// Answers the menu as the user would have: the chosen entry, or -1.
class AnsweringMenu : public StyledMenu {
public:
    explicit AnsweringMenu(int answer) : answer(answer) {}
    int Run(int, int) override { return answer; }
    int GetStyleSource() const override { return 7; }

private:
    int answer;
};

class MenuFrame : public RecordingMainFrame {
public:
    StyledMenu* CreateStyledMenu(const QStringList& texts, int styleSource) override
    {
        menuTexts.push_back(texts);
        menuStyles.push_back(styleSource);
        return new AnsweringMenu(answer);
    }
    void Repaint2DWidget() override { ++redraws; }
    void RefreshTopStitchStylePanel() override { ++stylePanelRefreshes; }

    int answer = 0;
    std::vector<QStringList> menuTexts;
    std::vector<int> menuStyles;
    int redraws = 0;
    int stylePanelRefreshes = 0;
};

// A material whose name is also its one segment value.
class Swatch : public Material {
public:
    std::vector<QString> SegmentNames() const { return {GetName()}; }
};

// A name row over swatches, showing a fixed value.
class NameEditor : public KqPropertyWidgetT<Swatch, QString> {
public:
    explicit NameEditor(QString shown) : KqPropertyWidgetT<Swatch, QString>(nullptr, "Name"), shown(std::move(shown))
    {
        getter = &Swatch::GetName;
        setter = &Swatch::SetName;
        recordUndo = true;
    }
    QString GetValue() override { return shown; }
    bool IsValue(const QString& value) override { return value == shown; }

    using KqPropertyWidgetT<Swatch, QString>::ApplyValue;
    using KqPropertyWidgetT<Swatch, QString>::ReadSelection;
    // Makes it a per-segment row.
    void BindVectorGetter() { vectorGetter = &Swatch::SegmentNames; }

    QString shown;
};

// A name row of a library page, over E.
template <class E>
class LibraryPageNameEditor : public KqPropertyWidgetT<E, QString> {
public:
    explicit LibraryPageNameEditor(QString shown)
        : KqPropertyWidgetT<E, QString>(nullptr, "Name")
        , shown(std::move(shown))
    {
        this->getter = &E::GetName;
    }
    QString GetValue() override { return shown; }
    bool IsValue(const QString& value) override { return value == shown; }
    QString shown;
};
using MaterialNameEditor = LibraryPageNameEditor<Material>;
using FabricNameEditor = LibraryPageNameEditor<Fabric>;

class RecordingItem : public KqSubPropertyItemT {
public:
    void SetElements(const std::vector<Element*>& elements) override { received.push_back(elements); }
    std::vector<std::vector<Element*>> received;
};

Swatch* NamedSwatch(const char* name)
{
    auto* material = new Swatch;
    material->SetName(QString::fromLatin1(name));
    return material;
}

// Three swatches, two of them named "match", a plain element, and the other
// swatch selected at first.
class SelectSameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        other->Select();
        editor.SetPageContext({Library::GetInstance(), nullptr, &frame, &stack});
    }
    void TearDown() override { Library::GetInstance()->ClearSelection(); }

    void RightClick() { QuilvanixTest::SendMouse(&editor, QEvent::MouseButtonRelease, Qt::RightButton); }
    std::vector<bool> Selected() const
    {
        return {first->IsSelected(), other->IsSelected(), second->IsSelected(), plain.IsSelected()};
    }

    MenuFrame frame;
    RecordingUndoStack stack;
    std::unique_ptr<Swatch> first{NamedSwatch("match")};
    std::unique_ptr<Swatch> other{NamedSwatch("other")};
    std::unique_ptr<Swatch> second{NamedSwatch("match")};
    Element plain;
    NameEditor editor{QStringLiteral("match")};
};

} // namespace

TEST_F(SelectSameTest, SelectsEveryElementOfTheTypeWithTheValueAsOneUndoStep)
{
    plain.SetName(QStringLiteral("match"));
    RightClick();

    ASSERT_EQ(frame.menuTexts.size(), 1u);
    EXPECT_EQ(frame.menuTexts[0], QStringList{"Select All with Same Property"});
    EXPECT_EQ(frame.menuStyles[0], 7);
    // The plain element holds the value but is no swatch.
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true, false}));
    ASSERT_EQ(stack.records.size(), 1u);
    auto* record = dynamic_cast<UnReSelection*>(stack.records[0].get());
    ASSERT_NE(record, nullptr);
    EXPECT_GE(frame.redraws, 1);

    record->Undo(nullptr);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false}));
    record->Redo(nullptr);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(SelectSameTest, UnchangedSelectionMakesNoRecordButRedraws)
{
    RightClick();
    ASSERT_EQ(stack.records.size(), 1u);
    const int redraws = frame.redraws;
    RightClick();
    EXPECT_EQ(stack.records.size(), 1u);
    EXPECT_GT(frame.redraws, redraws);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(SelectSameTest, NoMenuOrNoChoiceLeavesSelectionAndStackAlone)
{
    const std::vector<bool> before = Selected();
    // A left-button release shows no menu.
    QuilvanixTest::SendMouse(&editor, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(frame.menuTexts.empty());
    // The menu closed without a choice.
    frame.answer = -1;
    RightClick();
    EXPECT_EQ(frame.menuTexts.size(), 1u);
    // Without a main frame there is no menu.
    editor.SetPageContext({Library::GetInstance(), nullptr, nullptr, &stack});
    frame.answer = 0;
    RightClick();
    EXPECT_EQ(frame.menuTexts.size(), 1u);
    // A per-segment row has no menu.
    editor.SetPageContext({Library::GetInstance(), nullptr, &frame, &stack});
    editor.BindVectorGetter();
    RightClick();
    EXPECT_EQ(frame.menuTexts.size(), 1u);

    EXPECT_EQ(Selected(), before);
    EXPECT_TRUE(stack.records.empty());
}

TEST_F(SelectSameTest, BaseValueTestNeverMatches)
{
    class Unmatching : public KqPropertyWidgetT<Material, QString> {
    public:
        Unmatching() : KqPropertyWidgetT<Material, QString>(nullptr, "Name") { getter = &Material::GetName; }
        QString GetValue() override { return QStringLiteral("match"); }
    } unmatching;
    unmatching.SetPageContext({Library::GetInstance(), nullptr, &frame, &stack});
    QuilvanixTest::SendMouse(&unmatching, QEvent::MouseButtonRelease, Qt::RightButton);
    // Everything is deselected: the selection changed, to nothing.
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(stack.records.size(), 1u);
}

TEST(KqPropertyWidgetT, ConstructionLeavesEverythingUnboundAndNoRecord)
{
    class Bare : public KqPropertyWidgetT<Material, int> {
    public:
        Bare() : KqPropertyWidgetT<Material, int>(nullptr, "Label") {}
        int GetValue() override { return 0; }
    } bare;
    EXPECT_EQ(bare.GetGetter(), nullptr);
    EXPECT_EQ(bare.GetSetter(), nullptr);
    EXPECT_EQ(bare.GetVectorGetter(), nullptr);
    EXPECT_EQ(bare.GetCollector(), nullptr);
    EXPECT_EQ(bare.GetDependentGetter(), nullptr);
    EXPECT_FALSE(bare.GetRecordUndo());
    EXPECT_EQ(bare.GetUpdateLevel(), 0);
    EXPECT_EQ(bare.GetLabel(), "Label");
    EXPECT_FALSE(bare.IsValue(0));
}

TEST(KqPropertyWidgetT, ReadSelectionShowsTheFirstValueAndMarksAMixedSelection)
{
    NameEditor editor(QStringLiteral("shown"));
    std::unique_ptr<Swatch> p{NamedSwatch("p")};
    std::unique_ptr<Swatch> q{NamedSwatch("q")};
    std::unique_ptr<Swatch> p2{NamedSwatch("p")};
    Element plain;
    plain.SetName(QStringLiteral("q"));

    QString first;
    ASSERT_TRUE(editor.ReadSelection({p.get(), &plain, p2.get()}, first));
    EXPECT_EQ(first, "p");
    // The plain element is no swatch and is not read.
    EXPECT_FALSE(editor.IsMixed());
    ASSERT_TRUE(editor.ReadSelection({q.get(), p.get()}, first));
    EXPECT_EQ(first, "q");
    EXPECT_TRUE(editor.IsMixed());
    EXPECT_EQ(editor.GetSelectedElements(), (std::vector<Element*>{q.get(), p.get()}));
    // Nothing of the type: no value, not mixed.
    EXPECT_FALSE(editor.ReadSelection({&plain}, first));
    EXPECT_FALSE(editor.IsMixed());
}

TEST(KqPropertyWidgetT, OnTheFabricPageARowSelectsTheFabricsOwningAMatchingValue)
{
    MenuFrame frame;
    RecordingUndoStack stack;
    Library* library = Library::GetInstance();
    library->EnsureFirstColorway();
    auto matching = std::make_shared<Fabric>();
    auto other = std::make_shared<Fabric>();
    library->AddFabric(matching, false, false);
    library->AddFabric(other, false, false);
    ASSERT_NE(matching->GetMaterial(0), nullptr);
    matching->GetMaterial(0)->SetName(QStringLiteral("match"));
    other->GetMaterial(0)->SetName(QStringLiteral("other"));
    matching->SetName(QStringLiteral("other"));
    other->SetName(QStringLiteral("match"));

    // A material row: the fabric whose face shows the material, not the
    // material itself.
    MaterialNameEditor materialRow(QStringLiteral("match"));
    // A fabric row: the fabric that holds the value itself.
    FabricNameEditor fabricRow(QStringLiteral("match"));
    for (KqSubPropertyItemT* row :
         {static_cast<KqSubPropertyItemT*>(&materialRow), static_cast<KqSubPropertyItemT*>(&fabricRow)}) {
        row->SetPageContext({library, nullptr, &frame, &stack});
        row->SetElementType(34);
    }
    QuilvanixTest::SendMouse(&materialRow, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(matching->IsSelected());
    EXPECT_FALSE(other->IsSelected());
    EXPECT_FALSE(matching->GetMaterial(0)->IsSelected());

    QuilvanixTest::SendMouse(&fabricRow, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_FALSE(matching->IsSelected());
    EXPECT_TRUE(other->IsSelected());
    EXPECT_EQ(stack.records.size(), 2u);
    library->ClearSelection();
}

TEST(KqPropertyWidgetT, OnTheTopstitchStylePageARowSelectsTheStylesOfMatchingEnabledEntries)
{
    MenuFrame frame;
    RecordingUndoStack stack;
    Library* library = Library::GetInstance();
    // A style with entries named "other" but one, "match", at matchAt.
    auto makeStyle = [library](int entries, int matchAt, bool enabled) {
        auto* style = new TopStitchStyleProperty(QStringLiteral("style"));
        for (int i = 0; i < entries; ++i) {
            auto stitch = std::make_unique<StitchProperty>();
            stitch->SetName(i == matchAt ? QStringLiteral("match") : QStringLiteral("other"));
            stitch->SetEnabled(i != matchAt || enabled);
            style->GetMultiStitch()->AppendStitch(std::move(stitch));
        }
        library->AddReadTopStitchStyle(style);
        return style;
    };
    TopStitchStyleProperty* fifth = makeStyle(5, 4, true);
    TopStitchStyleProperty* sixth = makeStyle(6, 5, true);
    TopStitchStyleProperty* disabled = makeStyle(3, 1, false);
    ASSERT_NE(fifth->GetMultiStitch(), nullptr);

    LibraryPageNameEditor<StitchProperty> row(QStringLiteral("match"));
    row.SetPageContext({library, nullptr, &frame, &stack});
    row.SetElementType(42);
    QuilvanixTest::SendMouse(&row, QEvent::MouseButtonRelease, Qt::RightButton);

    EXPECT_TRUE(fifth->IsSelected());
    EXPECT_FALSE(sixth->IsSelected());
    EXPECT_FALSE(disabled->IsSelected());
    // The style is selected, not its entry.
    EXPECT_FALSE(fifth->GetMultiStitch()->GetStitch(4)->IsSelected());
    EXPECT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(frame.stylePanelRefreshes, 1);
    library->ClearSelection();
}

TEST(KqPropertyWidgetT, ApplyValueWritesOneRecordAndRefreshesTheDependentItems)
{
    RecordingUndoStack stack;
    NameEditor editor(QStringLiteral("shown"));
    editor.SetPageContext({Library::GetInstance(), nullptr, nullptr, &stack});
    std::unique_ptr<Swatch> p{NamedSwatch("p")};
    RecordingItem dependent;
    editor.AddDependentItem(&dependent);
    editor.AddDependentItem(nullptr);
    QString first;
    editor.ReadSelection({p.get()}, first);

    editor.ApplyValue(QStringLiteral("renamed"));
    EXPECT_EQ(p->GetName(), "renamed");
    EXPECT_EQ(stack.records.size(), 1u);
    ASSERT_EQ(dependent.received.size(), 1u);
    EXPECT_EQ(dependent.received[0], std::vector<Element*>{p.get()});
}

TEST(KqPropertyWidgetT, OnAButtonStylePageOnlyTheFirstStyleShowingAMatchingMaterialIsSelected)
{
    MenuFrame frame;
    RecordingUndoStack stack;
    Library* library = Library::GetInstance();
    library->EnsureFirstColorway();
    auto fabric = std::make_shared<Fabric>();
    ASSERT_NE(fabric->GetMaterial(0), nullptr);
    fabric->GetMaterial(0)->SetName(QStringLiteral("match"));
    // Two head styles and a hole style show the same material: a head style
    // its own fabric's, a hole style its print's.
    auto* first = new ButtonHeadStyle;
    auto* second = new ButtonHeadStyle;
    auto* hole = new ButtonHoleStyle;
    first->SetFabric(fabric);
    second->SetFabric(fabric);
    auto print = std::make_unique<PrintTexture>();
    print->SetFabric(fabric);
    hole->SetPrintTexture(std::move(print), vec2(10.0f, 4.0f));
    ASSERT_EQ(hole->GetMaterial(0), fabric->GetMaterial(0));
    library->AddButtonHeadStyle(first, false, false);
    library->AddButtonHeadStyle(second, false, false);
    library->AddButtonHoleStyle(hole, false, false);

    MaterialNameEditor row(QStringLiteral("match"));
    row.SetPageContext({library, nullptr, &frame, &stack});
    row.SetElementType(51);
    QuilvanixTest::SendMouse(&row, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    EXPECT_FALSE(hole->IsSelected());
    EXPECT_FALSE(fabric->GetMaterial(0)->IsSelected());

    row.SetElementType(52);
    QuilvanixTest::SendMouse(&row, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(hole->IsSelected());
    EXPECT_EQ(stack.records.size(), 2u);
    library->ClearSelection();
}
