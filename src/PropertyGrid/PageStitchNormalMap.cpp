/*
 * Shows a single word-wrapped note in place of editing rows, passes each selection to the shared
 * editor base, and greys the note out or in with the state its host hands over.
 */
#include "PropertyGrid/PageStitchNormalMap.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Quilvane {

PageStitchNormalMap::PageStitchNormalMap(const PropertyPageContext& pageContext, QWidget* parent, int index,
                                         int pageKind)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , stitchIndex(index)
    , kind(pageKind)
{
    SetupPage(this, QStringLiteral("PageStitchNormalMap"), false);
    note = new QLabel(tr("The stitch's normal map cannot be edited here."), this);
    note->setObjectName(QStringLiteral("stitchNormalMapNote"));
    note->setWordWrap(true);
    GetBaseLayout()->addWidget(note);
}

PageStitchNormalMap::~PageStitchNormalMap() = default;

void PageStitchNormalMap::SetSelection(const std::vector<Element*>& elements)
{
    PropertyEditorUtil::SetSelection(elements);
}

void PageStitchNormalMap::SetElementsEnabled(const std::vector<Element*>& elements, bool enabled)
{
    // Keeps the pointers without owning the elements; SetSelection does not touch this list, so it
    // can differ from the page's selection.
    enabledElements = elements;
    elementsEnabled = enabled;
    note->setEnabled(enabled);
}

} // namespace Quilvane
