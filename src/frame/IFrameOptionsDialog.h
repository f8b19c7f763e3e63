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

// Until the dialog exists: every call answers Cancel.
class CFrameOptionsDialogStandIn : public IFrameOptionsDialog {
public:
    bool RunOptionsDialog(QWidget*, TQVXOptionResult*) override { return false; }
};
