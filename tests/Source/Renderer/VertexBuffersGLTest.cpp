// Buffer objects in an offscreen context: lazy uploads, range checks, the
// client-array binding of a set, and a draw from buffers alone.
#include <gtest/gtest.h>

#include <vector>

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>

#include "Source/Renderer/IndexBuffer.h"
#include "Source/Renderer/VertexBuffer.h"
#include "Source/Renderer/VertexBuffers.h"
#include "support/TestEnvironment.h"
#include "support/render/GLContextTest.h"

using namespace Quilvane;
using QuilvanixTest::ExpectAssertions;

namespace {

class VertexBuffersGL : public QuilvanixTest::GLContextTest<> {
protected:
    std::vector<float> ReadFloats(const BufferObject& buffer, int count)
    {
        // Filled with -1 so that a read which writes nothing shows up in the comparison.
        std::vector<float> values(count, -1.0f);
        buffer.Read(0, count * 4, values.data());
        return values;
    }

    // For GL_TEXTURE_COORD_ARRAY the answer is for the client texture unit selected at the time,
    // so select the unit with glClientActiveTexture first.
    bool IsEnabled(GLenum state) { return gl->glIsEnabled(state) == GL_TRUE; }
};

} // namespace

TEST_F(VertexBuffersGL, UploadsOnlyWhileMarkedAndAgainAfterInvalidate)
{
    VertexBuffer buffer(12, BufferObject::kFloat);
    ASSERT_NE(*buffer.GetName(), 0u);
    EXPECT_TRUE(gl->glIsBuffer(*buffer.GetName()));
    EXPECT_EQ(buffer.GetSizeInBytes(), 12);
    EXPECT_EQ(buffer.GetElementType(), BufferObject::kFloat);
    EXPECT_TRUE(buffer.NeedsUpload());

    const float first[3] = {1.0f, 2.0f, 3.0f};
    const float second[3] = {4.0f, 5.0f, 6.0f};
    buffer.Upload(first, 0, 12);
    EXPECT_FALSE(buffer.NeedsUpload());
    // The mark is cleared, so this upload is dropped without an error and the first values stay.
    buffer.Upload(second, 0, 12);
    EXPECT_EQ(ReadFloats(buffer, 3), std::vector<float>({1.0f, 2.0f, 3.0f}));

    buffer.Invalidate();
    EXPECT_TRUE(buffer.NeedsUpload());
    // The offset applies to the buffer, not the source: second[0] and second[1] land at bytes 4 to
    // 11, giving 1, 4, 5.
    buffer.Upload(second, 4, 8);
    EXPECT_EQ(ReadFloats(buffer, 3), std::vector<float>({1.0f, 4.0f, 5.0f}));

    const GLuint name = *buffer.GetName();
    {
        // The index buffer dies at the end of this scope; its release must leave the vertex
        // buffer's name alive.
        IndexBuffer indices(8, BufferObject::kUnsignedInt);
        const uint32_t values[2] = {7, 9};
        indices.Upload(values, 0, 8);
        uint32_t back[2] = {};
        indices.Read(0, 8, back);
        EXPECT_EQ(back[0], 7u);
        EXPECT_EQ(back[1], 9u);
    }
    EXPECT_TRUE(gl->glIsBuffer(name));
}

TEST_F(VertexBuffersGL, RangesAreCheckedOnlyWhenAnUploadIsDue)
{
    VertexBuffer buffer(8, BufferObject::kFloat);
    const float data[3] = {1.0f, 2.0f, 3.0f};
    {
        ExpectAssertions failures;
        buffer.Upload(data, 4, 4); // up to the end: accepted
        EXPECT_EQ(failures.Count(), 0);
        buffer.Upload(data, 4, 5); // clean: returns before the checks
        EXPECT_EQ(failures.Count(), 0);
        buffer.Invalidate();
        // Now the range is checked: 4 + 5 = 9 exceeds the 8 bytes. The mark stays, so the next
        // call reaches its checks as well.
        buffer.Upload(data, 4, 5);
        EXPECT_EQ(failures.Count(), 1);
        EXPECT_TRUE(buffer.NeedsUpload()) << "a refused upload sends nothing";
        buffer.Upload(data, -1, 4);
        EXPECT_EQ(failures.Count(), 2);
        buffer.Upload(data, 0, 0); // an empty upload is no error
        EXPECT_EQ(failures.Count(), 2);
        // Even an empty upload clears the mark.
        EXPECT_FALSE(buffer.NeedsUpload());

        float back[2] = {};
        // Reads are checked whether or not an upload is due, and unlike an upload, a read of
        // length 0 is an error. The next one ends at 4 + 8 = 12, past the 8 bytes.
        buffer.Read(0, 0, back);
        EXPECT_EQ(failures.Count(), 3);
        buffer.Read(4, 8, back);
        EXPECT_EQ(failures.Count(), 4);
        buffer.Read(-4, 4, back);
        EXPECT_EQ(failures.Count(), 5);
        for (const ExpectAssertions::Failure& failure : failures.Failures())
            EXPECT_EQ(failure.source, "Source/Renderer/VertexBuffer");
    }
}

TEST_F(VertexBuffersGL, SetBindsSlotsAndTextureUnitsAsClientArrays)
{
    VertexBuffers set;
    // The set takes over these five buffers and deletes those still in its slots, so the test does
    // not. Three vertices need 3 * 3 * 4 = 36 bytes for positions and 3 * 2 * 4 = 24 for texture
    // coordinates.
    auto* positions = new VertexBuffer(36, BufferObject::kFloat);
    auto* normals = new VertexBuffer(36, BufferObject::kFloat);
    auto* texA = new VertexBuffer(24, BufferObject::kFloat);
    auto* texB = new VertexBuffer(24, BufferObject::kFloat);
    auto* indices = new IndexBuffer(12, BufferObject::kUnsignedInt);
    set.SetVertexBuffer(0, positions);
    set.SetVertexBuffer(1, normals);
    set.SetVertexBuffer(3, texA);
    set.SetVertexBuffer(4, texB);
    set.SetIndexBuffer(indices);
    // Slots 3 to 7 hold texture coordinates, which is why 8 is refused below.
    EXPECT_EQ(VertexBuffers::GetTexCoordSlotCount(), 5);

    set.Bind(3, false);
    EXPECT_TRUE(IsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(IsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(IsEnabled(GL_TEXTURE_COORD_ARRAY)) << "no unit was registered";
    GLint bound = 0;
    gl->glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), *indices->GetName());
    set.Unbind();

    set.SetTexCoordBuffer(1, texA);
    set.SetTexCoordBuffer(1, texB); // unit 1 keeps its first buffer
    set.SetTexCoordBuffer(0, texB);
    ASSERT_EQ(set.GetTextureUnits().size(), 2u);
    EXPECT_EQ(set.GetTextureUnits().at(1), texA);
    set.Bind(3, false);
    gl->glClientActiveTexture(GL_TEXTURE0);
    EXPECT_TRUE(IsEnabled(GL_TEXTURE_COORD_ARRAY));
    gl->glClientActiveTexture(GL_TEXTURE1);
    EXPECT_TRUE(IsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLint pointerBuffer = 0;
    // This query, too, follows the selected client unit, which is unit 1 here, so texA is
    // expected.
    gl->glGetIntegerv(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING, &pointerBuffer);
    EXPECT_EQ(static_cast<GLuint>(pointerBuffer), *texA->GetName());
    set.Unbind();
    // Unbind also forgets the registered units, so they have to be registered again before the
    // next Bind that needs them.
    EXPECT_TRUE(set.GetTextureUnits().empty());
    EXPECT_FALSE(IsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(IsEnabled(GL_TEXTURE_COORD_ARRAY));
    gl->glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);

    {
        ExpectAssertions failures;
        VertexBuffer stranger(8, BufferObject::kFloat);
        // The positions buffer sits in slot 0, stranger in no slot, and slot 8 lies past the last
        // one; each call adds one failure and registers nothing.
        set.SetTexCoordBuffer(2, positions); // not a texture-coordinate slot
        set.SetTexCoordBuffer(2, &stranger);
        set.SetVertexBuffer(8, &stranger);
        EXPECT_EQ(failures.Count(), 3);
        EXPECT_TRUE(set.GetTextureUnits().empty());
    }
}

TEST_F(VertexBuffersGL, EmptiedSlotsAreNotDeletedWithTheSet)
{
    VertexBuffer lent(12, BufferObject::kFloat);
    GLuint indexName = 0;
    {
        VertexBuffers* set = VertexBuffers::Create();
        set->SetVertexBuffer(0, &lent);
        set->SetIndexBuffer(IndexBuffer::Create(4, BufferObject::kUnsignedInt));
        indexName = *set->GetIndexBuffer()->GetName();
        // The lent buffer lives on the stack. Emptying its slot takes it back from the set; left
        // there, it would be deleted along with the set.
        set->SetVertexBuffer(0, nullptr);
        delete set;
    }
    EXPECT_TRUE(gl->glIsBuffer(*lent.GetName()));
    EXPECT_FALSE(gl->glIsBuffer(indexName));
}

TEST_F(VertexBuffersGL, TriangleDrawnFromBuffersShowsItsPixels)
{
    QOpenGLFramebufferObject target(32, 32);
    BeginFrame(target);
    // A fatal failure inside a helper returns from the helper alone, so the test has to stop
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    gl->glColor3f(0.0f, 1.0f, 0.0f);

    VertexBuffers set;
    const float corners[9] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, -1.0f, 1.0f, 0.0f};
    const uint32_t order[3] = {0, 1, 2};
    set.SetVertexBuffer(0, VertexBuffer::Create(36, BufferObject::kFloat));
    set.SetIndexBuffer(IndexBuffer::Create(12, BufferObject::kUnsignedInt));
    set.GetVertexBuffer(0)->Upload(corners, 0, 36);
    set.GetIndexBuffer()->Upload(order, 0, 12);
    set.Bind(3, false);
    // With an index buffer bound, the null pointer means byte offset 0 in that buffer, not client
    // memory.
    gl->glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    set.Unbind();
    gl->glFinish();

    const QImage image = target.toImage();
    target.release();
    // The lower-left half is green, the upper-right corner stays black.
    EXPECT_EQ(image.pixelColor(4, 27).green(), 255);
    EXPECT_EQ(image.pixelColor(27, 4).green(), 0);
}
