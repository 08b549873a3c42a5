#pragma once

#include <vector>

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

namespace Quilvane {

class Element;
class TackLine;
template <class E>
class ThreadLengthEditorT;

// The property page of the selected line tacks ("LineTackProperty"): one
// row, the thread length of the tacks along the selected lines, in the
// display unit from 0 to 1000 mm. Both lines of a line tack read and write
// the same tacks; an edit is one undo step named after the row.
class LineTackPropertyWidget : public QWidget, public PropertyEditorUtil {
public:
    LineTackPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent);
    ~LineTackPropertyWidget() override;

    // Hidden for an empty selection; otherwise shown, and the row gets the
    // whole selection, of which it reads the tack lines alone (it hides
    // itself when there are none, as for end points alone).
    void SetSelection(const std::vector<Element*>& elements) override;

    ThreadLengthEditorT<TackLine>* GetThreadLengthEditor() const { return threadLengthEditor; }

private:
    ThreadLengthEditorT<TackLine>* threadLengthEditor = nullptr;
};

} // namespace Quilvane
