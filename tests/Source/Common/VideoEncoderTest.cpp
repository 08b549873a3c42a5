// Writing a capture through the video encoder and reading it back with
// FFmpeg's own demuxer and decoder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Source/Common/VideoEncoder.h"
#include "support/VideoReadBack.h"

using namespace Quilvane;

namespace {

// The hue advances 37 degrees per index and wraps at 360, so neighbouring frames get clearly
// different colours: index 9 gives 333, index 10 gives 370 % 360 = 10.
QImage Frame(int width, int height, int index)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((index * 37) % 360, 200, 220));
    return image;
}

} // namespace

class VideoEncoderCodecs : public testing::TestWithParam<VideoEncoder::Codec> {};

TEST_P(VideoEncoderCodecs, WritesEveryFrameAtTheOpenedSize)
{
    // Asserted rather than skipped: an FFmpeg build that lacks one of the codecs fails here.
    ASSERT_TRUE(VideoEncoder::IsCodecAvailable(GetParam()));
    QTemporaryDir folder;
    const QString path = folder.filePath("video.avi");
    VideoEncoder encoder;
    // Both sides are even, which the MPEG-4 case needs, and neither is a multiple of 16, so a size
    // rounded up to whole 16-pixel blocks would show in the read-back.
    ASSERT_TRUE(encoder.Open(path, 802, 452, 30, GetParam())) << encoder.ErrorText().toStdString();
    // Frames of the view's own size and of another size are both scaled.
    for (int i = 0; i < 14; ++i)
        ASSERT_TRUE(encoder.AddFrame(Frame(i % 2 ? 802 : 401, i % 2 ? 452 : 226, i)));
    EXPECT_EQ(encoder.FrameCount(), 14);
    ASSERT_TRUE(encoder.Finish()) << encoder.ErrorText().toStdString();
    EXPECT_FALSE(encoder.IsOpen());

    const QuilvanixTest::VideoReadBack back = QuilvanixTest::ReadVideoBack(path);
    ASSERT_TRUE(back.opened);
    EXPECT_EQ(back.frames, 14);
    EXPECT_EQ(back.width, 802);
    EXPECT_EQ(back.height, 452);
}

INSTANTIATE_TEST_SUITE_P(AviCodecs, VideoEncoderCodecs,
                         testing::Values(VideoEncoder::Codec::Lossless, VideoEncoder::Codec::Mpeg4));

TEST(VideoEncoder, RefusesSizesTheCodecCannotTake)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("video.avi");
    // One odd side, one zero side, then a negative one. The -2 is even, so parity cannot be what
    // refuses it.
    const struct {
        int width, height;
    } sizes[] = {{801, 452}, {802, 451}, {0, 452}, {802, 0}, {-2, 4}};
    for (const auto& size : sizes) {
        VideoEncoder encoder;
        EXPECT_FALSE(encoder.Open(path, size.width, size.height, 30, VideoEncoder::Codec::Mpeg4))
            << size.width << " x " << size.height;
        EXPECT_FALSE(encoder.ErrorText().isEmpty());
        EXPECT_FALSE(encoder.IsOpen());
        EXPECT_FALSE(encoder.AddFrame(Frame(4, 4, 0)));
        // All sizes share this path, so a file left behind by one refusal would also fail the
        // rounds after it.
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(VideoEncoder, AFailureBeforeTheFileIsMadeLeavesAFileThatWasThere)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("video.avi");
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    VideoEncoder encoder;
    // MPEG-4 takes no time base finer than 1/65535 s: the encoder refuses
    // to open after the container is made and before the file is.
    EXPECT_FALSE(encoder.Open(path, 64, 48, 100000, VideoEncoder::Codec::Mpeg4));
    // The word shows that the refusal came from opening the encoder, not from an earlier check or
    // from creating the file.
    EXPECT_TRUE(encoder.ErrorText().contains("encoder")) << encoder.ErrorText().toStdString();
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("kept"));
}

TEST(VideoEncoder, ReportsAnUnwritablePath)
{
    QTemporaryDir folder;
    VideoEncoder encoder;
    // The parent folders do not exist and Open does not make them, so creating the file is the
    // step that fails.
    EXPECT_FALSE(encoder.Open(folder.filePath("missing/folder/video.avi"), 64, 64, 30, VideoEncoder::Codec::Lossless));
    EXPECT_TRUE(encoder.ErrorText().contains("Cannot create the file")) << encoder.ErrorText().toStdString();
    EXPECT_FALSE(encoder.Finish());
}

TEST(VideoEncoder, DroppedBeforeFinishLeavesNoFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("video.avi");
    {
        // The inner scope destroys the encoder before the path is checked again below.
        VideoEncoder encoder;
        ASSERT_TRUE(encoder.Open(path, 64, 48, 30, VideoEncoder::Codec::Mpeg4));
        ASSERT_TRUE(encoder.AddFrame(Frame(64, 48, 1)));
        EXPECT_TRUE(QFile::exists(path));
        // A null image cannot be encoded, which makes this the failing frame.
        EXPECT_FALSE(encoder.AddFrame(QImage()));
        // A failed frame closes the take and removes what was written.
        EXPECT_FALSE(encoder.IsOpen());
    }
    EXPECT_FALSE(QFile::exists(path));
    {
        // The second round has no failure at all: the encoder just goes out of scope without
        // Finish, so its destructor has to remove the file.
        VideoEncoder encoder;
        ASSERT_TRUE(encoder.Open(path, 64, 48, 30, VideoEncoder::Codec::Mpeg4));
        ASSERT_TRUE(encoder.AddFrame(Frame(64, 48, 1)));
    }
    EXPECT_FALSE(QFile::exists(path));
}
