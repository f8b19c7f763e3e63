#pragma once
// How two drawings differ, said so that a failing test names the place.

#include <QImage>

#include <string>

// Where two images of one size differ by more than `tolerance` in a channel:
// how many pixels, by at most how much, and the first of them; empty when
// none does.
std::string ImageDifference(const QImage& a, const QImage& b, int tolerance = 0);
