#pragma once

#include <memory>

#include <QString>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

class Element;
class Fabric;

// A rename in the object browser or a library list: of an element (held by
// its ID; a deleted one is passed over), or of a fabric (held by a
// reference while the record exists). Undo gives the old name back, redo
// the new one, and the list that shows the item follows.
class UnReEditNameInObjectBrowser : public UnReFunction {
public:
    UnReEditNameInObjectBrowser(Editor2D* editor, Element* element, const QString& oldName, const QString& newName);
    UnReEditNameInObjectBrowser(Editor2D* editor, std::shared_ptr<Fabric> fabric, const QString& oldName,
                                const QString& newName);

protected:
    void UndoChange(Editor2D* editor) override { Rename(editor, true); }
    void RedoChange(Editor2D* editor) override { Rename(editor, false); }

private:
    void Rename(Editor2D* editor, bool undo);

    SelectedElement element;
    std::shared_ptr<Fabric> fabric;
    QString oldName;
    QString newName;
    bool isFabric = false;
};

} // namespace Quilvane
