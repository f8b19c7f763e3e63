#pragma once
// The gamma scale of the colour-tone page. The slider holds 100 x log10(gamma)
// (-100..100 spans 0.10..10.00), the spin gamma x 100 (10..1000), the edit
// gamma with two decimals and a point. Every gamma is held to 0.10..10.00
// before it is shown, so a gamma of 0 read from an object never reaches log10.

#include <QString>

double ClampGamma(double gamma);
// Truncated toward zero.
int GammaToSlider(double gamma);
// Truncated.
int GammaToSpin(double gamma);
// Two decimals and a point under any locale.
QString GammaToText(double gamma);

double GammaFromSlider(int position);
// The position is held to 10..1000 first.
double GammaFromSpin(int position);
// Text that is no number reads as 0 and so gives 0.10.
double GammaFromText(const QString& text);
