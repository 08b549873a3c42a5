// The document's lists of arrangement points and bounding volumes: adding a
// point and taking points and volumes out of their lists.
#include <algorithm>
#include <memory>

#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/PatternEditor/UnRe/UnReChangeSymmetry.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// Removes the first occurrence without deleting it: the lists do not own
// their items.
template <class T>
bool TakeOut(ElementVector<T*>& list, T* item)
{
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

} // namespace

void Library::AddArrangementPoint(Arrangement* point)
{
    if (point == nullptr)
        return;
    AddArrangement(point);
    if (avatarManager != nullptr)
        avatarManager->SetShowArrangementPoint(true);
}

void Library::DeleteArrangementPoints(const std::vector<Element*>& elements, UnReMultipleOperations* enclosing)
{
    ElementVector<Arrangement*>& points = GetArrangements();
    auto group = std::make_unique<UnReMultipleOperations>(nullptr, QStringLiteral("Delete Arrangement Point"));
    const size_t count = std::min(elements.size(), points.size());
    for (size_t i = 0; i < count; ++i) {
        // The lists hand over only their own elements; anything else is left.
        auto* point = dynamic_cast<Arrangement*>(elements[i]);
        if (point == nullptr)
            continue;
        if (point->GetPartner() != nullptr) {
            SymmetryPairVector unlinked;
            point->Unlink(unlinked);
            auto record = std::make_unique<UnReChangeSymmetry>(nullptr, SymmetryPairVector(), unlinked);
            // The link belongs with the points, which outlive the garment.
            record->SetKind(UnReKindAvatar);
            group->Add(std::move(record));
        }
        // Out of the list, nothing would clear its selection.
        if (TakeOut(points, point))
            point->Deselect();
    }
    if (avatarManager != nullptr)
        avatarManager->SetShowArrangementPoint(true);
    if (group->Count() == 0)
        return;
    if (enclosing != nullptr)
        enclosing->Add(std::move(group));
    else if (undoStackHolder != nullptr)
        undoStackHolder->AddUndo(std::move(group));
}

void Library::DeleteArrangementVolumes(const std::vector<Element*>& elements)
{
    ElementVector<Pan*>& pans = GetPans();
    const size_t count = std::min(elements.size(), pans.size());
    for (size_t i = 0; i < count; ++i) {
        auto* pan = dynamic_cast<Pan*>(elements[i]);
        if (pan != nullptr && TakeOut(pans, pan))
            pan->Deselect();
    }
    if (avatarManager != nullptr)
        avatarManager->SetShowArrangementVolume(true);
}

} // namespace Quilvane
