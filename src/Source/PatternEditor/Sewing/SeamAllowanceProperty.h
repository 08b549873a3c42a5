#pragma once

#include <QString>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

// A seam-allowance preset. The document keeps a list of them, the first
// named "None"; the line code gives them widths and corner kinds.
class SeamAllowanceProperty : public Element {
public:
    explicit SeamAllowanceProperty(const QString& name = QString()) { SetName(name); }
};

} // namespace Quilvane
