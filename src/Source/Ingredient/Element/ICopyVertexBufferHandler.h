#pragma once

namespace Quilvane {

// Receives the per-vertex arrays of a mesh on their way to the graphics
// card: n components per vertex, m vertices, starting k floats into data,
// componentBytes bytes per component. The defaults drop the data.
class ICopyVertexBufferHandler {
public:
    virtual ~ICopyVertexBufferHandler() = default;

    virtual void CopyVertexPositions(int n, int m, int k, int componentBytes, const float* data)
    {
        (void)n, (void)m, (void)k, (void)componentBytes, (void)data;
    }
    virtual void CopyNormals(int n, int m, int k, int componentBytes, const float* data)
    {
        (void)n, (void)m, (void)k, (void)componentBytes, (void)data;
    }
    virtual void CopyColors(int n, int m, int k, int componentBytes, const float* data)
    {
        (void)n, (void)m, (void)k, (void)componentBytes, (void)data;
    }
    virtual void CopyTextureCoordinates(int n, int m, int k, int componentBytes, const float* data)
    {
        (void)n, (void)m, (void)k, (void)componentBytes, (void)data;
    }
};

} // namespace Quilvane
