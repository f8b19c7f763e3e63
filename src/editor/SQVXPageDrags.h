#pragma once
// The drags and key gestures of a page view, one per kind. The view's tool
// input builds them on the session in its constructor and owns them; callers
// reach them through the view's Tools().Drags().

#include "editor/CQVXGuideDrag.h"
#include "editor/CQVXKeyboardEdits.h"
#include "editor/CQVXSelectionDrag.h"
#include "editor/CQVXShapeDrawing.h"
#include "editor/CQVXTrimDrag.h"

#include <memory>

struct SQVXPageDrags {
    // The drag of a selected object's or group's tracker.
    std::unique_ptr<CQVXSelectionDrag> selection;
    // Trimming an image with the controls over its box.
    std::unique_ptr<CQVXTrimDrag> trim;
    // Arrow moves, image pans and the frame's image-scale steps.
    std::unique_ptr<CQVXKeyboardEdits> keys;
    // Guide-line and ruler-origin drags, guide hit tests and snapping.
    std::unique_ptr<CQVXGuideDrag> guides;
    // Drawing shapes with the shape tools, the in-place text editor.
    std::unique_ptr<CQVXShapeDrawing> shapes;
};
