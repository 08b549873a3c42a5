#include "Source/PatternEditor/Stitch/StyleAssignment.h"

#include <type_traits>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UnReAssignLineStyle.h"

namespace Quilvane {

namespace {

template <class T>
void CollectOfShape(const Shape2D& shape, std::vector<ThickParametricLine*>& out)
{
    for (const ThickParametricLineList* lines : {&shape.GetDecorStitches(), &shape.GetOuterPuckering(),
                                                 &shape.GetOuterSeamAllowanceLines(), &shape.GetInstructionLines()}) {
        for (ThickParametricLine* line : *lines) {
            if (line != nullptr && line->IsSelected() && GetLineStyle<T>(*line) != nullptr)
                out.push_back(line);
        }
    }
}

} // namespace

template <class T>
T* GetLineStyle(const ThickParametricLine& line)
{
    const auto* pair = dynamic_cast<const SeamLineStitchPair*>(&line);
    if constexpr (std::is_same_v<T, TopStitchStyleProperty>)
        return pair != nullptr ? pair->GetStitchStyle() : line.GetTopStitchStyle();
    else
        return pair != nullptr ? pair->GetPuckeringStyle() : line.GetPuckering();
}

template <class T>
void SetLineStyle(ThickParametricLine& line, T* style)
{
    if (style == nullptr)
        return;
    auto* pair = dynamic_cast<SeamLineStitchPair*>(&line);
    if constexpr (std::is_same_v<T, TopStitchStyleProperty>) {
        if (pair != nullptr)
            pair->ApplyStitchStyle(style, true);
        else
            line.SetTopStitchStyle(style);
    } else {
        if (pair != nullptr)
            pair->ApplyPuckeringStyle(style, true);
        else
            line.SetPuckering(style);
    }
}

template <class T>
std::vector<ThickParametricLine*> CollectLinesToAssign()
{
    std::vector<ThickParametricLine*> lines;
    Library* library = Library::GetInstance();
    ClothItems* items = library->GetPatternEditor() != nullptr ? library->GetPatternEditorItems() : nullptr;
    if (items == nullptr)
        return lines;
    for (const Shape2D* pattern : items->GetPatterns()) {
        if (pattern == nullptr)
            continue;
        CollectOfShape<T>(*pattern, lines);
        std::vector<Shape2D*> inner;
        pattern->CollectInnerShapes(inner);
        for (const Shape2D* child : inner) {
            if (child != nullptr)
                CollectOfShape<T>(*child, lines);
        }
    }
    for (SeamLinePairGroup* group : items->GetSeamLinePairGroups()) {
        if (group == nullptr)
            continue;
        const SeamLineStitchPairList& pairs =
            std::is_same_v<T, TopStitchStyleProperty> ? group->GetStitchViewPairs() : group->GetPuckeringViewPairs();
        for (SeamLineStitchPair* pair : pairs) {
            if (pair != nullptr && pair->IsSelected() && GetLineStyle<T>(*pair) != nullptr)
                lines.push_back(pair);
        }
    }
    return lines;
}

template <class T>
std::unique_ptr<UnReFunction> AssignStyleToLines(PatternEditor* editor, const QString& text,
                                                 const std::vector<ThickParametricLine*>& lines, T* style)
{
    if (style == nullptr || lines.empty())
        return nullptr;
    std::vector<T*> before;
    for (ThickParametricLine* line : lines) {
        before.push_back(line != nullptr ? GetLineStyle<T>(*line) : nullptr);
        if (line != nullptr)
            SetLineStyle<T>(*line, style);
    }
    if (editor == nullptr)
        return nullptr;
    return std::make_unique<UnReAssignLineStyle<T>>(editor, text, lines, before, style);
}

template TopStitchStyleProperty* GetLineStyle<TopStitchStyleProperty>(const ThickParametricLine& line);
template PuckeringProperty* GetLineStyle<PuckeringProperty>(const ThickParametricLine& line);
template void SetLineStyle<TopStitchStyleProperty>(ThickParametricLine& line, TopStitchStyleProperty* style);
template void SetLineStyle<PuckeringProperty>(ThickParametricLine& line, PuckeringProperty* style);
template std::vector<ThickParametricLine*> CollectLinesToAssign<TopStitchStyleProperty>();
template std::vector<ThickParametricLine*> CollectLinesToAssign<PuckeringProperty>();
template std::unique_ptr<UnReFunction>
AssignStyleToLines<TopStitchStyleProperty>(PatternEditor* editor, const QString& text,
                                           const std::vector<ThickParametricLine*>& lines,
                                           TopStitchStyleProperty* style);
template std::unique_ptr<UnReFunction>
AssignStyleToLines<PuckeringProperty>(PatternEditor* editor, const QString& text,
                                      const std::vector<ThickParametricLine*>& lines, PuckeringProperty* style);

} // namespace Quilvane
