#pragma once
// CQVXPageAlignment: the alignment toolbar's operations on a page-editing
// session's selection. Aligning, distributing and spacing commit once when
// anything moved; the size matchings leave the commit to the caller. Gaps
// are in the working copy's unit.
//
// Ownership: works on the session it is built for (not owned), which owns it.

#include "editor/IQVXAlignOperations.h"
#include "editor/IQVXArrangeOperations.h"

class CQVXPageSession;

class CQVXPageAlignment : public IQVXAlignOperations, public IQVXArrangeOperations {
public:
    explicit CQVXPageAlignment(CQVXPageSession& session) : m_session(session) {}

    // kind: one of the layout functions' QVXALIGN_ values.
    void AlignSelection(int kind);
    void SetIntervalAlong(double gap, bool vertical);

    // IQVXAlignOperations
    void AlignLeft() override;
    void AlignHorzCenter() override;
    void AlignRight() override;
    void AlignTop() override;
    void AlignVertCenter() override;
    void AlignBottom() override;
    void DistributeHorz() override;
    void DistributeVert() override;

    // IQVXArrangeOperations
    void SetVertInterval(double gap) override;
    void SetHorzInterval(double gap) override;
    void MatchWidthToCurrent(int* changed) override;
    void MatchHeightToCurrent(int* changed) override;

private:
    CQVXPageSession& m_session;
};
