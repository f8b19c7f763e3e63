#pragma once
// The automatic layout's options (captions, key line, background colour).
// Until its page is built it answers Cancel and offers the settings it was
// given.

#include "autolayout/TQVXCaptionOption.h"
#include "model/EffectPresetRecords.h"
#include "platform/WinTypes.h"
#include "ui/UiServices.h"

class QWidget;

class CQVXAutoOptionDlg {
public:
    explicit CQVXAutoOptionDlg(QWidget* parent = nullptr) : m_parent(parent) {}

    int DoModal() { return IDCANCEL; }

    TQVXCaptionOption captionOption;
    KeyLineData keyLine;
    bool keyLineOn = false;
    COLORREF backgroundColour = 0xFFFFFF;

private:
    QWidget* m_parent;
};
