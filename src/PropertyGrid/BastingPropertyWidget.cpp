#include "PropertyGrid/BastingPropertyWidget.h"

#include "PropertyGrid/ThreadLengthEditorT.h"
#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

BastingPropertyWidget::BastingPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
{
    SetupPage(this, QStringLiteral("Basting Properties"), true);
    setWindowFlags(Qt::FramelessWindowHint);
    threadLengthEditor = new ThreadLengthEditorT<Basting>(pageContext.library, this);
    AddRow(threadLengthEditor, true);
    AddSpacer();
    hide();
}

BastingPropertyWidget::~BastingPropertyWidget() = default;

void BastingPropertyWidget::SetSelection(const std::vector<Element*>& elements)
{
    if (elements.empty()) {
        PropertyEditorUtil::SetSelection(elements);
        hide();
        return;
    }
    show();
    PropertyEditorUtil::SetSelection(elements);
}

} // namespace Quilvane
