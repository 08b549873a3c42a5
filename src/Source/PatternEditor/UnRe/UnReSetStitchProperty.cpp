#include "Source/PatternEditor/UnRe/UnReSetStitchProperty.h"

#include <algorithm>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/UnRe/UnReSetStitchProperty";
constexpr int kCountLine = 31;

std::vector<StitchProperty*> WithoutNulls(const std::vector<StitchProperty*>& stitches)
{
    std::vector<StitchProperty*> out;
    std::copy_if(stitches.begin(), stitches.end(), std::back_inserter(out),
                 [](const StitchProperty* stitch) { return stitch != nullptr; });
    return out;
}

// The styles lay their stitch lines out again from their own offsets.
void LayOutStyles(const std::vector<TopStitchStyleProperty*>& styles)
{
    for (TopStitchStyleProperty* style : styles)
        style->RefreshMultiStitch();
}

void RefreshStylesAndColorways()
{
    RefreshTopStitchStylesAndPanel();
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshColorwayItems();
}

} // namespace

UnReSetStitchProperty::UnReSetStitchProperty(Editor2D* editor, const QString& text,
                                             const std::vector<StitchProperty*>& stitches,
                                             std::vector<std::unique_ptr<StitchProperty>> before, int updateLevel,
                                             bool linesOnUndo)
    : UnReFunctionCloth(editor, text)
    , storedContents(std::move(before))
    , level(updateLevel)
    , updateLines(linesOnUndo)
{
    SetRefreshSelection(true);
    kqAssert(stitches.size() == storedContents.size(), kSource, kCountLine);
    const size_t count = std::min(stitches.size(), storedContents.size());
    storedContents.resize(count);
    std::vector<StitchProperty*> live;
    for (size_t i = 0; i < count; ++i) {
        StitchProperty* stitch = stitches[i];
        stitchIds.push_back(stitch != nullptr ? stitch->GetID() : 0u);
        otherContents.push_back(stitch != nullptr ? std::make_unique<StitchProperty>(*stitch) : nullptr);
        if (stitch != nullptr)
            live.push_back(stitch);
    }
    const std::vector<TopStitchStyleProperty*> styles = FindTopStitchStylesByStitch(live);
    LayOutStyles(styles);
    std::vector<Shape2D*> shapes;
    CollectShapesUsingTopStitchStyles(styles, shapes);
    for (const Shape2D* shape : shapes) {
        if (shape != nullptr && std::find(shapeIds.begin(), shapeIds.end(), shape->GetID()) == shapeIds.end())
            shapeIds.push_back(shape->GetID());
    }
    RefreshStylesAndColorways();
}

UnReSetStitchProperty::~UnReSetStitchProperty() = default;

std::vector<StitchProperty*> UnReSetStitchProperty::LiveStitches() const
{
    std::vector<StitchProperty*> live;
    const UIDElement* registry = UIDElement::GetInstance();
    for (const unsigned int id : stitchIds)
        live.push_back(id != 0u ? dynamic_cast<StitchProperty*>(registry->Find(id)) : nullptr);
    return live;
}

void UnReSetStitchProperty::Exchange()
{
    const std::vector<StitchProperty*> live = LiveStitches();
    for (size_t i = 0; i < live.size(); ++i) {
        if (live[i] != nullptr && storedContents[i] != nullptr)
            *live[i] = *storedContents[i];
    }
    const std::vector<StitchProperty*> present = WithoutNulls(live);
    const std::vector<TopStitchStyleProperty*> styles = FindTopStitchStylesByStitch(present);
    LayOutStyles(styles);
    std::swap(storedContents, otherContents);
    if (updateLines)
        UpdateLinesUsingTopStitchStylesByCode(kUpdateCodeTopStitchStyles, styles);
    RefreshStylesAndColorways();
}

void UnReSetStitchProperty::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Exchange();
}

void UnReSetStitchProperty::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Exchange();
}

int UnReSetStitchProperty::PostUpdate()
{
    const UIDElement* registry = UIDElement::GetInstance();
    for (const unsigned int id : shapeIds) {
        if (auto* shape = dynamic_cast<Shape2D*>(registry->Find(id)))
            Shape2D::MarkForUpdate(shape, level, true);
    }
    return level;
}

} // namespace Quilvane
