/*
 * Deletes buttons and button holes, either all of the garment's or those on given shapes, as
 * undoable steps. DeleteAllButtons selects the pieces itself and hands over to DeleteButtons,
 * which otherwise selects the pieces lying on the given shapes. The library's selection is the
 * shared state: DeleteClothItems removes what is selected, so the selecting must come first. Both
 * methods gather their records in a group of their own, which Finish passes to the caller's group
 * or to the undo stack.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

QString DeleteButtonText()
{
    return QCoreApplication::translate("PatternEditor", "Delete Button");
}

// The garment's buttons, then its button holes.
std::vector<Shape2D*> CollectButtonPieces(const ClothItems& garment)
{
    std::vector<Pattern*> heads;
    garment.CollectButtonHeads(heads);
    std::vector<PrintTexture*> holes;
    garment.CollectButtonHoles(holes);
    std::vector<Shape2D*> pieces(heads.begin(), heads.end());
    pieces.insert(pieces.end(), holes.begin(), holes.end());
    return pieces;
}

// A button lies on the pattern its sewing area is anchored to, a button
// hole on the pattern that carries it.
bool LiesOn(Shape2D* piece, Shape2D* shape)
{
    // A button that has no anchor line yet falls through to the owner test below.
    if (auto* button = dynamic_cast<ButtonBase*>(piece))
        if (IPatternPiece* anchor = button->GetFirstAnchorLine())
            return anchor == dynamic_cast<IPatternPiece*>(shape);
    // The first half keeps a piece that is itself among the shapes from counting as lying on
    // itself.
    return piece != shape && piece->GetOwnerPattern() == shape;
}

void Finish(PatternEditor& editor, std::unique_ptr<UnReMultipleOperations> group, UnReMultipleOperations* parent)
{
    // An empty group is freed here, so that no step without effect reaches the undo stack.
    if (group->Count() == 0)
        return;
    if (parent)
        parent->Add(std::move(group));
    else
        editor.AddUndo(group.release());
}

} // namespace

bool PatternEditor::DeleteAllButtons(UnReMultipleOperations* parent)
{
    const std::vector<Shape2D*> pieces = CollectButtonPieces(*this);
    if (pieces.empty())
        return false;
    Library* library = Library::GetInstance();
    auto group = std::make_unique<UnReMultipleOperations>(this, DeleteButtonText());
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    for (Shape2D* piece : pieces)
        piece->Select();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    group->Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
    // The pieces are selected already, so the shapes passed are not looked at.
    DeleteButtons(std::vector<Shape2D*>(GetPatterns().begin(), GetPatterns().end()), true, false, group.get());
    Finish(*this, std::move(group), parent);
    return true;
}

// With keep the pieces are only selected, not deleted. DeleteClothItems calls it that way before
// its own removal; with keep false there, the two methods would go on calling each other as long
// as a piece is selected.
void PatternEditor::DeleteButtons(const std::vector<Shape2D*>& shapes, bool alreadySelected, bool keep,
                                  UnReMultipleOperations* parent)
{
    Library* library = Library::GetInstance();
    auto group = std::make_unique<UnReMultipleOperations>(this, DeleteButtonText());
    const std::vector<Shape2D*> pieces = CollectButtonPieces(*this);

    if (!alreadySelected) {
        std::vector<SelectedElement> before;
        library->CollectSelectedElements(before);
        bool changed = false;
        for (Shape2D* piece : pieces) {
            // A piece selected before needs no change, so a call that selects nothing new adds no
            // selection record.
            if (piece->IsSelected())
                continue;
            if (std::any_of(shapes.begin(), shapes.end(), [piece](Shape2D* shape) { return LiesOn(piece, shape); })) {
                piece->Select();
                changed = true;
            }
        }
        if (changed) {
            std::vector<SelectedElement> after;
            library->CollectSelectedElements(after);
            group->Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
        }
    }

    // Each button here is one placement: a selected one goes whole.
    if (!keep && std::any_of(pieces.begin(), pieces.end(), [](Shape2D* piece) { return piece->IsSelected(); })) {
        // Collected after the selecting above, so that the deletion's record starts where the
        // selection record ends.
        std::vector<SelectedElement> selection;
        library->CollectSelectedElements(selection);
        DeleteClothItems(ClothItems(*this), selection, group.get());
    }
    Finish(*this, std::move(group), parent);
}

} // namespace Quilvane
