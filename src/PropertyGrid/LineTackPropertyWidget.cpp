#include "PropertyGrid/LineTackPropertyWidget.h"

#include "PropertyGrid/ThreadLengthEditorT.h"
#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

LineTackPropertyWidget::LineTackPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
{
    SetupPage(this, QStringLiteral("Line Tack Properties"), true);
    setWindowFlags(Qt::FramelessWindowHint);
    threadLengthEditor = new ThreadLengthEditorT<TackLine>(pageContext.library, this);
    AddRow(threadLengthEditor, true);
    AddSpacer();
    hide();
}

LineTackPropertyWidget::~LineTackPropertyWidget() = default;

void LineTackPropertyWidget::SetSelection(const std::vector<Element*>& elements)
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
