// What the cloth takes again when the 2D garment is synchronised with it
// without being recreated (changed lines) and after it was recreated (the
// trims along rebuilt patterns).

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// From this level a pattern was rebuilt with the cloth.
constexpr int kRebuiltLevel = 5;

} // namespace

void ClothController::RefreshPatterns(const std::vector<Pattern*>& patterns)
{
    std::vector<Pattern*> held;
    for (Pattern* pattern : patterns) {
        if (pattern && GetPatternIndex(pattern) >= 0)
            held.push_back(pattern);
    }
    RefreshAttachedItems(held, false, Mat4Identity());
    // Taped and rubber-band lines may have changed with the patterns' lines.
    ReapplyLineSettings(true);
}

void ClothController::ClearTrimMarks()
{
    // The trims are the pattern editor's; without one there is nothing to
    // lay again.
    ClothItems* editor = Library::GetInstance()->GetPatternEditorItems();
    if (!editor)
        return;
    std::vector<Pattern*> changed;
    for (Shape2D* shape : editor->GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && pattern->GetUpdateLevel() >= kRebuiltLevel)
            changed.push_back(pattern);
    }
    std::vector<Binding*> rebuilt;
    for (Binding* binding : editor->GetKindItems<Binding>()) {
        bool all = false;
        if (binding && binding->IsOnPatterns(changed, all))
            rebuilt.push_back(binding);
    }
    RefreshBindings(rebuilt);
    RefreshAllPipings();
    RefreshAllZippers();
}

} // namespace Quilvane
