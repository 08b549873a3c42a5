#pragma once

#include <vector>

#include <QString>

#include "KqWidget/KqEditObj.h"
#include "PropertyGrid/KqSubPropertyItemT.h"

namespace Quilvane {

// The custom-OBJ row bound to the OBJ path of element type E. A refresh only
// keeps the elements; the path it shows is the one last chosen. The row's
// owner applies a chosen file, so that one pick makes one undo step.
template <class E, class V = QString>
class KqEditObjT : public KqEditObj, public KqSubPropertyItemT {
public:
    KqEditObjT(PropertyGetter<E, V> getter, const QString& caption, QWidget* parent)
        : KqEditObj(caption, parent)
        , getter(getter)
    {
    }

    void SetElements(const std::vector<Element*>& elements) override
    {
        SetSelectedElements(elements);
        bool found = false;
        for (Element* element : elements)
            found = found || dynamic_cast<E*>(element) != nullptr;
        label->setStyleSheet(ColorStyle());
        SetEnabledUnlessLocked(found && !IsItemHidden());
    }

    // Not editable: the preview is renamed so that the style sheets leave it
    // alone, and the buttons are off.
    void SetEditable(bool editable)
    {
        lbModif->setObjectName(editable ? QStringLiteral("lbModif") : QStringLiteral("lbModif Not Using"));
        lbModif->setEnabled(editable);
        btModif->setEnabled(editable);
        btDelete->setEnabled(editable);
        SetItemEnabled(editable);
        label->setStyleSheet(ColorStyle());
    }

    // The first shown element's path, empty without one.
    V GetFirstValue() const
    {
        for (Element* element : GetSelectedElements()) {
            if (E* typed = dynamic_cast<E*>(element))
                return (typed->*getter)();
        }
        return V();
    }

private:
    PropertyGetter<E, V> getter = nullptr;
};

} // namespace Quilvane
