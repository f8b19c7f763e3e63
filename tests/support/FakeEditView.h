/*
 * Overrides the editing operations of a real page view so that they leave a trace instead of
 * changing the page. Each scripted operation appends its name to calls, and those with arguments
 * also store them in a small set of last-value fields. Pasting and command handling still reach
 * the base class unless the test's settings stop them first.
 */
#pragma once
// A page view whose editing operations of the frame's commands are scripted:
// it keeps the working copy, selection and commits of the real view, logs the
// alignment, field, effect and material calls with their values, answers
// "changed" as the test says, and can refuse pasted objects after a count.

#include "editor/CQVXImageWnd.h"
#include "shared/CKD_RectW.h"

#include <string>
#include <vector>

class CFakeEditView : public CQVXImageWnd {
public:
    using CQVXImageWnd::CQVXImageWnd;

    void AlignLeft() override { calls.push_back("AlignLeft"); }
    void AlignHorzCenter() override { calls.push_back("AlignHorzCenter"); }
    void AlignRight() override { calls.push_back("AlignRight"); }
    void AlignTop() override { calls.push_back("AlignTop"); }
    void AlignVertCenter() override { calls.push_back("AlignVertCenter"); }
    void AlignBottom() override { calls.push_back("AlignBottom"); }
    void DistributeHorz() override { calls.push_back("DistributeHorz"); }
    void DistributeVert() override { calls.push_back("DistributeVert"); }
    void SetVertInterval(double gap) override
    {
        calls.push_back("SetVertInterval");
        lastValue = gap;
    }
    void SetHorzInterval(double gap) override
    {
        calls.push_back("SetHorzInterval");
        lastValue = gap;
    }
    // Writes through changed without a null test, as the field operations do, so the caller must
    // pass a valid pointer.
    void MatchWidthToCurrent(int* changed) override
    {
        calls.push_back("MatchWidthToCurrent");
        *changed = matchChanges;
    }
    void MatchHeightToCurrent(int* changed) override
    {
        calls.push_back("MatchHeightToCurrent");
        *changed = matchChanges;
    }
    // The only operation here that fills all four last-value fields; the others leave the fields
    // they do not use at their earlier values.
    void ApplyGeometryField(const CKD_RectW& rect, double angle, int code, int mode, int* changed) override
    {
        calls.push_back("ApplyGeometryField");
        lastRect = rect;
        lastValue = angle;
        lastCode = code;
        lastMode = mode;
        *changed = answerChanged;
    }
    void ApplyImageOffsetField(double value, int axis, int, int* changed) override
    {
        calls.push_back("ApplyImageOffsetField");
        lastValue = value;
        lastCode = axis;
        *changed = answerChanged;
    }
    void ApplyImageGeometryField(double value, double, int which, int, int* changed) override
    {
        calls.push_back("ApplyImageGeometryField");
        lastValue = value;
        lastCode = which;
        *changed = answerChanged;
    }
    void ApplyScaleRatio(double percent) override
    {
        calls.push_back("ApplyScaleRatio");
        lastValue = percent;
    }
    void ApplyImageScale(double, double newPercent) override
    {
        calls.push_back("ApplyImageScale");
        lastValue = newPercent;
    }
    void DeleteSelectedObjects() override { calls.push_back("DeleteSelectedObjects"); }
    void RotateSelection(int degrees) override
    {
        calls.push_back("RotateSelection");
        lastCode = degrees;
    }
    bool MovePastedObjectTo(std::unique_ptr<CKD_LayerObjBase> object, CKD_PointW topLeft) override
    {
        // A negative limit turns refusal off. With a limit of 2, the first two calls reach the
        // base class and the third returns false, and its object is destroyed with the by-value
        // parameter.
        if (refusePastesAfter >= 0 && pastesTaken >= refusePastesAfter)
            return false;
        // Counted before the base class answers, so a paste that the base class itself turns down
        // still uses up one of the allowed pastes.
        ++pastesTaken;
        return CQVXImageWnd::MovePastedObjectTo(std::move(object), topLeft);
    }
    bool OnCmdMsg(UINT command) override
    {
        // The claimed command is logged and reported as handled without reaching the base class;
        // other commands pass through unlogged.
        if (command == claimedCommand) {
            calls.push_back("OnCmdMsg");
            return true;
        }
        return CQVXImageWnd::OnCmdMsg(command);
    }

    // How many calls of a name were logged.
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& call : calls)
            n += call == name ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    CKD_RectW lastRect;
    // Shared by gaps, angles, offsets and percentages, so it must be read before the next such
    // call overwrites it.
    double lastValue = 0.0;
    // Holds the field code, the axis, the image field selector or the rotation in degrees,
    // depending on the last call that set it.
    int lastCode = -1;
    int lastMode = -1;
    int answerChanged = 1;
    // Separate from answerChanged: by default the match operations report no change, while the
    // field operations report one.
    int matchChanges = 0;
    int refusePastesAfter = -1;
    int pastesTaken = 0;
    UINT claimedCommand = 0;  // a command the view takes itself
};
