#pragma once

#include <memory>

namespace Quilvane {

class KqVariantMap;
class Pattern;

// The class of a pattern entry of the garment record. "uiPatternKind" names
// the classes this program writes; the class codes beside it ("enPatternType",
// then the older "uiPatternType") tell a curved pattern from a plain one and
// decide alone in records that have no kind.
//
// "enPatternType": 0 plain, 1 piping, 2 button head, 3 curved, 4 zipper
// teeth, 5 binding. "uiPatternType": 0 plain, 1 curved, 2 piping, 3 button
// head, 6 binding.
enum class PatternClassCode : int {
    Plain = 0,
    Piping = 1,
    ButtonHead = 2,
    Curved = 3,
    ZipperTeeth = 4,
    Binding = 5,
};
constexpr unsigned int kOlderPlainPatternType = 0;
constexpr unsigned int kOlderCurvedPatternType = 1;
constexpr unsigned int kOlderPipingPatternType = 2;
constexpr unsigned int kOlderButtonHeadType = 3;
constexpr unsigned int kOlderBindingPatternType = 6;

// The empty pattern of the class the entry names; never null.
std::unique_ptr<Pattern> MakeRecordPattern(const KqVariantMap& entry);
// Writes "uiPatternType" and "enPatternType" of the pattern.
void WritePatternClassCodes(KqVariantMap& entry, const Pattern& pattern);

} // namespace Quilvane
