/*
 * Drives the tab widget in edit mode, where a disabled last tab carries the plus button, and in
 * plain mode, where tabs can be moved and have no close button. EditTabs builds the edit-mode
 * widget with numbered pages, and its Order and ClickClose helpers let a test close a page and
 * read what is left. Emitted records index signals from the outer widget and from the inner
 * QTabWidget side by side, which shows which changes are passed outward and which stay inside. The
 * last test hands a selection to the pages and checks which of them receive it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include "KqWidget/KqTabWidget.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "Source/Ingredient/Element/Element.h"

using namespace Quilvane;

namespace {

// The arguments of an int signal, in order.
struct Emitted {
    // The context object ties the connection to the recorder's lifetime: when the recorder goes,
    // the lambda that holds its address is disconnected. As a QObject it also makes the struct
    // impossible to copy, so that address stays right.
    template <typename Sender, typename Signal>
    Emitted(Sender* sender, Signal signal)
    {
        QObject::connect(sender, signal, &context, [this](int index) { values.push_back(index); });
    }
    QObject context;
    std::vector<int> values;
};

// The side of the close button depends on the platform style, so the style is asked instead of a
// side being assumed.
QTabBar::ButtonPosition CloseSide(const QTabBar* bar)
{
    return static_cast<QTabBar::ButtonPosition>(
        bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
}

// The plus button sits on the side that the close buttons leave free.
QTabBar::ButtonPosition PlusSide(const QTabBar* bar)
{
    return CloseSide(bar) == QTabBar::LeftSide ? QTabBar::RightSide : QTabBar::LeftSide;
}

// An edit-mode tab widget with pages named "page 1" … "page n".
struct EditTabs {
    // The page's object name doubles as its tab text, so Order can identify pages by name after
    // tabs have moved or gone.
    explicit EditTabs(int pages) : tabs(true)
    {
        for (int i = 1; i <= pages; ++i) {
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("page %1").arg(i));
            tabs.AddTab(page, page->objectName());
        }
    }
    QTabWidget* Inner() const { return tabs.GetTabWidget(); }
    QTabBar* Bar() const { return Inner()->tabBar(); }
    QStringList Order() const
    {
        QStringList names;
        for (int i = 0; i < Inner()->count(); ++i)
            names << Inner()->widget(i)->objectName();
        return names;
    }
    // The fatal assertion leaves only this helper, not the calling test, which is why the helper
    // returns void and the callers check the outcome themselves.
    void ClickClose(int index) const
    {
        auto* button = qobject_cast<QToolButton*>(Bar()->tabButton(index, CloseSide(Bar())));
        ASSERT_NE(button, nullptr) << index;
        button->click();
    }
    KqTabWidget tabs;
};

// A property page that keeps every selection it is handed.
class SelectionPage : public QWidget, public PropertyEditorUtil {
public:
    SelectionPage() : PropertyEditorUtil({}) {}
    // Each call is kept as its own entry, so a page that was told twice would show two entries
    // rather than one.
    void SetSelection(const std::vector<Element*>& elements) override { received.push_back(elements); }
    std::vector<std::vector<Element*>> received;
};

} // namespace

TEST(KqTabWidget, AnEditModeWidgetStartsWithTheDisabledPlusTab)
{
    EditTabs edit(0);
    ASSERT_EQ(edit.Inner()->count(), 1);
    EXPECT_FALSE(edit.Inner()->isTabEnabled(0));
    EXPECT_TRUE(edit.Bar()->tabText(0).isEmpty());
    auto* hint = qobject_cast<QLabel*>(edit.Inner()->widget(0));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("Click on the + icon to add tabs"));
    auto* plus = qobject_cast<QPushButton*>(edit.Bar()->tabButton(0, PlusSide(edit.Bar())));
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->objectName(), QStringLiteral("PlusButton"));
    EXPECT_EQ(plus->size(), QSize(12, 12));
    // The plus tab has no close button, so the user cannot remove it.
    EXPECT_EQ(edit.Bar()->tabButton(0, CloseSide(edit.Bar())), nullptr);

    int plusClicks = 0;
    QObject::connect(edit.tabs.GetTabWidget(), &KqQTabWidgetEdit::PlusButtonClicked, [&] { ++plusClicks; });
    plus->click();
    EXPECT_EQ(plusClicks, 1);
}

TEST(KqTabWidget, PagesGoBeforeThePlusTabWithACloseButtonEach)
{
    EditTabs edit(3);
    // The empty last name belongs to the label of the plus tab, which has no object name.
    EXPECT_EQ(edit.Order(), (QStringList{"page 1", "page 2", "page 3", QString()}));
    // Index 2 is page 3: the page added last is current, not the plus tab behind it.
    EXPECT_EQ(edit.Inner()->currentIndex(), 2);
    for (int i = 0; i < 3; ++i) {
        QWidget* close = edit.Bar()->tabButton(i, CloseSide(edit.Bar()));
        ASSERT_NE(close, nullptr) << i;
        EXPECT_EQ(close->objectName(), QStringLiteral("closeButton"));
        EXPECT_TRUE(edit.Inner()->isTabEnabled(i));
    }
    EXPECT_EQ(edit.Bar()->tabButton(3, CloseSide(edit.Bar())), nullptr);
    EXPECT_FALSE(edit.Inner()->isTabEnabled(3));
}

TEST(KqTabWidget, ClosingAPageReportsItFirstAndSelectsTheOneBeforeSilently)
{
    EditTabs edit(3);
    // The guarded pointer becomes null when the page is deleted, so it can tell both that the page
    // lived during the signal and that it was gone afterwards.
    QPointer<QWidget> page2 = edit.Inner()->widget(1);
    bool pageAliveWhenReported = false;
    QObject::connect(&edit.tabs, &KqTabWidget::TabClosed, [&] { pageAliveWhenReported = !page2.isNull(); });
    Emitted closed(&edit.tabs, &KqTabWidget::TabClosed);
    Emitted outer(&edit.tabs, &KqTabWidget::currentChanged);
    Emitted inner(edit.Inner(), &QTabWidget::currentChanged);

    edit.ClickClose(1);

    EXPECT_EQ(closed.values, std::vector<int>{1});
    EXPECT_TRUE(pageAliveWhenReported);
    EXPECT_TRUE(page2.isNull());
    EXPECT_EQ(edit.Order(), (QStringList{"page 1", "page 3", QString()}));
    // Page 3 was current at index 2. Closing index 1 moves it to index 1, and the widget then
    // selects index 0, the page before the closed one.
    EXPECT_EQ(edit.Inner()->currentIndex(), 0);
    ASSERT_FALSE(inner.values.empty());
    EXPECT_EQ(inner.values.back(), 0);
    // The toolkit's own change while removing the tab is passed on, the
    // selection afterwards is not.
    EXPECT_EQ(std::count(outer.values.begin(), outer.values.end(), 0), 0);
}

TEST(KqTabWidget, ClosingTheFirstPageSelectsTheNextThenThePlusTab)
{
    EditTabs edit(2);
    // There is no page before index 0, so the next one, page 2, takes its place and becomes
    // current.
    edit.ClickClose(0);
    EXPECT_EQ(edit.Order(), (QStringList{"page 2", QString()}));
    EXPECT_EQ(edit.Inner()->currentWidget()->objectName(), QStringLiteral("page 2"));
    edit.ClickClose(0);
    ASSERT_EQ(edit.Inner()->count(), 1);
    EXPECT_EQ(edit.Inner()->currentIndex(), 0);
    // With the last page gone, the remaining tab is the plus tab, recognised by its label.
    EXPECT_NE(qobject_cast<QLabel*>(edit.Inner()->currentWidget()), nullptr);
}

TEST(KqTabWidget, WithoutEditModeTabsAreMovableAndAppendedWithoutCloseButtons)
{
    auto* first = new QWidget;
    KqTabWidget tabs(first, QStringLiteral("first"));
    tabs.AddTab(new QWidget, QStringLiteral("second"));
    QTabWidget* inner = tabs.GetTabWidget();
    ASSERT_EQ(inner->count(), 2);
    EXPECT_EQ(inner->widget(0), first);
    EXPECT_EQ(inner->tabText(1), QStringLiteral("second"));
    EXPECT_TRUE(inner->isMovable());
    // Both sides are checked, so the result does not depend on where the style puts close buttons.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(inner->tabBar()->tabButton(i, QTabBar::LeftSide), nullptr);
        EXPECT_EQ(inner->tabBar()->tabButton(i, QTabBar::RightSide), nullptr);
    }
    EXPECT_EQ(tabs.objectName(), QStringLiteral("KqTabWidget"));
}

TEST(KqTabWidget, SilentChangesReachOnlyTheInnerListeners)
{
    KqTabWidget tabs;
    tabs.AddTab(new QWidget, QStringLiteral("a"));
    tabs.AddTab(new QWidget, QStringLiteral("b"));
    Emitted outer(&tabs, &KqTabWidget::currentChanged);
    Emitted inner(tabs.GetTabWidget(), &QTabWidget::currentChanged);
    // The first tab added became current, so going to index 1 is a real change. The inner widget
    // reports it and the outer one does not.
    tabs.SetCurrentIndexSilently(1);
    EXPECT_TRUE(outer.values.empty());
    EXPECT_EQ(inner.values, std::vector<int>{1});
    // The same kind of change made directly on the inner widget is passed on, so the silence above
    // lasted for that one call only.
    tabs.GetTabWidget()->setCurrentIndex(0);
    EXPECT_EQ(outer.values, std::vector<int>{0});
}

TEST(KqTabWidget, SelectionGoesToEveryPropertyPageAndSkipsOtherPages)
{
    for (const bool editMode : {false, true}) {
        SCOPED_TRACE(editMode);
        KqTabWidget tabs(editMode);
        auto* first = new SelectionPage;
        auto* second = new SelectionPage;
        tabs.AddTab(first, QStringLiteral("first"));
        // A label between the two property pages shows that a page of another type is passed over
        // without ending the loop early.
        tabs.AddTab(new QLabel(QStringLiteral("no page")), QStringLiteral("label"));
        tabs.AddTab(second, QStringLiteral("second"));
        Element a;
        Element b;
        // The order is deliberately not that of declaration, so a page that received a sorted copy
        // could be noticed.
        const std::vector<Element*> selection = {&b, &a};
        tabs.SetSelectionToPages(selection);
        // Handed over as it came; the page sorts it itself.
        EXPECT_EQ(first->received, std::vector<std::vector<Element*>>{selection});
        EXPECT_EQ(second->received, std::vector<std::vector<Element*>>{selection});
    }
}
