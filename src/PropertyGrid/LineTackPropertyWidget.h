#pragma once

#include "PropertyGrid/ThreadLengthPropertyWidgetT.h"

namespace Quilvane {

// The property page of the selected line tacks ("LineTackProperty"): one
// row, the thread length of the tacks along the selected lines, in the
// display unit from 0 to 1000 mm. Both lines of a line tack read and write
// the same tacks; an edit is one undo step named after the row. End points
// alone leave the row hidden.
class LineTackPropertyWidget : public ThreadLengthPropertyWidgetT<TackLine> {
public:
    LineTackPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent);
    ~LineTackPropertyWidget() override;
};

} // namespace Quilvane
