#pragma once

#include <vector>

#include <QString>

#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Fabric;

// A change of whole physical properties of fabrics (a preset chosen, a
// preset file read): each fabric's property as it was and as it became.
// Undo and redo put back the whole property of every fabric that still
// exists, so that values edited by hand before a preset was chosen come
// back with it; the values reach the running simulation through the
// fabric's setters.
class UnReSetPhysicalProperty : public UnReFunctionCloth {
public:
    // The fabrics in the order of the two lists, which are equally long.
    UnReSetPhysicalProperty(Editor2D* editor, const QString& text, const std::vector<Fabric*>& fabrics,
                            std::vector<PatternPhysicalProperty> before, std::vector<PatternPhysicalProperty> after);

    size_t GetFabricCount() const { return fabricIds.size(); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Apply(const std::vector<PatternPhysicalProperty>& properties) const;

    std::vector<unsigned int> fabricIds;
    std::vector<PatternPhysicalProperty> before;
    std::vector<PatternPhysicalProperty> after;
};

// Writes the property into the fabric as a whole (name, type code, curves
// and test data included) and sends its values through the setters.
void RestorePhysicalProperty(Fabric& fabric, const PatternPhysicalProperty& property);

} // namespace Quilvane
