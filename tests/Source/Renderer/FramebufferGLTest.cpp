/*
 * Builds framebuffers through a test view with a live GL context, then reads GL state back to see
 * what arrived. Textures are first recorded on the framebuffer object; the tests call Bind and
 * then ApplyAttachments before they query draw buffers, read buffer or completeness, because those
 * queries answer for the framebuffer that is bound. Refused input is counted through an assertion
 * guard, and the last case uses a view that has no context.
 */
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>
#include <gtest/gtest.h>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Material/Texture2DDescription.h"
#include "Source/Renderer/Framebuffer.h"
#include "Source/Renderer/GLFunctions.h"
#include "Source/Renderer/RenderTexture.h"
#include "support/TestEnvironment.h"
#include "support/render/GLTestView.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

GLint Query(GLenum which)
{
    // glGetIntegerv writes nothing when it refuses the query, so -1 remains and can match neither
    // GL_NONE, which is 0, nor an attachment constant.
    GLint value = -1;
    GetGLFunctions()->glGetIntegerv(which, &value);
    return value;
}

RenderTexture* Color(int size)
{
    return new RenderTexture(Texture2DDescription(size, size, 2));
}

TEST(Framebuffer, WithoutColourTargetsNothingIsDrawnOrRead)
{
    GLTestView view;
    ASSERT_TRUE(view.IsValid()) << qPrintable(view.GetError());
    std::unique_ptr<Framebuffer> framebuffer(view.CreateFramebuffer());
    ASSERT_NE(framebuffer, nullptr);
    EXPECT_NE(framebuffer->GetName(), 0u);
    framebuffer->SetDepthTexture(new RenderTexture(Texture2DDescription(32, 32, 5)));
    framebuffer->Bind();
    framebuffer->ApplyAttachments();
    EXPECT_EQ(Query(GL_DRAW_BUFFER), GL_NONE);
    EXPECT_EQ(Query(GL_READ_BUFFER), GL_NONE);
    Framebuffer::Unbind();
}

TEST(Framebuffer, ColourTargetsGoToTheirAttachmentsInOrder)
{
    GLTestView view;
    ASSERT_TRUE(view.IsValid());
    std::unique_ptr<Framebuffer> framebuffer(view.CreateFramebuffer());
    ASSERT_NE(framebuffer, nullptr);
    for (int i = 0; i < 3; ++i)
        framebuffer->AddColorAttachment(Color(16));
    // Three attachments fill indices 0 to 2, so 3 is the first one out of range and must leave a
    // null pointer.
    Texture* texture = nullptr;
    framebuffer->GetColorAttachment(3, texture);
    EXPECT_EQ(texture, nullptr);
    framebuffer->GetColorAttachment(2, texture);
    EXPECT_NE(texture, nullptr);
    framebuffer->Bind();
    framebuffer->ApplyAttachments();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Query(GL_DRAW_BUFFER0 + static_cast<GLenum>(i)), GL_COLOR_ATTACHMENT0 + i);
    EXPECT_EQ(GetGLBaseFunctions()->glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    Framebuffer::Unbind();
}

TEST(Framebuffer, ReplacedDepthTextureGoesAtOnce)
{
    GLTestView view;
    ASSERT_TRUE(view.IsValid());
    std::unique_ptr<Framebuffer> framebuffer(view.CreateFramebuffer());
    auto* first = new RenderTexture(Texture2DDescription(16, 16, 5));
    // The ID is read now because the next replacement destroys this texture, after which first
    // must not be dereferenced.
    const uint32_t firstID = first->GetID();
    framebuffer->SetDepthTexture(first);
    framebuffer->SetDepthTexture(new RenderTexture(Texture2DDescription(16, 16, 5)));
    EXPECT_EQ(UIDElement::GetInstance()->Find(firstID), nullptr);
    ExpectAssertions guard;
    framebuffer->SetDepthTexture(nullptr);
    framebuffer->AddColorAttachment(nullptr);
    // One assertion for the null depth texture and one for the null colour target, which also
    // takes no slot: index 0 stays empty.
    EXPECT_EQ(guard.Count(), 2);
    Texture* colour = nullptr;
    framebuffer->GetColorAttachment(0, colour);
    EXPECT_EQ(colour, nullptr);
}

TEST(Framebuffer, ViewWithoutContextMakesNone)
{
    DeadGLView view;
    EXPECT_EQ(view.CreateFramebuffer(), nullptr);
    EXPECT_EQ(view.CreateFrameBuffer(4, 4, 0), nullptr);
}

} // namespace
