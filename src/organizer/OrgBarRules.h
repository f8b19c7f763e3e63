#pragma once
// The rules of the photo area's bars, apart from their windows: the size
// slider's start and steps, the top bar's command states and the tooltips.

#include <QString>

constexpr int kOrgMinThumbSize = 15;
constexpr int kOrgMaxThumbSize = 200;

// The slider's first position from the stored one (-1: none stored).
int GetOrgInitialSliderPos(int stored);
// The size after a step of the smaller or larger button.
int GetOrgSteppedSize(int position, int step);

struct TOrgTopBarState {
    bool takeIn = false; // folder and files
    bool change = false; // rotate and remove
    bool captions = false;
};
// areaFound false: no photo area (rotate and remove stay enabled).
TOrgTopBarState GetOrgTopBarState(bool selvaro, bool areaFound, int currentView, int selected, int photos);

// A tool's text: the message of the id in the bar's table (top or bottom),
// at most 79 characters; empty for ids not in the table.
int GetOrgBarTooltipMessage(bool topBar, int id, bool checked);
QString CutOrgTooltip(const QString& text);
