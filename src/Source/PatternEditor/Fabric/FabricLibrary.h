#pragma once

#include <memory>
#include <vector>

#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

// An ordered list of shared fabric references. Copies copy the references,
// never the fabrics; one fabric may stand in several lists at once.
class FabricLibrary : public std::vector<std::shared_ptr<Fabric>> {
public:
    FabricLibrary() = default;
    FabricLibrary(std::initializer_list<std::shared_ptr<Fabric>> fabrics)
        : std::vector<std::shared_ptr<Fabric>>(fabrics)
    {
    }
    FabricLibrary(const FabricLibrary&) = default;
    FabricLibrary(FabricLibrary&&) = default;
    FabricLibrary& operator=(const FabricLibrary&) = default;
    FabricLibrary& operator=(FabricLibrary&&) = default;
    virtual ~FabricLibrary();

    // Releases every entry (a fabric goes with its last reference) and
    // empties the list.
    void Clear();
    // Position of the first entry holding that very fabric; -1 when absent.
    int IndexOf(const Fabric* fabric) const;
    // Removes the entry at index; a bad index is a programming error.
    void RemoveAt(int index);
    // Inserts before the entry at index (appends at index == size); a larger
    // index is a programming error.
    void InsertAt(int index, std::shared_ptr<Fabric> fabric);
    // Appends the listed and selected fabrics, in order; out is not emptied.
    void CollectSelected(FabricLibrary& out) const;
    void DeselectAll();

    // Clears the in-use mark of the fabrics of the list, then marks the
    // fabric of every pattern of the pattern editor and, unless editorOnly,
    // of the cloth controller (a fabric outside the list too).
    void UpdateInUseFlags(bool editorOnly);
    // The used-by-selected and used-by-snapshot flags of the Library's
    // fabrics, from the patterns of the pattern editor and the cloth
    // controller.
    static void UpdatePatternUsageFlags();
    // Every fabric back to a fresh fabric's values, as one step "Reset Fabric".
    void ResetFabrics();
    // Reads the fabric file into every fabric of the list (only the physical
    // property with physicalOnly); with recordUndo one step "Load Fabric".
    // A file that cannot be read changes no fabric, is reported to the user
    // and records nothing: false.
    bool LoadFabricFileIntoAll(const QString& path, bool recordUndo, bool showInBrowser, bool physicalOnly);
};

} // namespace Quilvane
