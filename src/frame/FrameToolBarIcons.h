#pragma once
// Images and tooltips of the main frame's tool bar and align tool bar.

#include "frame/IFrameOptions.h"

#include <QString>

class QAction;

// Starts reading and drawing the icons of the two bars, of the property bar
// and of the panes' bars on a worker, ahead of the frame that shows them.
void PrepareFrameToolBarIcons();

// The icon resource of a button of the two bars, 0 for any other command.
int FrameToolBarIconId(int command);

// The tooltip of a button: its tooltip message, else its menu text, else
// "No String".
QString FrameToolBarToolTip(const IFrameMessages& options, int command);

// Gives the button's action its image (tool bars only, menus stay without)
// and its tooltip, which is also the button's name (its icon text).
void DecorateFrameToolBarAction(QAction& action, const IFrameMessages& options);
