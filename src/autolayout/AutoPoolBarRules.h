#pragma once
// The pool bottom bar's thumbnail-size slider: its range, where it starts
// from the stored position and where the smaller and larger buttons move it.

constexpr int AUTO_THUMB_SLIDER_MIN = 15;
constexpr int AUTO_THUMB_SLIDER_MAX = 200;
constexpr int AUTO_THUMB_SLIDER_DEFAULT = 50;
constexpr int AUTO_THUMB_SLIDER_STEP = 10;

// The slider's first position: a stored position within 0-200 (held at the
// minimum or more), the minimum for any other stored value, the default
// without one.
int GetStartThumbSliderPos(bool stored, int storedPos);
// The position after a button press of delta, kept within the range.
int StepThumbSliderPos(int pos, int delta);
