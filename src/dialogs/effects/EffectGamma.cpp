/*
 * Converts a gamma to and from its slider, spin and text forms, holding the input to its range
 * each way.
 */
#include "dialogs/effects/EffectGamma.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

double ClampGamma(double gamma)
{
    if (!(gamma >= 0.1)) // NaN too
        return 0.1;
    return std::min(gamma, 10.0);
}

// Gamma 2 gives 30.1 and so 30; position 30 converts back to about 1.995, not to 2.
int GammaToSlider(double gamma) { return int(std::trunc(100.0 * std::log10(ClampGamma(gamma)))); }

int GammaToSpin(double gamma)
{
    // 0.29 x 100 is 28.999...; the spin holds whole hundredths of the gamma as shown.
    return int(std::trunc(ClampGamma(gamma) * 100.0 + 1e-9));
}

QString GammaToText(double gamma) { return QString::number(ClampGamma(gamma), 'f', 2); }

double GammaFromSlider(int position) { return std::pow(10.0, std::clamp(position, -100, 100) / 100.0); }

double GammaFromSpin(int position) { return std::clamp(position, 10, 1000) / 100.0; }

double GammaFromText(const QString& text) { return ClampGamma(Wtof(text)); }
