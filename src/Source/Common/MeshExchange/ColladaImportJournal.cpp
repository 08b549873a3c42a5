/*
 * Finds what a COLLADA read added to the Library by comparing the Library's lists with address
 * sets taken at construction. Rollback moves the new items out of the five lists, then deletes the
 * hierarchy, then the items; CountAdded makes the same comparison but changes nothing. The sets
 * own nothing, so the journal has to be built before the read registers its first item.
 */
#include "Source/Common/MeshExchange/ColladaImportJournal.h"

#include <vector>

#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

namespace {

template <class List>
void Remember(const List& list, std::set<const void*>& out)
{
    for (const auto* item : list)
        out.insert(item);
}

// Takes the items not in before out of the list (without deleting them)
// and returns them in list order.
template <class List>
auto TakeAdded(List& list, const std::set<const void*>& before)
{
    std::vector<typename List::value_type> added;
    // Bound by reference, so the erase below changes the Library's own list and not a copy.
    auto& items = static_cast<std::vector<typename List::value_type>&>(list);
    for (auto it = items.begin(); it != items.end();) {
        // Null entries stay in the list and never reach the deletes in Rollback.
        if (*it != nullptr && before.count(*it) == 0) {
            added.push_back(*it);
            // erase returns the next position, so the iterator advances only in the other branch.
            // With B and C new in A B C D, the list keeps A D and B C is returned.
            it = items.erase(it);
        } else {
            ++it;
        }
    }
    return added;
}

template <class List>
size_t CountNew(const List& list, const std::set<const void*>& before)
{
    size_t n = 0;
    for (const auto* item : list)
        n += item != nullptr && before.count(item) == 0 ? 1 : 0;
    return n;
}

} // namespace

// Remembered items must stay alive while the journal is in use: a new item at a reused address
// would pass for an old one.
ColladaImportJournal::ColladaImportJournal()
{
    Library* library = Library::GetInstance();
    Remember(library->GetMaterialShapes(), matShapes);
    Remember(library->GetControllers(), controllers);
    Remember(library->GetShapes(), shapes);
    Remember(library->GetMaterials(), materials);
    Remember(library->GetTextures(), textures);
}

void ColladaImportJournal::Rollback(AvatarRoot* root)
{
    Library* library = Library::GetInstance();
    // Taken out of the lists before anything is deleted, so that no list
    // names a freed item at any moment.
    const auto addedMatShapes = TakeAdded(library->GetMaterialShapes(), matShapes);
    const auto addedControllers = TakeAdded(library->GetControllers(), controllers);
    const auto addedShapes = TakeAdded(library->GetShapes(), shapes);
    const auto addedMaterials = TakeAdded(library->GetMaterials(), materials);
    const auto addedTextures = TakeAdded(library->GetTextures(), textures);

    // The hierarchy goes first, while the items taken off the lists still exist.
    if (root != nullptr) {
        Transformer3D* tree = root;
        Transformer3D::DeleteOwned(tree);
    }
    for (auto* item : addedMatShapes)
        delete item;
    for (auto* item : addedControllers)
        delete item;
    for (auto* item : addedShapes)
        delete item;
    for (auto* item : addedMaterials)
        delete item;
    for (auto* item : addedTextures)
        delete item;
}

size_t ColladaImportJournal::CountAdded() const
{
    Library* library = Library::GetInstance();
    return CountNew(library->GetMaterialShapes(), matShapes) + CountNew(library->GetControllers(), controllers) +
           CountNew(library->GetShapes(), shapes) + CountNew(library->GetMaterials(), materials) +
           CountNew(library->GetTextures(), textures);
}

} // namespace Quilvane
