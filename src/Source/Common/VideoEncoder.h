// Writes QImage frames into a video file through FFmpeg.
#pragma once

#include <QString>
#include <memory>

class QImage;

namespace Quilvane {

class VideoEncoder {
public:
    // The codecs a capture can be written with; both go into an AVI file.
    enum class Codec {
        Lossless, // FFV1: every pixel kept, large files
        Mpeg4, // MPEG-4 part 2: small files, plays nearly everywhere
    };

    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Whether this FFmpeg can write the codec at all.
    static bool IsCodecAvailable(Codec codec);

    // Creates the file. Width and height must be even and positive (the
    // chroma planes of MPEG-4 halve them); false with ErrorText() otherwise.
    bool Open(const QString& path, int width, int height, int framesPerSecond, Codec codec);
    // Scales a frame of another size to the video's size. False on a write
    // failure, after which the encoder is closed and the file removed.
    bool AddFrame(const QImage& frame);
    // Flushes the codec and writes the file's index. False on failure, with
    // the half-written file removed.
    bool Finish();

    bool IsOpen() const;
    int FrameCount() const;
    QString ErrorText() const;

private:
    struct Private;
    std::unique_ptr<Private> d;

    bool Fail(const QString& what, int code);
    bool WritePackets(bool flushing);
    void Close(bool removeFile);
};

} // namespace Quilvane
