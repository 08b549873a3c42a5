#pragma once

#include <cstdint>

#include <QString>

namespace Quilvane {

// A command packet of the local command channel, queued for the 3D view's
// tick and carried out by the main frame. The channel fills it from the
// peer's frame; nothing in it is trusted until CheckCommand accepted it.
class Vantlet {
public:
    // The commands the main frame carries out.
    enum Command : int32_t {
        OpenFile = 1,
        SaveFile = 2,
        ExportFile = 3,
        OpenAvatar = 4,
        OpenMotion = 5,
        StartSimulation = 6,
        StopSimulation = 7,
    };

    Vantlet(int32_t command, QString path) : commandId(command), path(std::move(path)) {}
    virtual ~Vantlet() = default;

    int32_t GetCommandId() const { return commandId; }
    const QString& GetPath() const { return path; }

    // Whether the packet names a known command and, for a file command, a
    // usable path: absolute, without "..", of bounded length; an opened file
    // must be a regular file, a written one must lie in an existing folder
    // and not be a link or a folder. On refusal error says why.
    bool CheckCommand(QString& error) const;

private:
    int32_t commandId;
    QString path;
};

} // namespace Quilvane
