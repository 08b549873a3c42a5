// The folder view's list search and column order over a real folder: the
// parent row and the folders stay ahead of the files, and a filtered list
// keeps the same rows shown through a sort.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AssetBrowser/FinderListOrder.h"
#include "AssetBrowser/LibraryFileEntry.h"

using namespace Quilvane;

namespace {

// The number at the end is compared as a number: Item2 goes before Item10 because 2 is less than
// 10, where plain text order would put the 1 first. A name without a number goes before the same
// name with one, and equal names give false, as a sort's comparison must.
TEST(FinderNameOrder, NamesWithTrailingNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"Item2", "Item10", true},
        {"Item10", "Item2", false},
        {"Item", "Item1", true},
        {"9", "10", true},
        {"10", "9", false},
        {"Apple", "Banana", true},
        {"Item2", "Item2", false},
        // A number beyond 32 bits reads as 0.
        {"Item99999999999", "Item1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameWithNumberLess(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.less) << c.a << " " << c.b;
}

// Digits are compared as numbers inside the name too, so a2.obj goes before a10.obj. For a1b and
// a01b both directions give false: leading zeros make no difference and the two names count as
// equal.
TEST(FinderNameOrder, FileNamesWithNumbersInside)
{
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"a2.obj", "a10.obj", true},
        {"a10.obj", "a2.obj", false},
        {"", "a", true},
        {"a", "", false},
        {"ab", "abc", true},
        // A digit goes before anything else at the first difference.
        {"a1", "ab", true},
        {"ab", "a1", false},
        {"a1b", "a01b", false},
        {"a01b", "a1b", false},
        {"abc", "abd", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NaturalFileNameLess(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.less) << c.a << " " << c.b;
}

TEST(FinderNameOrder, TheMergeSortStaysInsideTheRangeOfAnInconsistentOrder)
{
    // a1b ~ a01b ~ a1c but a1b < a1c: no strict weak ordering. Many such names
    // must still sort without reading outside the vector (the sanitizer build
    // shows it) and keep every name.
    std::vector<QString> names;
    // The count of zeros repeats every 3 names and the last letter every 7, which gives 21
    // different names, each of them 14 or 15 times among the 300.
    for (int i = 0; i < 300; ++i)
        names.push_back(QStringLiteral("a") + QString(i % 3, QLatin1Char('0')) + QStringLiteral("1") +
                        QChar(u'b' + i % 7));
    std::vector<QString> sorted = names;
    // std::sort has undefined behaviour with such a comparison and may leave the range, so the
    // order is only handed to MergeSortRange.
    MergeSortRange(sorted, NaturalFileNameLess);
    // No particular order can be expected from the merge sort. Sorting both lists by QString's own
    // order leaves just the question whether a name was lost or doubled.
    std::sort(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names);
}

// The rows stand in mixed order over files that really exist, because Sort() drops a row whose
// file is gone. Times and sizes are made up in the rows and not read from the disk: tshirt.obj is
// listed with 300 bytes although its file is empty.
class FinderListOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QList<FinderListRow> rows;
        rows.append({"..", folder.filePath(".."), 0, 0, "folder"});
        AddFolder(rows, "Item10", 50);
        AddFile(rows, "tshirt.obj", 30, 300, "obj");
        AddFolder(rows, "Item2", 10);
        AddFile(rows, "Shirt_01.zprj", 10, 100, "zprj");
        AddFile(rows, "Item", 20, 200, "avt");
        order.SetRows(rows);
    }

    // A failed assertion leaves only this helper, so SetUp goes on without the row; the fatal
    // failure then keeps the test body from running.
    void AddFolder(QList<FinderListRow>& rows, const char* name, int64_t modified)
    {
        ASSERT_TRUE(QDir(folder.path()).mkdir(QLatin1String(name)));
        rows.append({QLatin1String(name), folder.filePath(QLatin1String(name)), modified, 0, "folder"});
    }

    void AddFile(QList<FinderListRow>& rows, const char* name, int64_t modified, int64_t size, const char* kind)
    {
        // Opening the file for writing is what creates it; nothing needs to be written.
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        rows.append({QLatin1String(name), file.fileName(), modified, size, QLatin1String(kind)});
    }

    QStringList Names() const
    {
        QStringList names;
        for (const FinderListRow& row : order.GetRows())
            names << row.name;
        return names;
    }

    // Keeps the order of the rows, so one comparison tells both which rows show and how they are
    // sorted.
    QStringList Shown() const
    {
        QStringList names;
        for (const FinderListRow& row : order.GetRows()) {
            if (order.IsRowShown(row.path))
                names << row.name;
        }
        return names;
    }

    QTemporaryDir folder;
    FinderListOrder order;
};

TEST_F(FinderListOrderTest, EachColumnOrdersFoldersAndFilesApartInBothDirections)
{
    struct Case {
        int column;
        bool flag;
        QStringList names;
    };
    // The flag does not mean the same for each column: true lists names from the start of the
    // alphabet but dates from the newest. With false the dates of the files run 10, 20, 30. The
    // cases share one list, and in the last one the two folders tie on their type and stay as the
    // case before left them.
    const Case cases[] = {
        {kFinderNameColumn, true, {"..", "Item2", "Item10", "Item", "Shirt_01.zprj", "tshirt.obj"}},
        {kFinderNameColumn, false, {"..", "Item10", "Item2", "tshirt.obj", "Shirt_01.zprj", "Item"}},
        {kFinderDateColumn, false, {"..", "Item2", "Item10", "Shirt_01.zprj", "Item", "tshirt.obj"}},
        {kFinderDateColumn, true, {"..", "Item10", "Item2", "tshirt.obj", "Item", "Shirt_01.zprj"}},
        {kFinderTypeColumn, true, {"..", "Item10", "Item2", "Item", "tshirt.obj", "Shirt_01.zprj"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(order.Sort(c.column, c.flag));
        EXPECT_EQ(Names(), c.names) << c.column << " " << c.flag;
    }
}

// With true the largest file comes first, 300 before 100. The folders are not sorted by size and
// keep the Item10, Item2 order of the name sort.
TEST_F(FinderListOrderTest, SizeOrdersOnlyTheFilesAndAGoneRowLeaves)
{
    order.Sort(kFinderNameColumn, false);
    // The row is still listed after this; the next Sort() finds the file missing and takes the row
    // out.
    ASSERT_TRUE(QFile::remove(folder.filePath("Item")));
    order.Sort(kFinderSizeColumn, true);
    EXPECT_EQ(Names(), (QStringList{"..", "Item10", "Item2", "tshirt.obj", "Shirt_01.zprj"}));
    order.Sort(kFinderSizeColumn, false);
    EXPECT_EQ(Names(), (QStringList{"..", "Item10", "Item2", "Shirt_01.zprj", "tshirt.obj"}));
    // A column it does not sort by leaves the rows as they are.
    EXPECT_TRUE(order.Sort(7, true));
    EXPECT_EQ(Names(), (QStringList{"..", "Item10", "Item2", "Shirt_01.zprj", "tshirt.obj"}));
}

// A click sorts with the toggle's value and then flips it, whatever the column. The first name
// click sorts with false, the second with true, and then the toggle is false again. The date click
// therefore starts with the oldest: Item2 with 10 before Item10 with 50.
TEST_F(FinderListOrderTest, HeaderClicksShareOneToggle)
{
    EXPECT_TRUE(order.OnHeaderSectionClicked(kFinderNameColumn));
    // Picks the two folders behind the parent row, whose order is enough to tell the direction.
    EXPECT_EQ(Names().mid(1, 2), (QStringList{"Item10", "Item2"}));
    EXPECT_TRUE(order.OnHeaderSectionClicked(kFinderNameColumn));
    EXPECT_EQ(Names().mid(1, 2), (QStringList{"Item2", "Item10"}));
    // The blank column neither sorts nor flips the toggle.
    EXPECT_FALSE(order.OnHeaderSectionClicked(4));
    EXPECT_FALSE(order.GetSortToggle());
    EXPECT_TRUE(order.OnHeaderSectionClicked(kFinderDateColumn));
    EXPECT_EQ(Names().mid(1, 2), (QStringList{"Item2", "Item10"}));
}

TEST_F(FinderListOrderTest, SearchHitsFollowTheirRowsThroughASort)
{
    struct Case {
        const char* text;
        QStringList shown;
    };
    // Upper and lower case count as the same, and the parent row can be a hit like any other, as
    // the dot shows. A text without a hit leaves all rows shown instead of an empty list.
    const Case cases[] = {
        {"SHIRT", {"tshirt.obj", "Shirt_01.zprj"}},
        {".", {"..", "tshirt.obj", "Shirt_01.zprj"}},
        {"nothing", {"..", "Item10", "tshirt.obj", "Item2", "Shirt_01.zprj", "Item"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(order.Search(QString::fromUtf8(c.text)));
        // The search is already finished when Search() returns.
        EXPECT_FALSE(order.IsSearching());
        EXPECT_EQ(Shown(), c.shown) << c.text;
    }
    EXPECT_FALSE(order.Search(QString()));

    // Row indexes would now hide the wrong rows; the paths keep the hits.
    order.Search(QStringLiteral("item"));
    order.Sort(kFinderNameColumn, false);
    // The parent row's name does not contain the text, so the filter hides it too, even though a
    // sort keeps it on top.
    EXPECT_EQ(Shown(), (QStringList{"Item10", "Item2", "Item"}));
    order.ClearSearch();
    EXPECT_FALSE(order.IsFilterActive());
    EXPECT_EQ(Shown(), Names());
}

TEST(FinderListRowKeys, AreThoseOfTheListedEntry)
{
    LibraryFileEntry entry;
    entry.name = QStringLiteral("a.zprj");
    entry.path = QStringLiteral("/f/a.zprj");
    // Needs more than 32 bits: cut down to an int on the way, the size would become 0 and the
    // check below would fail.
    entry.size = int64_t(5) << 32;
    entry.kindText = QStringLiteral("zprj");
    // The entry has no date yet, and an invalid one must give 0.
    EXPECT_EQ(FinderListRow::FromEntry(entry).modifiedMs, 0);
    entry.modified = QDateTime::fromMSecsSinceEpoch(1234567890123);
    const FinderListRow row = FinderListRow::FromEntry(entry);
    EXPECT_EQ(row.modifiedMs, 1234567890123);
    EXPECT_EQ(row.size, int64_t(5) << 32);
    // Joined so that one comparison covers the three texts.
    EXPECT_EQ(row.name + row.path + row.kindText, QStringLiteral("a.zprj/f/a.zprjzprj"));
}

} // namespace
