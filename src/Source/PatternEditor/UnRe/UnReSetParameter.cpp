/*
 * Holds the parts of the parameter record that need the concrete element classes, so that the
 * template header can do without them. Exchange in the header calls RefreshAfterChange once the
 * values are swapped, and PostUpdate calls MarkForUpdate with the elements that still exist. Both
 * choose their work by casting only the first element, which relies on a record holding one kind.
 * The explicit instantiations at the end cover the common pairs of element and value type.
 */
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"

#include "Source/Avatar/Measure.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/GlueData.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace UnReSetParameterDetail {

namespace {

// Elements that are not a T are left out, so the result can be shorter than the input; the order
// is kept.
template <class T>
std::vector<T*> ElementsOf(const std::vector<Element*>& elements)
{
    std::vector<T*> out;
    for (Element* element : elements) {
        if (auto* typed = dynamic_cast<T*>(element))
            out.push_back(typed);
    }
    return out;
}

// A null line and a line without a shape are treated alike: the assert gets the caller's number,
// which tells the call sites apart, and the test after it keeps a null shape from being marked.
void MarkShapeOfLine(const ParametricLine* line, int level, int lineWithoutShape)
{
    Shape2D* shape = line ? line->GetShape() : nullptr;
    kqAssert(shape != nullptr, kSource, lineWithoutShape);
    if (shape)
        Shape2D::MarkForUpdate(shape, level, true);
}

} // namespace

Element* FindElement(uint32_t id)
{
    // ID 0 is answered without a lookup, because the records store 0 for a null element.
    return id == 0 ? nullptr : UIDElement::GetInstance()->Find(id);
}

void RefreshAfterChange(Editor2D* editor, Element* first, bool refreshLists, Element* related)
{
    // Null when the editor is of another kind; the shape refresh is then skipped, while the redraw
    // and the colourway list still run.
    auto* patternEditor = dynamic_cast<PatternEditor*>(editor);
    if (refreshLists) {
        if (patternEditor)
            patternEditor->RefreshShapesAndClearHighlights();
        RedrawAllViews();
        RefreshColorwayList();
    }
    // first is null when no recorded element survives or when the record holds objects that are
    // not elements. related does not depend on it and is handled below either way.
    if (first) {
        const bool styleKind = dynamic_cast<TopStitchStyleProperty*>(first) ||
                               dynamic_cast<MultiStitchProperty*>(first) ||
                               dynamic_cast<SeamAllowanceProperty*>(first) || dynamic_cast<PuckeringProperty*>(first);
        if (styleKind) {
            RefreshLibraryListByCode(patternEditor, kUpdateCodeTopStitchStyles);
            RefreshViewForUpdateCode(kUpdateCodeTopStitchStyles);
        }
        // A puckering style also counts as a styleKind, so it refreshes both sets of lists, the
        // topstitch one first.
        if (dynamic_cast<PuckeringProperty*>(first)) {
            RefreshLibraryListByCode(patternEditor, kUpdateCodePuckeringStyles);
            RefreshViewForUpdateCode(kUpdateCodePuckeringStyles);
        }
    }
    if (related)
        SyncObjectBrowserForEditor(patternEditor, related);
}

void MarkForUpdate(const std::vector<Element*>& elements, int level)
{
    // The front element is read below, so an empty list must stop here; it arises when every
    // recorded element has been deleted.
    if (elements.empty() || level == 0)
        return;
    // The kind tests are separate ifs and not a chain: an element whose class passes several runs
    // each of those branches, and one that passes none marks nothing.
    Element* first = elements.front();
    if (dynamic_cast<Shape2D*>(first)) {
        for (Shape2D* shape : ElementsOf<Shape2D>(elements)) {
            // Both marks can apply. A shape of type ELEMENT_2D_SHAPE with an owner pattern marks
            // the pattern and then itself; a shape of another type marks only its owner, if it has
            // one.
            if (Shape2D* pattern = shape->GetOwnerPattern())
                Shape2D::MarkForUpdate(pattern, level, true);
            if (shape->GetType() == ELEMENT_2D_SHAPE)
                Shape2D::MarkForUpdate(shape, level, true);
        }
    }
    if (dynamic_cast<Binding*>(first)) {
        for (Binding* binding : ElementsOf<Binding>(elements))
            binding->SetDirtyLevel(level);
    }
    if (dynamic_cast<ThickParametricLine*>(first)) {
        for (ThickParametricLine* line : ElementsOf<ThickParametricLine>(elements)) {
            // A stitch pair in a group marks the shapes under the lines of both sides: with 2
            // lines on one side and 3 on the other, MarkShapeOfLine runs 5 times. A pair without a
            // group is treated like a plain thick line and marks just the shape it lies on.
            auto* stitchPair = dynamic_cast<SeamLineStitchPair*>(line);
            SeamLinePairGroup* group = stitchPair ? stitchPair->GetOwnerGroup() : nullptr;
            if (!group) {
                MarkShapeOfLine(line, level, kThickLineWithoutShapeLine);
                continue;
            }
            for (int side = 0; side < 2; ++side) {
                const ParametricLineGroup& lines = group->GetSide(side);
                for (int i = 0; i < lines.GetLineCount(); ++i)
                    MarkShapeOfLine(lines.GetLine(static_cast<size_t>(i)), level, kStitchPairLineWithoutShapeLine);
            }
        }
    }
    if (dynamic_cast<SeamLinePair*>(first)) {
        for (SeamLinePair* pair : ElementsOf<SeamLinePair>(elements)) {
            MarkShapeOfLine(&pair->GetSide(0), level, kSeamLineWithoutShapeLine);
            MarkShapeOfLine(&pair->GetSide(1), level, kSeamLineWithoutShapeLine);
        }
    }
    if (dynamic_cast<PuckeringProperty*>(first)) {
        std::vector<Shape2D*> shapes;
        CollectShapesUsingPuckeringStyles(ElementsOf<PuckeringProperty>(elements), shapes);
        for (Shape2D* shape : shapes)
            Shape2D::MarkForUpdate(shape, level, true);
    }
    if (dynamic_cast<TopStitchStyleProperty*>(first))
        RefreshPatternsForStyleUpdate(level, ElementsOf<TopStitchStyleProperty>(elements));
}

} // namespace UnReSetParameterDetail

// The forms the property pages and the pattern commands make; others are
// made where they are used.
template class UnReSetParameter<Pattern, int>;
template class UnReSetParameter<Pattern, float>;
template class UnReSetParameter<Pattern, QString>;
template class UnReSetParameter<Pattern, bool>;
template class UnReSetParameter<Pattern, uint32_t>;
template class UnReSetParameter<Shape2D, bool>;
template class UnReSetParameter<Shape2D, KqColor>;
// Here V is itself a vector, so each shape gets a whole list as its one value: two shapes mean two
// inner vectors in nextValues.
template class UnReSetParameter<Shape2D, std::vector<int>>;
template class UnReSetParameter<Shape2D, std::vector<float>>;
template class UnReSetParameter<Shape2D, std::vector<bool>>;
template class UnReSetParameter<PatternBlock, int>;
template class UnReSetParameter<PatternBlock, QString>;
template class UnReSetParameter<Material, vec3>;
template class UnReSetParameter<Material, vec4>;
// The values are raw pointers, so the record keeps and writes back the pointers and neither copies
// nor owns the properties behind them.
template class UnReSetParameter<StitchProperty, StitchProperty*>;
template class UnReSetParameter<Arrangement, int>;
// With Element itself as E, the cast in Resolve accepts whatever kind of element the ID finds.
template class UnReSetParameter<Element, QString>;
template class UnReSetParameter<Measure, int>;
template class UnReSetParameter<Measure, QString>;
template class UnReSetParameter<Measure, bool>;
template class UnReSetParameter<Pan, float>;
template class UnReSetParameter<Pan, QString>;
template class UnReSetParameter<Transformer3D, GlueData>;

} // namespace Quilvane
