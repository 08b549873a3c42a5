// The style library list over puckering styles: a row per listed style with
// its name, rows naming their styles by ID, and choosing rows selects those
// styles alone and shows them in the property editor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QListWidget>

#include "Dialog/KqListWidget.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

class ShowingFrame : public MainFrameBase {
public:
    void ShowProperties(const std::vector<Element*>& elements) override { shown.push_back(elements); }
    std::vector<std::vector<Element*>> shown;
};

class PuckeringList : public ::testing::Test {
protected:
    PuckeringList()
    {
        for (const char* name : {"Soft", "Gathered", "Tight"}) {
            styles.push_back(std::make_unique<PuckeringProperty>());
            styles.back()->SetType(PuckeringProperty::kLibraryStyleType);
            styles.back()->Element::SetName(QLatin1String(name));
        }
        list = std::make_unique<KqListWidget>(
            nullptr, &frame, PuckeringProperty::kLibraryStyleType,
            [this] {
                std::vector<Element*> listed;
                for (const auto& style : styles)
                    if (style != nullptr)
                        listed.push_back(style.get());
                return listed;
            },
            [](const Element& element) { return static_cast<const PuckeringProperty&>(element).GetPreviewPixmap(); });
        list->RefreshList();
    }

    ShowingFrame frame;
    std::vector<std::unique_ptr<PuckeringProperty>> styles;
    std::unique_ptr<KqListWidget> list;
};

TEST_F(PuckeringList, ShowsARowPerStyleAndFollowsRenamesAndRefreshes)
{
    QListWidget* view = list->GetListView();
    ASSERT_EQ(view->count(), 3);
    EXPECT_EQ(view->item(1)->text(), QStringLiteral("Gathered"));
    EXPECT_EQ(list->GetItemElement(2), styles[2].get());
    EXPECT_EQ(list->GetItemIndexOfElement(styles[1].get()), 1);

    styles[0]->Element::SetName(QStringLiteral("Loose"));
    list->UpdateItemNames();
    EXPECT_EQ(view->item(0)->text(), QStringLiteral("Loose"));

    // A style that went away leaves a row that names nothing until the
    // list is rebuilt.
    styles[1].reset();
    EXPECT_EQ(list->GetItemElement(1), nullptr);
    list->RefreshList();
    EXPECT_EQ(view->count(), 2);
}

TEST_F(PuckeringList, ChosenRowsSelectTheirStylesAloneAndShowThem)
{
    QListWidget* view = list->GetListView();
    view->item(0)->setSelected(true);
    view->item(2)->setSelected(true);
    EXPECT_TRUE(styles[0]->IsSelected());
    EXPECT_FALSE(styles[1]->IsSelected());
    EXPECT_TRUE(styles[2]->IsSelected());
    ASSERT_FALSE(frame.shown.empty());
    EXPECT_EQ(frame.shown.back(), (std::vector<Element*>{styles[0].get(), styles[2].get()}));

    view->clearSelection();
    view->item(1)->setSelected(true);
    EXPECT_FALSE(styles[0]->IsSelected());
    EXPECT_TRUE(styles[1]->IsSelected());
    EXPECT_EQ(frame.shown.back(), (std::vector<Element*>{styles[1].get()}));

    // A rebuild keeps the rows of selected styles selected without showing
    // anything again.
    const size_t shownBefore = frame.shown.size();
    list->RefreshList();
    EXPECT_TRUE(view->item(1)->isSelected());
    EXPECT_EQ(frame.shown.size(), shownBefore);
}

} // namespace
