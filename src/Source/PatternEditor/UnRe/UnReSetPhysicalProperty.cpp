#include "Source/PatternEditor/UnRe/UnReSetPhysicalProperty.h"

#include <algorithm>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/UnRe/UnReSetPhysicalProperty";

} // namespace

UnReSetPhysicalProperty::UnReSetPhysicalProperty(Editor2D* editor, const QString& text,
                                                 const std::vector<Fabric*>& fabrics,
                                                 std::vector<PatternPhysicalProperty> oldProperties,
                                                 std::vector<PatternPhysicalProperty> newProperties)
    : UnReFunctionCloth(editor, text)
    , before(std::move(oldProperties))
    , after(std::move(newProperties))
{
    kqAssert(before.size() == fabrics.size() && after.size() == fabrics.size(), kSource, __LINE__);
    fabricIds.reserve(fabrics.size());
    for (const Fabric* fabric : fabrics)
        fabricIds.push_back(fabric != nullptr ? fabric->GetID() : 0u);
}

void UnReSetPhysicalProperty::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Apply(before);
}

void UnReSetPhysicalProperty::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Apply(after);
}

void UnReSetPhysicalProperty::Apply(const std::vector<PatternPhysicalProperty>& properties) const
{
    const UIDElement* registry = UIDElement::GetInstance();
    const size_t count = std::min(fabricIds.size(), properties.size());
    for (size_t i = 0; i < count; ++i) {
        // A fabric deleted since (a bond taken off) is skipped.
        if (auto* fabric = dynamic_cast<Fabric*>(registry->Find(fabricIds[i])))
            RestorePhysicalProperty(*fabric, properties[i]);
    }
}

void RestorePhysicalProperty(Fabric& fabric, const PatternPhysicalProperty& property)
{
    fabric.SetPhysicalProperty(property);
    // The setters send each value to the patterns of a running simulation
    // and derive the partial fabrics that follow this fabric again.
    fabric.AssignPhysicalProperty(property);
}

} // namespace Quilvane
