/*
 * Drives ClothController through vertex selection, welding, fixing, picking and pinning on small
 * squares of four vertices, and checks the outcome both through the controller and in the
 * patterns' own public sets and arrays. Most tests build patterns, hand raw pointers to them to
 * Adopt, and then name a vertex by a PLIndex, the pattern's place in that list followed by the
 * vertex number. The current 3D tool and the pin group counter sit in the Library singleton and
 * outlive a test, so the tool is reset after each one and the counter is compared only with a
 * value read earlier in the same test.
 */
#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "support/RecordingUndoStack.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"

using namespace Quilvane;

namespace {

class ClothControllerSelectionTest : public QuilvanixTest::ClothControllerFixture {
protected:
    // The tool is shared by the whole process; left at 16 it would make selection additive in
    // whichever test runs next. TearDown also runs after a failed ASSERT.
    void TearDown() override { Library::GetInstance()->SetCurrent3DTool(0); }

    // Two squares with vertex 1 of the first welded to vertex 0 of the second.
    void MakeWelded()
    {
        a = MakeFlatSquare(0.0f);
        b = MakeFlatSquare(0.0f);
        // The order here fixes the first number of each PLIndex: a is pattern 0 and b is pattern
        // 1.
        cloth = Adopt({a.get(), b.get()});
        cloth->LinkVertices({0, 1}, {1, 0});
    }

    std::unique_ptr<Pattern> a;
    std::unique_ptr<Pattern> b;
    // Declared after the patterns so that it is destroyed before them; it was given only raw
    // pointers to them.
    std::unique_ptr<ClothController> cloth;
};

} // namespace

TEST_F(ClothControllerSelectionTest, SelectVertexReplacesOrAddsByTool)
{
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get()});
    cloth->SelectVertex({0, 1});
    cloth->SelectVertex({0, 2});
    // With tool 0 the second pick replaces the first, so vertex 1 is gone.
    EXPECT_EQ(a->setSelectedVertex, (std::set<uint32_t>{2}));
    EXPECT_EQ(cloth->GetPickedVertex(), PLIndex(0, 2));
    // Outside the selection tools the pattern's own state answers, for
    // every vertex.
    EXPECT_TRUE(cloth->IsVertexSelected({0, 0}));

    // Under this tool a pick adds to the set, {2} becoming {2, 3}, and IsVertexSelected answers
    // from that set, so vertex 0 now gives no.
    Library::GetInstance()->SetCurrent3DTool(16);
    cloth->SelectVertex({0, 3});
    EXPECT_EQ(a->setSelectedVertex, (std::set<uint32_t>{2, 3}));
    EXPECT_TRUE(cloth->IsVertexSelected({0, 3}));
    EXPECT_FALSE(cloth->IsVertexSelected({0, 0}));
    EXPECT_FALSE(cloth->IsVertexSelected(kInvalidPLIndex));
    EXPECT_TRUE(cloth->HasSelectedVertices());

    cloth->ClearPatternSelectionState();
    EXPECT_FALSE(cloth->HasSelectedVertices());
}

TEST_F(ClothControllerSelectionTest, AddToVertexSelectionSkipsPinnedVertices)
{
    MakeWelded();
    a->arrPinnedVertex[2] = 1;
    a->setSelectedVertex.insert(0);
    // Vertex 2 is pinned and is passed over, while vertex 0, selected beforehand, stays.
    cloth->AddToVertexSelection({{0, 2}, {0, 3}, {1, 1}});
    EXPECT_EQ(a->setSelectedVertex, (std::set<uint32_t>{0, 3}));
    EXPECT_EQ(b->setSelectedVertex, (std::set<uint32_t>{1}));

    std::set<PLIndex> selected;
    cloth->CollectSelectedVertices(selected, false);
    EXPECT_EQ(selected, (std::set<PLIndex>{{0, 0}, {0, 3}, {1, 1}}));
    b->arrPinnedVertex[1] = 1;
    // Passing true keeps only selected vertices that are pinned. The set still holds three entries
    // from the call before, so a result of one also shows that the call replaces the contents
    // instead of adding to them.
    cloth->CollectSelectedVertices(selected, true);
    EXPECT_EQ(selected, (std::set<PLIndex>{{1, 1}}));
}

TEST_F(ClothControllerSelectionTest, PinnedThroughAWeldedVertex)
{
    MakeWelded();
    // Both sides of the weld report the same vertex, {0, 1}; a vertex without a weld represents
    // itself.
    EXPECT_EQ(cloth->GetRepresentativeVertex({1, 0}), PLIndex(0, 1));
    EXPECT_EQ(cloth->GetRepresentativeVertex({0, 1}), PLIndex(0, 1));
    EXPECT_EQ(cloth->GetRepresentativeVertex({0, 2}), PLIndex(0, 2));
    // The pin is set on b's side only, so a yes for {0, 1} has to come through the link.
    b->arrPinnedVertex[0] = 1;
    EXPECT_TRUE(cloth->IsVertexPinned({0, 1}));
    PLIndex found = kInvalidPLIndex;
    ASSERT_TRUE(cloth->FindPinnedLinkedVertex({0, 1}, found));
    EXPECT_EQ(found, PLIndex(1, 0));
    EXPECT_FALSE(cloth->IsVertexPinned({0, 2}));
    EXPECT_FALSE(cloth->FindPinnedLinkedVertex({0, 2}, found));

    // Without link sets only the vertex's own flag counts.
    a->ClearVertexLinks();
    b->ClearVertexLinks();
    EXPECT_FALSE(cloth->IsVertexPinned({0, 1}));
    EXPECT_TRUE(cloth->IsVertexPinned({1, 0}));
}

TEST_F(ClothControllerSelectionTest, ConstrainedNeedsAMeshAndWalksTheWeld)
{
    MakeWelded();
    b->arrVertexFlag1[0] = 1; // fixed
    EXPECT_FALSE(cloth->IsVertexConstrained({0, 1}, true, false, false)); // no simulation mesh
    FakeSimulationMesh(*cloth);
    EXPECT_TRUE(cloth->IsVertexConstrained({0, 1}, true, false, false));
    // The fixed flag on the welded partner counts only when the first switch asks for it.
    EXPECT_FALSE(cloth->IsVertexConstrained({0, 1}, false, true, true));
    EXPECT_FALSE(cloth->IsVertexConstrained({0, 2}, true, true, true));
    a->arrVertexFlag2[2] = 1; // frozen
    EXPECT_TRUE(cloth->IsVertexConstrained({0, 2}, false, false, true));
    // A requested array that the vertex's pattern lacks answers no.
    a->arrVertexFlag2.clear();
    EXPECT_FALSE(cloth->IsVertexConstrained({0, 2}, false, false, true));
}

TEST_F(ClothControllerSelectionTest, ButtonHeadIsNeverConstrained)
{
    ButtonHead head;
    // One vertex with every flag set: the no below comes in spite of the flags.
    head.arrVertexFlag1.assign(1, 1);
    head.arrPinnedVertex.assign(1, 1);
    head.arrVertexFlag2.assign(1, 1);
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get(), &head});
    FakeSimulationMesh(*cloth);
    cloth->GetPatterns().InsertVertexIndex({1, 0}, 99);
    EXPECT_FALSE(cloth->IsVertexConstrained({1, 0}, true, true, true));
    PLIndex found;
    EXPECT_FALSE(cloth->FindPinnedLinkedVertex({1, 0}, found));
    // The head is a local that dies before the fixture's members do, so the controller has to go
    // first.
    cloth.reset();
}

TEST_F(ClothControllerSelectionTest, FixedVertexKeepsItsFlagWithoutASolverVertex)
{
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get()});
    a->setSelectedVertex = {1, 3};
    cloth->FixSelectedVertices();
    // No simulation mesh was set up here, yet the flags of vertices 1 and 3 are written on the
    // pattern.
    EXPECT_EQ(a->arrVertexFlag1, (std::vector<uint8_t>{0, 1, 0, 1}));
}

TEST_F(ClothControllerSelectionTest, PickedPointBlendsTheTriangleCorners)
{
    a = MakeSquare({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}});
    cloth = Adopt({a.get()});
    // Values that differ from the expected defaults, to show that a failed call still overwrites
    // both outputs.
    vec3 position(5, 5, 5);
    vec3 normal(5, 5, 5);
    EXPECT_FALSE(cloth->GetPickedPoint(position, normal));
    QuilvanixTest::ExpectNear(position, vec3(0, 0, 0));
    QuilvanixTest::ExpectNear(normal, vec3(0, 1, 0));

    // Triangle 0 is (0, 1, 3).
    struct Case {
        // The weights belong to the triangle's second and third corners, and the first takes the
        // rest. For (0.5, 0.5) that is half of (10, 0, 0) plus half of (10, 10, 0), giving (10, 5,
        // 0).
        vec2 weights;
        vec3 position;
    };
    for (const Case& c : {Case{{0, 0}, {0, 0, 0}}, Case{{1, 0}, {10, 0, 0}}, Case{{0.5f, 0.5f}, {10, 5, 0}}}) {
        cloth->SetPickedTriangle({0, 0}, c.weights);
        ASSERT_TRUE(cloth->GetPickedPoint(position, normal));
        QuilvanixTest::ExpectNear(position, c.position);
        QuilvanixTest::ExpectNear(normal, vec3(0, 0, 1));
    }
    // A triangle the mesh no longer has.
    cloth->SetPickedTriangle({0, 5}, {0, 0});
    EXPECT_FALSE(cloth->GetPickedPoint(position, normal));
}

TEST_F(ClothControllerSelectionTest, PinVerticesOfPatterns)
{
    a = MakeFlatSquare(0.0f);
    b = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get(), b.get()});
    PinList pins(true);
    // Unsorted and with vertex 3 twice; the resulting set holds it once.
    for (uint32_t v : {3u, 1u, 3u})
        pins.push_back(new Pin(1.0f, v, 0, 0));
    // The pattern's own list is kept aside and put back at the end, so b is not left pointing at a
    // local.
    PinList* own = b->listPin;
    b->listPin = &pins;
    // Too many sets, each with a stale entry: the call must cut them to one per pattern and empty
    // them, including the set of pattern 0, which was not asked for.
    std::vector<std::set<uint32_t>> sets(5, std::set<uint32_t>{7});
    cloth->CollectPinVerticesOfPatterns({1}, sets);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_TRUE(sets[0].empty());
    EXPECT_EQ(sets[1], (std::set<uint32_t>{1, 3}));
    b->listPin = own;
}

// Pins made together share one group: a fresh one when asked, else the
// current counter; a vertex already pinned keeps its pin, and an empty set
// leaves even the counter alone.
TEST_F(ClothControllerSelectionTest, PinsAddedInOneGroup)
{
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get()});
    ASSERT_NE(a->listPin, nullptr);
    // Held by reference, so each later read sees the live counter; start is a copy taken before
    // any change.
    unsigned int& counter = Library::GetInstance()->NextPinGroupIndex();
    const unsigned int start = counter;
    cloth->AddPinsInGroup(true, {});
    EXPECT_EQ(counter, start);

    cloth->AddPinsInGroup(true, {{0, 1}, {0, 2}});
    EXPECT_EQ(counter, start + 1);
    cloth->AddPinsInGroup(false, {{0, 2}, {0, 3}});
    EXPECT_EQ(counter, start + 1);
    std::vector<Pin*> first;
    cloth->CollectPinsOfGroup(start + 1, first);
    // Two pins from the first call and one from the second, since vertex 2 was already pinned and
    // only vertex 3 was added.
    EXPECT_EQ(first.size(), 3u);
    std::set<uint32_t> vertices;
    cloth->CollectPinVertices(0, vertices);
    EXPECT_EQ(vertices, (std::set<uint32_t>{1, 2, 3}));
    EXPECT_EQ(a->arrPinnedVertex[3], 1);
    for (Pin* pin : first)
        delete pin;
    a->listPin->clear();
}

TEST_F(ClothControllerSelectionTest, SelectVerticesClearsFirstOnlyWhenAsked)
{
    MakeWelded();
    a->arrPinnedVertex[3] = 1;
    for (const bool clearFirst : {false, true}) {
        // Both sets are refilled each round so that one round cannot affect the other. The entry
        // in b shows that clearing reaches patterns that the list does not name.
        a->setSelectedVertex = {0};
        b->setSelectedVertex = {2};
        cloth->SelectVertices({{0, 1}, {0, 3}}, clearFirst);
        // A pinned vertex is never selected.
        EXPECT_EQ(a->setSelectedVertex, clearFirst ? (std::set<uint32_t>{1}) : (std::set<uint32_t>{0, 1}));
        EXPECT_EQ(b->setSelectedVertex, clearFirst ? std::set<uint32_t>{} : (std::set<uint32_t>{2}));
    }
}

// The glue frame's up direction lies in the triangle's plane; when the
// reference direction is the normal itself, the z axis, then the y axis
// stand in.
TEST(ClothControllerProjection, ProjectOntoTrianglePlane)
{
    struct Case {
        vec3 a, b, c, dir, expected;
    };
    const vec3 o(0, 0, 0);
    // The part of the direction along the normal is dropped and the rest scaled to length 1: (3,
    // 4, 5) becomes (3, 4, 0), then (0.6, 0.8, 0). In the second case both the direction and the z
    // axis are the normal, which leaves the y axis.
    const Case cases[] = {
        // Triangle in the xy plane (normal +z).
        {o, {1, 0, 0}, {0, 1, 0}, {3, 4, 5}, {0.6f, 0.8f, 0}},
        {o, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {0, 1, 0}},
        // Triangle in the xz plane (normal -y): the z axis stays.
        {o, {1, 0, 0}, {0, 0, 1}, {0, 5, 0}, {0, 0, 1}},
        // Degenerate triangle: counted as facing x.
        {o, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {0, 1, 0}},
        {o, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // Starts far from every expected result, so an output left untouched fails.
        vec3 out(9, 9, 9);
        ClothController::ProjectOntoTrianglePlane(out, c.a, c.b, c.c, c.dir);
        QuilvanixTest::ExpectNear(out, c.expected);
    }
}

// One toggle removes the pin of a pinned vertex and pins a free one, as one
// undo step that undo and redo replay; an inactive pattern is left alone.
TEST_F(ClothControllerSelectionTest, TogglePinsIsOneUndoStep)
{
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get()});
    ASSERT_NE(a->listPin, nullptr);
    QuilvanixTest::RecordingUndoStack stack;
    cloth->AddPinsInGroup(true, {{0, 1}});
    ASSERT_EQ(a->listPin->size(), 1u);
    // Kept because the toggle takes this pin off the list without deleting it; undo puts the same
    // pin back.
    Pin* first = a->listPin->front();
    const unsigned int group = Library::GetInstance()->NextPinGroupIndex();

    cloth->TogglePins({{0, 1}, {0, 2}});
    auto pinVertices = [&] {
        std::set<uint32_t> vertices;
        cloth->CollectPinVertices(0, vertices);
        return vertices;
    };
    EXPECT_EQ(pinVertices(), (std::set<uint32_t>{2}));
    EXPECT_EQ(a->arrPinnedVertex, (std::vector<uint8_t>{0, 0, 1, 0}));
    // AddPinsInGroup left no record of its own, so records[0] is the toggle.
    ASSERT_EQ(stack.records.size(), 1u);
    ASSERT_EQ(a->listPin->size(), 1u);
    Pin* second = a->listPin->front();
    EXPECT_EQ(second->GetGroupIndex(), group);
    // The toggle uses the current group and does not open a new one.
    EXPECT_EQ(Library::GetInstance()->NextPinGroupIndex(), group);

    stack.records[0]->Undo(nullptr);
    EXPECT_EQ(pinVertices(), (std::set<uint32_t>{1}));
    EXPECT_EQ(a->arrPinnedVertex, (std::vector<uint8_t>{0, 1, 0, 0}));
    stack.records[0]->Redo(nullptr);
    EXPECT_EQ(pinVertices(), (std::set<uint32_t>{2}));

    // A new pin joins the group of the selected pin.
    second->Select();
    cloth->TogglePinsIfAny({{0, 3}});
    second->Deselect();
    ASSERT_EQ(a->listPin->size(), 2u);
    Pin* third = a->listPin->back();
    EXPECT_EQ(third->GetGroupIndex(), second->GetGroupIndex());
    EXPECT_EQ(stack.records.size(), 2u);

    a->bActive = false;
    cloth->TogglePins({{0, 0}, {0, 2}});
    cloth->TogglePinsIfAny({});
    EXPECT_EQ(pinVertices(), (std::set<uint32_t>{2, 3}));
    // Neither the inactive pattern nor the empty list adds an undo step.
    EXPECT_EQ(stack.records.size(), 2u);

    // A pin deleted meanwhile is skipped when the step is undone.
    a->listPin->erase(a->listPin->begin());
    delete second;
    // Undo brings back the list as it stood before the step, so the third pin, added later, drops
    // out as well: {1}, not {1, 3}. Redo brings back a list that held only the deleted pin, which
    // leaves nothing.
    stack.records[0]->Undo(nullptr);
    EXPECT_EQ(pinVertices(), (std::set<uint32_t>{1}));
    stack.records[0]->Redo(nullptr);
    EXPECT_TRUE(pinVertices().empty());

    // The records go before the pins they refer to are deleted.
    stack.records.clear();
    a->listPin->clear();
    for (Pin* pin : {first, third})
        delete pin;
}

// Delete in the 3D window takes the selected pins, and only those, as one
// undo step: another pin on a vertex keeps it pinned.
TEST_F(ClothControllerSelectionTest, RemoveSelectedPinsTakesOnlyTheSelectedOnesAsOneUndoStep)
{
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get()});
    QuilvanixTest::RecordingUndoStack stack;
    cloth->AddPinsInGroup(true, {{0, 1}, {0, 2}});
    ASSERT_EQ(a->listPin->size(), 2u);
    Line* line = nullptr;
    std::vector<Pin*> previous;
    // Unlike AddPinsInGroup, this call adds a pin to a vertex that already has one, so vertex 2
    // now carries two.
    Pin* second = a->AddPinAtVertex(2, line, previous);
    ASSERT_NE(second, nullptr);
    const std::vector<Pin*> all(a->listPin->begin(), a->listPin->end());
    ASSERT_EQ(all.size(), 3u);
    // Drops whatever the setup recorded, so that the counts below concern the removal alone.
    stack.records.clear();

    // With nothing selected the call returns false and records no step.
    EXPECT_FALSE(cloth->RemoveSelectedPins());
    EXPECT_TRUE(stack.records.empty());

    all[0]->Select();
    all[1]->Select();
    EXPECT_TRUE(cloth->RemoveSelectedPins());
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(std::vector<Pin*>(a->listPin->begin(), a->listPin->end()), std::vector<Pin*>{second});
    EXPECT_FALSE(all[0]->IsSelected());
    // Vertex 1 lost its only pin; vertex 2 is still held by the second one.
    EXPECT_EQ(a->arrPinnedVertex, (std::vector<uint8_t>{0, 0, 1, 0}));

    stack.records[0]->Undo(nullptr);
    // Undo restores the original order too, not just the same pins.
    EXPECT_EQ(std::vector<Pin*>(a->listPin->begin(), a->listPin->end()), all);
    EXPECT_EQ(a->arrPinnedVertex, (std::vector<uint8_t>{0, 1, 1, 0}));
    stack.records[0]->Redo(nullptr);
    EXPECT_EQ(std::vector<Pin*>(a->listPin->begin(), a->listPin->end()), std::vector<Pin*>{second});

    stack.records.clear();
    a->listPin->clear();
    for (Pin* pin : all)
        delete pin;
}

// A removed pin leaves its vertex held while a fix or a welded pin still
// holds it; otherwise the solver vertex goes free.
TEST_F(ClothControllerSelectionTest, RemovedPinFreesOnlyAnUnheldVertex)
{
    MakeWelded();
    FakeSimulationMesh(*cloth);
    // Two squares of four vertices each.
    cloth->uiInteractiveVertexCount = 8;
    // Each solver vertex starts at 12, so a case expecting 12 checks that its state was left
    // alone, and 0 marks the one that was released.
    cloth->arrVertexState.assign(8, 12);
    cloth->arrSolverVertex.resize(8);
    PinList pins(false);
    for (uint32_t v : {0u, 1u, 2u})
        pins.push_back(new Pin(0.0f, v, 0, a->GetID()));
    // RemovePin empties the list without deleting the pins, so this copy is what the cleanup at
    // the end works from.
    const std::vector<Pin*> made(pins.begin(), pins.end());
    PinList* own = a->listPin;
    a->listPin = &pins;
    a->arrPinnedVertex = {1, 1, 1, 0};
    a->arrVertexFlag1[2] = 1; // fixed besides its pin
    b->arrPinnedVertex[0] = 1; // welded to a's vertex 1
    struct Case {
        PLIndex v;
        bool removed;
        int32_t state;
    };
    // In order: a vertex nothing else holds, one that is also fixed, one whose welded partner is
    // pinned, and one that never had a pin. The last returns false and leaves the outputs empty.
    for (const Case& c :
         {Case{{0, 0}, true, 0}, Case{{0, 2}, true, 12}, Case{{0, 1}, true, 12}, Case{{0, 3}, false, 12}}) {
        Pattern* owner = nullptr;
        Line* line = nullptr;
        std::vector<Pin*> previous;
        EXPECT_EQ(cloth->RemovePin(c.v, owner, line, previous), c.removed);
        EXPECT_EQ(owner, c.removed ? a.get() : nullptr);
        EXPECT_EQ(line, nullptr);
        // The list as it was before the removal: the first case leaves two pins and reports three.
        EXPECT_EQ(previous.size(), c.removed ? pins.size() + 1 : 0u);
        EXPECT_EQ(a->arrPinnedVertex[static_cast<size_t>(c.v.second)], 0);
        EXPECT_EQ(cloth->arrVertexState[static_cast<size_t>(c.v.second)], c.state) << c.v.second;
    }
    EXPECT_TRUE(pins.empty());
    for (Pin* pin : made)
        delete pin;
    a->listPin = own;
}
