#pragma once

// A written video file as FFmpeg's own demuxer and decoder read it back.

#include <QImage>
#include <QString>

namespace QuilvanixTest {

struct VideoReadBack {
    bool opened = false;
    int frames = 0;
    int width = 0;
    int height = 0;
    // The first frame as written; only a lossless take gives one.
    QImage first;
};

// Decodes every frame, so that a file without a usable index or with broken
// packets fails here rather than only in a player.
VideoReadBack ReadVideoBack(const QString& path);

} // namespace QuilvanixTest
