/*
 * Decodes a video file with FFmpeg and reports its size, its frame count and its first picture.
 * Packets of the best video stream go to the decoder one at a time, and the frames it has ready
 * are taken out after each. A failure while opening returns early or skips the decoding, leaving
 * opened false.
 */
#include "support/VideoReadBack.h"

#include <QByteArray>
#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace QuilvanixTest {

VideoReadBack ReadVideoBack(const QString& path)
{
    VideoReadBack back;
    AVFormatContext* format = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (avformat_open_input(&format, file.constData(), nullptr, nullptr) < 0)
        return back;
    const AVCodec* decoder = nullptr;
    const int stream = avformat_find_stream_info(format, nullptr) < 0
                           ? -1
                           : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    // Stays null when no usable stream was found; the free call at the end accepts that.
    AVCodecContext* codec = stream < 0 ? nullptr : avcodec_alloc_context3(decoder);
    if (codec != nullptr && avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(codec, decoder, nullptr) >= 0) {
        back.opened = true;
        back.width = codec->width;
        back.height = codec->height;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        const auto drain = [&] {
            while (avcodec_receive_frame(codec, frame) >= 0) {
                // Every frame counts, but only a first frame in BGR0 is kept as a picture. The
                // copy is needed because the QImage merely wraps the frame's buffer, which the
                // next receive releases.
                if (back.frames++ == 0 && frame->format == AV_PIX_FMT_BGR0)
                    back.first =
                        QImage(frame->data[0], frame->width, frame->height, frame->linesize[0], QImage::Format_RGB32)
                            .copy();
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream && avcodec_send_packet(codec, packet) >= 0)
                drain();
            av_packet_unref(packet);
        }
        // A null packet tells the decoder that the input has ended, so it hands out the frames it
        // still holds; without it the count could fall short.
        avcodec_send_packet(codec, nullptr);
        drain();
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return back;
}

} // namespace QuilvanixTest
