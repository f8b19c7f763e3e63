#pragma once
// The single-image preview (dialog 356): one photo of a thumbnail list full
// screen on dark grey. The arrows step through the selected photos when two
// or more are selected, else through the whole list; plus, minus and the
// wheel zoom; Esc or Space close.
//
// The source list is not owned and outlives the dialog; its items are read
// only under its data lock, and a photo is decoded after the lock is
// released, so the list's loader never waits on a decode. GUI thread only.

#include "dialogs/project/CDialogPreviewRules.h"
#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <QString>

#include <vector>

class CKD_ThumbnailWnd;
class CQVXImageWndPreviewImage;

// The image window's owner message.
constexpr UINT WM_QVX_PREVIEWIMAGENOTIFY = 32888;
// Redraw the dialog.
constexpr UINT WM_QVX_PREVIEWREDRAW = 1674;

class CDialogPreviewImage : public CQVXDialog, public CAppMessageHandler {
public:
    static constexpr int IDD = 356;
    explicit CDialogPreviewImage(QWidget* parent = nullptr);

    // Before DoModal. Kind 0 a side pane's list, 1 an organizer list, 2 an
    // automatic-layout list; any other kind is ignored.
    void SetThumbnailSource(CKD_ThumbnailWnd* list, int kind);
    int DoModal();

    // 32889 next, 32890 previous, 32891 close, 32894/32895 grab, 32888 mouse, 1674 redraw.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void StepImage(bool forward);

    int GetSourceKind() const { return m_nSourceKind; }
    int GetCurrentItem() const { return m_position.current; }
    int GetSelectionPosition() const { return m_position.selectionPosition; }
    bool IsGrabbing() const { return m_bGrabbing; }
    CQVXImageWndPreviewImage* GetImageWindow() const { return m_wndImage; }

    void setVisible(bool visible) override;

protected:
    bool OnInitDialog();
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CKD_ThumbnailWnd* Source() const;
    // The selected indices and the item count, read under the list's lock;
    // false without a source or data manager.
    bool ReadSelection(std::vector<int>* selected, int* count) const;
    // The path of the item under the lock; empty outside the list.
    QString ItemPath(int index) const;
    void ShowCurrent();

    CQVXImageWndPreviewImage* m_wndImage = nullptr;
    CKD_ThumbnailWnd* m_sidePaneSource = nullptr;  // not owned
    CKD_ThumbnailWnd* m_organizerSource = nullptr; // not owned
    CKD_ThumbnailWnd* m_autoLayoutSource = nullptr; // not owned
    int m_nSourceKind = -1;
    TPreviewImagePosition m_position;
    POINT m_lastMouse{0, 0};
    bool m_bGrabbing = false;
    bool m_bInitialised = false;
};
