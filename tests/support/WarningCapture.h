#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace QuilvanixTest {

// Collects the warnings the code logs while alive (readers name what they
// refused there); the previous handler comes back when it goes. One at a time.
class WarningCapture {
public:
    WarningCapture();
    ~WarningCapture();
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    const QStringList& Warnings() const;
    // Whether a warning contains the text.
    bool Contains(const QString& text) const;
    void Clear();

private:
    QtMessageHandler previous;
};

} // namespace QuilvanixTest
