#pragma once
// The smoothing and interpolation mode numbers that the program stores and
// passes around (those of the Windows 2-D drawing interface), and what they
// become on a QPainter or in a QImage resample. Qt has no high-quality bicubic
// resample: those modes use its smooth (bilinear / area-averaging) path.

#include <QPainter>

enum InterpolationMode : int {
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};

enum SmoothingMode : int {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
    SmoothingModeAntiAlias8x8 = 5,
};

inline Qt::TransformationMode ToTransformationMode(int interpolationMode)
{
    return interpolationMode == InterpolationModeNearestNeighbor ? Qt::FastTransformation
                                                                  : Qt::SmoothTransformation;
}

// Sets the painter's hints for a smoothing and an interpolation mode.
inline void ApplyPaintModes(QPainter& painter, int smoothingMode, int interpolationMode)
{
    const bool antialias = smoothingMode == SmoothingModeHighQuality || smoothingMode == SmoothingModeAntiAlias
                           || smoothingMode == SmoothingModeAntiAlias8x8;
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          ToTransformationMode(interpolationMode) == Qt::SmoothTransformation);
}
