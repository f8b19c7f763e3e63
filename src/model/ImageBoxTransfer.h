#pragma once
// Handing an image from one image box to another when a dragged box or a
// frame's image is dropped onto a box of the page. The target takes the
// source's image and, where the rules say so, its effects; the caller decides
// which transfer applies and what becomes of the source box afterwards.

class CQVX_LayerObject_Box;

// A box whose template slot lets it be moved and turned as a whole.
bool IsFreeImageBox(const CQVX_LayerObject_Box& box);
// The target fits images inside instead of covering with them.
bool IsAutofitImageBox(const CQVX_LayerObject_Box& box);
// A drop shadow, overlay, transparency, key line, active colour tone or frame.
bool HasOwnEffects(const CQVX_LayerObject_Box& box);

// The box's free angle, normalised, in whole quarter turns (to the nearest
// one, 45 rounding up); 0 for no angle.
int QuarterTurnsOf(double degrees);

// The target fits the source's image (an autofit target): quarter turn of
// the source added to its top angle, the source's image rotation, scale 1,
// fitted and centred; the source's effects when the target has none.
void FitImageFromBox(CQVX_LayerObject_Box& target, const CQVX_LayerObject_Box& source);
// The target covers its frame with the source's image while keeping its own
// place, angle and slot: an empty target becomes a copy of the source with
// its own place; one with an image takes the image, and the source's effects
// when it has none of its own. `measurable`: the source's image file can be
// measured, which lets the target take its image rotation.
void FillFreeBoxFromBox(CQVX_LayerObject_Box& target, const CQVX_LayerObject_Box& source, bool measurable);
// A fixed target covers its frame with the source's image; the source's
// effects when the target has none.
void FillFixedBoxFromBox(CQVX_LayerObject_Box& target, const CQVX_LayerObject_Box& source, bool measurable);
// Two fixed frames exchange their images; effects stay where they are.
void ExchangeImages(CQVX_LayerObject_Box& first, CQVX_LayerObject_Box& second);
// An empty fixed target takes the source's image (with the source's effects
// when it has any) and fits or fills its frame.
void PlaceImageInEmptyFrame(CQVX_LayerObject_Box& target, const CQVX_LayerObject_Box& source, bool measurable);
// A fixed frame whose image was dragged out: empty, without effects, image
// placement back to the defaults.
void EmptyFrame(CQVX_LayerObject_Box& box);
