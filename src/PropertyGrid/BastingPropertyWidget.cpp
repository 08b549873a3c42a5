#include "PropertyGrid/BastingPropertyWidget.h"

#include <QCoreApplication>

#include "PropertyGrid/BastingThreadLengthEditor.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

constexpr int kCentimetre = 3;
constexpr int kMillimetre = 4;
constexpr float kLongestThreadMillimetres = 1000.0f;

QString Text(const char* text)
{
    return QCoreApplication::translate("BastingPropertyWidget", text);
}

} // namespace

QString BastingPropertyWidget::ThreadLengthCaption(int unitCode)
{
    if (unitCode == kMillimetre)
        return Text("Thread Length (mm)");
    if (unitCode == kCentimetre)
        return Text("Thread Length (cm)");
    return Text("Thread Length (inch)");
}

BastingPropertyWidget::BastingPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
{
    SetupPage(this, QStringLiteral("Basting Properties"), true);
    setWindowFlags(Qt::FramelessWindowHint);

    // The unit is fixed for the run before the pages are built.
    Library* library = pageContext.library;
    const int unit = library != nullptr ? library->GetCurrentUnitRef() : kMillimetre;
    threadLengthEditor = new BastingThreadLengthEditor(ThreadLengthCaption(unit), this);
    AddRow(threadLengthEditor, true);

    const double longest =
        library != nullptr ? library->ToDisplayUnit(kLongestThreadMillimetres) : kLongestThreadMillimetres;
    const double shortest = library != nullptr ? library->ToDisplayUnit(0.0f) : 0.0;
    threadLengthEditor->SetRange(shortest, longest);
    // After the range, so that the maximum shows rounded to the unit's
    // decimals (39.370 inch).
    threadLengthEditor->ConnectSignals(false);
    threadLengthEditor->doubleSpinBox->setDecimals(library != nullptr ? library->GetUnitDecimals() : 1);
    threadLengthEditor->ConnectSignals(true);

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
