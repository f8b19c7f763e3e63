#pragma once
// What confirming the options dialog changes: the settings record, the
// display toggles posted to the frame (each command flips its setting), the
// page windows closed under a lower limit. Plain code over the dialog's
// result record.

#include "definitions/TQVXPageDisplaySetting.h"
#include "definitions/TQVXSystemSetting.h"

#include <vector>

struct TQVXOptionResult;

// The toggles in the order they are posted: ruler when it differs, the ruler
// unit always (index 0 inch, 1 millimetre, 2 pixel, 3 percent; none for
// another index), guide lines, snapping, smart guides, spacing marks, the
// automatic adjustment, each when it differs.
std::vector<unsigned> OptionToggleCommands(const TQVXOptionResult& result, const TQVXPageDisplaySetting& display,
                                           bool autoAdjust);

// The language and the whole office item; the identity by the office's type
// (0: user ID, name, phone and password; 1: its own user ID and the
// password; else unchanged).
void ApplyOptionIdentity(TQVXSystemSetting& setting, const TQVXOptionResult& result);

// How many page windows close, the ones opened first, when count are open
// under the new limit: only in the tabbed display.
int PageWindowsToClose(int count, int limit, bool tabbed);

// The language changed: its ids differ character by character.
bool IsLanguageChanged(const TQVXSystemSetting& before, const TQVXOptionResult& result);
