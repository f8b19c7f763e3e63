#pragma once
// CQVXKeyboardEdits: the page view's edits by key. Arrow keys move the
// selection (a held perpendicular arrow moves it diagonally, Shift by the
// large step, Ctrl pans the images inside their boxes), committed once when
// the last arrow is released; the frame's Shift+plus and minus scale the
// selected boxes' images by one percent, a run of steps committed once.
//
// Not owned: the session, the canvas and the view's key role outlive it.
// Steps are in the internal unit, chosen by the ruler unit.

#include <Qt>

#include <vector>

class CKD_LayerObjBase;
class CQVXPageSession;
class IQVXDragCanvas;
class IQVXKeyEditView;

class CQVXKeyboardEdits {
public:
    CQVXKeyboardEdits(CQVXPageSession& session, IQVXDragCanvas& canvas, IQVXKeyEditView& view);

    static bool IsArrow(int key);
    // An arrow key went down (Qt key code).
    void PressArrow(int key, Qt::KeyboardModifiers modifiers);
    // A key went up: the move is committed when it was the last arrow held;
    // true when the handle cursor should follow Shift or Ctrl instead.
    bool Release(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // The keys are no longer held (the view lost the focus).
    void ReleaseAll() { m_heldArrows.clear(); }

    // The arrow-key step in the internal unit for the ruler unit; the percent
    // unit steps by the page's width (horizontal) or height.
    double ArrowStep(bool large, bool horizontal) const;
    // One arrow key's pan of the image inside one image box.
    void MoveImageInBox(CKD_LayerObjBase* box, int key, bool shift);
    // The one-percent image-scale step of the frame's Shift+plus and minus.
    void StepImageScale(bool up);

private:
    void MoveSelection(int key, Qt::KeyboardModifiers modifiers);

    CQVXPageSession& m_session;
    IQVXDragCanvas& m_canvas;
    IQVXKeyEditView& m_view;
    // Arrow keys held now (Qt key codes).
    std::vector<int> m_heldArrows;
};
