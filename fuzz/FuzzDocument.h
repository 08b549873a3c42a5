// The document of a fuzz target that opens whole files: what the program's
// document has (start-up services, an avatar manager, a pattern editor with
// the default fabric and first colourway, a scene), made once per process
// and emptied after each input so that the document stays small.
#pragma once

#include <memory>

#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace QuilvanixFuzz {

struct FuzzDocument {
    FuzzDocument()
    {
        using namespace Quilvane;
        InstallStartUpServices();
        RegisterDocumentElementKinds();
        Library* library = Library::GetInstance();
        library->SetAvatar(&avatar);
        library->CreateDefaultFabric();
        library->EnsureFirstColorway();
        editor = std::make_unique<PatternEditor>();
        if (library->GetPatternEditor() != editor.get())
            library->GetDocumentRoot().AddChild(editor.get());
    }

    // The cloth goes first: it lists the garment's patterns.
    void EmptyGarmentAndAvatars()
    {
        using namespace Quilvane;
        if (ClothControllerFactory* factory = GetClothControllerFactory())
            factory->DeleteClothController(true);
        editor->ClearEditor();
        editor->ClothItems::DeleteAll();
        editor->GetSubLayers().clear();
        avatar.Clear();
    }

    Quilvane::Avatar avatar;
    Quilvane::SceneGraph scene;
    std::unique_ptr<Quilvane::PatternEditor> editor;
};

} // namespace QuilvanixFuzz
