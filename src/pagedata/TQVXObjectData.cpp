/*
 * Gives the nested effect records their starting settings; the enable flags keep their in-class 0,
 * so a new object has these values ready with each effect off.
 */
#include "pagedata/TQVXObjectData.h"

TQVXObjectData::TQVXObjectData()
{
    dropShadow.size = 100;
    dropShadow.distance = 10;
    dropShadow.transparency = 50;
    dropShadow.diffusion = 5;
    dropShadow.angle = -45;
    keyLine.width = 6;
    colourTone.gamma = 1.0;
    colourTone.channelMix = TQVXChannelMix();
    overlay.opacity = 50;
    overlay.angle = -45;
    overlay.gradationPosition = 100;
    overlay.startOpacity = 0;
    transparency.opacity = 50;
    transparency.angle = -45;
    transparency.gradationPosition = 100;
    transparency.startOpacity = 100;
}
