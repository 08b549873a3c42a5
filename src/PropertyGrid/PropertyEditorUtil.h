#pragma once

#include <vector>

#include "PropertyGrid/PropertyPageContext.h"

namespace Quilvane {

class Element;

// The page interface of the property editor dock: every property page is a
// QWidget with this as its second base. The main window hands the selection
// to the page through SetSelection; the rows, editors and page frame of a
// page are built by the page framework on top of this. The page edits the
// document of the context it is built with.
class PropertyEditorUtil {
public:
    explicit PropertyEditorUtil(const PropertyPageContext& pageContext) : context(pageContext) {}
    PropertyEditorUtil(const PropertyEditorUtil&) = delete;
    PropertyEditorUtil& operator=(const PropertyEditorUtil&) = delete;
    virtual ~PropertyEditorUtil();

    // Keeps the elements (not owned) as the page's selection.
    virtual void SetSelection(const std::vector<Element*>& elements);
    // The element type code of the library items the page edits.
    virtual void SetElementType(int type);

    const PropertyPageContext& GetContext() const { return context; }
    const std::vector<Element*>& GetSelection() const { return selection; }
    int GetElementType() const { return elementType; }

private:
    PropertyPageContext context;
    std::vector<Element*> selection;
    int elementType = 0;
};

} // namespace Quilvane
