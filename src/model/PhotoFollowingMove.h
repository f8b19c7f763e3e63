#pragma once
// A move of the page's selection that also tells where each selected photo
// went: the editor's selection follows a photo into the box that shows it
// after a drop (a box merged into another, a photo dragged out of its frame
// into a new box, photos exchanged between frames).
#include "model/CQVXLayerManager.h"

#include <optional>
#include <utility>
#include <vector>

// As CQVXLayerManager::MoveSelection; `followed` receives, for each selected
// object, its index before the move and the index after it of the object
// that shows its photo then: itself, or the box its photo went into.
// Removed and added boxes shift the others: every index is found anew.
bool MoveSelectionFollowingPhotos(CQVXLayerManager& page, const CKD_LayerSelection& selection, CKD_PointW offset,
                                  std::optional<TQVXSelectionDrop> drop, int* changeCount, int* refusedMessage,
                                  std::vector<std::pair<int, int>>& followed);
