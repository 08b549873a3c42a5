/*
 * Exercises the measures and tapes an AvatarRoot carries: adding, hiding and deleting them with
 * undo, rebuilding them on the skin, and saving them to files or inside an avatar record. Template
 * elements hold points given as a triangle and weights; the Add calls make elements from them on a
 * skin, and RebuildOnMesh turns the points into positions, a path and a value. RecordingUndoStack
 * collects the undo steps, so the tests both count them and run Undo and Redo by hand. The file
 * test is one long sequence in which later counts depend on the earlier steps.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/CircumAvatarTape.h"
#include "Source/Avatar/HeightMeasure.h"
#include "Source/Avatar/LinearAvatarTape.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/RecordAvatar.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Three points over the two triangles of the test avatar's body mesh.
template <typename T>
T MakeTemplate(const char* name)
{
    T element;
    element.SetName(QString::fromLatin1(name));
    element.GetPoints() = {{0, 0.25f, 0.25f}, {1, 0.5f, 0.25f}, {0, 0.1f, 0.8f}};
    return element;
}

// Keeps list order, so comparing the result checks the number, the kinds and the order of the
// elements at once. The list must hold no null pointers.
std::vector<uint32_t> Kinds(const MeasureList& list)
{
    std::vector<uint32_t> kinds;
    for (const Measure* element : list)
        kinds.push_back(element->GetMeasureType());
    return kinds;
}

} // namespace

// The undo step has to keep the removed tape alive: the test reads it after Undo and expects Redo
// to bring back the very same object, selected again.
TEST(AvatarRootMeasures, AddingATapeUndoesAndRedoesWithTheSelection)
{
    RecordingUndoStack stack;
    RecordAvatar avatar;
    CircumMeasure source = MakeTemplate<CircumMeasure>("Waist");
    avatar.root->AddCircumAvatarTape(source, avatar.skin);
    // A reference to the root's own list, so it shows the effect of Undo and Redo without being
    // fetched again.
    MeasureList& tapes = avatar.root->GetAvatarTapes();
    ASSERT_EQ(tapes.size(), 1u);
    Measure* tape = tapes.front();
    EXPECT_EQ(tape->GetMeasureType(), static_cast<uint32_t>(Measure::kCircumAvatarTape));
    EXPECT_TRUE(tape->IsAvatarTape());
    EXPECT_EQ(tape->GetName(), QStringLiteral("Waist"));
    EXPECT_TRUE(tape->IsSelected());
    EXPECT_EQ(tape->GetDisplayState(), 2);
    ASSERT_EQ(stack.records.size(), 1u);

    // The tape lies on the skin: its closed path runs through its points.
    tape->RebuildOnMesh();
    ASSERT_EQ(tape->GetPointPositions().size(), 3u);
    // Three points and the return to the first make four.
    EXPECT_EQ(tape->GetPath().size(), 4u);
    EXPECT_GT(tape->GetValue(), 0.0f);

    stack.records[0]->Undo(nullptr);
    EXPECT_TRUE(tapes.empty());
    EXPECT_FALSE(tape->IsSelected());
    stack.records[0]->Redo(nullptr);
    ASSERT_EQ(tapes.size(), 1u);
    EXPECT_EQ(tapes.front(), tape);
    EXPECT_TRUE(tape->IsSelected());
}

// Follows the number of undo steps closely, since the records are addressed by index: 0 is the
// hiding, 1 the delete that removes nothing, 2 the delete that removes the height measure.
TEST(AvatarRootMeasures, DeletingAndHidingRecordStepsOnlyAsTheyShould)
{
    RecordingUndoStack stack;
    RecordAvatar avatar;
    TapeMeasure tapeSource = MakeTemplate<TapeMeasure>("Arm");
    HeightMeasure heightSource = MakeTemplate<HeightMeasure>("Height");
    avatar.root->AddTapeMeasure(tapeSource, avatar.skin);
    avatar.root->AddHeightMeasure(heightSource, avatar.skin);
    MeasureList& measures = avatar.root->GetMeasures();
    ASSERT_EQ(measures.size(), 2u);
    // Adding an element moves the selection to it, so the tape measure added first is no longer
    // selected.
    EXPECT_FALSE(measures[0]->IsSelected());
    EXPECT_TRUE(measures[1]->IsSelected());
    // Drops the two steps made by adding, so that the indexes below start from 0.
    stack.records.clear();

    // Hiding the selected height measure is one step; hiding it again none.
    avatar.root->SetSelectedMeasuresVisible(false);
    EXPECT_FALSE(measures[1]->IsVisible());
    EXPECT_TRUE(measures[0]->IsVisible());
    ASSERT_EQ(stack.records.size(), 1u);
    avatar.root->SetSelectedMeasuresVisible(false);
    EXPECT_EQ(stack.records.size(), 1u);
    stack.records[0]->Undo(nullptr);
    EXPECT_TRUE(measures[1]->IsVisible());

    // No tape selected: no tape step. Measures: a "Delete Measure" step
    // even when nothing goes.
    EXPECT_EQ(avatar.root->DeleteSelectedAvatarTapes(), nullptr);
    // Undoing the hiding leaves the height measure selected; clearing the selection gives the next
    // delete nothing to remove.
    Library::GetInstance()->ClearSelection();
    avatar.root->DeleteSelectedMeasures();
    ASSERT_EQ(stack.records.size(), 2u);
    EXPECT_EQ(stack.records[1]->GetText(), QStringLiteral("Delete Measure"));
    EXPECT_EQ(measures.size(), 2u);
    // The pointer is kept across the delete and compared after Undo, which must restore the same
    // object at its old place and with its selection.
    Measure* height = measures[1];
    height->Select();
    avatar.root->DeleteSelectedMeasures();
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(measures[0]->GetMeasureType(), static_cast<uint32_t>(Measure::kTapeMeasure));
    stack.records[2]->Undo(nullptr);
    ASSERT_EQ(measures.size(), 2u);
    EXPECT_EQ(measures[1], height);
    EXPECT_TRUE(height->IsSelected());
}

// A height measure counts only the vertical distance, here 1500 - 900 = 600. The linear tape runs
// from corner 0 to corner 1, which are 100 apart.
TEST(AvatarRootMeasures, HeightIsTheVerticalExtentAndTapesFollowTheSkin)
{
    RecordingUndoStack stack;
    RecordAvatar avatar;
    HeightMeasure heightSource;
    // Corners 0 (y 900) and 2 (y 1500) of the first triangle.
    heightSource.GetPoints() = {{0, 0.0f, 0.0f}, {0, 0.0f, 1.0f}};
    avatar.root->AddHeightMeasure(heightSource, avatar.skin);
    Measure* height = avatar.root->GetMeasures().front();
    height->RebuildOnMesh();
    EXPECT_FLOAT_EQ(height->GetValue(), 600.0f);

    LinearAvatarTape tapeSource;
    tapeSource.GetPoints() = {{0, 0.0f, 0.0f}, {0, 1.0f, 0.0f}};
    avatar.root->AddLinearAvatarTape(tapeSource, avatar.skin);
    Measure* tape = avatar.root->GetAvatarTapes().front();
    avatar.root->UpdateAvatarTapes();
    EXPECT_FLOAT_EQ(tape->GetValue(), 100.0f);
    // Moving the whole skeleton up moves the tape with the deformed skin.
    avatar.root->MoveAvatar(vec3(0.0f, 100.0f, 0.0f), false);
    // The tape's stored positions are read only after this refresh. Its first point then stands at
    // 900 + 100 = 1000, while the length stays 100 because both ends moved alike.
    avatar.root->RefreshAvatarTapes();
    ASSERT_EQ(tape->GetPointPositions().size(), 2u);
    EXPECT_NEAR(tape->GetPointPositions()[0].y, 1000.0f, 1e-3f);
    EXPECT_NEAR(tape->GetValue(), 100.0f, 1e-3f);
}

// Saves from one avatar and loads into another, then tries files that must be refused. A refused
// load may change neither the lists nor the undo stack.
TEST(AvatarRootMeasures, MeasureAndTapeFilesRoundTripAndRefuseWhatDoesNotFit)
{
    RecordingUndoStack stack;
    QTemporaryDir dir;
    RecordAvatar avatar;
    TapeMeasure tapeSource = MakeTemplate<TapeMeasure>("Arm");
    CircumMeasure circumSource = MakeTemplate<CircumMeasure>("Chest");
    HeightMeasure heightSource = MakeTemplate<HeightMeasure>("Height");
    avatar.root->AddTapeMeasure(tapeSource, avatar.skin);
    avatar.root->AddCircumMeasure(circumSource, avatar.skin);
    avatar.root->AddHeightMeasure(heightSource, avatar.skin);
    // The kind comes from the Add call and not from the source: the same circumference source
    // gives kind 2 as a measure and kind 4 as a tape, and the tape source gives 1 and 5.
    avatar.root->AddCircumAvatarTape(circumSource, avatar.skin);
    avatar.root->AddLinearAvatarTape(tapeSource, avatar.skin);
    const QString measurePath = dir.filePath(QStringLiteral("body.mea"));
    const QString tapePath = dir.filePath(QStringLiteral("body.tap"));
    ASSERT_TRUE(avatar.root->SaveMeasureFile(measurePath));
    ASSERT_TRUE(avatar.root->SaveAvatarTapeFile(tapePath));
    EXPECT_EQ(Library::GetInstance()->GetFileRecord(Library::kMeasureFileRecord)->path, measurePath);

    // Read without undo into another avatar of the same model: the owner
    // lists hold exactly what was read.
    RecordAvatar other;
    // With false as the second argument no undo step is recorded, so the count of five from the
    // Add calls still holds further down.
    ASSERT_TRUE(other.root->LoadMeasureFile(measurePath, false));
    ASSERT_TRUE(other.root->LoadAvatarTapeFile(tapePath, false));
    const std::vector<uint32_t> measureKinds = {1, 2, 3};
    const std::vector<uint32_t> tapeKinds = {4, 5};
    EXPECT_EQ(Kinds(other.root->GetMeasures()), measureKinds);
    EXPECT_EQ(Kinds(other.root->GetAvatarTapes()), tapeKinds);
    EXPECT_EQ(Kinds(other.root->GetMeasureOwners()), measureKinds);
    EXPECT_EQ(Kinds(other.root->GetTapeOwners()), tapeKinds);
    const Measure* chest = other.root->GetMeasures()[1];
    EXPECT_EQ(chest->GetName(), QStringLiteral("Chest"));
    // The loaded measure must lie on the reading avatar's skin, not on that of the avatar which
    // saved it.
    EXPECT_EQ(chest->GetSkin(), other.skin);
    ASSERT_EQ(chest->GetPoints().size(), 3u);
    EXPECT_FLOAT_EQ(chest->GetPoints()[1].a, 0.5f);
    // Read files are rebuilt on the skin at once.
    EXPECT_EQ(chest->GetPointPositions().size(), 3u);

    // Another avatar model, a damaged file, a later version: refused, the
    // lists as they were.
    other.root->SetAvatarID(QStringLiteral("OtherModel"));
    EXPECT_FALSE(other.root->LoadMeasureFile(measurePath, true));
    EXPECT_EQ(Messages().Last().text, "No matching Avatar.");
    // The matching model is restored first, so that the next refusal is due to the cut file and
    // not to the identification.
    other.root->SetAvatarID(QStringLiteral("TestCapsules"));
    QFile file(measurePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const QString cut = dir.filePath(QStringLiteral("cut.mea"));
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    // Losing the last five bytes leaves the beginning intact, so the damage lies only at the end;
    // the measures read up to there must not reach the list.
    cutFile.write(whole.left(whole.size() - 5));
    cutFile.close();
    EXPECT_FALSE(other.root->LoadMeasureFile(cut, true));
    EXPECT_EQ(Kinds(other.root->GetMeasures()), measureKinds);
    // One step for each of the five Add calls; the loads without undo and the two refused loads
    // added none.
    EXPECT_TRUE(stack.records.size() == 5u);

    // A plain older file gives its version as text; version 0 has no
    // identification.
    const QString plain = dir.filePath(QStringLiteral("plain.mea"));
    QFile plainFile(plain);
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    SizeStreamWriter out;
    // The element count comes before the elements. One height measure follows, so the load must
    // replace the three measures by a single one of kind 3.
    out.WriteUInt32(1);
    HeightMeasure(avatar.skin).WriteBinary(out);
    plainFile.write(QByteArray("version:0|^^|") + out.bytes);
    plainFile.close();
    ASSERT_TRUE(other.root->LoadMeasureFile(plain, true));
    EXPECT_EQ(Kinds(other.root->GetMeasures()), std::vector<uint32_t>{3});
    // This load asked for undo and succeeded, which makes it the sixth step.
    ASSERT_EQ(stack.records.size(), 6u);
    EXPECT_EQ(stack.records.back()->GetText(), QStringLiteral("Load Measure"));

    // Without a main skin the identification cannot be written: refused and
    // the file left alone.
    AvatarRoot bare;
    EXPECT_FALSE(bare.SaveMeasureFile(measurePath));
    // The file was closed after the first reading, so it can be opened again; its bytes must equal
    // those read before the refused save.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), whole);
}

// Takes measures and tapes through the avatar's record instead of their own files, and checks that
// loading attaches them to the new avatar's skin and rebuilds them.
TEST(AvatarRootMeasures, AvatarRecordCarriesMeasuresAndTapes)
{
    RecordingUndoStack stack;
    RecordAvatar avatar;
    CircumMeasure circumSource = MakeTemplate<CircumMeasure>("Chest");
    TapeMeasure tapeSource = MakeTemplate<TapeMeasure>("Arm");
    avatar.root->AddCircumMeasure(circumSource, avatar.skin);
    avatar.root->AddLinearAvatarTape(tapeSource, avatar.skin);
    KqVariantMap record = avatar.Record();

    // An entry of a kind the list does not hold is passed over.
    KqVariantArray measures;
    ASSERT_TRUE(KqVariantMapGetList(record, "listMeasure", measures));
    ASSERT_EQ(measures.size(), 1u);
    KqVariantMap stray;
    // The stray entry carries nothing but a kind outside the 1 to 5 used by measures and tapes, so
    // the reader has to skip it by its kind alone.
    KqVariantMapInsert(stray, "enMeasureType", KqVariantFromInt(9));
    measures.push_back(KqVariantFromMap(stray));
    // The old list is taken out before the longer one goes in under the same key, leaving a single
    // listMeasure entry with both elements.
    KqVariantMapRemove(record, "listMeasure");
    KqVariantMapInsert(record, "listMeasure", KqVariantFromList(measures));

    LoadedAvatar loaded;
    ASSERT_TRUE(loaded.Load(record));
    const MeasureList& read = loaded.root->GetMeasures();
    // Two entries went in and one comes out: the stray is dropped without making the load fail or
    // costing the valid measure.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetMeasureType(), static_cast<uint32_t>(Measure::kCircumMeasure));
    EXPECT_EQ(read[0]->GetName(), QStringLiteral("Chest"));
    EXPECT_EQ(read[0]->GetSkin(), loaded.root->GetSkinController());
    EXPECT_EQ(read[0]->GetPointPositions().size(), 3u);
    ASSERT_EQ(loaded.root->GetAvatarTapes().size(), 1u);
    EXPECT_TRUE(loaded.root->GetAvatarTapes()[0]->IsAvatarTape());
    EXPECT_EQ(Kinds(loaded.root->GetTapeOwners()), std::vector<uint32_t>{5});
}
