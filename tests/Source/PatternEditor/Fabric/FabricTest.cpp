/*
 * Checks Fabric and the FabricLibrary list: naming, selection, list positions, face materials
 * across colourways, comparison, copying and constructors. Much of it works through the Library
 * singleton, which holds the colourways, the listed fabrics and the current fabric. A fabric takes
 * one row per colourway when it is constructed, so tests that need several rows add the colourways
 * first. Face changes act on all selected fabrics and are recorded as undo steps, which the tests
 * undo and redo by hand through a recording stack.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ExpectAssertions;
using QuilvanixTest::RecordingUndoStack;

namespace {

// The fabric lives in a shared_ptr because becoming the current fabric and GetSharedPointer both
// need a shared owner.
std::shared_ptr<Fabric> Named(const char* name)
{
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QString::fromLatin1(name));
    return fabric;
}

} // namespace

TEST(Fabric, NamedAfterTheFileNameUpToItsFirstDot)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/data/fabrics/Denim.zfab", "Denim"},
        {"/data/fabrics/Silk.v2.fab", "Silk"},
        {"C:\\Fabrics\\Wool Blend.fab", "Wool Blend"},
        {"Linen", "Linen"},
    };
    for (const auto& c : cases) {
        const Fabric fabric(QString::fromLatin1(c.path));
        EXPECT_EQ(fabric.GetFabricName(), c.name) << c.path;
        EXPECT_EQ(fabric.GetType(), 34);
    }
}

TEST(Fabric, XTexFilesAreNotSupportedYet)
{
    // One plain information box, not an error report, and no bug report.
    const auto fabric = Named("Kept");
    EXPECT_FALSE(fabric->ImportXTexFile(QStringLiteral("/fabrics/Twill.xtex")));
    // An assertion that stops the test, because Last() needs at least one message.
    ASSERT_EQ(QuilvanixTest::Messages().Count(), 1);
    const MessageRequest& message = QuilvanixTest::Messages().Last();
    EXPECT_EQ(message.type, 0);
    EXPECT_EQ(message.text, "xTex fabric files (.xtex) are not supported yet: \"/fabrics/Twill.xtex\" was not read.");
    EXPECT_TRUE(message.errorCode.isEmpty());
    EXPECT_TRUE(QuilvanixTest::ListBugReports().isEmpty());
    // A refused import must leave the fabric as it was, its name included.
    EXPECT_EQ(fabric->GetFabricName(), "Kept");
}

TEST(Fabric, SelectingASharedFabricMakesItCurrent)
{
    auto shared = Named("Shared");
    // The result is false although the fabric does get selected, so it must not be read as success
    // or failure of the selection.
    EXPECT_FALSE(shared->SelectUnlessLinkedSelected());
    EXPECT_TRUE(shared->IsSelected());
    EXPECT_EQ(Library::GetInstance()->GetCurrentFabric(), shared);

    // A fabric that no shared owner holds is selected but cannot become current.
    Fabric loose;
    EXPECT_FALSE(loose.SelectUnlessLinkedSelected());
    EXPECT_TRUE(loose.IsSelected());
    EXPECT_EQ(Library::GetInstance()->GetCurrentFabric(), shared);
}

TEST(FabricLibrary, FindsInsertsRemovesAndCollectsByIdentity)
{
    auto a = Named("A");
    auto b = Named("B");
    auto c = Named("C");
    FabricLibrary list{a, b};
    // Position 2 equals the size and appends. The insertion at 0 then gives C, A, B, C, so one
    // fabric may stand in the list twice. IndexOf reports the first match: 0 for C and 2 for B.
    list.InsertAt(2, c);
    list.InsertAt(0, c);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.IndexOf(c.get()), 0);
    EXPECT_EQ(list.IndexOf(b.get()), 2);
    EXPECT_EQ(list.IndexOf(nullptr), -1);

    // Leaves A, B, C, so the first match for C is now the entry at 2.
    list.RemoveAt(0);
    EXPECT_EQ(list.IndexOf(c.get()), 2);

    a->Select();
    c->Select();
    // C is selected but not listed, which must keep it out of the collected fabrics.
    c->SetListed(false);
    FabricLibrary selected{b};
    // Collecting appends to what the target already holds: B stays at 0 though it is not selected,
    // and A follows at 1.
    list.CollectSelected(selected);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1], a);

    // Unlike collecting, this also reaches C, which is not listed.
    list.DeselectAll();
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(c->IsSelected());
}

TEST(FabricLibrary, ClearReleasesTheFabricsItHoldsLast)
{
    // A weak pointer observes the fabric without keeping it alive.
    std::weak_ptr<Fabric> watched;
    {
        FabricLibrary list{Named("Only")};
        watched = list.front();
        // Copying the list shares its fabrics. The copy therefore keeps the fabric alive after
        // Clear, until the block ends and the last owner goes.
        FabricLibrary copy = list;
        list.Clear();
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(watched.expired());
    }
    EXPECT_TRUE(watched.expired());
}

TEST(FabricLibrary, PositionsOutsideTheListAreProgrammingErrors)
{
    FabricLibrary list{Named("A")};
    ExpectAssertions guard;
    // With one entry, an insertion may go to 0 or 1 and a removal to 0. All three calls here fall
    // outside, raise one assertion each and must leave the list unchanged.
    list.InsertAt(3, Named("B"));
    list.RemoveAt(1);
    list.RemoveAt(-1);
    EXPECT_EQ(guard.Count(), 3);
    EXPECT_EQ(list.size(), 1u);
}

namespace {

// Appends to the colourways already there. Fabrics made earlier keep their row count until
// RefreshColorwayEntries is called, so the order of the calls matters.
void AddColorways(int count)
{
    ColorWay& colorways = Library::GetInstance()->GetColorwaysRef();
    for (int i = 0; i < count; ++i)
        colorways.emplace_back(QStringLiteral("Colorway %1").arg(i), QImage(), i);
}

// Adds the fabric to the Library as well as selecting it, so that an operation on all selected
// fabrics can reach it.
std::shared_ptr<Fabric> ListedAndSelected(const char* name)
{
    auto fabric = Named(name);
    Library::GetInstance()->AddFabric(fabric, false, false);
    fabric->Select();
    return fabric;
}

} // namespace

TEST(FabricFaces, DefaultFabricValuesAndFrontMaterialName)
{
    Fabric fabric;
    const QString id = QString::number(fabric.GetID());
    EXPECT_EQ(fabric.GetFabricName(), QStringLiteral("Fabric") + id);
    // The width is kept in millimetres: 44 inches times 25.4 is 1117.6.
    EXPECT_FLOAT_EQ(fabric.GetWidth(), 1117.6f);
    EXPECT_FLOAT_EQ(fabric.GetWidthInInches(), 44.0f);
    EXPECT_EQ(fabric.GetHeight(), 10000.0f);
    EXPECT_EQ(fabric.GetWidthPreset(), 1);
    EXPECT_EQ(fabric.GetFabricType(), "None");
    EXPECT_EQ(fabric.GetFabricContent(), "None");
    // Both %1 marks are replaced by the ID, so ID 5 gives Fabric5_FRONT_5.
    EXPECT_EQ(fabric.GetFaceMaterial(kFaceFront)->GetName(), QStringLiteral("Fabric%1_FRONT_%1").arg(id));
    // The side has no material of its own here and answers with the front.
    EXPECT_EQ(fabric.GetMaterial(kFaceSide), fabric.GetFaceMaterial(kFaceFront));
}

TEST(FabricFaces, OwnBackMaterialsInEveryColorwayOfEverySelectedFabric)
{
    AddColorways(3);
    Library* library = Library::GetInstance();
    auto denim = ListedAndSelected("Denim");
    auto silk = ListedAndSelected("Silk");
    auto unselected = ListedAndSelected("Wool");
    // Listed but no longer selected, so it must come through the face change untouched.
    unselected->Deselect();
    ASSERT_EQ(denim->GetRowCount(), 3);
    // Reds of 0, 0.1 and 0.2 tell the rows apart, which later shows that each back copies the
    // front of its own colourway.
    for (int i = 0; i < 3; ++i)
        denim->GetMaterial2D(i)->GetFaceRaw(kFaceFront)->SetColor(vec4(0.1f * float(i), 0.0f, 0.0f, 1.0f));
    // Index 1 is neither the first nor the last, so an operation that walks the colourways without
    // restoring the current one would be noticed.
    ASSERT_TRUE(library->SwitchColorwayQuietly(1));
    EXPECT_FALSE(denim->HasFace(kFaceBack));

    RecordingUndoStack stack;
    // Called on one fabric, it changes both selected ones in all three colourways, 2 times 3
    // materials, and still makes a single undo step.
    denim->SetBackSameAsFront(false);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.records[0]->GetText(), "Set Face Material");
    EXPECT_TRUE(denim->HasFace(kFaceBack));
    EXPECT_FALSE(unselected->HasFace(kFaceBack));
    for (int i = 0; i < 3; ++i) {
        const FaceMaterial* back = denim->GetMaterial2D(i)->GetFaceRaw(kFaceBack);
        ASSERT_NE(back, nullptr);
        EXPECT_NE(back, denim->GetMaterial2D(i)->GetFaceRaw(kFaceFront));
        EXPECT_FLOAT_EQ(back->GetColor().x, 0.1f * float(i));
        EXPECT_EQ(back->GetName(), QStringLiteral("Denim_BACK_%1").arg(denim->GetID()));
    }
    EXPECT_TRUE(denim->HasDistinctBackFace());
    // Taken from a row that is not current, this address is compared again after the redo and
    // after the second undo.
    const FaceMaterial* madeBack = denim->GetMaterial2D(2)->GetFaceRaw(kFaceBack);

    // Undo takes the six made materials away, redo puts the same ones back.
    stack.records[0]->Undo(nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(denim->GetMaterial2D(i)->GetFaceRaw(kFaceBack), nullptr) << i;
    EXPECT_FALSE(denim->HasFace(kFaceBack));
    stack.records[0]->Redo(nullptr);
    EXPECT_EQ(denim->GetMaterial2D(2)->GetFaceRaw(kFaceBack), madeBack);
    EXPECT_TRUE(silk->HasFace(kFaceBack));
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);

    // Back to "same as front": every colourway loses its own back, and the
    // step holds the old backs.
    denim->SetBackSameAsFront(true);
    ASSERT_EQ(stack.records.size(), 2u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(silk->GetMaterial2D(i)->GetFaceRaw(kFaceBack), nullptr);
    EXPECT_FALSE(silk->HasFace(kFaceBack));
    EXPECT_EQ(silk->GetFaceMaterial(kFaceBack), silk->GetFaceMaterial(kFaceFront));
    // The purge drops materials that nothing refers to. The removed backs survive because the undo
    // step still refers to them; without that, the undo below would put back a deleted material.
    library->PurgeUnreferencedMaterialsAndTextures();
    stack.records[1]->Undo(nullptr);
    EXPECT_EQ(denim->GetMaterial2D(2)->GetFaceRaw(kFaceBack), madeBack);
}

TEST(FabricFaces, OwnMaterialOnlyForBackAndSide)
{
    Fabric fabric;
    ExpectAssertions expect;
    // An own material can be switched for back and side alone. The front and the unknown face 7
    // give null and one assertion each.
    EXPECT_EQ(fabric.SetFaceOwnMaterial(true, kFaceFront), nullptr);
    EXPECT_EQ(fabric.SetFaceOwnMaterial(true, 7), nullptr);
    EXPECT_EQ(expect.Count(), 2);
    EXPECT_FALSE(fabric.HasFace(7));
}

TEST(FabricFaces, OpacityReachesOnlyTheFacesWithTheirOwnMaterial)
{
    Fabric fabric;
    fabric.SetOpacity(0.5f);
    // Without their own materials, back and side answer with the opacity of the front.
    EXPECT_EQ(fabric.GetFaceOpacity(kFaceBack), 0.5f);
    EXPECT_EQ(fabric.GetFaceOpacity(kFaceSide), 0.5f);

    FaceMaterial* side = fabric.SetFaceOwnMaterial(true, kFaceSide);
    ASSERT_NE(side, nullptr);
    // The new side material starts with the opacity the front has at that moment.
    EXPECT_EQ(side->GetOpacity(), 0.5f);
    fabric.SetOpacity(0.75f);
    EXPECT_EQ(fabric.GetFaceOpacity(kFaceSide), 0.75f);
    // A back material that is not the fabric's own is left alone.
    auto* stray = new FaceMaterial();
    // SetFace on the row goes past SetFaceOwnMaterial, so the fabric does not treat this back as
    // its own, and the stray keeps its initial opacity of 1.
    fabric.GetCurrentColorwayInfo()->GetMaterial2D()->SetFace(kFaceBack, stray);
    fabric.SetOpacity(0.25f);
    EXPECT_EQ(stray->GetOpacity(), 1.0f);
}

TEST(FabricFaces, SameAsIgnoresNamesAndWidthsButNotMaterialsOrType)
{
    auto a = Named("A");
    auto b = Named("B");
    EXPECT_TRUE(a->IsSameAs(*b));
    EXPECT_TRUE(a->IsSameAs(*a));

    b->GetFaceMaterial(kFaceFront)->SetColor(vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(a->IsSameAs(*b));
    a->GetFaceMaterial(kFaceFront)->SetColor(vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(a->IsSameAs(*b));

    b->SetFabricType(QStringLiteral("Knit"));
    EXPECT_FALSE(a->IsSameAs(*b));
    a->SetFabricType(QStringLiteral("Knit"));
    // The types match again by now, so the file path alone makes the two fabrics differ.
    a->SetFilePath(QStringLiteral("/fabrics/a.zfab"));
    EXPECT_FALSE(a->IsSameAs(*b));
}

TEST(FabricFaces, CopyTakesFacesMaterialsAndTheWholePhysicalProperty)
{
    AddColorways(2);
    auto source = Named("Source");
    source->SetFaceOwnMaterial(true, kFaceBack);
    source->SetFilePath(QStringLiteral("/fabrics/source.fab"));
    PatternPhysicalProperty physical;
    physical.qsPhysicalPropertyName = QStringLiteral("Stiff");
    physical.enFabricType = FabricTypeDenim;
    physical.fSuK = 5000.0f;
    // Two curve points, so the copy can be checked for the list as well as for the single values.
    physical.listNonlinearSuK = {NonlinearStiffness(1.0f, 1.0f), NonlinearStiffness(1.2f, 3.0f)};
    source->SetPhysicalProperty(physical);
    auto copy = Named("Copy");
    // Different from the default width, so a copy that overwrote it would show.
    copy->SetWidth(1500.0f);
    copy->CopyFrom(*source, true);
    // The name and roll stay; the curves and type come along with the values.
    EXPECT_EQ(copy->GetFabricName(), "Copy");
    EXPECT_EQ(copy->GetWidth(), 1500.0f);
    EXPECT_EQ(copy->GetPhysicalPropertyName(), "Stiff");
    EXPECT_EQ(copy->GetPhysicalProperty().enFabricType, FabricTypeDenim);
    EXPECT_EQ(copy->GetPhysicalProperty().listNonlinearSuK.size(), 2u);
    EXPECT_EQ(copy->GetStretchWeft(), 5000.0f);
    // Material names are built again from the name and ID of the receiving fabric, not taken from
    // the source.
    EXPECT_EQ(copy->GetFaceMaterialRaw(kFaceBack)->GetName(), QStringLiteral("Copy_BACK_%1").arg(copy->GetID()));
    EXPECT_TRUE(copy->HasFace(kFaceBack));
    EXPECT_EQ(copy->GetFilePath(), source->GetFilePath());
    ASSERT_NE(copy->GetFaceMaterialRaw(kFaceBack), nullptr);
    EXPECT_NE(copy->GetFaceMaterialRaw(kFaceBack), source->GetFaceMaterialRaw(kFaceBack));
    // Equal although the names differ and the widths are 1500 and 1117.6, so neither takes part in
    // the comparison.
    EXPECT_TRUE(copy->IsSameAs(*source));
}

TEST(FabricFaces, ColorwayEntriesFollowTheColorwayCount)
{
    // The fabric starts with one row. Two more colourways make three, and the refresh brings the
    // rows up to that count.
    AddColorways(1);
    auto fabric = Named("F");
    fabric->GetFaceMaterial(kFaceFront)->SetColor(vec4(0.0f, 1.0f, 0.0f, 1.0f));
    AddColorways(2);
    fabric->RefreshColorwayEntries();
    ASSERT_EQ(fabric->GetRowCount(), 3);
    // New rows copy the first and own their materials.
    EXPECT_EQ(fabric->GetFaceMaterialOfColorway(2, kFaceFront)->GetColor().x, 0.0f);
    EXPECT_NE(fabric->GetFaceMaterialOfColorway(2, kFaceFront), fabric->GetFaceMaterialOfColorway(0, kFaceFront));
}

TEST(Fabric, ConstructorsNameAndCopy)
{
    const Fabric named(QStringLiteral("Denim"), true);
    EXPECT_EQ(named.GetFabricName(), "Denim");
    EXPECT_TRUE(named.GetInheritedFlag());

    // The third flag, the only one set, makes this a print fabric and also fixes the aspect ratio
    // of its front.
    const Fabric fromPath(QStringLiteral("/prints/Logo.png"), false, false, true, false);
    EXPECT_EQ(fromPath.GetFabricName(), "Logo");
    EXPECT_TRUE(fromPath.IsPrintFabric());
    EXPECT_TRUE(fromPath.GetFaceFixedAspectRatio(kFaceFront));

    const Fabric fromLibrary(QString(), true, false, false, false);
    // The name comes from the Library's naming for type 34. The check relies on the Library giving
    // the same name when asked again.
    EXPECT_EQ(fromLibrary.GetFabricName(), Library::GetInstance()->MakeNewItemName(34));

    auto source = Named("Source");
    source->SetFilePath(QStringLiteral("/fabrics/source.zfab"));
    source->SetStretchWarp(42.0f);
    source->SetWidthPreset(6);
    // File path and stretch come from the source, but name and width preset do not: the copy is
    // named after its own ID and has preset 1, not 6.
    const Fabric copy(source, true);
    EXPECT_EQ(copy.GetFabricName(), QStringLiteral("Fabric%1").arg(copy.GetID()));
    EXPECT_EQ(copy.GetFilePath(), "/fabrics/source.zfab");
    EXPECT_EQ(copy.GetStretchWarp(), 42.0f);
    EXPECT_EQ(copy.GetWidthPreset(), 1);
    EXPECT_EQ(source->GetSharedPointer(), source);
    Fabric loose;
    // A fabric on the stack has no shared owner, so asking it for a shared pointer throws.
    EXPECT_THROW(loose.GetSharedPointer(), std::bad_weak_ptr);
}

TEST(Fabric, IndexAndCurrentInTheLibrary)
{
    auto listed = Named("Listed");
    Library::GetInstance()->AddFabric(listed, false, false);
    Fabric loose;
    EXPECT_EQ(listed->GetIndexInLibrary(), Library::GetInstance()->GetFabricIndex(listed));
    EXPECT_GE(listed->GetIndexInLibrary(), 0);
    // A fabric that is not in the Library's list has index -1.
    EXPECT_EQ(loose.GetIndexInLibrary(), -1);
    Library::GetInstance()->SetCurrentFabric(listed, false);
    EXPECT_TRUE(listed->IsCurrentFabric());
    EXPECT_FALSE(loose.IsCurrentFabric());
}
