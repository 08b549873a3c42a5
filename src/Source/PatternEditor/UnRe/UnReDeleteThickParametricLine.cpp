/*
 * Takes deleted thick lines off shapes and puts them back by swapping whole lists. Shapes are kept
 * as IDs in shapeIds, and other runs parallel to it, so entry j of both belongs to the same shape.
 * Exchange resolves the IDs afresh on each call and swaps each shape's list with the stored one,
 * which serves undo and redo alike as long as they alternate.
 */
#include "Source/PatternEditor/UnRe/UnReDeleteThickParametricLine.h"

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReDeleteThickParametricLine::UnReDeleteThickParametricLine(Editor2D* editor, const std::vector<Shape2D*>& shapes,
                                                             std::vector<ThickParametricLineList> otherState,
                                                             std::vector<SelectedElement> selectionBefore,
                                                             std::vector<SelectedElement> selectionAfter, int type)
    : UnReFunctionCloth(editor, QString())
    , thickLineType(type)
    , other(std::move(otherState))
    , before(std::move(selectionBefore))
    , after(std::move(selectionAfter))
{
    kqAssert(shapes.size() == other.size(), "UndoFunctions", __LINE__);
    // A short otherState is padded with empty lists, so that Exchange can index other by every
    // shape position.
    other.resize(shapes.size(), ThickParametricLineList(false));
    // A null shape is stored as ID 0 rather than left out, which keeps the later indexes in step
    // with other.
    for (Shape2D* shape : shapes)
        shapeIds.push_back(shape ? shape->GetID() : 0u);
    for (ThickParametricLineList& list : other)
        list.SetOwnsItems(false);
    UndoRecordViews::ShowElement(UndoRecordViews::FirstElement(after));
}

ThickParametricLineList* UnReDeleteThickParametricLine::ListOfType(Shape2D& shape, int type)
{
    switch (type) {
    case 3: return &shape.GetDecorStitches();
    case 7: return &shape.GetOuterPuckering();
    case 13: return &shape.GetOuterSeamAllowanceLines();
    case 14: return &shape.GetInstructionLines();
    default: return nullptr;
    }
}

std::vector<Shape2D*> UnReDeleteThickParametricLine::GetShapes() const
{
    std::vector<Shape2D*> shapes;
    // ID 0 and an ID that no longer finds a Shape2D both give null in place, so positions still
    // match other.
    for (uint32_t id : shapeIds)
        shapes.push_back(id ? dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(id)) : nullptr);
    return shapes;
}

void UnReDeleteThickParametricLine::Exchange()
{
    const std::vector<Shape2D*> shapes = GetShapes();
    for (size_t j = 0; j < shapes.size(); ++j) {
        ThickParametricLineList* shown = shapes[j] ? ListOfType(*shapes[j], thickLineType) : nullptr;
        if (!shown)
            continue;
        // The shown pointers are copied out before assign overwrites them; the stored list then
        // takes them over for the opposite step.
        ThickParametricLineList current(false);
        current.assign(shown->begin(), shown->end());
        shown->assign(other[j].begin(), other[j].end());
        other[j] = std::move(current);
        other[j].SetOwnsItems(false);
    }
}

void UnReDeleteThickParametricLine::UndoChange(Editor2D* /*editor*/)
{
    Exchange();
    UndoRecordViews::RestoreAndShow(before);
}

void UnReDeleteThickParametricLine::RedoChange(Editor2D* /*editor*/)
{
    Exchange();
    UndoRecordViews::RestoreAndShow(after);
}

int UnReDeleteThickParametricLine::PostUpdate()
{
    for (Shape2D* shape : GetShapes())
        if (shape)
            Shape2D::MarkForUpdate(shape, GetUpdateLevel(), true);
    return GetUpdateLevel();
}

} // namespace Quilvane
