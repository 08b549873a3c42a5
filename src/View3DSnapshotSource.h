#pragma once

#include <QImage>
#include <QString>

#include "Source/Common/KqFile.h"

namespace Quilvane {

class QtView3D;

// The pictures that containers store (thumbnails, the three previews, the
// sidecar PNG), rendered off screen by the main window's 3D view. The view
// lives only with the main window, so it is looked up at every call; without
// one the images stay null and no sidecar is written.
class View3DSnapshotSource : public KqFileSnapshotSource {
public:
    // The 3D view of the Library's main frame; null without one.
    static QtView3D* FindView();

    QImage RenderThumbnail(int fileKind, int size, int fitMode) override;
    void RenderPreviews(int fitMode, int hideFlags, QImage& front, QImage& left, QImage& back) override;
    bool WriteSidecarThumbnail(const QString& containerPath, int fileKind, int size, int fitMode) override;

    // Where a container's sidecar PNG goes: the path with the extension
    // "png" for "zprj", "vadi" and "zblc" (any case); empty for any other.
    static QString GetSidecarPath(const QString& containerPath);

    static constexpr int kPreviewSize = 500;
    static constexpr int kMaximumSidecarSize = 4096;
};

// Installs the one source of the program (the start-up install).
void InstallView3DSnapshotSource();

} // namespace Quilvane
