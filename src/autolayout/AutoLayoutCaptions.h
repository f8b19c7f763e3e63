#pragma once
// The caption pass of the automatic photo placement, as free functions over a
// book, so that the automatic layout, the organizer and the main frame lay
// captions out alike: the photo boxes a page fills in order, the pass itself
// and the rule that keeps a turned caption on its page.
//
// Units: a page's own length unit (thousandths of it); angles in degrees.

#include "autolayout/TQVXCaptionOption.h"

#include "shared/CKD_RectW.h"

#include <QString>

#include <vector>

class CProject;
class CQVXLayerManager;
class CQVX_LayerObject_Box;
struct KeyLineData;

// Caption limits and the fixed size, in points.
constexpr int kCaptionMinSize = 6;
constexpr int kCaptionMaxSize = 400;
constexpr int kCaptionFixedSize = 36;

// Appends the page's fillable image boxes (no illustration, template-fixed or
// lock mark) ordered by their template box's area number, then sequence
// number; equal numbers keep the stacking order. Boxes without a template box
// count as area 0, sequence 0. The boxes stay the page's.
void CollectFreeImageBoxes(const CQVXLayerManager& page, std::vector<CQVX_LayerObject_Box*>& boxes);

// Moves the four corners (x, y pairs, changed in place) by the smallest shift
// that makes a shape lying wholly outside the area shrunk by 5 units on each
// side touch it; a shape that overlaps that area does not move.
void KeepQuadTouchingRect(double corners[8], const CKD_RectW& area);

// The caption's point size for the options: 36 when fixed, else the size
// limited to 6 ... 400.
int CaptionPointSize(const TQVXCaptionOption& option);

// The automatic caption size in points: the largest size (6 ... 400) whose
// sample text in the face stays within the height (millimetres) on the page;
// 4 when even the smallest is too tall, 5 without a page.
int MeasureAutoCaptionSize(const CQVXLayerManager* page, const QString& fontFace, const QString& sampleText,
                           int heightMillimetres);

// Lays the captions of every page carrying the automatic-layout mark out
// anew: the old captions (texts with the automatic-layout mark) are removed
// from the page's current state and, unless the caption type is 0, every
// fillable box holding a photo gets a new caption; the running number of
// type 3 runs on across pages. Each changed page gets one new history state.
// FALSE when the walk stopped at a page without history.
bool PlaceCaptions(CProject& book, const TQVXCaptionOption& option);

// Sets or clears the key line of every photo box of the page's state (locked
// and template-fixed boxes refuse it both ways); false without a page.
bool ApplyKeyLine(CQVXLayerManager* page, bool on, const KeyLineData& keyLine);
