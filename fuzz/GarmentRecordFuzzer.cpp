// Reads arbitrary bytes as a garment map into the pattern editor: opened
// into an empty editor, then added onto what that read, then the garment is
// written again. Whatever the map holds, reading must neither crash nor
// assert, and every item read must be one the editor's lists can write.
#include <cstddef>
#include <cstdint>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    RegisterDocumentElementKinds();
    KqVariantMap garment;
    if (!KqVariantMapFromBytes(garment, data, size))
        return 0;

    SetPatternEditorCast([](Element* element) { return dynamic_cast<PatternEditor*>(element); });
    SetPatternEditorItemsQuery([](PatternEditor* editor) -> ClothItems* { return editor; });
    Library* library = Library::GetInstance();
    library->AddFabric(std::make_shared<Fabric>(), false, false);
    {
        PatternEditor editor;
        if (library->GetPatternEditor() != &editor)
            library->GetDocumentRoot().AddChild(&editor);
        DXFImportOption options;
        editor.LoadGarmentRecord(garment, QString(), 1000, options, nullptr);
        const size_t opened = editor.GetPatterns().size();
        options.add = true;
        editor.LoadGarmentRecord(garment, QString(), 1000, options, nullptr);
        Check(editor.GetPatterns().size() >= opened);

        KqVariantMap written;
        Check(editor.SaveGarmentRecord(written));
        editor.ClearEditor();
        editor.ClothItems::DeleteAll();
        editor.GetSubLayers().clear();
    }
    Library::DestroyInstance();
    return 0;
}
