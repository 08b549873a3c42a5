/*
 * Stores the driver limits and version in one shared object and derives from the limits the
 * texture units reserved at the top of the range. SetLimits and SetVersion are independent of each
 * other, and values not yet set read as 0.
 */
#include "Source/Ingredient/Element/RenderCapabilities.h"

#include <cstring>

namespace Quilvane {

namespace {

// The leading digits of text as a number (0 without any); saturates instead
// of overflowing on absurd driver texts.
int32_t LeadingInteger(const char* text)
{
    int32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Tested before the multiplication, so the result stays at or below 1000009: 100000 still
        // takes one more digit, 100001 stops.
        if (value > 100000)
            break;
        value = value * 10 + (*text - '0');
    }
    return value;
}

} // namespace

RenderCapabilities* RenderCapabilities::GetInstance()
{
    static RenderCapabilities instance;
    return &instance;
}

void RenderCapabilities::SetLimits(int32_t vertexAttributes, int32_t textureImageUnits, int32_t textureCoordinates,
                                   int32_t colorAttachments, int32_t samples)
{
    maxVertexAttributes = vertexAttributes;
    maxTextureImageUnits = textureImageUnits;
    maxTextureCoordinates = textureCoordinates;
    maxColorAttachments = colorAttachments;
    maxSamples = samples;
    // With 16 units the reserved ones run from 15 down to 11.
    seamPuckeringNormalUnit = textureImageUnits - 1;
    environmentUnit = textureImageUnits - 2;
    prefilteredEnvironmentUnit = textureImageUnits - 3;
    ambientOcclusionUnit = textureImageUnits - 4;
    shadowMapUnit = textureImageUnits - 5;
}

void RenderCapabilities::ParseVersion(const char* versionText, int32_t& major, int32_t& minor)
{
    if (versionText == nullptr || std::strlen(versionText) <= 2)
        return;
    major = LeadingInteger(versionText);
    // For "4.6.0" the text from index 2 is "6.0", which gives minor 6.
    minor = LeadingInteger(versionText + 2);
}

void RenderCapabilities::SetVersion(const char* versionText)
{
    ParseVersion(versionText, majorVersion, minorVersion);
}

} // namespace Quilvane
