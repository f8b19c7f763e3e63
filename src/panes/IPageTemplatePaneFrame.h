#pragma once
// What the page-template pane needs of the main frame and the application:
// the book and the page of the active page window, the book index the fit
// check loads book definitions through, the frame's template list, the
// applying of templates to the page, and whether the frame is busy with all
// pages. The frame hands its implementation to its panes (TPaneRoles); tests hand in a fake.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CProject;
class CQVXXmlBookIndex;
struct tagSAVEPAGETEMPLATEDATA;

class IPageTemplatePaneFrame {
public:
    virtual ~IPageTemplatePaneFrame() = default;
    // The open book (the automatic layout's while its window is open); null
    // when none. The frame stops the listing before it closes, converts or
    // replaces it.
    virtual const CProject* GetTemplateProject() const = 0;
    // The page the active page window shows; -1 without one.
    virtual int GetActivePageIndex() const = 0;
    // The verified and loaded book index of the office; null when it cannot
    // be verified or loaded.
    virtual std::unique_ptr<CQVXXmlBookIndex> LoadBookIndex() const = 0;
    // The frame's template list; null before the frame has read it.
    virtual std::vector<tagSAVEPAGETEMPLATEDATA>* GetTemplateList() const = 0;
    // Applies the templates to the active page (how: 1 double click, 2 Enter).
    virtual void ApplyPageTemplates(int how, const QStringList& paths) = 0;
    virtual bool IsFrameBusy() const = 0;
};
