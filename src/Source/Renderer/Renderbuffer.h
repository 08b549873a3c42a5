#pragma once

#include <cstdint>

namespace Quilvane {

// One OpenGL render buffer object (framebuffer-object storage that is never
// sampled). Made, re-sized and deleted with its context current.
class Renderbuffer {
public:
    Renderbuffer();
    Renderbuffer(uint32_t internalFormat, int width, int height);
    ~Renderbuffer();
    Renderbuffer(const Renderbuffer&) = delete;
    Renderbuffer& operator=(const Renderbuffer&) = delete;

    void Bind() const;
    static void Unbind();
    uint32_t GetId() const { return name; }
    static int GetMaxSize();
    // Storage of the format and size; a side beyond GetMaxSize is reported
    // on standard error and leaves the buffer without storage. The buffer
    // bound before stays bound.
    void Set(uint32_t internalFormat, int width, int height);

private:
    uint32_t name = 0;
};

} // namespace Quilvane
