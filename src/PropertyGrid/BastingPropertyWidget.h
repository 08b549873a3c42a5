#pragma once

#include "PropertyGrid/ThreadLengthPropertyWidgetT.h"

namespace Quilvane {

// The property page of the selected tacks ("BastingProperty"): one row, the
// thread length of tacks and tacks on the avatar in the display unit, from 0
// to 1000 mm. An edit reaches exactly the selected bastings (they have no
// twins) as one undo step named after the row.
class BastingPropertyWidget : public ThreadLengthPropertyWidgetT<Basting> {
public:
    BastingPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent);
    ~BastingPropertyWidget() override;
};

} // namespace Quilvane
