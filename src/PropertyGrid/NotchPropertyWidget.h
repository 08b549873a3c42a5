#pragma once

#include <vector>

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

namespace Quilvane {

class Element;
class KqPropertyItem;
class Notch;
template <class E, class V>
class KqComboBoxT;
template <class E, class V>
class KqDoubleSpinboxT;
template <class E>
class KqCheckboxT;

// The property page of the selected notches ("NotchProperty"): name, shape,
// angle mode with the angle itself, direction at a corner and flip. Each
// edit reaches the selected notches, their symmetric twins and instanced
// copies as one undo step named after its row.
class NotchPropertyWidget : public QWidget, public PropertyEditorUtil {
public:
    NotchPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent);
    ~NotchPropertyWidget() override;

    // Shown for a selection that holds a notch; the editors get its notches
    // alone. The Direction row shows when a notch can choose a direction,
    // the angle value only when every notch has a custom angle.
    void SetSelection(const std::vector<Element*>& elements) override;

    KqComboBoxT<Notch, int>* GetTypeEditor() const { return typeEditor; }
    KqComboBoxT<Notch, int>* GetAngleModeEditor() const { return angleModeEditor; }
    KqDoubleSpinboxT<Notch, float>* GetAngleValueEditor() const { return angleValueEditor; }
    KqComboBoxT<Notch, int>* GetDirectionEditor() const { return directionEditor; }
    KqPropertyItem* GetDirectionRow() const { return directionRow; }
    KqCheckboxT<Notch>* GetFlipEditor() const { return flipEditor; }

private:
    KqComboBoxT<Notch, int>* typeEditor = nullptr;
    KqComboBoxT<Notch, int>* angleModeEditor = nullptr;
    KqDoubleSpinboxT<Notch, float>* angleValueEditor = nullptr;
    KqComboBoxT<Notch, int>* directionEditor = nullptr;
    KqPropertyItem* directionRow = nullptr;
    KqCheckboxT<Notch>* flipEditor = nullptr;
};

} // namespace Quilvane
