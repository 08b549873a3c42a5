// The DXF source of the garment import.
#include <memory>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/Garment/GarmentReadState.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternAndRelatedToPattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// The base lines and notches are shown once a drawing brought them.
constexpr uint32_t kImportedDisplayBits = 0x40u | 0x80u;

} // namespace

bool PatternEditor::ImportDXFGarment(DXFImportOption& options, bool showMessages)
{
    Library* library = Library::GetInstance();
    GarmentReadState state(*this, options.add);
    // The import is an undo step even where it replaces the garment, so the
    // selection before it is kept then as well.
    if (!state.add)
        library->CollectSelectedElements(state.selectionBefore);
    PrepareGarmentRead(state);

    DXFLoader loader(options);
    library->SetProgressValue(30);
    if (!loader.Load(options.filePath)) {
        qCWarning(lcModel, "Garment import: \"%s\" could not be read as a DXF file", qUtf8Printable(options.filePath));
        if (showMessages)
            ShowMessageBox(QCoreApplication::translate("PatternEditor", "Failed to load the DXF file."));
        if (MainFrameBase* frame = library->GetMainFrame())
            frame->OnElementChanged(nullptr);
        return false;
    }
    library->SetProgressValue(50);
    loader.Convert();

    GradingRuleTable* table = nullptr;
    const bool imported = GetPatterns().ImportDXF(this, loader, table, state.patternBase);
    std::unique_ptr<GradingRuleTable> madeTable(table);
    if (!imported || GetPatterns().size() <= state.patternBase) {
        // Whatever the import made before it gave up leaves again.
        TakeBackGarmentRead(state);
        return false;
    }
    if (madeTable && madeTable->GetSizeCount() >= 1) {
        const QString tableName = madeTable->GetName();
        gradingRuleTables.push_back(madeTable.release());
        // The new patterns are graded by the file's table; those that were
        // there keep theirs.
        for (size_t i = state.patternBase; i < GetPatterns().size(); ++i) {
            if (auto* pattern = dynamic_cast<Pattern*>(GetPatterns()[i]))
                pattern->AssignGradingRuleTable(tableName, 0);
        }
    }
    RefreshReadPatterns(state);
    EnsureCurrentFabric();

    auto hierarchyAfter = std::make_unique<HierarchyDeposit>(this);
    ClothItems newItems;
    newItems.CollectNewItems(state.snapshot, *this);
    if (options.add) {
        for (Shape2D* pattern : newItems.GetPatterns()) {
            if (pattern)
                pattern->Select();
        }
    }
    const QString stepName = QCoreApplication::translate("PatternEditor", "Import DXF");
    auto record = std::make_unique<UnReChangePatternAndRelatedToPattern>(
        this, state.TakeRecordParts(stepName, newItems, std::move(hierarchyAfter)));
    if (options.optimizeCurveFit) {
        auto group = std::make_unique<UnReMultipleOperations>(this, stepName);
        group->Add(std::move(record));
        OptimizeAllCurvePoints(false, group.get());
        AddUndo(group.release());
    } else {
        AddUndo(record.release());
    }
    if (!options.add)
        SetSynchronizedPosition(curStackPos);

    SetDisplayFlagBits(kImportedDisplayBits);
    FitViewToPatterns();
    FinishGarmentRead(state);
    return true;
}

} // namespace Quilvane
