#pragma once

#include <map>
#include <memory>

namespace Quilvane {

class AVPreset;
class MainFrameBase;
class ProgressManagerBase;

// What the windows and the input handlers keep in the Library: the
// interface layer's main frame and progress manager, the current tool and
// actions, the held keys and buttons, the 3D view's bindings, the interface
// scale and the flags of open dialogs, pop-ups and views.
class LibraryInterfaceState {
public:
    // Makes the 3D view's bindings with their defaults.
    LibraryInterfaceState();
    ~LibraryInterfaceState();
    LibraryInterfaceState(const LibraryInterfaceState&) = delete;
    LibraryInterfaceState& operator=(const LibraryInterfaceState&) = delete;

    // Not owned; installed and removed by the interface layer.
    MainFrameBase* mainFrame = nullptr;
    ProgressManagerBase* progressManager = nullptr;

    // The current 3D tool, the action of the current command and the
    // actions the main window registers for edit modes and tools.
    int current3DTool = 0;
    int currentCommandAction = 0;
    std::map<short, int> modeActions;
    std::map<int, int> toolActions;

    // Held keys (Qt key codes), modifier bits and mouse buttons.
    std::map<int, bool> keyMap;
    int heldKeyBits = 0;
    int heldMouseButtons = 0;
    bool contextMenuSuppressed = false;
    std::unique_ptr<AVPreset> viewControlPreset;

    bool messageBoxesEnabled = true;
    bool viewInteractionEnabled = true;
    bool renderFlag2D = false;
    bool popupOpen = false;
    bool patternSnapshotShown = false;
    bool modalDialogOpen = false;
    bool scriptConsoleOpen = false;
    bool titleBarSettingMode = false;
    bool dropEnabled = true;
    bool renderInitialising = false;
    bool smartPanning = true;
    bool multiViewCaptureClipboardCopy = false;

    // Screens and scale.
    bool resizingUIEnabled = true;
    bool widgetResizing = true;
    bool autoScreenResolution = true;
    float screenResolutionRatio = 1.0f;
    int lastScreenNumber = -1;
    double screenScale = 1.0;
    float iconScale3D = 1.0f;
};

} // namespace Quilvane
