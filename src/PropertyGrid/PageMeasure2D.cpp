/*
 * Passes each selection to the shared editor base first, then shows the page while the list has
 * elements and hides it when the list is empty.
 */
#include "PropertyGrid/PageMeasure2D.h"

namespace Quilvane {

PageMeasure2D::PageMeasure2D(const PropertyPageContext& pageContext, QWidget* parent, KqPropertyItem* hostTitle)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
{
    (void)hostTitle;
    SetupPage(this, QStringLiteral("Measure2DProperty"), false);
}

PageMeasure2D::~PageMeasure2D() = default;

void PageMeasure2D::SetSelection(const std::vector<Element*>& elements)
{
    PropertyEditorUtil::SetSelection(elements);
    setVisible(!elements.empty());
}

} // namespace Quilvane
