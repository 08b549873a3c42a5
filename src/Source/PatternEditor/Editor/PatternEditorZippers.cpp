#include <memory>

#include <QCoreApplication>

#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

Zipper* PatternEditor::FindZipper(const Element* element) const
{
    if (element == nullptr)
        return nullptr;
    for (Zipper* zipper : GetKindItems<Zipper>())
        if (zipper != nullptr && zipper->Contains(element))
            return zipper;
    return nullptr;
}

bool PatternEditor::AddZipper(std::unique_ptr<Zipper> zipper)
{
    if (!zipper)
        return false;
    bool built = false;
    // The garment as it stands goes into the record; undo brings it back
    // without the zipper, its strips and its seams.
    std::unique_ptr<UnReFunction> record = RecordRemoval(QCoreApplication::translate("PatternEditor", "Add Zipper"),
                                                         true, [&](ClothItems&) { built = zipper->Build(); });
    if (!built)
        return false;
    Zipper* added = zipper.release();
    GetKindItems<Zipper>().push_back(added);
    Library::GetInstance()->ClearSelection();
    added->SelectUnlessLinkedSelected();
    AddUndo(std::move(record));
    return true;
}

} // namespace Quilvane
