#pragma once

#include <vector>

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

namespace Quilvane {

class Element;
class KqPropertyItem;
class SeamLinePairGroup;
template <class E, class V>
class KqComboBoxT;
template <class E, class V>
class KqDoubleSpinboxT;
template <class E, class V>
class KqSpinSliderT;
template <class E>
class KqCheckboxT;

// The sewing page of the selected seam groups ("SeamLinePairGroupProperty"):
// name, sewing line type with the fold strength and angle of the sewn edge,
// the sub-layer rows (only when the sub-layer switch was on when the page
// was built) and the look of the 3D seam line. Each edit reaches the selected
// groups and their mirrored twins as one undo step named after its row.
class SeamLinePairGroupPropertyWidget : public QWidget, public PropertyEditorUtil {
public:
    SeamLinePairGroupPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent);
    ~SeamLinePairGroupPropertyWidget() override;

    // Hidden for an empty selection. The fold rows are editable only while
    // the sewing line type is ordinary sewing.
    void SetSelection(const std::vector<Element*>& elements) override;

    KqPropertyItem* GetSewingLineTypeRow() const { return sewingLineTypeRow; }
    KqComboBoxT<SeamLinePairGroup, int>* GetSewingLineTypeEditor() const { return sewingLineTypeEditor; }
    KqSpinSliderT<SeamLinePairGroup, int>* GetFoldStrengthEditor() const { return foldStrengthEditor; }
    KqSpinSliderT<SeamLinePairGroup, int>* GetFoldAngleEditor() const { return foldAngleEditor; }
    // Null without the sub-layer rows.
    KqPropertyItem* GetSubLayerRow() const { return subLayerRow; }
    KqCheckboxT<SeamLinePairGroup>* GetSubLayerEditor() const { return subLayerEditor; }
    KqCheckboxT<SeamLinePairGroup>* GetReverseDirectionEditor() const { return reverseDirectionEditor; }
    KqComboBoxT<SeamLinePairGroup, int>* GetSubLayerFaceEditor() const { return subLayerFaceEditor; }
    KqSpinSliderT<SeamLinePairGroup, int>* GetIntensityEditor() const { return intensityEditor; }
    KqDoubleSpinboxT<SeamLinePairGroup, float>* GetThicknessEditor() const { return thicknessEditor; }

private:
    void AddSubLayerRows();
    void AddSeamLineRows();

    KqPropertyItem* sewingLineTypeRow = nullptr;
    KqComboBoxT<SeamLinePairGroup, int>* sewingLineTypeEditor = nullptr;
    KqSpinSliderT<SeamLinePairGroup, int>* foldStrengthEditor = nullptr;
    KqSpinSliderT<SeamLinePairGroup, int>* foldAngleEditor = nullptr;
    KqPropertyItem* subLayerRow = nullptr;
    KqCheckboxT<SeamLinePairGroup>* subLayerEditor = nullptr;
    KqCheckboxT<SeamLinePairGroup>* reverseDirectionEditor = nullptr;
    KqComboBoxT<SeamLinePairGroup, int>* subLayerFaceEditor = nullptr;
    KqSpinSliderT<SeamLinePairGroup, int>* intensityEditor = nullptr;
    KqDoubleSpinboxT<SeamLinePairGroup, float>* thicknessEditor = nullptr;
};

} // namespace Quilvane
