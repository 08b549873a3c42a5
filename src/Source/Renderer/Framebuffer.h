#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

class Texture;
class ViewBase;

// One entry of a framebuffer's colour targets; it does not own the texture
// (the framebuffer does).
struct ColorAttachments {
    virtual ~ColorAttachments() = default;
    Texture* texture = nullptr;
};

// One OpenGL framebuffer object of a view. It owns the textures attached to
// it as colour, depth and depth-stencil targets, hands them to OpenGL when
// it is next prepared (ApplyAttachments), and binds and unbinds itself.
// Every OpenGL call is made only after the owning view made its context
// current. Callers bind, apply the attachments, draw and unbind.
class Framebuffer {
public:
    // Makes the OpenGL name. A view that cannot make its context current:
    // "Faild to create framebuffer." on standard error and std::runtime_error
    // (ViewBase::CreateFramebuffer turns it into a missing framebuffer).
    explicit Framebuffer(ViewBase* view);
    // Deletes the name (when the context can be made current) and, in every
    // case, the textures.
    virtual ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Colour entry k goes to colour attachment k. Null is a programming
    // error.
    void AddColorAttachment(Texture* texture);
    // Deletes the previous texture of the target at once; OpenGL sees the
    // new one at the next ApplyAttachments. Null is a programming error.
    void SetDepthTexture(Texture* texture);
    void SetDepthStencilTexture(Texture* texture);
    // Null for an index not below the number of entries.
    void GetColorAttachment(unsigned int index, Texture*& texture) const;
    void GetDepthTexture(Texture*& texture) const { texture = depthTexture; }
    void GetDepthStencilTexture(Texture*& texture) const { texture = depthStencilTexture; }
    uint32_t GetName() const { return name; }
    // For an owner whose view is going away: the destructor then leaves
    // OpenGL alone (the name goes with the context).
    void DetachView() { view = nullptr; }

    void Bind();
    // Binds the context's default framebuffer.
    static void Unbind();
    // Hands the changed targets to OpenGL: the colour list (draw and read
    // buffers none without colour targets), then the depth targets.
    void ApplyAttachments();
    // The texture's OpenGL name at the attachment point; one without a name
    // on the graphics card detaches the point.
    void AttachTexture(uint32_t attachmentPoint, Texture* texture);

private:
    enum PendingTarget { PendingDepth = 1, PendingDepthStencil = 2 };

    uint32_t name = 0;
    std::vector<ColorAttachments> colorAttachments;
    Texture* depthTexture = nullptr;
    Texture* depthStencilTexture = nullptr;
    int pendingTargets = 0;
    bool colorChanged = true;
    ViewBase* view;
};

} // namespace Quilvane
