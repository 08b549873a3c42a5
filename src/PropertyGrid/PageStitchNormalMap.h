#pragma once

#include <vector>

#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"

class QLabel;

namespace Quilvane {

class Element;

// The normal-map part of the stitch at one position of the selected
// topstitch styles. Its rows are not built here: it shows a note that the
// stitch's normal map is edited with the style, and keeps the enabled state
// its host gives.
class PageStitchNormalMap : public QWidget, public PropertyEditorUtil {
    Q_OBJECT
public:
    PageStitchNormalMap(const PropertyPageContext& pageContext, QWidget* parent, int stitchIndex, int kind);
    ~PageStitchNormalMap() override;

    void SetSelection(const std::vector<Element*>& elements) override;
    // Keeps the elements and the state; the note follows the state.
    void SetElementsEnabled(const std::vector<Element*>& elements, bool enabled);

    int GetStitchIndex() const { return stitchIndex; }
    int GetKind() const { return kind; }
    bool IsElementsEnabled() const { return elementsEnabled; }
    QLabel* GetNote() const { return note; }

private:
    int stitchIndex = 0;
    int kind = 0;
    bool elementsEnabled = true;
    std::vector<Element*> enabledElements;
    QLabel* note = nullptr;
};

} // namespace Quilvane
