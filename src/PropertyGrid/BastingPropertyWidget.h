#pragma once

#include <vector>

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

namespace Quilvane {

class Basting;
class Element;
template <class E>
class ThreadLengthEditorT;

// The property page of the selected tacks ("BastingProperty"): one row, the
// thread length of tacks and tacks on the avatar in the display unit, from 0
// to 1000 mm. An edit reaches exactly the selected bastings (they have no
// twins) as one undo step named after the row.
class BastingPropertyWidget : public QWidget, public PropertyEditorUtil {
public:
    BastingPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent);
    ~BastingPropertyWidget() override;

    // Hidden for an empty selection; otherwise shown, and the row gets the
    // whole selection, of which it reads the bastings alone (it hides itself
    // when there are none).
    void SetSelection(const std::vector<Element*>& elements) override;

    ThreadLengthEditorT<Basting>* GetThreadLengthEditor() const { return threadLengthEditor; }

private:
    ThreadLengthEditorT<Basting>* threadLengthEditor = nullptr;
};

} // namespace Quilvane
