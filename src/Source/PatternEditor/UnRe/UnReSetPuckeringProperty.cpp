#include "Source/PatternEditor/UnRe/UnReSetPuckeringProperty.h"

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

void RefreshPuckeringList()
{
    Library* library = Library::GetInstance();
    library->RefreshSecondLibraryList();
    if (MainFrameBase* frame = library->GetMainFrame())
        frame->RefreshPuckeringStyleList();
}

} // namespace

UnReSetPuckeringProperty::UnReSetPuckeringProperty(Editor2D* editor, const QString& text,
                                                   const std::vector<PuckeringProperty*>& styles,
                                                   std::vector<std::unique_ptr<PuckeringProperty>> before,
                                                   int updateLevel)
    : UnReFunctionCloth(editor, text)
    , previous(std::move(before))
    , level(updateLevel)
{
    for (PuckeringProperty* style : styles) {
        styleIds.push_back(style != nullptr ? style->GetID() : 0u);
        next.push_back(style != nullptr ? std::make_unique<PuckeringProperty>(*style) : nullptr);
    }
    previous.resize(styleIds.size());
    std::vector<Shape2D*> shapes;
    CollectShapesUsingPuckeringStyles(LiveStyles(), shapes);
    for (const Shape2D* shape : shapes)
        shapeIds.push_back(shape->GetID());
    RefreshPuckeringList();
}

UnReSetPuckeringProperty::~UnReSetPuckeringProperty() = default;

std::vector<PuckeringProperty*> UnReSetPuckeringProperty::LiveStyles() const
{
    std::vector<PuckeringProperty*> styles;
    for (const unsigned int id : styleIds)
        if (auto* style = dynamic_cast<PuckeringProperty*>(UIDElement::GetInstance()->Find(id)))
            styles.push_back(style);
    return styles;
}

void UnReSetPuckeringProperty::UndoChange(Editor2D* /*editor*/)
{
    Apply(true);
}

void UnReSetPuckeringProperty::RedoChange(Editor2D* /*editor*/)
{
    Apply(false);
}

void UnReSetPuckeringProperty::Apply(bool undo)
{
    std::vector<PuckeringProperty*> changed;
    for (size_t i = 0; i < styleIds.size(); ++i) {
        auto* style = dynamic_cast<PuckeringProperty*>(UIDElement::GetInstance()->Find(styleIds[i]));
        const std::unique_ptr<PuckeringProperty>& values = undo ? previous[i] : next[i];
        if (style == nullptr || !values)
            continue;
        style->CopyFrom(*values);
        changed.push_back(style);
    }
    UpdatePuckeringLinesByCode(kUpdateCodePuckeringStyles, changed);
    RefreshPuckeringList();
}

int UnReSetPuckeringProperty::PostUpdate()
{
    for (const unsigned int id : shapeIds)
        if (auto* shape = dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(id)))
            Shape2D::MarkForUpdate(shape, level, true);
    return level;
}

} // namespace Quilvane
