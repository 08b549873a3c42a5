// The distribute command of the pattern window: the selected shapes laid out
// one after another along one direction, a given gap apart.
#include <algorithm>
#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Manager/KqAlignManager.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

constexpr unsigned int kTranslation = 0;

bool IsEmptyBox(const BoundingRectangle& box)
{
    return box.GetMin().x > box.GetMax().x || box.GetMin().y > box.GetMax().y;
}

// Every item's shape back where the item found it, the last first, so that
// a shape met twice ends as the first item saw it. The items stay as they
// are: the copies take the swapped-out state.
void RestoreItems(const std::vector<ShapePointLine>& items)
{
    std::vector<ShapePointLine> copies = items;
    for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
        if (it->shape != nullptr)
            it->SwapPositions();
    }
}

} // namespace

void PatternEditor::CollectDistributeItems(std::vector<ShapePointLine>& out)
{
    out.clear();
    TransformSelectedPatterns(kTranslation, out, vec2(0.0f, 0.0f), GetEditMode(), nullptr);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const ShapePointLine& item) { return IsEmptyBox(DistributeItemBox(item)); }),
              out.end());
}

BoundingRectangle PatternEditor::DistributeItemBox(const ShapePointLine& item)
{
    BoundingRectangle box;
    Shape2D* shape = item.shape;
    if (shape == nullptr)
        return box;
    if (KqAlignManager::IsWholeEntry(item)) {
        BoundingRectangle withControls;
        BoundingRectangle outline;
        shape->ComputeBoundsInto(withControls, outline, false);
        if (!IsEmptyBox(outline))
            box.Extend(outline);
        return box;
    }
    const mat3 world = shape->GetWorldMatrix();
    for (const Point* point : ShapePointLine::CollectSelectedPoints(shape))
        box.Extend(LineDetail::Map2D(world, point->GetPosition2D()));
    return box;
}

void PatternEditor::SortItemsAlongDirection(std::vector<ShapePointLine>& items, int direction)
{
    std::vector<std::pair<float, size_t>> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const BoundingRectangle box = DistributeItemBox(items[i]);
        // From the top down: the larger top edge comes first.
        keys.emplace_back(direction == 1 ? -box.GetMax().y : box.GetMin().x, i);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ShapePointLine> sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys)
        sorted.push_back(items[key.second]);
    items = std::move(sorted);
}

float PatternEditor::MeanDistributeGap(const std::vector<ShapePointLine>& items, int direction)
{
    if (items.size() < 2)
        return 0.0f;
    float sum = 0.0f;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        const BoundingRectangle a = DistributeItemBox(items[i]);
        const BoundingRectangle b = DistributeItemBox(items[i + 1]);
        sum += direction == 1 ? a.GetMin().y - b.GetMax().y : b.GetMin().x - a.GetMax().x;
    }
    return sum / static_cast<float>(items.size() - 1);
}

void PatternEditor::ClearDistributePreview(std::vector<ShapePointLine>& items)
{
    RestoreItems(items);
    for (ShapePointLine& item : items)
        item.offset = vec2(0.0f, 0.0f);
}

void PatternEditor::DistributeItems(std::vector<ShapePointLine>& items, float gap, int direction, bool buttonMode,
                                    bool preview)
{
    // The 2D items of the 3D button tool are its button heads, which move
    // as shapes here.
    Q_UNUSED(buttonMode);
    if (items.empty())
        return;
    // Offsets are measured from where the items were found.
    RestoreItems(items);
    BoundingRectangle all;
    std::vector<BoundingRectangle> boxes;
    boxes.reserve(items.size());
    for (const ShapePointLine& item : items) {
        boxes.push_back(DistributeItemBox(item));
        if (!IsEmptyBox(boxes.back()))
            all.Extend(boxes.back());
    }
    const bool known = direction == 0 || direction == 1;
    float distance = 0.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        const BoundingRectangle& box = boxes[i];
        vec2 offset(0.0f, 0.0f);
        if (known && !IsEmptyBox(box) && !IsEmptyBox(all)) {
            if (direction == 0) {
                offset = vec2(distance + all.GetMin().x - box.GetMin().x, 0.0f);
                distance += box.GetMax().x - box.GetMin().x + gap;
            } else {
                offset = vec2(0.0f, all.GetMax().y - distance - box.GetMax().y);
                distance += box.GetMax().y - box.GetMin().y + gap;
            }
        }
        items[i].offset = offset;
    }
    for (ShapePointLine& item : items) {
        if (item.shape != nullptr)
            item.Apply(false);
    }
    if (preview)
        return;

    const bool valid = GetPatterns().ValidateAllOutlines(false);
    // The record makes the move itself, from where the shapes were.
    RestoreItems(items);
    if (valid) {
        bool moves = false;
        for (const ShapePointLine& item : items)
            moves = moves || item.offset.x != 0.0f || item.offset.y != 0.0f;
        if (moves) {
            auto step = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Translate"));
            TransformShapesWithUndo(kTranslation, items, false, step.get());
            if (step->Count() > 0)
                AddUndo(step.release());
        }
    }
    // Spent: a later clear of the preview must not take the step back.
    items.clear();
    ClearSelectionLists();
}

} // namespace Quilvane
