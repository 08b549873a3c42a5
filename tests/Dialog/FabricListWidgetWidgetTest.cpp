// The fabric panel: a row per listed fabric, the names of added and copied
// fabrics, the buttons and row states that follow the selection and the
// mode, the deletion that always keeps one listed fabric, a rebuild that
// keeps the selection, and files dropped on the panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>

#include "Dialog/FabricPanelTest.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricListEdits.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"

using namespace Quilvane;
using QuilvanixTest::FabricPanelTest;

namespace {

using FabricPanel = FabricPanelTest;

TEST_F(FabricPanel, ShowsARowPerListedFabricAndNamesNewFabricsAfterTheListedOnes)
{
    AddFabric(QStringLiteral("FABRIC 1"));
    AddFabric(QStringLiteral("FABRIC 7"));
    // A deleted fabric keeps its entry but neither shows nor counts.
    std::shared_ptr<Fabric> deleted = AddFabric(QStringLiteral("FABRIC 9"));
    ASSERT_TRUE(DeleteFabric(deleted));
    stack->records.clear();
    panel->RebuildItems();
    EXPECT_EQ(RowNames(), QStringList({"Base", "FABRIC 1", "FABRIC 7"}));
    EXPECT_EQ(Row(2)->GetIndex(), 2);

    panel->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    EXPECT_EQ(RowNames(), QStringList({"Base", "FABRIC 1", "FABRIC 7", "FABRIC 8"}));
    EXPECT_EQ(RecordTexts(), QStringList({"Add Fabric"}));
    // The new fabric is the only selection and the current fabric.
    EXPECT_TRUE(Row(3)->GetFabric()->IsSelected());
    EXPECT_FALSE(Row(0)->GetFabric()->IsSelected());
    EXPECT_TRUE(Row(3)->GetFabric()->IsCurrentFabric());
}

TEST_F(FabricPanel, CopiesTakeTheNextCopyNumberOfTheirBase)
{
    struct Case {
        const char* listed;
        const char* copied;
        const char* expected;
    };
    const Case cases[] = {
        {"", "Denim", "Denim Copy 1"},
        {"Denim Copy 1", "Denim Copy 1", "Denim Copy 2"},
        {"", "Jersey 2", "Jersey 2 Copy 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copied);
        if (*c.listed != '\0' && QString::fromLatin1(c.listed) != QString::fromLatin1(c.copied))
            AddFabric(QString::fromLatin1(c.listed));
        std::shared_ptr<Fabric> source = AddFabric(QString::fromLatin1(c.copied));
        source->SetFabricType(QStringLiteral("Woven"));
        panel->RebuildItems();
        library->ClearSelection();
        source->Select();
        stack->records.clear();

        panel->OnCopyFabric();
        ASSERT_EQ(RecordTexts(), QStringList({"Copy Fabric"}));
        const std::shared_ptr<Fabric> copy = library->GetFabric(library->GetFabricCount() - 1);
        EXPECT_EQ(copy->GetFabricName(), QString::fromLatin1(c.expected));
        EXPECT_EQ(copy->GetFabricType(), QStringLiteral("Woven"));
        EXPECT_EQ(RowNames().last(), QString::fromLatin1(c.expected));
        EXPECT_TRUE(copy->IsSelected());
        EXPECT_FALSE(source->IsSelected());
    }

    // Without a selected fabric a copy does nothing.
    library->ClearSelection();
    stack->records.clear();
    const int count = library->GetFabricCount();
    panel->OnCopyFabric();
    EXPECT_EQ(library->GetFabricCount(), count);
    EXPECT_TRUE(stack->records.empty());
}

TEST_F(FabricPanel, ButtonsAndRowStatesFollowTheSelectionAndTheMode)
{
    QPushButton* add = panel->findChild<QPushButton*>(QStringLiteral("addButton"));
    QPushButton* copy = panel->findChild<QPushButton*>(QStringLiteral("copyButton"));
    QPushButton* assign = panel->findChild<QPushButton*>(QStringLiteral("assignButton"));

    // One row: no delete button, even for a fabric no pattern is cut from.
    panel->RebuildItems();
    ASSERT_EQ(panel->GetItemCount(), 1);
    EXPECT_TRUE(Row(0)->toolButtonDelete->isHidden());

    std::shared_ptr<Fabric> denim = AddFabric(QStringLiteral("Denim"));
    Pattern* pattern = AddPattern(library->GetFabric(0));
    panel->RebuildItems();
    // The base fabric is cut from: only the other row offers deletion.
    EXPECT_TRUE(Row(0)->toolButtonDelete->isHidden());
    EXPECT_FALSE(Row(1)->toolButtonDelete->isHidden());
    EXPECT_FALSE(assign->isEnabled());
    EXPECT_TRUE(Row(0)->toolButtonAssign->isHidden());
    EXPECT_TRUE(Row(1)->toolButtonAssign->isHidden());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(add->isEnabled());

    pattern->Select();
    denim->Select();
    panel->RefreshItemStates();
    EXPECT_TRUE(assign->isEnabled());
    EXPECT_FALSE(Row(0)->toolButtonAssign->isHidden());
    EXPECT_FALSE(Row(1)->toolButtonAssign->isHidden());
    EXPECT_TRUE(copy->isEnabled());
    // The used-by-selection look on the base row, the selected look on Denim.
    EXPECT_TRUE(library->GetFabric(0)->IsUsedBySelectedPattern());
    panel->show();
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*panel, QStringLiteral("fabric-panel.png")));

    library->SetPlayMode(PlayModePlacementOnFabric);
    panel->RefreshItemStates();
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(assign->isEnabled());
    EXPECT_TRUE(Row(0)->toolButtonAssign->isHidden());
}

// The header buttons draw nothing of their own: the application's sheet
// gives them the dark look of the other lists' buttons by their names.
TEST_F(FabricPanel, HeaderButtonsTakeTheDarkLookOfTheApplicationSheet)
{
    const QString previous = qApp->styleSheet();
    qApp->setStyleSheet(ColorAndStyleSheet::GetApplicationStyleSheet());
    panel->resize(300, 200);
    panel->show();
    for (const char* name : {"addButton", "copyButton", "assignButton"}) {
        auto* button = panel->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        const QImage picture = button->grab().toImage();
        ASSERT_FALSE(picture.isNull()) << name;
        qint64 lightness = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                lightness += qGray(picture.pixel(x, y));
        EXPECT_LT(lightness / (picture.width() * picture.height()), 110) << name << " is drawn light";
    }
    qApp->setStyleSheet(previous);
}

TEST_F(FabricPanel, DeletingKeepsOneListedFabricWhateverTheListHolds)
{
    std::shared_ptr<Fabric> base = library->GetFabric(0);
    std::shared_ptr<Fabric> second = AddFabric(QStringLiteral("Second"));
    // An entry of the listed-fabric list that is not listed any more (as a
    // document may leave it) must not count towards the fabric that stays.
    std::shared_ptr<Fabric> stale = AddFabric(QStringLiteral("Stale"));
    stale->SetListed(false);
    panel->RebuildItems();
    ASSERT_EQ(RowNames(), QStringList({"Base", "Second"}));

    base->Select();
    second->Select();
    panel->DeleteSelectedFabrics();
    EXPECT_TRUE(base->IsListed());
    EXPECT_FALSE(second->IsListed());
    EXPECT_EQ(RowNames(), QStringList({"Base"}));
    EXPECT_EQ(RecordTexts(), QStringList({"Delete Fabric"}));
    // The deleted fabric stays in the fabric list.
    EXPECT_EQ(FabricNames(), QStringList({"Base", "Second", "Stale"}));

    stack->records.back()->Undo(nullptr);
    EXPECT_EQ(RowNames(), QStringList({"Base", "Second"}));
    EXPECT_TRUE(second->IsSelected());
    EXPECT_TRUE(base->IsSelected());
    stack->records.back()->Redo(nullptr);
    EXPECT_EQ(RowNames(), QStringList({"Base"}));
    EXPECT_FALSE(second->IsSelected());

    // The last listed fabric never goes, and neither does one in use.
    stack->records.clear();
    base->Select();
    panel->DeleteSelectedFabrics();
    EXPECT_EQ(RowNames(), QStringList({"Base"}));
    EXPECT_TRUE(stack->records.empty());
    std::shared_ptr<Fabric> used = AddFabric(QStringLiteral("Used"));
    AddPattern(used);
    panel->RebuildItems();
    library->ClearSelection();
    used->Select();
    panel->DeleteSelectedFabrics();
    EXPECT_TRUE(used->IsListed());
    EXPECT_TRUE(stack->records.empty());
}

TEST_F(FabricPanel, DeletingTheCurrentFabricMakesTheFirstThatStaysCurrentAndUndoBringsItBack)
{
    std::shared_ptr<Fabric> base = library->GetFabric(0);
    std::shared_ptr<Fabric> denim = AddFabric(QStringLiteral("Denim"));
    std::shared_ptr<Fabric> silk = AddFabric(QStringLiteral("Silk"));
    panel->RebuildItems();
    library->ClearSelection();
    denim->Select();
    silk->SelectUnlessLinkedSelected();
    ASSERT_TRUE(silk->IsCurrentFabric());

    panel->DeleteSelectedFabrics();
    EXPECT_EQ(RowNames(), QStringList({"Base"}));
    EXPECT_TRUE(base->IsCurrentFabric());
    EXPECT_EQ(panel->GetAnchor(), 0);

    ASSERT_EQ(stack->records.size(), 1u);
    stack->records.back()->Undo(nullptr);
    EXPECT_EQ(RowNames(), QStringList({"Base", "Denim", "Silk"}));
    EXPECT_TRUE(silk->IsCurrentFabric());
    EXPECT_TRUE(denim->IsSelected());
    EXPECT_TRUE(silk->IsSelected());
    EXPECT_FALSE(base->IsSelected());
}

TEST_F(FabricPanel, ARebuildKeepsTheSelectionAndMakesTheLastSelectedCurrent)
{
    std::shared_ptr<Fabric> denim = AddFabric(QStringLiteral("Denim"));
    std::shared_ptr<Fabric> silk = AddFabric(QStringLiteral("Silk"));
    library->ClearSelection();
    silk->Select();
    denim->Select();
    library->SetCurrentFabric(library->GetFabric(0), false);
    frame.shown.clear();

    panel->RebuildItems();
    EXPECT_TRUE(denim->IsSelected());
    EXPECT_TRUE(silk->IsSelected());
    EXPECT_TRUE(silk->IsCurrentFabric());
    ASSERT_FALSE(frame.shown.empty());
    EXPECT_EQ(frame.shown.back(), (std::vector<Element*>{denim.get(), silk.get()}));
    EXPECT_EQ(panel->GetSelectedItemFabrics(), (std::vector<Element*>{denim.get(), silk.get()}));
    EXPECT_EQ(panel->GetFabricAt(2), silk);
    EXPECT_EQ(panel->GetFabricAt(3), nullptr);
    EXPECT_EQ(panel->GetIndexOfFabric(denim), 1u);
    EXPECT_EQ(panel->GetIndexOfFabric(std::make_shared<Fabric>()), 0xffffffffu);

    // The rows of the last rebuild are retired and ignore what reaches them.
    FabricItemWidget* old = Row(1);
    panel->RebuildItems();
    EXPECT_TRUE(old->IsRetired());
    old->OnDeleteFabric();
    EXPECT_TRUE(denim->IsListed());
    EXPECT_TRUE(stack->records.empty());
}

TEST_F(FabricPanel, DropsAddFabricsOnlyFromLocalFilesItCanUse)
{
    panel->RebuildItems();
    const QString text = WriteFile(QStringLiteral("notes.txt"), "plain text");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString image = files.filePath(QStringLiteral("swatch.png"));
    ASSERT_TRUE(picture.save(image));

    // A folder, a text file, an address elsewhere and HTML text add nothing.
    EXPECT_FALSE(panel->HandleDrop(FileDrop({files.path()}).get()));
    panel->HandleDrop(FileDrop({text}).get());
    auto remote = std::make_unique<QMimeData>();
    remote->setUrls({QUrl(QStringLiteral("https://example.invalid/swatch.png"))});
    EXPECT_FALSE(panel->HandleDrop(remote.get()));
    auto html = std::make_unique<QMimeData>();
    html->setHtml(image);
    EXPECT_FALSE(panel->HandleDrop(html.get()));
    EXPECT_EQ(library->GetFabricCount(), 1);
    EXPECT_TRUE(stack->records.empty());

    EXPECT_TRUE(panel->HandleDrop(FileDrop({image, image}).get()));
    EXPECT_EQ(library->GetFabricCount(), 2);
    EXPECT_EQ(panel->GetItemCount(), 2);
    EXPECT_EQ(RecordTexts(), QStringList({"Add Fabric"}));

    // Not while the switch is off or in the placement mode.
    library->SetDropEnabled(false);
    EXPECT_FALSE(panel->HandleDrop(FileDrop({image}).get()));
    library->SetDropEnabled(true);
    library->SetPlayMode(PlayModePlacementOnFabric);
    EXPECT_FALSE(panel->HandleDrop(FileDrop({image}).get()));
    EXPECT_EQ(library->GetFabricCount(), 2);
}

} // namespace
