#include "PropertyGrid/PageMaterial.h"

#include <QLabel>
#include <QVBoxLayout>

#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

PageMaterial::PageMaterial(const PropertyPageContext& pageContext, int face, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , face(face)
{
    SetupPage(this, QStringLiteral("PageMaterial"), false);
    note = new QLabel(tr("The face material cannot be edited on this page."), this);
    note->setObjectName(QStringLiteral("MaterialNote"));
    note->setWordWrap(true);
    GetBaseLayout()->addWidget(note);
    AddSpacer();
}

PageMaterial::~PageMaterial() = default;

} // namespace Quilvane
