#pragma once

#include <cstdint>

namespace Quilvane {

// The process-wide rendering switches the user picks: shadows, the shader
// path, vertex buffer objects, normal and bump maps, the multisampling
// sample count, and the premultiplied-alpha flag that off-screen captures
// set while they draw. Every drawing path reads it instead of keeping a
// copy. Made zero-filled on first use; GUI thread only.
class GraphicOption {
public:
    static GraphicOption* GetInstance();
    // Deletes the record; the next GetInstance makes a fresh one.
    static void DestroyInstance();

    bool GetViewShadow() const { return viewShadow; }
    bool GetUseShader() const { return useShader; }
    bool GetUseVBOs() const { return useVBOs; }
    bool GetUseNormalBump() const { return useNormalBump; }
    // 0 means no multisampling.
    int32_t GetSamples() const { return samples; }
    bool GetUsePremultipliedAlpha() const { return usePremultipliedAlpha; }

    // Each stores the value only when it differs.
    void SetViewShadow(bool value);
    void SetUseShader(bool value);
    void SetUseVBOs(bool value);
    void SetUseNormalBump(bool value);
    void SetSamples(int32_t value);
    void SetUsePremultipliedAlpha(bool value);

private:
    GraphicOption() = default;

    bool viewShadow = false;
    bool useShader = false;
    bool useVBOs = false;
    bool useNormalBump = false;
    int32_t samples = 0;
    bool usePremultipliedAlpha = false;
};

} // namespace Quilvane
