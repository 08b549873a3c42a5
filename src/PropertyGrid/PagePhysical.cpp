#include "PropertyGrid/PagePhysical.h"

#include <QLabel>
#include <QVBoxLayout>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

namespace {

// Pattern, segment and fabric: the elements whose physical property the page
// would show.
bool CarriesPhysicalProperty(const Element* element)
{
    const int type = element->GetType();
    return type == 15 || type == 17 || type == 34;
}

} // namespace

PagePhysical::PagePhysical(const PropertyPageContext& pageContext, int kind, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , kind(kind)
{
    SetupPage(this, QStringLiteral("PagePhysical"), false);
    note = new QLabel(tr("The physical property cannot be edited on this page."), this);
    note->setObjectName(QStringLiteral("PhysicalNote"));
    note->setWordWrap(true);
    GetBaseLayout()->addWidget(note);
    AddSpacer();
}

PagePhysical::~PagePhysical() = default;

void PagePhysical::SetSelection(const std::vector<Element*>& elements)
{
    if (elements.empty()) {
        hide();
        return;
    }
    show();
    if (elements.front() != nullptr && CarriesPhysicalProperty(elements.front()))
        PropertyEditorUtil::SetSelection(elements);
}

} // namespace Quilvane
