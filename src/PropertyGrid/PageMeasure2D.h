#pragma once

#include <vector>

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

namespace Quilvane {

class Element;
class KqPropertyItem;

// The "2D Measurements" rows that a host page nests in its section: which of
// the eight distance lines the measure of the selection draws, towards the
// shape's centre and towards its outline. The host hands it the selection;
// the page decides which of its two sections show.
class PageMeasure2D : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    // The host's title item is where the host placed the page; the page does
    // not use it.
    PageMeasure2D(const PropertyPageContext& pageContext, QWidget* parent, KqPropertyItem* hostTitle);
    ~PageMeasure2D() override;

    void SetSelection(const std::vector<Element*>& elements) override;

    KqPropertyItem* GetCenterSection() const { return centerSection; }
    KqPropertyItem* GetOutlineSection() const { return outlineSection; }
    bool IsOnButtonPage() const { return buttonPage; }

private:
    KqPropertyItem* centerSection = nullptr;
    KqPropertyItem* outlineSection = nullptr;
    bool buttonPage = false;
};

} // namespace Quilvane
