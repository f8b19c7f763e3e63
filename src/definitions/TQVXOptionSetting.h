#pragma once
// Option values of the whole run whose first-run defaults come from the
// system settings file; the options dialog takes them as a value. The
// settings save writes "LimitNum" and, only when menu descriptions are
// available, the page-display "ShowDescription"; the open-with confirmation
// reads the warning flag and the file save style.

struct TQVXOptionSetting {
    bool menuDescription = false;  // menu descriptions available (system settings file)
    int limitNum = 6;              // most page windows open at once, 1 to 99
    bool showOpenAppWarning = true; // confirm before a picture goes to another program
    int fileSaveStyle = 1;         // 1 plain, 2 P, 3 L (pictures stay linked), 4 M
};
