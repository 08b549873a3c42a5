// Unfolding a half pattern about its selected outline line.
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMergeLine.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

namespace Quilvane {

namespace {

// Outline points the unfold mirrors are plain corners.
constexpr int kCornerPoint = 0;

// The one selected outline line of the garment's patterns and its pattern;
// false for none, several, or lines on several patterns.
bool FindSelectedFoldLine(const PatternList& patterns, Shape2D*& shape, Line*& line)
{
    shape = nullptr;
    line = nullptr;
    for (Shape2D* pattern : patterns) {
        if (!pattern)
            continue;
        for (Line* candidate : pattern->GetLineList()) {
            if (!candidate || !candidate->IsSelected())
                continue;
            if (line)
                return false;
            shape = pattern;
            line = candidate;
        }
    }
    return line != nullptr;
}

} // namespace

void PatternEditor::Unfold()
{
    const QString refusal =
        QCoreApplication::translate("PatternEditor", "Unfold cannot be applied to the selected segment.");
    Shape2D* shape = nullptr;
    Line* fold = nullptr;
    if (!FindSelectedFoldLine(GetPatterns(), shape, fold) || !shape->GetLineList().IsClosed()) {
        ShowMessageBox(refusal);
        return;
    }
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);

    auto snapshot = std::make_unique<UndoShapePointLine>();
    if (!shape->UnfoldAlongLine(snapshot.get(), fold, kCornerPoint)) {
        ShowMessageBox(refusal);
        return;
    }
    // The record decides who owns the new items (the outline while done,
    // the record while undone); the snapshot must not delete them too.
    auto newPoints = std::make_unique<PointList>(true);
    auto newLines = std::make_unique<LineList>(true);
    for (Point* point : *snapshot->GetNewPoints())
        newPoints->push_back(point);
    for (Line* line : *snapshot->GetNewLines())
        newLines->push_back(line);
    snapshot->GetNewPoints()->SetOwnsItems(false);
    snapshot->GetNewPoints()->clear();
    snapshot->GetNewLines()->SetOwnsItems(false);
    snapshot->GetNewLines()->clear();

    std::vector<UndoShapePointLine*> ring;
    GetInstanceTwins<UndoShapePointLine>(snapshot.get(), ring);
    for (UndoShapePointLine* member : ring)
        if (Shape2D* changed = member->GetShape())
            changed->SyncOwningCopies();

    // The fold line is gone: nothing stays selected or picked on it.
    if (shape->GetPickedLine() == fold)
        shape->SetPickedLine(nullptr);
    library->ClearSelection();

    auto record = UnReMergeLine::ForShape(this, shape, std::move(snapshot), std::move(newPoints), std::move(newLines),
                                          {}, std::move(before));
    auto group = std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("UnReFunction", "Unfold"));
    group->Add(std::move(record));
    AddUndo(std::move(group));
}

} // namespace Quilvane
