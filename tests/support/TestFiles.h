#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace QuilvanixTest {

// Writes a test fixture file whole, creating its folder; a failed write fails the test.
inline void WriteTestFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

// Points the read-only data folder (QV_DATA_DIR) at a fresh temporary folder
// while alive; the variable comes back as it was.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() : wasSet(qEnvironmentVariableIsSet("QV_DATA_DIR")), previous(qgetenv("QV_DATA_DIR"))
    {
        qputenv("QV_DATA_DIR", QFile::encodeName(folder.path()));
    }
    ~TemporaryDataFolder()
    {
        if (wasSet)
            qputenv("QV_DATA_DIR", previous);
        else
            qunsetenv("QV_DATA_DIR");
    }
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    bool IsValid() const { return folder.isValid(); }
    // A path below the folder.
    QString FilePath(const QString& relative) const { return folder.filePath(relative); }
    // The folder with its links resolved, as the program names it.
    QString CanonicalPath() const { return QFileInfo(folder.path()).canonicalFilePath(); }

private:
    QTemporaryDir folder;
    bool wasSet;
    QByteArray previous;
};

} // namespace QuilvanixTest
