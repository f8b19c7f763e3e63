#pragma once
// The box pane's choice of layouts for the photos at hand, as free functions:
// the shape of a box, a layout location or a photo (square, portrait or
// landscape as it shows on the page), the choosers by shapes and by count,
// and the choice table of the pane's options.
//
// Box definitions are looked up once for drawing and counting alike: the
// first definition of the white base whose id equals the layout's box id
// without case (the same rule that allows the layout on the page).
#include <QString>

#include <vector>

class CQVX_LayerObject_Box;
class CQVXLayoutBox;
class CQVXXmlBox;
struct CPageWhiteBase;
struct TQVXLayoutBoxLocate;

enum EBoxShape { BOXSHAPE_SQUARE = 0, BOXSHAPE_PORTRAIT = 1, BOXSHAPE_LANDSCAPE = 2 };

// A box, location or photo as the choice sees it: its width and height as
// shown before turning, and its angle in degrees.
struct TBoxShapeSample {
    int width = 0;
    int height = 0;
    double angle = 0.0;
};

struct TBoxShapeCounts {
    int portrait = 0;
    int landscape = 0;
    int square = 0;
    friend bool operator==(const TBoxShapeCounts&, const TBoxShapeCounts&) = default;
};

// Square when both sides are equal or the shorter is more than 0.9 times the
// longer; otherwise the angle, brought into [0, 360), turns the box when it
// lies in [45, 135) or [225, 315).
EBoxShape ClassifyBoxShape(const TBoxShapeSample& sample);
void CountShape(TBoxShapeCounts& counts, EBoxShape shape);

// An image box as shown: its rectangle's rounded edges and its angle.
TBoxShapeSample SampleOfImageBox(const CQVX_LayerObject_Box& box);

// The first box definition whose id equals the id without case; null when none.
const CQVXXmlBox* FindBoxDefinition(const CPageWhiteBase& whiteBase, const QString& boxId);
// A location measured on its definition's area: the outer edge where the
// location reaches 0 or 100 percent, the inner edge otherwise. False (0 x 0)
// without a definition or an area of the location's name (without case).
bool MeasureLocation(const CQVXXmlBox* definition, const TQVXLayoutBoxLocate& location, TBoxShapeSample* sample);

// The layout's locations counted by shape; without any box definition on the
// white base every location counts as square, and so does one whose area
// cannot be measured.
TBoxShapeCounts CountLayoutShapes(const CQVXLayoutBox& layout, const CPageWhiteBase& whiteBase);
// The layouts whose counts equal the samples' counts, in order.
std::vector<const CQVXLayoutBox*> SelectByShapes(const std::vector<const CQVXLayoutBox*>& layouts,
                                                 const CPageWhiteBase& whiteBase,
                                                 const std::vector<TBoxShapeSample>& samples);
// The layouts with exactly count locations; without includeSquare only those
// whose every location measures and is oblong.
std::vector<const CQVXLayoutBox*> SelectByBoxCount(const std::vector<const CQVXLayoutBox*>& layouts,
                                                   const CPageWhiteBase& whiteBase, int count, bool includeSquare);

// What the choice reads: the pane's options, the selected free image boxes
// of the active page, the organizer photos of the active page (null when the
// frame has no photo list for it) and the box-count combo's selection.
struct TBoxChoiceInput {
    bool byOptions = true;
    bool orgLinkage = true;
    bool aspectRatio = true;
    bool includeSquare = false;
    std::vector<TBoxShapeSample> pageBoxes;
    const std::vector<TBoxShapeSample>* photos = nullptr;
    int countSelection = 0;
};

// The chosen layouts among the allowed ones, in their order.
std::vector<const CQVXLayoutBox*> ChooseLayouts(const std::vector<const CQVXLayoutBox*>& allowed,
                                                const CPageWhiteBase& whiteBase, const TBoxChoiceInput& input);

// The pane's caption: the pane name alone while nothing is allowed, else the
// name and the counts formatted by the count text.
QString BoxPaneCaption(const QString& name, const QString& countFormat, int allowed, int chosen);
