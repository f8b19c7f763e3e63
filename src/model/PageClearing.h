#pragma once
// Clearing a page: the one rule for the page editor and for pages cleared
// without one. Every object goes except explanation objects (image boxes and
// texts marked as such, whatever template editing says), every group is
// dissolved (a grouped explanation object stays ungrouped), the board goes
// and the fill areas become white.

class CQVXLayerManager;

void ClearPageObjects(CQVXLayerManager& page);
