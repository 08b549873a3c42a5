#pragma once

#include <cstdint>
#include <cstdio>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Transform/HeldElement.h"

namespace Quilvane {

class Pattern;
class PatternList;
class SeamLinePairGroupList;

// A piping trim along pattern lines; the garment container holds and deletes
// it. One pattern (the piping pattern, a tube around the lines) stands for
// the whole piping; the piping holds one reference on it.
class Piping : public Element {
public:
    static constexpr int kElementType = 49;
    static constexpr const char* kGarmentListKey = "listPiping";

    // Type 49, name "Piping_<ID>", the default sizes.
    Piping();
    // Drops the reference on the pattern; the document's next purge frees it.
    ~Piping() override;
    Piping(const Piping&) = delete;
    Piping& operator=(const Piping&) = delete;

    // The piping pattern; null when none was made or it no longer exists.
    Pattern* GetPattern() const;
    // Takes a reference on the new pattern and releases the old one through
    // the Library.
    void SetPattern(Pattern* newPattern);

    int GetKind() const { return kind; }
    void SetKind(int value) { kind = value; }
    // Millimetres.
    float GetResolution() const { return resolution; }
    float GetDiameter() const { return diameter; }
    void SetResolution(float value) { resolution = value; }
    void SetDiameter(float value) { diameter = value; }
    // A piping is hidden while its pattern's render mesh is; without a
    // pattern or a render mesh it counts as shown and hiding does nothing.
    bool IsHidden() const;
    void SetHidden(bool hidden);
    // Selected itself (as the 3D picking selects it) or through its pattern.
    bool IsSelectedWithPattern() const;
    // Whether the piping lies on the cloth as last refreshed.
    bool IsUsable() const { return usable; }
    void SetUsable(bool value) { usable = value; }

    // The older garment stream's record (from version 235): the lines, the
    // piping pattern's position, the sewing groups' positions, resolution
    // and diameter, and from 248 the name. The lines and groups are read to
    // stay in step and checked, not kept: the piping follows its pattern.
    // False when the stream ends early or a line is refused; a position
    // that names no piping pattern leaves the pattern unset (with a log
    // line).
    bool LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int patternOffset,
                    const SeamLinePairGroupList& groups, unsigned int groupOffset);

private:
    HeldElement pattern;
    int kind = 0;
    float resolution = 1.5f;
    float diameter = 3.0f;
    bool usable = true;
};

} // namespace Quilvane
