#pragma once

#include <vector>

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

class QLabel;

namespace Quilvane {

class Element;

// The physical-property page nested in the fabric page (kind 0, the fabric),
// in the pattern page's bond and put-over rows (kind 1, the partial fabric of
// bonded or skived shapes) and in its seam-taping row (kind 2, the taping
// fabric of taped segments). It keeps the elements last handed to it and
// shows, in place of the physical-property rows, a note that they cannot be
// edited here.
class PagePhysical : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    enum Kind { FabricKind = 0, PartialFabricKind = 1, TapingFabricKind = 2 };

    PagePhysical(const PropertyPageContext& pageContext, int kind, QWidget* parent);
    ~PagePhysical() override;

    // An empty list hides the page; any other shows it and keeps the list
    // when its first element is a pattern, a segment or a fabric.
    void SetSelection(const std::vector<Element*>& elements) override;

    int GetKind() const { return kind; }
    QLabel* GetNote() const { return note; }

private:
    int kind = FabricKind;
    QLabel* note = nullptr;
};

} // namespace Quilvane
