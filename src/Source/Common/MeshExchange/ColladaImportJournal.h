#pragma once

// What one COLLADA read registered with the Library, so that a read that
// fails can take all of it back: it remembers the items the Library's
// material-shape, controller, shape, material and texture lists held when
// the read began, and on rollback unregisters and deletes every item added
// since (whichever step of the read added it).

#include <cstddef>
#include <set>

namespace Quilvane {

class AvatarRoot;

class ColladaImportJournal {
public:
    // Remembers what the Library lists hold now.
    ColladaImportJournal();
    ColladaImportJournal(const ColladaImportJournal&) = delete;
    ColladaImportJournal& operator=(const ColladaImportJournal&) = delete;

    // Deletes the hierarchy (may be null), then unregisters and deletes
    // every listed item added since construction: material shapes and
    // controllers first, as they refer to shapes and materials, textures
    // last, as materials refer to them. The Library then holds what it held
    // before the read.
    void Rollback(AvatarRoot* root);
    // How many listed items were added since construction.
    size_t CountAdded() const;

private:
    std::set<const void*> matShapes;
    std::set<const void*> controllers;
    std::set<const void*> shapes;
    std::set<const void*> materials;
    std::set<const void*> textures;
};

} // namespace Quilvane
