#pragma once
// The frame's pool of folder panes with their stored thumbnail sizes, as the
// folder panes reach the frame: the images a pane places go to the active
// page, its activation goes to the frame's folder tabs, and the preview, the
// folder choice and the size slider open over the frame. The panes are the
// frame's children; the pool holds their addresses until they are destroyed.

#include "frame/FolderTabs.h"
#include "panes/IFolderPaneFrame.h"

#include <QStringList>

#include <array>
#include <functional>

class IFrameMessages;
class QWidget;

class CFrameFolderPanes : public IFolderPaneFrame {
public:
    using Pool = std::array<CFolderPane*, FOLDER_PANE_COUNT>;
    using Sizes = std::array<int, FOLDER_PANE_COUNT>;

    // addImages places a pane's images on the active page (how: 1 double
    // click, 2 Enter).
    CFrameFolderPanes(QWidget& frame, const IFrameMessages& texts,
                      std::function<void(int how, const QStringList& paths)> addImages);

    Pool& Panes() { return m_panes; }
    Sizes& StoredSizes() { return m_sizes; }
    // The pool index of a pane; -1 when it is none of the pool's.
    int IndexOf(const CFolderPane* pane) const;
    TFolderPaneStates States() const;
    // The folder of the pane with the title; empty when none has it.
    QString FolderOfTitle(const QString& title) const;

    // IFolderPaneFrame
    CFolderPane* GetFolderPaneAt(int index) const override;
    int GetStoredThumbSize(int index) const override;
    void SetStoredThumbSize(int index, int size) override;
    void AddFolderImages(int how, const QStringList& paths) override;
    void FolderPaneActivated(CFolderPane* pane) override;
    void ShowImagePreview(CQVXThumbnailWnd* list) override;
    bool ChooseFolder(QWidget* parent, const QString& start, QString* chosen) override;
    QWidget* OpenSizeSlider(CFolderPane* pane, int size, const QRect& button) override;

private:
    QWidget& m_frame;
    const IFrameMessages& m_texts;
    std::function<void(int, const QStringList&)> m_addImages;
    Pool m_panes{};
    Sizes m_sizes{};
};
