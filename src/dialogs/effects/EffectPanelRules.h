#pragma once
// The effect panel's rules that need no window: whether the targets share the
// bound object's values of an effect kind (0 drop shadow, 1 key line, 2
// colour tone, 3 overlay, 4 transparency), compared as the pages show them.

#include "model/EffectPresetRecords.h"

#include <vector>

class CKD_LayerObjBase;

// True with no targets. `toneShown` stands in for an image box that has no
// displayed picture or no colour-tone record.
bool HaveSameEffectValues(int kind, const CKD_LayerObjBase* bound, const std::vector<CKD_LayerObjBase*>& targets,
                          const EffectData& toneShown);
