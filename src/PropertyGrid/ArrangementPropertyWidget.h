#pragma once

#include <vector>

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

namespace Quilvane {

class Element;
class KqPropertyItem;
class KqSubPropertyItemT;
class Pattern;
template <class E, class V>
class KqComboBoxT;

// The "Arrangement" rows that the pattern page nests in its section: the
// arrangement point a pattern sits on, and, once it sits on one, its shape
// style, its position and offset on the point's volume (an average over the
// selected patterns) and its orientation. The host hands it the selection.
class ArrangementPropertyWidget : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    ArrangementPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent);
    ~ArrangementPropertyWidget() override;

    void SetSelection(const std::vector<Element*>& elements) override;

    KqComboBoxT<Pattern, int>* GetPointEditor() const { return pointEditor; }
    // "Shape Style", "Position X", "Position Y", "Offset", "Orientation".
    const std::vector<KqPropertyItem*>& GetDependentRows() const { return dependentRows; }
    const std::vector<KqSubPropertyItemT*>& GetListSliders() const { return listSliders; }

private:
    QWidget* parentWidget = nullptr;
    KqComboBoxT<Pattern, int>* pointEditor = nullptr;
    std::vector<KqPropertyItem*> dependentRows;
    std::vector<KqSubPropertyItemT*> listSliders;
};

} // namespace Quilvane
