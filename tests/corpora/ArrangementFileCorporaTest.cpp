/*
 * Loads each arrangement and pan file of the corpus into the library and compares the names then
 * in its list with the row's. Before each load the list gets one item named Kept: a file that
 * reads must replace it, a refused one must leave it as the only item. Each row ends by destroying
 * the library singleton, so the next row starts with a new one and no items carry over.
 */
#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "support/TestEnvironment.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

struct Row {
    QString name;
    Expect expect;
    QStringList names;
};

// A point or volume of before, which a refused file must leave in place.
template <class T>
void AddKept(ElementVector<T*>& working, ElementVector<T*>& loaded)
{
    // One object goes into both lists, as after a real load. The loaded list is told to own its
    // items, so the test never deletes the item itself.
    auto* item = new T();
    item->SetName(QStringLiteral("Kept"));
    working.push_back(item);
    loaded.SetOwnsItems(true);
    loaded.push_back(item);
}

// Keeps the order and any duplicates of the list, so comparing the result checks count and order
// as well as the names.
template <class T>
QStringList ItemNames(const ElementVector<T*>& list)
{
    QStringList names;
    for (const T* item : list)
        names << item->GetName();
    return names;
}

} // namespace

TEST(ArrangementFileCorpus, EachFileReadsOrIsRefusedAsItsRowSays)
{
    // The empty name lists of the refused rows are not compared; for those the loop expects Kept
    // instead.
    const std::vector<Row> rows = {
        {"written.arr", Expect::Loads, {"Chest_R", "Chest_L", "Back"}},
        {"plain-v88.arr", Expect::LoadsAsOld, {"Hip_L", "Hip_R"}},
        {"plain-v87.arr", Expect::LoadsAsOld, {"Hip_L", "Hip_R"}},
        {"text-v49.arr", Expect::LoadsAsOld, {"Hip_L", "Hip_R"}},
        {"text-v39.arr", Expect::LoadsAsOld, {"Hip_L", "Hip_R"}},
        {"newer-version.arr", Expect::Refused, {}},
        {"truncated.arr", Expect::Refused, {}},
        {"huge-count.arr", Expect::Refused, {}},
        {"no-version.arr", Expect::Refused, {}},
    };
    ExpectTableCoversCorpus("ArrangementFile", QuilvanixTest::NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        Library* library = Library::GetInstance();
        // Needed in every row, since the library of the row before was destroyed along with its
        // settings.
        library->SetMessageBoxesEnabled(false);
        AddKept(library->GetArrangements(), library->GetLoadedArrangements());
        const bool read = library->LoadArrangementFile(CorpusPath("ArrangementFile", row.name), false);
        EXPECT_EQ(read, row.expect != Expect::Refused);
        EXPECT_EQ(ItemNames(library->GetArrangements()), read ? row.names : QStringList{"Kept"});
        if (read) {
            // Left and right twins are paired; the spiral type is there from
            // version 88 on.
            EXPECT_NE(library->GetArrangements()[0]->GetPartner(), nullptr);
            // Worked out from the file name: written.arr and plain-v88.arr expect the upward
            // spiral, while plain-v87.arr and both text files, versions 49 and 39, expect the
            // downward one.
            const bool spiral = !row.name.contains(QStringLiteral("v87")) && !row.name.startsWith("text");
            EXPECT_EQ(library->GetArrangements()[0]->GetSpiralType(),
                      spiral ? Arrangement::kSpiralUp : Arrangement::kSpiralDown);
        }
        // Ends the life of the items and of the library pointer above; nothing from this row may
        // be used after it.
        Library::DestroyInstance();
    }
}

TEST(PanFileCorpus, EachFileReadsOrIsRefusedAsItsRowSays)
{
    // Names need not be unique: both text files hold Leg_L twice, and both pans must be kept.
    const std::vector<Row> rows = {
        {"written.pan", Expect::Loads, {"Torso", "Arm_L", "Arm_R"}},
        {"text-v1.pan", Expect::LoadsAsOld, {"Leg_L", "Leg_L"}},
        {"text-v2.pan", Expect::LoadsAsOld, {"Leg_L", "Leg_L"}},
        {"plain-v3.pan", Expect::LoadsAsOld, {"Neck"}},
        {"newer-version.pan", Expect::Refused, {}},
        {"truncated.pan", Expect::Refused, {}},
        {"huge-count.pan", Expect::Refused, {}},
        {"no-header.pan", Expect::Refused, {}},
    };
    ExpectTableCoversCorpus("PanFile", QuilvanixTest::NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.name));
        Library* library = Library::GetInstance();
        library->SetMessageBoxesEnabled(false);
        AddKept(library->GetPans(), library->GetLoadedPans());
        const bool read = library->LoadPanFile(CorpusPath("PanFile", row.name), false);
        EXPECT_EQ(read, row.expect != Expect::Refused);
        EXPECT_EQ(ItemNames(library->GetPans()), read ? row.names : QStringList{"Kept"});
        // Holds for refused files too, where the only pan is the default-constructed Kept: it must
        // have 51 arc lengths as well.
        for (const Pan* pan : library->GetPans())
            EXPECT_EQ(pan->GetArcLengths().size(), 51u);
        if (row.name == QStringLiteral("written.pan")) {
            EXPECT_FLOAT_EQ(library->GetPans()[0]->GetRadiusX(), 150.0f);
            EXPECT_TRUE(library->GetPans()[2]->IsReversed());
        }
        Library::DestroyInstance();
    }
}
