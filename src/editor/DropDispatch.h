#pragma once
// The decisions of the page view's drop target, apart from the view: the
// effect a drag kind is offered while it moves over the page, and the box the
// page marks as the one that would take a single photo.

#include "platform/DragDrop.h"

class CQVXLayerManager;

// The effect offered while a payload of `kind` moves over the view. Photos of
// the organizer only land on the page the organizer pane shows.
DROPEFFECT QVXDragOverEffectForKind(int kind, bool organizerPageMatches);

// Kinds whose items are photos that may fill a marked box.
bool QVXDropKindMarksBoxes(int kind);

// The mark after the mouse moved over the object at `hitIndex` (-1 none)
// with `itemCount` photos: a single photo over an image box with an image
// marks it, unless Ctrl keeps a mark already set. *refuse is set when the box
// holds an illustration (a single photo may not go there). Empty boxes, other
// objects and several photos leave the mark as it was.
int QVXUpdateDropMark(const CQVXLayerManager& page, int hitIndex, int itemCount, bool ctrl, int currentMark,
                      bool* refuse);
