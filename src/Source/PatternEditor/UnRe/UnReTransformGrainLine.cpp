#include "Source/PatternEditor/UnRe/UnReTransformGrainLine.h"

#include <algorithm>
#include <utility>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

namespace {

// A pattern's angle also re-takes its solver rest shape.
void SetGrain(FabricShape2D* shape, const vec2& translation, float angle)
{
    shape->SetGrainTranslation(translation);
    if (auto* pattern = dynamic_cast<Pattern*>(shape)) {
        pattern->SetGrainAngle(angle);
        pattern->UpdateTextureCoordinates(nullptr);
    } else {
        shape->SetGrainAngle(angle);
        shape->UpdateTextureCoordinates(0);
    }
}

} // namespace

UnReTransformGrainLine::UnReTransformGrainLine(Editor2D* editor, std::vector<FabricShape2D*> shapes,
                                               std::vector<vec2> translationsBefore, std::vector<float> anglesBefore)
    : UnReFunctionCloth(editor)
    , shapes(std::move(shapes))
    , translations(std::move(translationsBefore))
    , angles(std::move(anglesBefore))
{
    kqAssert(this->shapes.size() == translations.size() && this->shapes.size() == angles.size(), "UndoFunctions",
             __LINE__);
    const size_t count = std::min({this->shapes.size(), translations.size(), angles.size()});
    this->shapes.resize(count);
    translations.resize(count);
    angles.resize(count);
    UndoRecordViews::ShowElement(this->shapes.empty() ? nullptr : this->shapes.front());
}

void UnReTransformGrainLine::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Exchange();
}

void UnReTransformGrainLine::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Exchange();
}

void UnReTransformGrainLine::Exchange()
{
    for (size_t i = 0; i < shapes.size(); ++i) {
        FabricShape2D* shape = shapes[i];
        if (shape == nullptr)
            continue;
        const vec2 translation = shape->GetGrainTranslation();
        const float angle = shape->GetGrainAngle();
        SetGrain(shape, translations[i], angles[i]);
        translations[i] = translation;
        angles[i] = angle;
    }
}

} // namespace Quilvane
