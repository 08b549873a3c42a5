#pragma once

// A modal dialog answered from the event loop it runs: a command that shows
// one does not return until the dialog is closed, so the answer is queued
// before the command starts.
#include <functional>
#include <utility>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace QuilvanixTest {

// The next modal dialog of type T, once up, given to answer; shown tells
// whether one came. A dialog of another type, or none, is left alone.
template <class T>
void AnswerNextModal(bool& shown, std::function<void(T&)> answer)
{
    QTimer::singleShot(0, [&shown, answer] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        shown = true;
        answer(*dialog);
    });
}

// Runs the command; its modal dialog of type T, once up, is given to
// answer. Whether such a dialog came up.
template <class T>
bool RunAnswering(const std::function<void()>& run, std::function<void(T&)> answer)
{
    bool shown = false;
    AnswerNextModal<T>(shown, std::move(answer));
    run();
    // A dialog that never came up leaves the timer behind.
    QApplication::processEvents();
    return shown;
}

} // namespace QuilvanixTest
