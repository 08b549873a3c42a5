/*
 * Checks how the library names new items and copies. The tests fill the library with named fabrics
 * and button styles, listed or not, then ask for the next name by a numeric item kind. Numbers are
 * taken from the names of listed items only, so each expected name follows from the items added
 * before it. The last test covers the base of a copy's name, which needs no library contents.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

// Readable failure messages for names.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The flag is set after the fabric is added, so false unlists a fabric the library already has.
// The button helper sets it before adding.
void AddFabricNamed(Library* library, const QString& name, bool listed = true)
{
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(name);
    library->AddFabric(fabric, false, false);
    fabric->SetListed(listed);
}

void AddButtonNamed(Library* library, const QString& name, bool listed = true)
{
    auto* style = new ButtonHeadStyle;
    style->SetName(name);
    style->SetListed(listed);
    library->AddButtonHeadStyle(style, false, false);
}

} // namespace

TEST(LibraryNames, FirstNamesOfEachKind)
{
    Library* library = Library::GetInstance();
    // Kind 34 numbers from the start, while 51 and 52 give a fixed default name first. A kind
    // without a naming rule, such as 42, gives an empty name.
    EXPECT_EQ(library->MakeNewItemName(34), "FABRIC 1");
    EXPECT_EQ(library->MakeNewItemName(51), "Default Button");
    EXPECT_EQ(library->MakeNewItemName(52), "Default Buttonhole");
    EXPECT_EQ(library->MakeNewItemName(42), "");
}

TEST(LibraryNames, NewButtonContinuesAfterTheHighestNumber)
{
    Library* library = Library::GetInstance();
    AddButtonNamed(library, "Default Button");
    AddButtonNamed(library, "Button 2");
    AddButtonNamed(library, "Button 7");
    // The highest number counts, not the first gap: 2 and 7 give 8. "Default Button" carries no
    // number.
    EXPECT_EQ(library->MakeNewItemName(51), "Button 8");
    // A higher number on an unlisted style does not count.
    AddButtonNamed(library, "Button 40", false);
    EXPECT_EQ(library->MakeNewItemName(51), "Button 8");
    // The word is matched exactly and must be followed by a number.
    AddButtonNamed(library, "button 50");
    AddButtonNamed(library, "Button x9");
    EXPECT_EQ(library->MakeNewItemName(51), "Button 8");
}

TEST(LibraryNames, NewFabricCountsTheFirstNumberOfCopiedNames)
{
    Library* library = Library::GetInstance();
    AddFabricNamed(library, "FABRIC 3 Copy 2");
    AddFabricNamed(library, "FABRIC 9", false);
    // "FABRIC 3 Copy 2" counts as 3, so the next is 4. The unlisted 9 is passed over.
    EXPECT_EQ(library->MakeNewItemName(34), "FABRIC 4");
    // A number too large for the counter is not a number.
    AddFabricNamed(library, "FABRIC 99999999999999999999");
    // Twenty nines exceed even an unsigned 64-bit integer, so the highest number is still 3.
    EXPECT_EQ(library->MakeNewItemName(34), "FABRIC 4");
}

TEST(LibraryNames, CopyNamesNumberOnFromTheListedCopies)
{
    Library* library = Library::GetInstance();
    AddFabricNamed(library, "FABRIC 1");
    EXPECT_EQ(library->MakeCopyItemName(34, "FABRIC 1"), "FABRIC 1 Copy 1");
    AddFabricNamed(library, "FABRIC 1 Copy 1");
    EXPECT_EQ(library->MakeCopyItemName(34, "FABRIC 1"), "FABRIC 1 Copy 2");
    // Copying a copy numbers on in the same series.
    EXPECT_EQ(library->MakeCopyItemName(34, "FABRIC 1 Copy 1"), "FABRIC 1 Copy 2");
    AddFabricNamed(library, "FABRIC 1 Copy 6", false);
    // The unlisted copy 6 is ignored, so the series goes on from copy 1.
    EXPECT_EQ(library->MakeCopyItemName(34, "FABRIC 1"), "FABRIC 1 Copy 2");
}

// A trailing number is dropped only after the word copy, in either case: "Fabric Copy 2" gives
// "Fabric Copy", but "Fabric 2" gives "Fabric 2 Copy". Blank names come back unchanged.
TEST(LibraryNames, CopyBaseOfAName)
{
    const struct {
        QString name;
        QString base;
    } cases[] = {
        {"Fabric", "Fabric Copy"},
        {"Fabric 2", "Fabric 2 Copy"},
        {"Fabric Copy 2", "Fabric Copy"},
        {"Fabric copy 3", "Fabric copy"},
        {"Copy 3", "Copy"},
        {"Fabric Copy", "Fabric Copy Copy"},
        {"  ", "  "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Library::MakeCopyName(c.name), c.base) << c.name.toStdString();
}
