#pragma once

#include <QString>

namespace Quilvane {

// A zipper slider or puller preset (".zsd", ".zpl"); the trim code reads
// the file's information into it.
class ZipperSliderInfo {
public:
    explicit ZipperSliderInfo(const QString& path = QString()) : path(path) {}
    virtual ~ZipperSliderInfo() = default;

    QString GetPath() const { return path; }

private:
    QString path;
};

} // namespace Quilvane
