// The 2D window's commands that link the selected patterns as symmetric
// twins or instances of the current one.

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnInstantiation()
{
    OnInstantiationOrSymmetrization(false, false);
}

void QtView2D::OnSymmetrization()
{
    OnInstantiationOrSymmetrization(true, false);
}

void QtView2D::OnSymmetrizationWithSewing()
{
    OnInstantiationOrSymmetrization(true, true);
}

void QtView2D::OnInstantiationOrSymmetrization(bool symmetrize, bool withSewing)
{
    if (m_PatternEditor == nullptr)
        return;
    RecordSenderAction();
    m_PatternEditor->InstantiateOrSymmetrize(m_PatternEditor->GetPickedShape(), symmetrize, withSewing);
    Library::GetInstance()->ClearCurrentAction();
}

} // namespace Quilvane
