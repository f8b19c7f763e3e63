#pragma once
// A page template's explanatory texts that the user typed over. Such a text
// became the user's own (it is saved, and drawn in every output), while the
// template still places its explanatory text whenever the page is read
// again. Each of the user's texts that took the place of one takes that
// place again: it removes the template's explanatory text nearest to it.

#include <vector>

class CKD_LayerObjBase;
class CQVXLayerManager;

// `placedByTemplate`: the page's objects that the page template placed (not
// owned); the explanatory texts among them may go. One that the template
// grouped with other objects stays.
void RemoveReplacedDescriptions(CQVXLayerManager& page, const std::vector<const CKD_LayerObjBase*>& placedByTemplate);
