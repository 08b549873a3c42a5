#pragma once

#include <string>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace QuilvanixTest {

// Collects the warnings the code logs while alive (readers name what they
// refused there), and every message of any level for Printed(); the previous
// handler comes back when it goes. One at a time.
class WarningCapture {
public:
    WarningCapture();
    ~WarningCapture();
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    QStringList Warnings() const;
    // Whether a warning contains the text.
    bool Contains(const QString& text) const;
    // Every message of any level, in order, each followed by a newline.
    std::string Printed() const;
    void Clear();

private:
    QtMessageHandler previous;
};

} // namespace QuilvanixTest
