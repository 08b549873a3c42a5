#pragma once

#include <cstdint>

namespace Quilvane {

// Owns one OpenGL texture name: made with the object, deleted with it.
// Both need the context the name belongs to current.
class TextureNameGL {
public:
    TextureNameGL();
    virtual ~TextureNameGL();
    TextureNameGL(const TextureNameGL&) = delete;
    TextureNameGL& operator=(const TextureNameGL&) = delete;

    // 0 when no context was current at construction.
    uint32_t GetName() const { return name; }

private:
    uint32_t name = 0;
};

} // namespace Quilvane
