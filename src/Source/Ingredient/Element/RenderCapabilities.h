#pragma once

#include <cstdint>

namespace Quilvane {

// The OpenGL limits and version of the process's drawing context, filled
// once when the 3D view sets OpenGL up. The top five texture image units
// are reserved for the maps every shaded frame binds; each unit number is an
// offset from GL_TEXTURE0.
class RenderCapabilities {
public:
    static RenderCapabilities* GetInstance();

    // Sets the limits and derives the reserved units from the number of
    // texture image units.
    void SetLimits(int32_t vertexAttributes, int32_t textureImageUnits, int32_t textureCoordinates,
                   int32_t colorAttachments, int32_t samples);
    // Integer at the start of the version text, and the integer from its
    // third character; both stay as they are unless the text is longer than
    // two characters.
    void SetVersion(const char* versionText);
    // The same rule as SetVersion, for callers with their own text.
    static void ParseVersion(const char* versionText, int32_t& major, int32_t& minor);

    int32_t GetShadowMapUnit() const { return shadowMapUnit; }
    int32_t GetSeamPuckeringNormalUnit() const { return seamPuckeringNormalUnit; }
    int32_t GetEnvironmentUnit() const { return environmentUnit; }
    int32_t GetPrefilteredEnvironmentUnit() const { return prefilteredEnvironmentUnit; }
    int32_t GetAmbientOcclusionUnit() const { return ambientOcclusionUnit; }
    int32_t GetMaxVertexAttributes() const { return maxVertexAttributes; }
    int32_t GetMaxTextureImageUnits() const { return maxTextureImageUnits; }
    int32_t GetMaxTextureCoordinates() const { return maxTextureCoordinates; }
    int32_t GetMaxColorAttachments() const { return maxColorAttachments; }
    int32_t GetMaxSamples() const { return maxSamples; }
    int32_t GetMajorVersion() const { return majorVersion; }
    int32_t GetMinorVersion() const { return minorVersion; }

private:
    RenderCapabilities() = default;

    int32_t shadowMapUnit = 0;
    int32_t seamPuckeringNormalUnit = 0;
    int32_t environmentUnit = 0;
    int32_t prefilteredEnvironmentUnit = 0;
    int32_t ambientOcclusionUnit = 0;
    int32_t maxVertexAttributes = 0;
    int32_t maxTextureImageUnits = 0;
    int32_t maxTextureCoordinates = 0;
    int32_t maxColorAttachments = 0;
    int32_t maxSamples = 0;
    int32_t majorVersion = 0;
    int32_t minorVersion = 0;
};

} // namespace Quilvane
