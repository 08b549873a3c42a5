#include "Source/Common/MeshExchange/ColladaLog.h"

#include <atomic>

#include <QString>

#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// The first line of every read (ColladaLoader::Load).
constexpr char kReadStart[] = "Start Collada File";

// The reader's progress steps; the lines it writes for a fault begin with
// none of these.
constexpr const char* kProgressPrefixes[] = {"Start ",   "Finish ", "#Start ",
                                             "#Finish ", "Create ", "Texture Creation OK"};

// Lines of the current read. Reads run one at a time; atomic only so that a
// read on a worker thread is counted right.
std::atomic<std::size_t> linesOfRead{0};

bool IsProgressStep(const QString& line)
{
    for (const char* prefix : kProgressPrefixes) {
        if (line.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

} // namespace

void WriteColladaLogLine(const char* line)
{
    if (line == nullptr)
        return;
    // The reader pads and ends its lines with blanks and newlines of its own.
    const QString text = QString::fromUtf8(line).trimmed();
    if (text.isEmpty())
        return;
    if (text.startsWith(QLatin1String(kReadStart)))
        linesOfRead = 0;
    const std::size_t number = ++linesOfRead;
    if (number > kMaxColladaLogLinesPerRead) {
        if (number == kMaxColladaLogLinesPerRead + 1)
            qCWarning(lcModel).noquote() << "COLLADA: further lines of this read are left out";
        return;
    }
    if (IsProgressStep(text))
        qCDebug(lcModel).noquote() << "COLLADA:" << text;
    else
        qCWarning(lcModel).noquote() << "COLLADA:" << text;
}

} // namespace Quilvane
