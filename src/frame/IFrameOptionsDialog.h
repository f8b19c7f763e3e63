#pragma once
// The options dialog as the frame's settings command shows it: true and the
// result filled when the user confirmed it.

class QWidget;
struct TQVXOptionResult;

class IFrameOptionsDialog {
public:
    virtual ~IFrameOptionsDialog() = default;
    virtual bool RunOptionsDialog(QWidget* parent, TQVXOptionResult* result) = 0;
};
