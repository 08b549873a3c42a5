/*
 * Exercises Element from construction through copying, flags, selection and reference counting to
 * saving and loading its name. The tests lean on state that outlives a single element: UIDElement
 * maps IDs to live elements, and Library gathers a record when an element dies while still
 * referenced. A test that raises a reference count therefore brings it back to 0 before the
 * element goes, except the leak test, which wants the record and then destroys the Library
 * instance. Names travel two ways, through a KqVariantMap and through a binary stream whose layout
 * depends on a version number.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LocalText.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// A hidden, selected, referenced element with every text, flag and the
// origin set away from the defaults.
class ConfiguredElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source.SetTypeAndName(ELEMENT_2D_PATTERN, QStringLiteral("Front"));
        source.SetDefaultItemName(QStringLiteral("Default Puckering"));
        source.SetNameStem(QStringLiteral("Puckering"));
        source.SetThirdText(QStringLiteral("third"));
        source.SetVisible(false);
        source.Select();
        source.SetSelecting();
        source.MarkDefault();
        source.SetUsedBySelection(true);
        source.SetUsed(true);
        source.SetReferCount(3);
        // Both indexes and both flags differ from those of a default origin, which has 0, 0, false
        // and true, so a copied origin cannot pass for a fresh one.
        source.SetElementOrigin(ElementOrigin(QStringLiteral("import.dxf"), 2, 5, true, false));
    }
    // The source member is destroyed after TearDown. With its count still at 3 it would add a leak
    // record to the Library, which the leak test counts.
    void TearDown() override { source.SetReferCount(0); }

    // Compares just the state that copying and assignment both carry over. ID, visibility,
    // reference count and origin are left out because the two operations treat them differently,
    // so each caller checks those itself.
    static void ExpectSameValue(const Element& e, const Element& source)
    {
        EXPECT_EQ(e.GetType(), source.GetType());
        EXPECT_EQ(e.GetName(), source.GetName());
        EXPECT_EQ(e.GetDefaultItemName(), source.GetDefaultItemName());
        EXPECT_EQ(e.GetNameStem(), source.GetNameStem());
        EXPECT_EQ(e.GetThirdText(), source.GetThirdText());
        EXPECT_EQ(e.IsSelected(), source.IsSelected());
        EXPECT_EQ(e.IsSelecting(), source.IsSelecting());
        EXPECT_EQ(e.IsListed(), source.IsListed());
        EXPECT_EQ(e.IsDefault(), source.IsDefault());
        EXPECT_EQ(e.IsUsedBySelection(), source.IsUsedBySelection());
        EXPECT_EQ(e.IsUsed(), source.IsUsed());
    }

    Element source;
};

} // namespace

TEST(ElementTest, DefaultsOfANewElement)
{
    Element e;
    EXPECT_TRUE(e.IsVisible());
    EXPECT_EQ(e.GetType(), 0);
    EXPECT_EQ(e.GetReferCount(), 0u);
    EXPECT_FALSE(e.IsSelected());
    EXPECT_FALSE(e.IsSelecting());
    EXPECT_TRUE(e.IsListed());
    EXPECT_FALSE(e.IsDefault());
    EXPECT_FALSE(e.IsUsedBySelection());
    EXPECT_FALSE(e.IsUsed());
    EXPECT_TRUE(e.GetName().isEmpty());
    const ElementOrigin origin = e.GetElementOrigin();
    EXPECT_TRUE(origin.qsSourceName.isEmpty());
    EXPECT_EQ(origin.iShapeIndex, 0);
    EXPECT_EQ(origin.iLineIndex, 0);
    EXPECT_FALSE(origin.bFirstFlag);
    EXPECT_TRUE(origin.bSecondFlag);
    // Construction alone registers the element: looking up its ID gives back this very object.
    EXPECT_EQ(UIDElement::GetInstance()->Find(e.GetID()), &e);
}

TEST_F(ConfiguredElementTest, CopyTakesTheValueButNotTheIdentity)
{
    Element copy(source);
    // The copy took the most recent ID, so the next one to be handed out is one higher. This holds
    // only while no other element is created between the copy and this check.
    EXPECT_EQ(copy.GetID(), UIDElement::GetInstance()->GetNextID() - 1);
    EXPECT_NE(copy.GetID(), source.GetID());
    EXPECT_EQ(UIDElement::GetInstance()->Find(copy.GetID()), &copy);
    // The source is hidden, has a count of 3 and a named origin, so default values here show that
    // none of these was copied.
    EXPECT_TRUE(copy.IsVisible());
    EXPECT_EQ(copy.GetReferCount(), 0u);
    // The source name needs a check of its own, because the equality of origins on the next line
    // does not look at it.
    EXPECT_TRUE(copy.GetElementOrigin().qsSourceName.isEmpty());
    EXPECT_EQ(copy.GetElementOrigin(), ElementOrigin());
    ExpectSameValue(copy, source);
}

TEST_F(ConfiguredElementTest, AssignmentKeepsIdVisibilityAndOrigin)
{
    Element target;
    target.SetVisible(false);
    // Indexes 7 and 8 differ from the source's 2 and 5, so the check after the assignment can tell
    // a kept origin from a copied one.
    target.SetElementOrigin(ElementOrigin(QStringLiteral("other"), 7, 8, false, true));
    target.SetReferCount(4);
    const uint32_t id = target.GetID();

    target = source;
    EXPECT_EQ(target.GetID(), id);
    EXPECT_FALSE(target.IsVisible());
    EXPECT_EQ(target.GetElementOrigin().iShapeIndex, 7);
    // The target held 4 and the source 3, so 0 means the count is neither kept nor copied but
    // reset. It also lets the target die without a leak record.
    EXPECT_EQ(target.GetReferCount(), 0u);
    ExpectSameValue(target, source);

    // Self-assignment has to leave everything alone. An ordinary assignment sets the count to 0,
    // so the 3 that remains shows that this case is told apart.
    Element& self = source;
    source = self;
    EXPECT_EQ(source.GetReferCount(), 3u);
    EXPECT_FALSE(source.IsVisible());
    EXPECT_EQ(source.GetElementOrigin().iLineIndex, 5);
}

// Equality rests on the two indexes and the first flag. The equal pair differs in both ignored
// parts at once, while each unequal pair changes a single compared part.
TEST(ElementTest, OriginEqualityIgnoresNameAndSecondFlag)
{
    const ElementOrigin base(QStringLiteral("a"), 1, 2, true, true);
    EXPECT_EQ(base, ElementOrigin(QStringLiteral("b"), 1, 2, true, false));
    EXPECT_NE(base, ElementOrigin(QStringLiteral("a"), 9, 2, true, true));
    EXPECT_NE(base, ElementOrigin(QStringLiteral("a"), 1, 9, true, true));
    EXPECT_NE(base, ElementOrigin(QStringLiteral("a"), 1, 2, false, true));
}

TEST(ElementTest, TypeNames)
{
    const std::vector<std::pair<int, const char*>> named = {{3, "TRANSFORMER"},
                                                            {4, "JOINT"},
                                                            {5, "SKIN"},
                                                            {6, "CLOTH"},
                                                            {7, "SKIN_CONTROLLER"},
                                                            {8, "CLOTH_CONTROLLER"},
                                                            {9, "MORPH_CONTROLLER"},
                                                            {10, "ANIMATION_CONTROLLER"},
                                                            {11, "WIND_CONTROLLER"},
                                                            {12, "AVATAR"},
                                                            {13, "LIGHT"},
                                                            {14, "CAMERA"},
                                                            {15, "2D_PATTERN"},
                                                            {17, "2D_SHAPE"},
                                                            {18, "2D_POINT"},
                                                            {19, "2D_LINE"},
                                                            {20, "2D_SEAMLINE"},
                                                            {21, "SHAPE"},
                                                            {22, "MAT_SHAPE"},
                                                            {23, "MAT_MESH"},
                                                            {34, "FABRIC"},
                                                            {58, "2D_SEAMLINEGROUP"}};
    Element e;
    for (const auto& [code, name] : named) {
        e.SetType(code);
        EXPECT_EQ(e.GetTypeName(), QString::fromLatin1(name)) << code;
    }
    // Most of these codes sit right beside a named one, such as 16 between 15 and 17 or 33 and 35
    // around 34, so a table shifted by one entry would show. The negative code checks that the
    // lookup copes with values below its range.
    for (int code : {0, 1, 2, 16, 24, 33, 35, 57, 59, 62, 77, -1}) {
        e.SetType(code);
        EXPECT_EQ(e.GetTypeName(), QStringLiteral("DUMMY")) << code;
    }
}

TEST(ElementTest, DebugString)
{
    Element e;
    e.SetTypeAndName(15, QStringLiteral("Front"));
    e.SetReferCount(2);
    // The text prints the type as its number, 15, and not as the name that GetTypeName gives for
    // it.
    EXPECT_EQ(e.GetDebugString(), QStringLiteral("Element Type: 15, Element Name: Front, Current ReferCount: 2"));
    // Back to 0 before the element is destroyed, or it would leave a leak record behind.
    e.SetReferCount(0);
}

TEST(ElementTest, ListingAndSelectionFlags)
{
    Element e;
    e.Select();
    // Unlisting also drops the selection, and listing the element again does not bring it back.
    // Callers that hide an element for a while must reselect it themselves.
    e.Unlist();
    EXPECT_FALSE(e.IsListed());
    EXPECT_FALSE(e.IsSelected());
    e.List();
    EXPECT_TRUE(e.IsListed());
    EXPECT_FALSE(e.IsSelected());

    e.SetSelecting();
    EXPECT_TRUE(e.IsSelecting());
    e.ClearSelecting();
    EXPECT_FALSE(e.IsSelecting());

    e.MarkDefault();
    EXPECT_TRUE(e.IsDefault());
    e.UnmarkDefault();
    EXPECT_FALSE(e.IsDefault());
}

TEST(ElementTest, NeutralDefaultsOfTheVirtualOperations)
{
    Element e;
    EXPECT_EQ(e.FindByID(e.GetID()), &e);
    // A plain element answers for its own ID only and does not search the registry for others.
    EXPECT_EQ(e.FindByID(e.GetID() + 1), nullptr);
    EXPECT_EQ(e.GetMaterial(0), nullptr);
    EXPECT_EQ(e.GetMatMesh(0), nullptr);
    EXPECT_EQ(e.GlueToPattern(&e, 0, vec3(0, 0, 0), nullptr), nullptr);
    EXPECT_FALSE(e.IsGlued());
    EXPECT_FALSE(e.CanBeGlued());
    EXPECT_TRUE(e.IsGlueToOtherPatternPossible());
    EXPECT_FALSE(e.IsSelected());
    EXPECT_FALSE(e.LoadPreset(QStringLiteral("missing.sst")));
    EXPECT_FLOAT_EQ(e.GetRadius(), 500.0f);
    EXPECT_FLOAT_EQ(e.GetNormal().z, 1.0f);
    EXPECT_FLOAT_EQ(e.GetAxis(2).x, 1.0f);
    const vec3 d = e.TransformDirection(vec3(3, 4, 5));
    EXPECT_FLOAT_EQ(d.y, 4.0f);
    const mat4 m = e.GetMatrix();
    // The diagonal of a 4 by 4 matrix stored as 16 values lies at indexes 0, 5, 10 and 15, the
    // multiples of 5, so this expects the identity matrix.
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;

    // A pick selects an element that has no selected relatives.
    e.SelectByPick(vec3(0, 0, 0), vec3(0, 0, -1), false, false, nullptr);
    EXPECT_TRUE(e.IsSelected());
}

TEST(ElementTest, CollectingTheSelection)
{
    Element selected, idle;
    selected.Select();
    std::vector<Element*> out;
    selected.CollectSelected(out);
    idle.CollectSelected(out);
    selected.CollectSelectedSiblings(out);
    // Collecting appends without clearing the list or dropping duplicates. The idle element adds
    // nothing, and the selected one appears twice, once from each of the two collecting calls.
    EXPECT_EQ(out, (std::vector<Element*>{&selected, &selected}));

    std::vector<SelectedElement> states;
    selected.CollectSelectionStates(states);
    idle.CollectSelectionStates(states);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].GetElement(), &selected);
}

TEST(ElementTest, SameKind)
{
    Element a, b;
    a.SetType(19);
    b.SetType(19);
    EXPECT_TRUE(a.IsSameKind(&b));
    EXPECT_FALSE(a.IsSameKind(nullptr));
    b.SetType(18);
    EXPECT_FALSE(a.IsSameKind(&b));

    // Button heads and buttonholes count as one kind.
    SetButtonLikeElementTest([](const Element* e) { return e->GetType() == 51 || e->GetType() == 24; });
    // Types 51 and 24 are unequal, so the plain type comparison would fail; it is the installed
    // predicate, true for both elements, that makes them one kind.
    a.SetType(51);
    b.SetType(24);
    EXPECT_TRUE(a.IsSameKind(&b));
    // The predicate is set by a free function and not on an element, so it would stay in force for
    // later tests. Without it the same pair counts as two kinds again.
    SetButtonLikeElementTest(nullptr);
    EXPECT_FALSE(a.IsSameKind(&b));
}

TEST(ElementTest, DestroyingAReferencedElementLeavesOneLeakRecord)
{
    // Earlier tests may have left records, so the checks below count from this number and not from
    // zero.
    const size_t before = Library::GetInstance()->GetLeakRecords().size();
    uint32_t id = 0;
    {
        Element e;
        e.SetTypeAndName(15, QStringLiteral("Front"));
        e.IncreaseReferCount();
        e.IncreaseReferCount();
        // Kept outside the scope because the element is gone when the registry is asked about it.
        // It dies with a count of 2, which is what creates the record.
        id = e.GetID();
    }
    const auto& records = Library::GetInstance()->GetLeakRecords();
    ASSERT_EQ(records.size(), before + 1);
    const std::string& text = records.back().text;
    const std::string ending = "Current ReferCount: 2";
    // Without this guard a shorter text would make the unsigned subtraction below wrap round to a
    // huge start position, and substr would throw.
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    // The references still counted do not keep the ID registered: destruction removes it all the
    // same.
    EXPECT_EQ(UIDElement::GetInstance()->Find(id), nullptr);

    {
        Element released;
        released.IncreaseReferCount();
        released.DecreaseReferCount();
        // One decrease more than there were increases. The count stays at 0 instead of wrapping to
        // the largest unsigned value, so no leak is recorded when the element dies.
        released.DecreaseReferCount();
        EXPECT_EQ(released.GetReferCount(), 0u);
    }
    EXPECT_EQ(Library::GetInstance()->GetLeakRecords().size(), before + 1);

    // Clearing the Library reports the leak through its assertion.
    QuilvanixTest::ExpectAssertions expected;
    // The assertion counter must already exist at this point, since the assertion is raised while
    // the Library is being destroyed.
    Library::DestroyInstance();
    EXPECT_EQ(expected.Count(), 1);
}

TEST(ElementTest, SaveAndLoadTheNameOnly)
{
    Element saved;
    saved.SetTypeAndName(15, QStringLiteral("Vorderteil \u00e4"));
    // Type and selection are set to non-default values so that the loaded element, still at type 0
    // and unselected, proves that neither is stored.
    saved.Select();
    KqVariantMap map;
    saved.Save(map);
    EXPECT_EQ(map.Size(), 1u);
    ASSERT_TRUE(KqVariantMapContains(map, "qsName"));
    EXPECT_EQ(KqVariantMapFind(map, "qsName").Kind(), 15);

    Element loaded;
    loaded.Load(map);
    EXPECT_EQ(loaded.GetName(), saved.GetName());
    EXPECT_EQ(loaded.GetType(), 0);
    EXPECT_FALSE(loaded.IsSelected());

    // The first value under a key stays.
    saved.SetName(QStringLiteral("Back"));
    saved.Save(map);
    loaded.Load(map);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Vorderteil \u00e4"));

    // No key keeps the name; an empty name round-trips as empty.
    KqVariantMap empty;
    loaded.Load(empty);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Vorderteil \u00e4"));
    Element unnamed;
    KqVariantMap unnamedMap;
    // Saving an empty name still writes the key. If it were left out, loading would keep the old
    // name, as it did with the empty map above.
    unnamed.Save(unnamedMap);
    loaded.Load(unnamedMap);
    EXPECT_TRUE(loaded.GetName().isEmpty());
}

namespace {

// A temporary binary stream holding the given bytes, positioned at the start.
FILE* StreamWith(const QByteArray& bytes)
{
    // The caller owns the stream and must close it, which also removes the temporary file. The
    // result is null if no file could be created, so callers assert on it first.
    FILE* f = std::tmpfile();
    if (f) {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f);
        std::rewind(f);
    }
    return f;
}

// Builds a name record as a four-byte length, lowest byte first, followed by the text. "Sleeve"
// becomes 6, 0, 0, 0 and six characters, ten bytes in all.
QByteArray LengthPrefixed(const QByteArray& text)
{
    QByteArray bytes;
    const uint32_t n = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((n >> (8 * i)) & 0xff));
    return bytes + text;
}

} // namespace

// Three layouts are covered on both sides of their borders: up to version 50 the stream holds no
// name, from 51 to 53 it holds a fixed field of 128 bytes, and from 54 on a length and then the
// text.
TEST(ElementTest, ReadNameFromOlderRecordsByVersion)
{
    // These bytes stand for whatever follows the name. With them in place, reading too far moves
    // the stream position instead of merely hitting the end of the file.
    const QByteArray tail("TAIL");
    QByteArray fixed(128, '\0');
    fixed.replace(0, 5, "Front");

    struct Case {
        unsigned int version;
        QByteArray bytes;
        QString name;
        int64_t consumed;
    };
    // The row filled with 'x' has no terminating zero, so the reader must stop at 128 characters
    // by itself. In the "Front" rows the name ends at the first zero, yet all 128 bytes are
    // consumed.
    const std::vector<Case> cases = {
        {0, tail, QStringLiteral("Old"), 0},
        {50, tail, QStringLiteral("Old"), 0},
        {51, fixed + tail, QStringLiteral("Front"), 128},
        {53, fixed + tail, QStringLiteral("Front"), 128},
        {53, QByteArray(128, 'x') + tail, QString(128, QLatin1Char('x')), 128},
        {54, LengthPrefixed("Sleeve") + tail, QStringLiteral("Sleeve"), 10},
        {200, LengthPrefixed("") + tail, QString(), 4},
    };
    for (const Case& c : cases) {
        FILE* f = StreamWith(c.bytes);
        ASSERT_NE(f, nullptr);
        Element e;
        // A name set beforehand separates "nothing read" from "an empty name read": versions 0 and
        // 50 keep "Old", while a length of 0 replaces it with an empty name.
        e.SetName(QStringLiteral("Old"));
        // A version without a stored name counts as success too, not as a failed read.
        EXPECT_TRUE(e.ReadNameFromFile(f, c.version)) << c.version;
        EXPECT_EQ(e.GetName(), c.name) << c.version;
        EXPECT_EQ(static_cast<int64_t>(std::ftell(f)), c.consumed) << c.version;
        std::fclose(f);
    }
}

TEST(ElementTest, TruncatedNameRecordsKeepTheName)
{
    // The streams end inside the fixed field (100 of 128 bytes), inside the text (four length
    // bytes and three of six characters) and inside the length itself (two of four bytes). The
    // name may change only after a complete read.
    for (const auto& [version, bytes] : std::vector<std::pair<unsigned int, QByteArray>>{
             {52, QByteArray(100, 'a')}, {54, LengthPrefixed("Sleeve").left(7)}, {54, QByteArray("\x01\x00", 2)}}) {
        FILE* f = StreamWith(bytes);
        ASSERT_NE(f, nullptr);
        Element e;
        e.SetName(QStringLiteral("Kept"));
        EXPECT_FALSE(e.ReadNameFromFile(f, version)) << version;
        EXPECT_EQ(e.GetName(), QStringLiteral("Kept")) << version;
        std::fclose(f);
    }
}

TEST(ElementTest, WrittenNameReadsBack)
{
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Element written;
    written.SetName(QStringLiteral("\u00c4rmel"));
    ASSERT_TRUE(written.WriteNameToFile(f));
    // The length counts encoded bytes, not characters. In a UTF-8 locale the five characters here
    // take six bytes, so the stream stands at 10.
    EXPECT_EQ(static_cast<int64_t>(std::ftell(f)), 4 + static_cast<int64_t>(ToLocal8Bit(written.GetName()).size()));
    // Besides going back to the start, this is required by C between writing to a stream and
    // reading from it.
    std::rewind(f);
    Element read;
    EXPECT_TRUE(read.ReadNameFromFile(f, 54));
    EXPECT_EQ(read.GetName(), written.GetName());
    std::fclose(f);
}
