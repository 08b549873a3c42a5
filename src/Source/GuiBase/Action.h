#pragma once

namespace Quilvane {

// The base of every interaction tool of the 2D and the 3D window: the four
// commands both windows hand to their current tool, and the flag that marks
// the current input event as taken.
class Action {
public:
    Action() = default;
    virtual ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Deletes what the tool holds selected; true when something went.
    virtual bool Delete() { return false; }
    virtual void SelectAll() {}
    // Drops the gesture in progress (Escape, closing the window).
    virtual void Reset() {}
    // A gesture is under way that Undo and Redo must not cut through.
    virtual bool HasPendingEdit() const { return false; }

    bool IsFinished() const { return finished; }
    void SetFinished() { finished = true; }
    void ClearFinished() { finished = false; }

private:
    bool finished = false;
};

} // namespace Quilvane
