#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <vector>

#include "Source/Ingredient/Element/ElementPointerLibrary.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

constexpr unsigned int kNotFound = static_cast<unsigned int>(-1);

// A style that reads its preset through Element::LoadPreset: paths containing
// "bad" fail, others name the style after the file.
class PresetStyle : public Element {
public:
    PresetStyle() : PresetStyle(QString()) {}
    explicit PresetStyle(const QString& name)
    {
        SetName(name);
        SetDefaultItemName(QStringLiteral("Default Preset"));
        SetNameStem(QStringLiteral("Preset"));
    }
    bool operator==(const PresetStyle& other) const { return GetName() == other.GetName(); }
    bool LoadPreset(const QString& path) override
    {
        if (path.contains(QStringLiteral("bad")))
            return false;
        SetName(path);
        return true;
    }
};

// An owning puckering library whose entries have the given names; names
// starting with "-" are unlisted.
struct PuckeringFixture {
    explicit PuckeringFixture(const QStringList& names)
    {
        for (const QString& name : names) {
            auto* style = new PuckeringProperty(name.startsWith('-') ? name.mid(1) : name);
            if (name.startsWith('-'))
                style->SetListed(false);
            library.push_back(style);
        }
    }

    int CountSelected() const
    {
        int n = 0;
        for (PuckeringProperty* style : library)
            n += style->IsSelected() ? 1 : 0;
        return n;
    }
    int CountDefault() const
    {
        int n = 0;
        for (PuckeringProperty* style : library)
            n += style->IsDefault() ? 1 : 0;
        return n;
    }

    PuckeringPropertyLibrary library{true};
};

} // namespace

TEST(ElementPointerLibrary, MakeUniqueName)
{
    struct Case {
        QStringList entries;
        QString request;
        QString expected;
    };
    const Case cases[] = {
        {{}, "", "Default Puckering"},
        {{"Default Puckering"}, "", "Puckering 1"},
        {{"Default Puckering", "Puckering 1", "Puckering 4"}, "", "Puckering 5"},
        // Unlisted entries and names of another stem do not count.
        {{"Puckering 1", "-Puckering 9", "Satin 7"}, "", "Puckering 2"},
        {{"Puckering 2147483647"}, "", "Puckering 2147483648"},
        {{"Satin", "Satin Copy 1", "Satin Copy 2"}, "Satin", "Satin Copy 3"},
        {{"Satin", "Satin Copy 1", "Satin Copy 2"}, "Satin Copy 2", "Satin Copy 3"},
        {{"Satin", "Satin Copy 1", "Satin Copy 2"}, "Satin cOPY 9", "Satin cOPY 1"},
        {{"Satin", "-Satin Copy 5"}, "Satin", "Satin Copy 1"},
        {{"Shirt 2"}, "Shirt 2", "Shirt 2 Copy 1"},
        {{"Denim"}, "Denim 3 4", "Denim 3 4 Copy 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.entries.join('|') + " <- '" + c.request + "'"));
        PuckeringFixture f(c.entries);
        EXPECT_EQ(f.library.MakeUniqueName(c.request), c.expected);
    }
}

TEST(ElementPointerLibrary, AddNewNumbersAndMarksTheNewEntry)
{
    PuckeringFixture f({"Default Puckering", "Soft", "Hard"});
    f.library[0]->Select();
    f.library[1]->MarkDefault();
    SuperVector<PuckeringProperty*> companion(false);
    f.library.SetCompanion(&companion);

    std::vector<PuckeringProperty*> added;
    f.library.AddNew(added);
    f.library.AddNew(added);

    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->GetName(), "Puckering 1");
    EXPECT_EQ(added[1]->GetName(), "Puckering 2");
    EXPECT_EQ(added[1]->GetType(), 62);
    EXPECT_EQ(f.library.size(), 5u);
    EXPECT_EQ(companion, (std::vector<PuckeringProperty*>{added[0], added[1]}));

    EXPECT_EQ(f.CountSelected(), 1);
    EXPECT_EQ(f.CountDefault(), 1);
    EXPECT_TRUE(added[1]->IsSelected());
    EXPECT_EQ(f.library.FindDefault(), added[1]);
}

TEST(ElementPointerLibrary, FirstEntryOfAnEmptyLibraryIsTheDefaultItem)
{
    TopStitchStylePropertyLibrary library(true);
    std::vector<TopStitchStyleProperty*> added;
    library.AddNew(added);
    library.AddNew(added);
    ASSERT_EQ(library.size(), 2u);
    EXPECT_EQ(library[0]->GetName(), "Default Topstitch");
    EXPECT_EQ(library[1]->GetName(), "Topstitch 1");
}

TEST(ElementPointerLibrary, CopyItemsCopiesValuesAndNumbersEachCopy)
{
    PuckeringFixture f({"Satin", "Denim"});
    f.library[0]->SetIntensity(-7);
    f.library[1]->SetReferCount(3);
    f.library[1]->Select();
    f.library[1]->MarkDefault();
    SuperVector<PuckeringProperty*> companion(false);
    f.library.SetCompanion(&companion);

    std::vector<PuckeringProperty*> added;
    f.library.CopyItems({0, 0, 1}, added);

    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0]->GetName(), "Satin Copy 1");
    EXPECT_EQ(added[1]->GetName(), "Satin Copy 2");
    EXPECT_EQ(added[2]->GetName(), "Denim Copy 1");
    EXPECT_EQ(added[0]->GetIntensity(), -7);
    // Copies are new identities that nothing holds yet.
    EXPECT_NE(added[2]->GetID(), f.library[1]->GetID());
    EXPECT_EQ(added[2]->GetReferCount(), 0u);
    EXPECT_EQ(f.library[1]->GetReferCount(), 3u);

    EXPECT_EQ(std::vector<PuckeringProperty*>(f.library.begin() + 2, f.library.end()), added);
    EXPECT_EQ(static_cast<std::vector<PuckeringProperty*>&>(companion), added);
    EXPECT_FALSE(f.library[0]->IsSelected());
    EXPECT_FALSE(f.library[1]->IsSelected());
    EXPECT_EQ(f.CountSelected(), 3);
    EXPECT_EQ(f.CountDefault(), 1);
    EXPECT_TRUE(added[2]->IsDefault());
    f.library[1]->SetReferCount(0);
}

TEST(ElementPointerLibrary, CopyItemsReportsBadIndicesAndCopiesTheRest)
{
    PuckeringFixture f({"Satin"});
    f.library.push_back(nullptr);
    QuilvanixTest::ExpectAssertions asserts;

    std::vector<PuckeringProperty*> added;
    f.library.CopyItems({5, 0, 1, -1}, added);

    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->GetName(), "Satin Copy 1");
    EXPECT_TRUE(added[0]->IsSelected());
    // The last index made no copy, so no copy became the default.
    EXPECT_EQ(f.library.FindDefault(), nullptr);
    ASSERT_EQ(asserts.Count(), 3);
    EXPECT_EQ(asserts.Failures()[0].source, "Source/Ingredient/ElementPointerLibrary");
}

TEST(ElementPointerLibrary, IndexOfAndIndexOfEqual)
{
    PuckeringFixture f({"A", "B"});
    f.library[1]->SetDensity(80);
    f.library.push_back(nullptr);

    // Equal values under another name.
    PuckeringProperty probe(QStringLiteral("B"));
    probe.SetName(QStringLiteral("Other"));
    probe.SetDensity(80);
    EXPECT_EQ(f.library.IndexOfEqual(probe), 1u);
    probe.SetDensity(81);
    EXPECT_EQ(f.library.IndexOfEqual(probe), kNotFound);

    // Unlike SuperVector::IndexOf, the library finds a null entry.
    EXPECT_EQ(f.library.IndexOf(nullptr), 2u);
    EXPECT_EQ(f.library.IndexOf(f.library[1]), 1u);
    EXPECT_EQ(f.library.IndexOf(&probe), kNotFound);
}

TEST(ElementPointerLibrary, CollectListedSelectedAndFindDefault)
{
    PuckeringFixture f({"A", "-B", "C", "D"});
    for (PuckeringProperty* style : f.library)
        style->Select();
    f.library[3]->Deselect();
    EXPECT_EQ(f.library.FindDefault(), nullptr);
    f.library[2]->MarkDefault();
    f.library[3]->MarkDefault();

    std::vector<PuckeringProperty*> out;
    f.library.CollectListedSelected(out);
    EXPECT_EQ(out, (std::vector<PuckeringProperty*>{f.library[0], f.library[2]}));
    EXPECT_EQ(f.library.FindDefault(), f.library[2]);
}

TEST(ElementPointerLibrary, LoadPresetsKeepsOnlyWhatLoaded)
{
    ElementPointerLibrary<PresetStyle> library(true, nullptr);
    library.push_back(new PresetStyle(QStringLiteral("Preset 1")));
    const uint32_t firstNewID = UIDElement::GetInstance()->GetNextID();

    std::vector<PresetStyle*> loaded;
    library.LoadPresets({"a.sst", "bad.sst", "c.sst"}, loaded);

    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->GetName(), "a.sst");
    EXPECT_EQ(loaded[1]->GetName(), "c.sst");
    EXPECT_EQ(library.size(), 1u);
    // Every entry made for the call is gone except the two that loaded.
    int alive = 0;
    for (uint32_t id = firstNewID; id < UIDElement::GetInstance()->GetNextID(); ++id)
        alive += UIDElement::GetInstance()->Find(id) != nullptr ? 1 : 0;
    EXPECT_EQ(alive, 2);
    for (PresetStyle* style : loaded)
        delete style;
}

TEST(ElementPointerLibrary, PuckeringPresetsGoThroughTheirOwnReader)
{
    // The puckering reader refuses the file; Element::LoadPreset would have
    // accepted it without reading anything.
    PuckeringPropertyLibrary library(true);
    std::vector<PuckeringProperty*> loaded;
    library.LoadPresets({"missing.ptp"}, loaded);
    EXPECT_TRUE(loaded.empty());
}

TEST(ElementPointerLibrary, CopySharesEntriesAndCompanion)
{
    SuperVector<PuckeringProperty*> companion(false);
    PuckeringFixture f({"A"});
    f.library.SetCompanion(&companion);

    PuckeringPropertyLibrary view(f.library);
    view.SetOwnsItems(false);
    EXPECT_EQ(view.GetCompanion(), &companion);
    EXPECT_EQ(view[0], f.library[0]);
}

TEST(StyleLibraryViews, PurgeKeepsReferencedEntriesAndRebuildsTheView)
{
    PuckeringFixture f({"A", "-B", "C", "D"});
    f.library[2]->SetReferCount(1);
    f.library[3]->SetReferCount(2);
    PuckeringProperty* c = f.library[2];
    PuckeringProperty* d = f.library[3];
    PuckeringPropertyLibrary view(false);
    view.push_back(f.library[0]);

    PurgeStyleEntries<PuckeringProperty>(&f.library, view);

    EXPECT_EQ(f.library, (std::vector<PuckeringProperty*>{c, d}));
    EXPECT_EQ(view, (std::vector<PuckeringProperty*>{c, d}));

    // Without a current library nothing changes.
    PurgeStyleEntries<PuckeringProperty>(nullptr, view);
    EXPECT_EQ(view.size(), 2u);
    c->SetReferCount(0);
    d->SetReferCount(0);
}

TEST(StyleLibraryViews, SetListedViewListsOnlyStylesOfItsKind)
{
    PuckeringFixture f({"A", "B", "C"});
    for (PuckeringProperty* style : f.library)
        style->Select();
    PuckeringPropertyLibrary view(false);
    view.push_back(f.library[0]);
    TopStitchStyleProperty topstitch;
    topstitch.SetListed(false);
    f.library[2]->SetListed(false);

    SetListedView<PuckeringProperty>(&f.library, view, {f.library[2], &topstitch, f.library[1]});

    EXPECT_EQ(view, (std::vector<PuckeringProperty*>{f.library[2], f.library[1]}));
    EXPECT_FALSE(topstitch.IsListed());
    EXPECT_FALSE(f.library[0]->IsListed());
    EXPECT_FALSE(f.library[0]->IsSelected());
    EXPECT_TRUE(f.library[1]->IsListed());
    EXPECT_TRUE(f.library[2]->IsListed());
    // Listing does not select.
    EXPECT_FALSE(f.library[1]->IsSelected());

    std::vector<Element*> out{&topstitch};
    CopyListedView(view, out);
    EXPECT_EQ(out, (std::vector<Element*>{f.library[2], f.library[1]}));
}
