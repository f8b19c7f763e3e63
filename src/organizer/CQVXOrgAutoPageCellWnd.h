#pragma once
// One cell of the organizer's automatic-layout strip: the automatic layout's
// page cell, showing the page's thumbnail file until the strip renders the
// page, with the layout last applied to the page and the photo-link flag that
// says where the page's photo count for the layout choice comes from. The
// cell is no drag source for pages and takes no drops. Its shuffle button
// counts the page's fillable boxes in the organizer's book and asks the
// organizer frame for the next arrangement, 0 after the last.
//
// Owns its page layout; the strip is not owned.

#include "autolayout/CQVXAutoPageCellWnd.h"

#include <memory>

class CQVXLayoutBox;
class CQVXOrgAutoPageScrollWnd;

class CQVXOrgAutoPageCellWnd : public CQVXAutoPageCellWnd {
public:
    explicit CQVXOrgAutoPageCellWnd(QWidget* parent = nullptr);
    ~CQVXOrgAutoPageCellWnd() override;

    // The picture of the page's thumbnail file; none when it cannot be read.
    void LoadPageImage(const QString& imagePath);

    // Null when the page has none. Not owned by the caller.
    CQVXLayoutBox* GetPageLayout() const { return m_pageLayout.get(); }
    std::unique_ptr<CQVXLayoutBox>& PageLayout() { return m_pageLayout; }
    // The layout read from the box file replaces the old one; none when the
    // path is empty or the file cannot be read.
    void LoadPageLayout(const QString& path);

    // The shuffle button's step: the next counter posted to the frame.
    void RunOrgShuffleStep();

    // 1: the layout choice takes the page's photo count from the organizer's
    // page cell; 0 once the layout-box strip chose for the page.
    int m_photoLink = 1;

    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    DROPEFFECT OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    void OnDragLeaveFiles(QWidget* window) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    bool OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect, DROPEFFECT allowedEffects,
                             POINT point) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CQVXOrgAutoPageScrollWnd* OrgStrip() const;

    std::unique_ptr<CQVXLayoutBox> m_pageLayout;
    int m_shuffleCounter = 0;
};
