#pragma once

// Listed in the record: the scan finds it, the check does not name it.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual void Show(const char* text) = 0;
};
MessagePresenter* SetMessagePresenter(MessagePresenter* presenter);
