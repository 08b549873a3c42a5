// The 2D window's commands that line points and grain lines up with the
// world axes, that flip or straighten the fabric textures, and that turn
// internal shapes into holes and back.
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include <QCoreApplication>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/UnRe/UnReConvertToHole.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReTransformGrainLine.h"
#include "Source/PatternEditor/UnRe/UnReTransformTexture.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"

namespace Quilvane {

namespace {

// Element type of the plain 2D shapes inside patterns.
constexpr int kInnerShapeType = 17;
// Texture kinds flipped together with the base colour, so that surface detail stays aligned with
// the print.
constexpr int kTexturesFollowingTheBase[] = {kTextureNormalMap, kTextureGlossiness};

// The shape's selected points as a point snapshot; the points move one by
// one, so undo must put them back one by one, never by the shape's matrix.
ShapePointLine PointSnapshot(Shape2D* shape)
{
    PointList points(false);
    for (Point* point : ShapePointLine::CollectSelectedPoints(shape))
        points.push_back(point);
    ShapePointLine snapshot(shape, points, PointList(false), 0);
    snapshot.entirelySelected = false;
    return snapshot;
}

// Keeps each fabric once and skips null. Two pieces sharing a fabric would otherwise flip it
// twice, and the second flip would cancel the first.
void AddFabricOnce(std::vector<std::shared_ptr<Fabric>>& fabrics, const std::shared_ptr<Fabric>& fabric)
{
    if (fabric && std::find(fabrics.begin(), fabrics.end(), fabric) == fabrics.end())
        fabrics.push_back(fabric);
}

} // namespace

// Fills both lists from the selected patterns. Shapes inside a pattern are looked at only when the
// pattern itself is selected, and a pattern is listed for validation even when it has no points to
// move.
void PatternEditor::CollectPointsToAlign(std::vector<ShapePointLine>& snapshots, PatternList& patterns)
{
    for (Shape2D* pattern : GetPatterns()) {
        if (pattern == nullptr || !pattern->IsSelected())
            continue;
        patterns.push_back(pattern);
        snapshots.push_back(PointSnapshot(pattern));
        for (Transformer* child : pattern->GetChildren()) {
            auto* shape = dynamic_cast<Shape2D*>(child);
            // A buttonhole takes part only as a whole, since aligning some of its points would
            // deform it.
            if (shape == nullptr || !shape->IsSelected() || (shape->IsButtonHole() && !shape->IsWhollySelected(true)))
                continue;
            snapshots.push_back(PointSnapshot(shape));
        }
    }
    // Dropping the empty snapshots lets the caller take an empty list to mean that there is
    // nothing to align.
    std::erase_if(snapshots, [](const ShapePointLine& s) { return s.firstList.empty(); });
}

// Takes snapshots first, then moves the points of every shape, and validates the outlines only
// once all have moved. A rejected result is swapped back and leaves no undo entry.
void PatternEditor::AlignPointsToAxis(bool alongX)
{
    std::vector<ShapePointLine> snapshots;
    PatternList patterns(false);
    CollectPointsToAlign(snapshots, patterns);
    if (snapshots.empty())
        return;

    // The last picked point in snapshot order; the world origin without one.
    vec2 anchor(0.0f, 0.0f);
    // The loop does not stop at the first picked point; each later one replaces the anchor. The
    // position is mapped to world space because the shapes may have different matrices.
    for (const ShapePointLine& snapshot : snapshots)
        if (const Point* picked = snapshot.shape->GetPickedPoint())
            anchor = ShapeDetail::Map2D(snapshot.shape->GetWorldMatrix(), picked->GetPosition2D());

    const float target[2] = {anchor.x, anchor.y};
    for (ShapePointLine& snapshot : snapshots) {
        // The overload called below needs room for one offset per point; neither the offsets nor
        // the count is read afterwards.
        std::vector<vec2> offsets(snapshot.firstList.size());
        unsigned count = 0;
        AlignPointsToAxis(alongX, snapshot.shape->GetWorldMatrix(), snapshot.firstList, target, offsets.data(), &count);
        snapshot.shape->RebuildGeometryWithTwins(true, true);
    }
    if (!patterns.ValidateAllOutlines(true)) {
        // Restores in the opposite order to the moves.
        for (auto snapshot = snapshots.rbegin(); snapshot != snapshots.rend(); ++snapshot)
            snapshot->SwapPositions();
        return;
    }
    AddUndo(std::make_unique<UnReTranslation>(this, snapshots));
}

void PatternEditor::AlignGrainToXAxis()
{
    AlignGrainToAxis(true);
}

void PatternEditor::AlignGrainToYAxis()
{
    AlignGrainToAxis(false);
}

// Turns the grain of the selected pieces that have the same type as the current pattern, and
// records their earlier translations and angles for undo.
void PatternEditor::AlignGrainToAxis(bool xAxis)
{
    Shape2D* current = GetCurrentPatternIfValid();
    if (current == nullptr)
        return;
    std::vector<FabricShape2D*> pieces;
    Library::GetInstance()->GetSelectedShapesOfKind(current->GetType(), pieces, true);
    std::erase(pieces, nullptr);
    if (pieces.empty())
        return;
    // Both lists run parallel to the pieces, index by index, and must be filled before the angle
    // is changed.
    std::vector<vec2> translations;
    std::vector<float> angles;
    for (FabricShape2D* piece : pieces) {
        translations.push_back(piece->GetGrainTranslation());
        angles.push_back(piece->GetGrainAngle());
        // Lies along the world axis whatever the piece's own turn.
        const float turn = piece->GetWorldRotationDegrees();
        // The grain angle is relative to the piece, so the piece's turn is subtracted. For a piece
        // turned by 30 degrees this gives 60 for the x axis and -30 for the y axis, which add up
        // to 90 and 0 in the world.
        const float angle = xAxis ? 90.0f - turn : -turn;
        if (auto* pattern = dynamic_cast<Pattern*>(piece)) {
            pattern->SetGrainAngle(angle);
            pattern->UpdateTextureCoordinates(nullptr);
        } else {
            piece->SetGrainAngle(angle);
            piece->UpdateTextureCoordinates(0);
        }
    }
    AddUndo(std::make_unique<UnReTransformGrainLine>(this, pieces, translations, angles));
    // The handle takes the world angle, without any piece's own turn.
    grainHandleAngle = xAxis ? 90.0f : 0.0f;
}

// Works on the fabrics of the selected shapes rather than on the shapes, and only on face 0. Base
// colour, normal map and glossiness are turned back together so that they stay aligned.
void PatternEditor::ResetFabricAngle()
{
    Shape2D* current = GetCurrentPatternIfValid();
    if (current == nullptr)
        return;
    Library* library = Library::GetInstance();
    std::vector<FabricShape2D*> shapes;
    library->GetSelectedShapesOfKind(current->GetType(), shapes, false);
    FabricLibrary fabrics;
    library->CollectFabricsOfShapes(shapes, fabrics);
    std::vector<TextureTransformChange> changes;
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        if (!fabric)
            continue;
        for (int kind : {static_cast<int>(kTextureBaseColor), static_cast<int>(kTextureNormalMap),
                         static_cast<int>(kTextureGlossiness)}) {
            // Read before the setter runs. The copy changes only the angle, so the rest of the
            // recorded transform stays as it was.
            TextureTransform before = UnReTransformTexture::Read(*fabric, 0, kind);
            TextureTransform after = before;
            after.angle = 0.0f;
            changes.push_back({fabric, 0, kind, before, after});
            fabric->SetFaceTextureAngleOfKind(0, 0.0f, kind);
        }
        // One material update per fabric is enough once all three kinds are set.
        fabric->UpdatePatternMaterials();
    }
    if (!changes.empty())
        AddUndo(std::make_unique<UnReTransformTexture>(this, std::move(changes)));
}

void PatternEditor::FlipSelectedTextures(bool horizontal)
{
    std::vector<Transformer*> selected;
    CollectSelectedTransformers(selected);
    std::vector<std::shared_ptr<Fabric>> fabrics;
    for (Transformer* transformer : selected)
        if (auto* shape = dynamic_cast<FabricShape2D*>(transformer))
            AddFabricOnce(fabrics, shape->GetFabric());
    std::vector<TextureTransformChange> changes;
    // Mirrors a texture by negating one component of its size: (10, 20) becomes (-10, 20)
    // horizontally and (10, -20) vertically. A second flip restores the first size.
    const auto flip = [horizontal](vec2 size) {
        if (horizontal)
            size.x = -size.x;
        else
            size.y = -size.y;
        return size;
    };
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        bool flipped = false;
        for (unsigned int face = 0; face < 3; ++face) {
            // A face without a base texture is left alone, including its normal map and
            // glossiness.
            if (!fabric->HasFace(face) || fabric->GetFaceBaseTexture(face) == nullptr)
                continue;
            std::vector<int> kinds{kTextureBaseColor};
            kinds.insert(kinds.end(), std::begin(kTexturesFollowingTheBase), std::end(kTexturesFollowingTheBase));
            for (int kind : kinds) {
                // Each kind is flipped from its own size, so kinds of different scale keep their
                // scale.
                const TextureTransform before = UnReTransformTexture::Read(*fabric, face, kind);
                TextureTransform after = before;
                after.size = flip(before.size);
                fabric->SetFaceTextureSizeOfKind(face, after.size, kind);
                changes.push_back({fabric, face, kind, before, after});
            }
            flipped = true;
        }
        if (flipped)
            fabric->UpdatePatternMaterials();
    }
    if (!changes.empty())
        AddUndo(std::make_unique<UnReTransformTexture>(this, std::move(changes)));
}

// Switches wholly selected, closed inner shapes to holes or back, together with their linked
// twins. The change is made first and tested on the owner patterns afterwards, and it holds for
// all the shapes or for none.
void PatternEditor::ConvertToHole(bool toHole)
{
    std::vector<Shape2D*> gathered;
    // Keeps each shape once, since two selected twins can lead to the same linked shapes.
    const auto gather = [&gathered](Shape2D* shape) {
        if (shape != nullptr && std::find(gathered.begin(), gathered.end(), shape) == gathered.end())
            gathered.push_back(shape);
    };
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        for (Shape2D* inner : pattern->listInnerShape) {
            // An open outline cannot bound a hole, and a selected shape already in the wanted
            // state has nothing to change.
            if (inner == nullptr || inner->GetType() != kInnerShapeType || !inner->IsWhollySelected(false) ||
                !inner->GetLineList().IsClosed() || inner->IsHole() == toHole)
                continue;
            std::vector<Shape2D*> linked;
            GetInstanceTwins<Shape2D>(inner, linked);
            if (Shape2D* twin = GetSymmetryTwin<Shape2D>(inner, false))
                GetInstanceTwins<Shape2D>(twin, linked);
            for (Shape2D* member : linked)
                gather(member);
        }
    }
    if (gathered.empty())
        return;

    // A set, so that a pattern with several changed shapes is validated once.
    std::set<Shape2D*> owners;
    for (Shape2D* shape : gathered) {
        shape->SetHole(toHole);
        if (Shape2D* owner = shape->GetOwnerPattern())
            owners.insert(owner);
    }
    // A hole that crosses its outline leaves the pattern unmeshable.
    for (Shape2D* owner : owners) {
        auto* pattern = dynamic_cast<Pattern*>(owner);
        if (pattern != nullptr && !pattern->IsOutlineValid(true, true)) {
            // One failing pattern takes back the change on all of them. Line colours are still
            // untouched at this point, because they are updated only after every pattern has
            // passed.
            for (Shape2D* shape : gathered)
                shape->SetHole(!toHole);
            return;
        }
    }
    for (Shape2D* shape : gathered)
        shape->UpdateLineColor();
    auto group =
        std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("UnReFunction", "Convert to Hole"));
    group->Add(std::make_unique<UnReConvertToHole>(this, gathered));
    AddUndo(std::move(group));
}

} // namespace Quilvane
