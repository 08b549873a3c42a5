#pragma once

#include <QImage>
#include <QString>

namespace Quilvane {

// The PNG thumbnail the program writes beside a garment, project or block
// file ("<name>.png"). It carries a mark in its PNG text, so that a picture
// of the same name that the user put there is told apart and never
// replaced.
class SidecarThumbnail {
public:
    enum class Result { Written, KeptUsersFile, Failed };

    // The PNG text key of the mark.
    static const char* MarkKey();
    // True when the file is a PNG this program wrote as a thumbnail.
    static bool IsProgramThumbnail(const QString& path);
    // Writes the image with the mark, whole or not at all. A file of that
    // name without the mark is kept (a log line says so). The error text
    // names the path and the system's reason.
    static Result Write(const QImage& image, const QString& path, QString* error = nullptr);
};

} // namespace Quilvane
