#pragma once
// Whether a photo or a box reads as landscape, portrait or square once its
// rotation is taken into account. The automatic layout's layout-box choice and
// the organizer's page filling and layout choice all rank layouts by it.

class CQVX_LayerObject_Box;

enum EPhotoOrientation {
    kOrientationNone = -1,
    kOrientationLandscape = 0,
    kOrientationPortrait = 1,
    kOrientationSquare = 2,
};

// Width and height are rounded first; square when they are equal or the
// smaller is more than 0.9 of the larger. Otherwise a turn by an angle in
// [45, 135) or [225, 315) degrees (reduced to [0, 360)) swaps landscape and
// portrait.
int GetPhotoOrientation(double width, double height, double angle);

// The box's rectangle turned by the photo's rotation inside it; -1 without a box.
int GetPhotoOrientation(const CQVX_LayerObject_Box* box);
