/*
 * Turns a sequence of images into an AVI file with FFmpeg. Open builds the container, encoder and
 * one reusable frame, AddFrame converts each image into that frame and sends it to the encoder,
 * and WritePackets moves the finished packets into the file. Finish must come last: it drains the
 * encoder and writes the index. Errors run through Fail, which records the text and closes an open
 * encoder, so that the caller has to start again with Open.
 */
#include "VideoEncoder.h"

#include "BaseLog.h"

#include <QFile>
#include <QImage>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Quilvane {

namespace {

AVCodecID CodecId(VideoEncoder::Codec codec)
{
    return codec == VideoEncoder::Codec::Lossless ? AV_CODEC_ID_FFV1 : AV_CODEC_ID_MPEG4;
}

// FFV1 keeps full colour; MPEG-4 part 2 knows only 4:2:0.
AVPixelFormat PixelFormat(VideoEncoder::Codec codec)
{
    return codec == VideoEncoder::Codec::Lossless ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
}

QString AvErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return QString::fromLocal8Bit(text);
}

} // namespace

// The FFmpeg objects are owned here and released in Close, except the stream, which belongs to the
// format context and goes with it.
struct VideoEncoder::Private {
    QString path;
    QString error;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    bool headerWritten = false;
    // Set once the file is opened for writing: only then is a file at the
    // path this encoder's to remove.
    bool fileOpened = false;
    int width = 0;
    int height = 0;
    int frameCount = 0;
};

VideoEncoder::VideoEncoder() : d(std::make_unique<Private>()) {}

VideoEncoder::~VideoEncoder()
{
    // An encoder dropped before Finish leaves no file without an index.
    if (IsOpen())
        Close(true);
}

bool VideoEncoder::IsCodecAvailable(Codec codec)
{
    return avcodec_find_encoder(CodecId(codec)) != nullptr;
}

bool VideoEncoder::IsOpen() const
{
    // The container is the first object Open makes, so a setup that fails halfway already counts
    // as open and gets cleaned up.
    return d->format != nullptr;
}

int VideoEncoder::FrameCount() const
{
    return d->frameCount;
}

QString VideoEncoder::ErrorText() const
{
    return d->error;
}

// A negative code adds FFmpeg's own text after a colon; 0 leaves the message alone. The error is
// set before Close, which may append a note to it. The result is false so that callers can return
// it directly.
bool VideoEncoder::Fail(const QString& what, int code)
{
    d->error = code < 0 ? QStringLiteral("%1: %2").arg(what, AvErrorText(code)) : what;
    qCWarning(lcBase).noquote() << "Video" << d->path << d->error;
    if (IsOpen())
        Close(true);
    return false;
}

bool VideoEncoder::Open(const QString& path, int width, int height, int framesPerSecond, Codec codec)
{
    // An unfinished video is dropped first, while the path still names its file; Close removes by
    // that path.
    if (IsOpen())
        Close(true);
    d->error.clear();
    d->path = path;
    d->frameCount = 0;
    if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0)
        return Fail(QStringLiteral("The video size %1 x %2 is not even and positive").arg(width).arg(height), 0);
    if (framesPerSecond <= 0)
        return Fail(QStringLiteral("The frame rate %1 is not positive").arg(framesPerSecond), 0);
    const AVCodec* encoder = avcodec_find_encoder(CodecId(codec));
    if (encoder == nullptr)
        return Fail(QStringLiteral("This FFmpeg has no encoder for %1").arg(avcodec_get_name(CodecId(codec))), 0);

    const QByteArray file = QFile::encodeName(path);
    // The container is named outright, so the path's extension does not choose it.
    int result = avformat_alloc_output_context2(&d->format, nullptr, "avi", file.constData());
    if (result < 0 || d->format == nullptr) {
        d->format = nullptr;
        return Fail(QStringLiteral("Cannot make an AVI container"), result);
    }
    d->stream = avformat_new_stream(d->format, nullptr);
    d->codec = avcodec_alloc_context3(encoder);
    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();
    if (d->stream == nullptr || d->codec == nullptr || d->frame == nullptr || d->packet == nullptr)
        return Fail(QStringLiteral("Out of memory for the video encoder"), AVERROR(ENOMEM));

    d->width = width;
    d->height = height;
    d->codec->width = width;
    d->codec->height = height;
    // One tick lasts one frame, so a timestamp is simply a frame number: at 25 frames per second,
    // frame 50 is shown at 2 seconds.
    d->codec->time_base = AVRational{1, framesPerSecond};
    d->codec->framerate = AVRational{framesPerSecond, 1};
    d->codec->pix_fmt = PixelFormat(codec);
    d->codec->gop_size = 12;
    if (codec == Codec::Mpeg4) {
        // A fixed quantiser keeps the quality independent of the size.
        d->codec->flags |= AV_CODEC_FLAG_QSCALE;
        // FFmpeg takes the quality in lambda units, hence the factor on quantiser 3.
        d->codec->global_quality = FF_QP2LAMBDA * 3;
    }
    // Some containers want the codec's headers once in the file header; the encoder must know this
    // before it is opened.
    if (d->format->oformat->flags & AVFMT_GLOBALHEADER)
        d->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((result = avcodec_open2(d->codec, encoder, nullptr)) < 0)
        return Fail(QStringLiteral("Cannot open the %1 encoder").arg(encoder->name), result);
    // Copied after the encoder is opened, because opening fills in the extra data that the
    // container needs.
    if ((result = avcodec_parameters_from_context(d->stream->codecpar, d->codec)) < 0)
        return Fail(QStringLiteral("Cannot describe the video stream"), result);
    d->stream->time_base = d->codec->time_base;

    d->frame->format = d->codec->pix_fmt;
    d->frame->width = width;
    d->frame->height = height;
    if ((result = av_frame_get_buffer(d->frame, 0)) < 0)
        return Fail(QStringLiteral("Out of memory for a video frame"), result);

    // Creating the file empties one already there, so it waits until the encoder and frame are
    // ready; an earlier failure leaves the old file as it was.
    if ((result = avio_open(&d->format->pb, file.constData(), AVIO_FLAG_WRITE)) < 0)
        return Fail(QStringLiteral("Cannot create the file"), result);
    d->fileOpened = true;
    if ((result = avformat_write_header(d->format, nullptr)) < 0)
        return Fail(QStringLiteral("Cannot write the file header"), result);
    d->headerWritten = true;
    return true;
}

bool VideoEncoder::AddFrame(const QImage& image)
{
    if (!IsOpen())
        return Fail(QStringLiteral("The video is not open"), 0);
    if (image.isNull())
        return Fail(QStringLiteral("A video frame has no image"), 0);
    QImage source = image.convertToFormat(QImage::Format_RGB32);
    // RGB32 pixels lie in memory as B, G, R, A on little-endian machines, which matches BGRA. The
    // scaler is kept while the image size stays the same and is rebuilt when it changes.
    d->scaler = sws_getCachedContext(d->scaler, source.width(), source.height(), AV_PIX_FMT_BGRA, d->width, d->height,
                                     d->codec->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (d->scaler == nullptr)
        return Fail(QStringLiteral("Cannot convert a frame of %1 x %2").arg(source.width()).arg(source.height()), 0);
    // The encoder may still hold a reference to the previous picture; the frame then gets a new
    // buffer, so that picture is not overwritten.
    int result = av_frame_make_writable(d->frame);
    if (result < 0)
        return Fail(QStringLiteral("Cannot reuse the video frame"), result);
    const uint8_t* planes[1] = {source.constBits()};
    const int strides[1] = {static_cast<int>(source.bytesPerLine())};
    result = sws_scale(d->scaler, planes, strides, 0, source.height(), d->frame->data, d->frame->linesize);
    if (result <= 0)
        return Fail(QStringLiteral("Cannot convert a video frame"), result);
    d->frame->pts = d->frameCount;
    if ((result = avcodec_send_frame(d->codec, d->frame)) < 0)
        return Fail(QStringLiteral("Cannot encode a video frame"), result);
    if (!WritePackets(false))
        return false;
    ++d->frameCount;
    return true;
}

// Writes packets until the encoder has none ready. Between frames, EAGAIN only means that it wants
// more input; while flushing, the loop ends at AVERROR_EOF and EAGAIN is an error.
bool VideoEncoder::WritePackets(bool flushing)
{
    for (;;) {
        int result = avcodec_receive_packet(d->codec, d->packet);
        if (result == AVERROR(EAGAIN) && !flushing)
            return true;
        if (result == AVERROR_EOF)
            return true;
        if (result < 0)
            return Fail(QStringLiteral("Cannot encode a video frame"), result);
        // Writing the header may change the stream's time base. With 1/25 for the codec and 1/1000
        // for the stream, timestamp 3 would become 120.
        av_packet_rescale_ts(d->packet, d->codec->time_base, d->stream->time_base);
        d->packet->stream_index = d->stream->index;
        // This call takes over the packet's data and leaves the packet blank for the next round.
        result = av_interleaved_write_frame(d->format, d->packet);
        if (result < 0)
            return Fail(QStringLiteral("Cannot write to the file"), result);
    }
}

bool VideoEncoder::Finish()
{
    if (!IsOpen())
        return Fail(QStringLiteral("The video is not open"), 0);
    // A null frame tells the encoder that the input has ended, so it gives out the packets it
    // still holds.
    int result = avcodec_send_frame(d->codec, nullptr);
    if (result < 0)
        return Fail(QStringLiteral("Cannot flush the encoder"), result);
    if (!WritePackets(true))
        return false;
    if ((result = av_write_trailer(d->format)) < 0)
        return Fail(QStringLiteral("Cannot write the file index"), result);
    d->headerWritten = false;
    // Closed here and not left to Close, because a failure while writing out the last buffered
    // data must be reported. The pointer is null afterwards, so Close skips it.
    if ((result = avio_closep(&d->format->pb)) < 0)
        return Fail(QStringLiteral("Cannot close the file"), result);
    Close(false);
    return true;
}

// Also works on a half-built encoder, since the FFmpeg free functions accept null pointers. Path,
// error text and frame count stay readable.
void VideoEncoder::Close(bool removeFile)
{
    sws_freeContext(d->scaler);
    d->scaler = nullptr;
    av_packet_free(&d->packet);
    av_frame_free(&d->frame);
    avcodec_free_context(&d->codec);
    if (d->format != nullptr) {
        // Freeing the format context does not close its file, so that is done first.
        if (d->format->pb != nullptr)
            avio_closep(&d->format->pb);
        avformat_free_context(d->format);
        d->format = nullptr;
    }
    d->stream = nullptr;
    d->headerWritten = false;
    // The flag is cleared before the removal, so a later Close cannot delete a file that this
    // encoder no longer has open.
    const bool ours = d->fileOpened;
    d->fileOpened = false;
    if (removeFile && ours && !d->path.isEmpty() && QFile::exists(d->path) && !QFile::remove(d->path))
        d->error += QStringLiteral(" (the unfinished file %1 could not be removed)").arg(d->path);
}

} // namespace Quilvane
