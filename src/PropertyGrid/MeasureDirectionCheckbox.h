#pragma once

#include <QString>

#include "PropertyGrid/KqCheckbox.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

class QWidget;

namespace Quilvane {

// A measure direction row: it reads and writes one direction code of the
// measures the selection designates, and its undo record names those very
// measures, so that undoing after the selection changed still puts back the
// flags it changed.
class MeasureDirectionCheckbox : public KqCheckboxT<Shape2D> {
public:
    MeasureDirectionCheckbox(int code, PropertySetter<Shape2D, bool> setter, PropertyGetter<Shape2D, bool> getter,
                             const QString& label, QWidget* parent);

    void OnCheckValue() override;

    int GetCode() const { return code; }

private:
    // Writes the state to the designated measures of every selected shape
    // and its twins, each measure once, with one record of their states
    // before.
    void Apply(bool shown);

    int code;
};

} // namespace Quilvane
