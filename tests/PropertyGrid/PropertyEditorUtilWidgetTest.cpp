// The page base: its frames, its rows, and how a selection and an element
// type code reach the registered editors.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqPropertyWidget.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "PropertyGrid/LightPropertyWidget.h"
#include "PropertyGrid/MediumPropertyWidget.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "PropertyGrid/RenderingPropertyWidget.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

using namespace Quilvane;

namespace {

using Calls = std::vector<std::pair<const void*, std::vector<Element*>>>;

// An editor that writes every hand-over into a log shared by the page's
// editors, so that the order across editors shows.
class RecordingEditor : public QWidget, public KqSubPropertyItemT {
public:
    // The editor keeps a reference, so the log has to outlive the page that holds the editor.
    explicit RecordingEditor(Calls& log) : log(log) {}
    // The entry stores the address of the whole RecordingEditor. Compare it with a RecordingEditor
    // pointer: a KqSubPropertyItemT pointer to the same editor may hold another address, as that
    // is the second base.
    void SetElements(const std::vector<Element*>& elements) override { log.emplace_back(this, elements); }

private:
    Calls& log;
};

// The page is the widget and its own PropertyEditorUtil at once. SetupPage runs in the
// constructor, so a test can add rows straight away; passing false for scroll gives the plain
// frame.
class Page : public QWidget, public PropertyEditorUtil {
public:
    explicit Page(bool scroll = true, QWidget* parent = nullptr) : QWidget(parent), PropertyEditorUtil({})
    {
        SetupPage(this, QStringLiteral("TestProperty"), scroll);
    }
};

// A page with a title row and two registered editors under it.
struct TwoEditorPage {
    // The members are initialised before this body runs, so both editors exist when their rows are
    // added. The log is declared ahead of the page and is therefore destroyed after it, which the
    // editors' references need.
    TwoEditorPage()
    {
        KqPropertyItem* title = page.AddTitleRow(QStringLiteral("Section"));
        page.AddPropertyRow(title, first, true);
        page.AddPropertyRow(title, second, true);
    }
    Calls log;
    Page page;
    RecordingEditor* first = new RecordingEditor(log);
    RecordingEditor* second = new RecordingEditor(log);
};

QLabel* LabelNamed(const QWidget& page, const QString& text)
{
    // Labels are searched at any depth and the whole text must match. The first match is returned,
    // or null if there is none.
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

} // namespace

TEST(PropertyEditorUtil, ScrollFrameNamesItsPartsAndParentsTheRowsToTheContents)
{
    Page page(true);
    EXPECT_EQ(page.objectName(), "TestProperty");
    EXPECT_EQ(page.size(), QSize(265, 10));
    EXPECT_EQ(page.contextMenuPolicy(), Qt::NoContextMenu);

    ASSERT_NE(page.GetHorizontalLayout(), nullptr);
    // The nesting from outside in is page, horizontal layout, scroll area, contents, vertical
    // layout and base layout.
    EXPECT_EQ(page.layout(), page.GetHorizontalLayout());
    EXPECT_EQ(page.GetHorizontalLayout()->objectName(), "HorizontalLayout");
    EXPECT_EQ(page.GetHorizontalLayout()->contentsMargins(), QMargins(0, 1, 0, 1));
    QScrollArea* scroll = page.findChild<QScrollArea*>(QStringLiteral("ScrollArea"));
    ASSERT_EQ(scroll, page.GetScrollArea());
    EXPECT_EQ(scroll->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(scroll->widgetResizable());
    ASSERT_EQ(scroll->widget(), page.GetScrollContents());
    EXPECT_EQ(scroll->widget()->objectName(), "ScrollAreaWidgetContents");
    EXPECT_EQ(page.GetVerticalLayout()->objectName(), "VerticalLayout");
    EXPECT_EQ(page.GetVerticalLayout()->contentsMargins(), QMargins(8, 0, 6, 0));
    EXPECT_EQ(page.GetBaseLayout()->objectName(), "BaseLayout");
    // A layout added to another layout has that layout as its parent object, which shows that the
    // base layout sits inside the vertical one.
    EXPECT_EQ(page.GetBaseLayout()->parent(), page.GetVerticalLayout());

    page.AddTitleRow(QStringLiteral("Title"));
    QLabel* title = LabelNamed(page, QStringLiteral("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(page.GetScrollContents()->isAncestorOf(title));
}

TEST(PropertyEditorUtil, PlainFrameHasNoScrollAreaAndParentsTheRowsToThePage)
{
    Page page(false);
    EXPECT_EQ(page.findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(page.GetScrollArea(), nullptr);
    // Without scrolling the base layout is the page's own layout, and rows take the page as their
    // parent instead of the scroll contents.
    EXPECT_EQ(page.layout(), page.GetBaseLayout());
    EXPECT_EQ(page.GetRowParent(), &page);

    KqPropertyItem* title = page.AddTitleRow(QStringLiteral("Title"));
    page.AddLabelRow(title, QStringLiteral("Text"));
    // Both label rows are the page's own descendants, the label's parent the
    // page itself.
    EXPECT_EQ(LabelNamed(page, QStringLiteral("Title"))->parentWidget()->parentWidget(), &page);
    QLabel* text = LabelNamed(page, QStringLiteral("Text"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(page.isAncestorOf(text));
}

TEST(PropertyEditorUtil, EmptyPageShellsTakeTheirNamesAndTheScrollFrame)
{
    const LightPropertyWidget light({});
    const MediumPropertyWidget medium({});
    const RenderingPropertyWidget rendering({});
    const std::vector<std::pair<const QWidget*, QString>> shells = {
        {&light, QStringLiteral("LightProperty")},
        {&medium, QStringLiteral("MediumProperty")},
        {&rendering, QStringLiteral("RenderProperty")},
    };
    for (const auto& [shell, name] : shells) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(shell->objectName(), name);
        EXPECT_NE(shell->findChild<QScrollArea*>(QStringLiteral("ScrollArea")), nullptr);
        EXPECT_TRUE(shell->windowFlags().testFlag(Qt::FramelessWindowHint));
    }
    // A page keeps an object name it already has.
    QWidget named;
    // The name is set before SetupPage runs, which fills in "Other" only where no name exists. The
    // util here is a separate object that sets up a plain QWidget.
    named.setObjectName(QStringLiteral("Own"));
    PropertyEditorUtil util({});
    util.SetupPage(&named, QStringLiteral("Other"), false);
    EXPECT_EQ(named.objectName(), "Own");
}

TEST(PropertyEditorUtil, TitleColourBecomesTheLabelsStyleSheetOnlyWhenGiven)
{
    Page page;
    page.AddTitleRow(QStringLiteral("Plain"));
    page.AddTitleRow(QStringLiteral("Coloured"), QStringLiteral("#abcdef"));
    // Without a colour the label keeps an empty style sheet, so it goes on following the styles of
    // its parents.
    EXPECT_TRUE(LabelNamed(page, QStringLiteral("Plain"))->styleSheet().isEmpty());
    EXPECT_EQ(LabelNamed(page, QStringLiteral("Coloured"))->styleSheet(), "color: #abcdef;");
}

TEST(PropertyEditorUtil, SelectionReachesEveryEditorOnceInRegistrationAndIdOrder)
{
    TwoEditorPage p;
    // The elements are made in the order a, b, c, and their IDs rise in that order. The mixed list
    // c, a, null, c, b, a therefore has to arrive as a, b, c.
    Element a;
    Element b;
    Element c;
    // Duplicates, nulls and any order: each element once, in ID order.
    p.page.SetSelection({&c, &a, nullptr, &c, &b, &a});
    const std::vector<Element*> sorted = {&a, &b, &c};
    // One call per editor, each with the full list, and not one call per element.
    ASSERT_EQ(p.log.size(), 2u);
    EXPECT_EQ(p.log[0].first, p.first);
    EXPECT_EQ(p.log[1].first, p.second);
    EXPECT_EQ(p.log[0].second, sorted);
    EXPECT_EQ(p.log[1].second, sorted);
    EXPECT_EQ(p.page.GetSelection(), sorted);
}

TEST(PropertyEditorUtil, EmptySelectionReachesNoEditorAndEmptiesTheCopy)
{
    TwoEditorPage p;
    Element a;
    p.page.SetSelection({&a});
    // The first hand-over is dropped from the log, so that an entry seen later can only come from
    // an empty selection.
    p.log.clear();
    p.page.SetSelection({});
    EXPECT_TRUE(p.log.empty());
    // The page forgets its old selection although its editors are not told, so they still hold the
    // last elements they were given.
    EXPECT_TRUE(p.page.GetSelection().empty());
    // A list of nulls counts as empty.
    p.page.SetSelection({nullptr, nullptr});
    EXPECT_TRUE(p.log.empty());
}

TEST(PropertyEditorUtil, OnlyEditorsAskedForAreRegisteredAndAnEditorTwiceHearsTwice)
{
    Calls log;
    Page page;
    KqPropertyItem* title = page.AddTitleRow(QStringLiteral("Section"));
    auto* twice = new RecordingEditor(log);
    // The same editor is registered by two different calls and nothing filters the repeat, so it
    // appears twice in the list and gets each selection twice.
    page.AddPropertyRow(title, twice, true);
    page.AddBoxedPropertyRow(twice, page.GetBaseLayout(), true);
    // A row is still built when the last argument is false; its editor is just not registered.
    page.AddPropertyRow(title, new RecordingEditor(log), false);
    // Asking for registration has no effect on a widget that is not a KqSubPropertyItemT.
    page.AddPropertyRow(title, new QLabel(QStringLiteral("not an editor")), true);
    // A tag is kept only along with a registered editor: 7 does not ask for it, 8 wraps a plain
    // label, so 9 alone remains.
    page.AddTaggedPropertyRow(new RecordingEditor(log), page.GetBaseLayout(), 7, false);
    page.AddTaggedPropertyRow(new QLabel, page.GetBaseLayout(), 8, true);
    auto* tagged = new RecordingEditor(log);
    page.AddTaggedPropertyRow(tagged, page.GetBaseLayout(), 9, true);

    const std::vector<KqSubPropertyItemT*> editors = {twice, twice, tagged};
    EXPECT_EQ(page.GetEditors(), editors);
    EXPECT_EQ(page.GetTags(), std::vector<int>{9});
    // The row wrapping an editor is the editor's row.
    EXPECT_NE(tagged->GetRow(), nullptr);
    EXPECT_EQ(tagged->GetRow()->GetContentWidget(), tagged);

    Element a;
    page.SetSelection({&a});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].first, twice);
    EXPECT_EQ(log[1].first, twice);
    EXPECT_EQ(log[2].first, tagged);
}

TEST(PropertyEditorUtil, ElementTypeReachesTheEditorsOfAPageNestedTwoDeep)
{
    Calls log;
    Page top;
    auto* middle = new Page(false);
    auto* bottom = new Page(false);
    auto* topEditor = new RecordingEditor(log);
    auto* bottomEditor = new RecordingEditor(log);
    KqPropertyItem* topTitle = top.AddTitleRow(QStringLiteral("Top"));
    top.AddPropertyRow(topTitle, topEditor, true);
    // The middle page has no editor of its own. The type code can reach the bottom editor only if
    // each page passes it on to its child pages.
    top.AddChildWidget(topTitle, middle);
    KqPropertyItem* middleTitle = middle->AddTitleRow(QStringLiteral("Middle"));
    middle->AddChildWidget(middleTitle, bottom);
    // A widget that is no page is not remembered.
    middle->AddChildWidget(middleTitle, new QLabel);
    // The bottom page gets its editor after it was nested, and the type code still reaches it,
    // since the pages look up their editors when the code is set.
    bottom->AddPropertyRow(bottom->AddTitleRow(QStringLiteral("Bottom")), bottomEditor, true);

    EXPECT_EQ(top.GetChildPages(), std::vector<PropertyEditorUtil*>{middle});
    EXPECT_EQ(middle->GetChildPages(), std::vector<PropertyEditorUtil*>{bottom});
    top.SetElementType(34);
    EXPECT_EQ(topEditor->GetElementType(), 34);
    EXPECT_EQ(bottomEditor->GetElementType(), 34);

    // The selection is not passed down to nested pages.
    Element a;
    top.SetSelection({&a});
    // Both editors share the log, so a single entry proves that the bottom editor heard nothing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, topEditor);
}

TEST(PropertyEditorUtil, SubItemMarginsAreTheStylesUnlessThePageSetsItsOwn)
{
    Calls log;
    // The style keeps the margin as text, hence the conversion to a number for the comparison.
    const int styleRight = ColorAndStyleSheet::GetInstance()->marginSubItemRightSize.toInt();
    for (const bool explicitMargins : {false, true}) {
        SCOPED_TRACE(explicitMargins);
        Page page;
        // The page's own margins are set before any row is added, so both kinds of row below are
        // built with them.
        if (explicitMargins)
            page.SetExplicitMargins(0, 0);
        KqPropertyItem* title = page.AddTitleRow(QStringLiteral("Section"));
        KqPropertyItem* row = page.AddPropertyRow(title, new RecordingEditor(log), true);
        KqPropertyItem* label = page.AddLabelRow(title, QStringLiteral("Text"));
        for (KqPropertyItem* child : {row, label}) {
            // The wrapper is the layout that holds the child row.
            QLayout* holder = nullptr;
            // The wrapper has no name here, so it is found by what it holds: indexOf gives -1 for
            // a layout that does not contain the row.
            for (QLayout* layout : title->findChildren<QLayout*>())
                if (layout->indexOf(child) >= 0)
                    holder = layout;
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(holder->contentsMargins().right(), explicitMargins ? 0 : styleRight);
            // The left margin is checked only for the explicit case; for the style's margins just
            // the right one is compared.
            if (explicitMargins)
                EXPECT_EQ(holder->contentsMargins().left(), 0);
        }
    }
}

TEST(PropertyEditorUtil, NamedRowsWrapperIsNamedAndSpacerReplacesThePointersOnly)
{
    Calls log;
    Page page;
    KqPropertyItem* title = page.AddTitleRow(QStringLiteral("Section"));
    KqPropertyItem* row = page.AddNamedPropertyRow(title, new RecordingEditor(log), QStringLiteral("Width"), true);
    // The wrapper layout takes the given name plus the suffix "_layOut".
    QLayout* wrapper = title->findChild<QLayout*>(QStringLiteral("Width_layOut"));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_GE(wrapper->indexOf(row), 0);

    page.AddSpacer();
    QVBoxLayout* first = page.GetSpacerLayout();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), "SpacerLayout");
    EXPECT_EQ(page.GetSpacerItem()->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    page.AddSpacer();
    // Both spacers stay in the base layout. The getters return the latest one, so a caller that
    // needs an earlier spacer must keep its pointer.
    EXPECT_NE(page.GetSpacerLayout(), first);
    // The first spacer stays where it was.
    EXPECT_EQ(first->parent(), page.GetBaseLayout());
}

TEST(PropertyEditorUtil, RefreshCheckRowOpensClosesOrBlanksACheckBoxRowWithSubItems)
{
    // A check-box editor as the row knows one, by its form name.
    class CheckEditor : public KqPropertyWidget {
    public:
        // The object name is what makes the row treat this widget as a check box, so the test
        // class has to set it itself.
        CheckEditor() { setObjectName(QStringLiteral("KqCheckbox")); }
        bool IsChecked() const override { return checked; }
        bool ControlsSubItems() const override { return true; }
        bool checked = true;
    };
    // The first two flags and rowShown set up the row, the other two are expected. Sub-items show
    // only if the box is checked, the row is open and the row itself is shown. The blank shows if
    // the box is unchecked or the row is hidden, but not for a row that is merely closed.
    struct Case {
        const char* name;
        bool checked;
        bool expanded;
        bool rowShown;
        bool childrenShown;
        bool blank;
    };
    const Case cases[] = {
        {"checked and open", true, true, true, true, false},
        {"checked and closed", true, false, true, false, false},
        {"unchecked", false, true, true, false, true},
        {"hidden row", true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page;
        auto* check = new CheckEditor;
        check->checked = c.checked;
        KqPropertyItem* title = page.AddTitleRow(QStringLiteral("Section"));
        KqPropertyItem* row = page.AddPropertyRow(title, check, true);
        page.AddLabelRow(row, QStringLiteral("Child"));
        title->UpdateBackgroundImage();
        row->SetExpanded(c.expanded);
        // The page is shown before the row's visibility is set, so that showing the page cannot
        // override the case's choice.
        page.show();
        row->setVisible(c.rowShown);
        // Start from the other look, so that the refresh shows.
        row->ShowSubItemAndTreeController(!c.childrenShown);

        PropertyEditorUtil::RefreshCheckRow(row, check);
        EXPECT_EQ(!row->childFrame->isHidden(), c.childrenShown);
        EXPECT_EQ(!row->lbNone->isHidden(), c.blank);
    }
}

TEST(PropertyEditorUtil, RefreshCheckRowLeavesARowAloneWhoseBoxDecidesNoSubItems)
{
    // ControlsSubItems is not overridden here, so the base class's answer applies and the refresh
    // must pass the row by.
    class PlainCheck : public KqPropertyWidget {
    public:
        PlainCheck() { setObjectName(QStringLiteral("KqCheckbox")); }
        // The box answers "unchecked", which would close the sub-items of a controlling box as in
        // the "unchecked" case above. Sub-items that stay open therefore show that the row was
        // left alone.
        bool IsChecked() const override { return false; }
    };
    Page page;
    auto* check = new PlainCheck;
    KqPropertyItem* title = page.AddTitleRow(QStringLiteral("Section"));
    KqPropertyItem* row = page.AddPropertyRow(title, check, true);
    page.AddLabelRow(row, QStringLiteral("Child"));
    row->ShowSubItem(true);
    PropertyEditorUtil::RefreshCheckRow(row, check);
    EXPECT_FALSE(row->childFrame->isHidden());
}
