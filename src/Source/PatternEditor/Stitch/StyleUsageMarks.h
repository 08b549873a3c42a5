#pragma once

#include <algorithm>
#include <vector>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

// The usage and selection marks of one style kind, as both style libraries
// recompute them: Kind names the style class and how a line refers to a
// style of it (Kind::StyleOf(line), null when it refers to none).
template <class Kind>
class StyleUsageMarks {
public:
    using Style = typename Kind::Style;

    // The styles the thick lines of the shape refer to, with its inner
    // shapes' when withInner is set.
    static void ForEachStyleOfShape(const Shape2D& shape, bool withInner, const auto& f)
    {
        ForEachLineStyle(shape, false, f);
        if (!withInner)
            return;
        std::vector<Shape2D*> inner;
        shape.CollectInnerShapes(inner);
        for (const Shape2D* child : inner) {
            if (child != nullptr)
                ForEachLineStyle(*child, false, f);
        }
    }

    // The styles of the lines of a seam group: its side lines and the
    // stitches of its stitch pairs. selectedOnly: of selected lines only.
    static void ForEachStyleOfGroup(const SeamLinePairGroup& group, bool selectedOnly, const auto& f)
    {
        auto& editable = const_cast<SeamLinePairGroup&>(group);
        for (int side = 0; side < 2; ++side) {
            for (const ThickParametricLine* line : editable.GetSideLines(side))
                Visit(line, selectedOnly, f);
        }
        for (const auto* pairs : {&group.GetStitchViewPairs(), &group.GetPuckeringViewPairs()}) {
            for (const SeamLineStitchPair* pair : *pairs) {
                if (pair != nullptr)
                    pair->ForEachStitch([&](const SeamLineStitch& stitch) { Visit(&stitch, selectedOnly, f); });
            }
        }
    }

    static void MarkUsed(Style* style)
    {
        if (style != nullptr)
            style->SetUsed(true);
    }

    static void ClearUsed(const std::vector<Style*>& styles)
    {
        for (Style* style : styles) {
            if (style != nullptr)
                style->SetUsed(false);
        }
    }

    // The selection marks of the styles in list: set exactly on those that
    // selected lines of the pattern editor refer to.
    static void MarkSelection(const std::vector<Style*>& list)
    {
        for (Style* style : list) {
            if (style != nullptr)
                style->SetUsedBySelection(false);
        }
        ClothItems* items = EditorItems();
        if (items == nullptr)
            return;
        const auto mark = [](Style* style) { style->SetUsedBySelection(true); };
        for (const SeamLinePairGroup* group : items->GetSeamLinePairGroups()) {
            if (group != nullptr)
                ForEachStyleOfGroup(*group, true, mark);
        }
        for (const Shape2D* pattern : items->GetPatterns()) {
            if (pattern == nullptr)
                continue;
            ForEachLineStyle(*pattern, true, mark);
            std::vector<Shape2D*> inner;
            pattern->CollectInnerShapes(inner);
            for (const Shape2D* child : inner) {
                if (child != nullptr)
                    ForEachLineStyle(*child, true, mark);
            }
        }
    }

    // The usage marks of the library's styles for the whole document.
    static void MarkInUse(const std::vector<Style*>& own)
    {
        ClearUsed(own);
        ClothItems* items = EditorItems();
        if (items == nullptr)
            return;
        for (const SeamLinePairGroup* group : items->GetSeamLinePairGroups()) {
            if (group != nullptr)
                ForEachStyleOfGroup(*group, false, MarkUsed);
        }
        for (const Shape2D* pattern : items->GetPatterns()) {
            if (pattern != nullptr)
                ForEachStyleOfShape(*pattern, true, MarkUsed);
        }
    }

    // The same for the patterns of the blocks and the seam groups that join
    // only patterns of one block.
    static void MarkInUseFor(const std::vector<Style*>& own, const std::vector<PatternBlock*>& blocks)
    {
        ClearUsed(own);
        ClothItems* items = EditorItems();
        for (const PatternBlock* block : blocks) {
            if (block == nullptr)
                continue;
            const PatternList& patterns = block->GetLinkedPatterns();
            for (const Shape2D* pattern : patterns) {
                if (pattern != nullptr)
                    ForEachStyleOfShape(*pattern, true, MarkUsed);
            }
            if (items == nullptr)
                continue;
            for (const SeamLinePairGroup* group : items->GetSeamLinePairGroups()) {
                if (group != nullptr && SidesLieOn(*group, [&patterns](const Shape2D* shape) {
                        return std::find(patterns.begin(), patterns.end(), OwningPattern(shape)) != patterns.end();
                    }))
                    ForEachStyleOfGroup(*group, false, MarkUsed);
            }
        }
    }

    // The same for the wholly selected patterns and the seam groups that
    // join only wholly selected shapes.
    static void MarkInUseOfSelectedPatterns(const std::vector<Style*>& own)
    {
        ClearUsed(own);
        ClothItems* items = EditorItems();
        if (items == nullptr)
            return;
        std::vector<const Shape2D*> selected;
        for (const Shape2D* pattern : items->GetPatterns()) {
            if (pattern != nullptr && IsWhollySelected(*pattern, true))
                selected.push_back(pattern);
        }
        if (selected.empty())
            return;
        std::vector<const SeamLinePairGroup*> groups;
        for (const SeamLinePairGroup* group : items->GetSeamLinePairGroups()) {
            if (group != nullptr && SidesLieOn(*group, [&selected](const Shape2D* shape) {
                    return ShapeCountsAsSelected(shape, selected);
                }))
                groups.push_back(group);
        }
        for (const Shape2D* pattern : selected)
            ForEachStyleOfShape(*pattern, true, MarkUsed);
        for (const SeamLinePairGroup* group : groups)
            ForEachStyleOfGroup(*group, false, MarkUsed);
    }

private:
    static ClothItems* EditorItems()
    {
        Library* library = Library::GetInstance();
        return library->GetPatternEditor() != nullptr ? library->GetPatternEditorItems() : nullptr;
    }

    static void Visit(const ThickParametricLine* line, bool selectedOnly, const auto& f)
    {
        if (line == nullptr || (selectedOnly && !line->IsSelected()))
            return;
        if (Style* style = Kind::StyleOf(*line))
            f(style);
    }

    static void ForEachLineStyle(const Shape2D& shape, bool selectedOnly, const auto& f)
    {
        for (const ThickParametricLineList* lines :
             {&shape.GetDecorStitches(), &shape.GetOuterPuckering(), &shape.GetOuterSeamAllowanceLines(),
              &shape.GetInstructionLines()}) {
            for (const ThickParametricLine* line : *lines)
                Visit(line, selectedOnly, f);
        }
    }

    static const Shape2D* OwningPattern(const Shape2D* shape)
    {
        const Shape2D* owner = shape;
        while (owner != nullptr && owner->GetParent() != nullptr && dynamic_cast<const Shape2D*>(owner->GetParent()))
            owner = dynamic_cast<const Shape2D*>(owner->GetParent());
        return owner;
    }

    static bool IsWhollySelected(const Shape2D& shape, bool withInner)
    {
        if (!shape.IsSelected())
            return false;
        if (!withInner)
            return true;
        std::vector<Shape2D*> inner;
        shape.CollectInnerShapes(inner);
        return std::all_of(inner.begin(), inner.end(),
                           [](const Shape2D* child) { return child == nullptr || child->IsSelected(); });
    }

    // A pattern counts when its outline is selected; another shape when it
    // is wholly selected and so is the pattern that holds it.
    static bool ShapeCountsAsSelected(const Shape2D* shape, const std::vector<const Shape2D*>& selected)
    {
        if (shape == nullptr)
            return false;
        const Shape2D* owner = OwningPattern(shape);
        if (owner == shape)
            return IsWhollySelected(*shape, false);
        return IsWhollySelected(*shape, true) && std::find(selected.begin(), selected.end(), owner) != selected.end();
    }

    template <class Accept>
    static bool SidesLieOn(const SeamLinePairGroup& group, const Accept& accept)
    {
        std::vector<std::vector<Shape2D*>> sides;
        group.GetSideShapes(sides);
        // A seam group joins two sides; anything else is a fault of the code
        // that made it.
        kqAssert(sides.size() == 2, "Source/PatternEditor/StyleUsageMarks", __LINE__);
        if (sides.size() != 2)
            return false;
        for (const std::vector<Shape2D*>& side : sides) {
            if (side.empty() || !std::all_of(side.begin(), side.end(), accept))
                return false;
        }
        return true;
    }
};

} // namespace Quilvane
