#pragma once
// The layout choice opened above a page cell of the automatic layout's strip:
// a frameless balloon whose red background is left transparent, so only the
// bar, the list, the frame and the tail show. It lists the layouts of a
// folder that fit the chosen area of the page, filtered by the photos already
// there and the bar's options; a double click lays the layout into the area,
// a drag puts it on the page's cell. It closes when it loses activation
// (unless its layout is being dropped or a progress window is up), on the
// bar's close button and after the close question.
//
// The creator sets the page, the balloon and tail (screen coordinates), the
// folder and the options kept between openings, gives the host and opens it.
// The object outlives its window: the creator deletes it at the next opening.
// The organizer's strip derives its twin; the virtuals below are its seams.

#include "autolayout/AutoLayoutBoxRules.h"
#include "platform/AppMessage.h"
#include "platform/WinTypes.h"
#include "ui/CQVXDialog.h"

#include <QPixmap>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class CAutoLayoutBoxDlgBar;
class CQVXAutoBoxThumbnailWnd;
class CQVXLayerManager;
class CQVXLayoutBoxArray;
class IAutoLayoutBoxHost;
struct CPageWhiteBase;

// Makes the icons of the layout choice, its bar and the options dialog's hint
// available; once is enough.
void RegisterBoxChoiceResources();

class IBoxLibrary;
class IUiServices;

class CQVXAutoLayoutBoxDlg : public CQVXDialog, public CAppMessageHandler {
public:
    static constexpr int IDD = 871;
    static constexpr int kBarHeight = 30;

    explicit CQVXAutoLayoutBoxDlg(QWidget* parent = nullptr);
    ~CQVXAutoLayoutBoxDlg() override;

    int m_pageIndex = -1; // the book's page the choice serves
    RECT m_rect{};        // screen coordinates
    POINT m_tail{};
    QString m_folder;
    // A, B, C; given at opening, written back when the choice closes.
    std::array<int, 3> m_options{0, 0, 0};
    // Set while a layout dragged from the list is being dropped on a page.
    bool m_boxDropped = false;

    void SetHost(IAutoLayoutBoxHost* host) { m_host = host; }
    // The message boxes (without them the keep-changes question answers
    // No) and the box library whose options say whether the choice goes by
    // the page's photos (without one, the library's default options). Not
    // owned.
    void SetRoles(IUiServices* ui, const IBoxLibrary* library)
    {
        m_ui = ui;
        m_library = library;
    }
    // Makes the window at the balloon, lists the folder's fitting layouts and
    // asks for the filtered list; false (no window) without host, book,
    // page or white base.
    bool Open();
    bool IsWindowOpen() const { return m_open; }

    // The bar's action (EBoxBarAction); -1 when the list or a needed record
    // is missing, else 0.
    virtual LRESULT OnBarAction(int action, int value);
    // Closing: the options back, then closed, or the question 29069.
    virtual void OnCloseRequest();
    // The window lost (false) or gained activation.
    void OnActivate(bool active);
    void OnDropDone();
    // The list's double click (1, the item) and hint click (4).
    virtual void OnThumbActivate(int kind, int item);

    CAutoLayoutBoxDlgBar* GetBar() const { return m_bar; }
    CQVXAutoBoxThumbnailWnd* GetBoxList() const { return m_list; }
    const CQVXLayoutBoxArray& GetLayouts() const { return *m_layouts; }
    int GetMirrorState() const { return m_mirrorState; }
    int GetTotalCount() const { return m_totalCount; }
    int GetShownCount() const { return m_shownCount; }
    // The area chosen in the bar; 0 before the bar exists.
    int GetArea() const;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // A fresh list over the client area (id 4500) with the box-list settings.
    virtual void CreateBoxList();
    // The page's definition; null when there is none.
    virtual const CPageWhiteBase* GetWhiteBase() const;
    // The program setting for photo-aware box choice.
    virtual bool IsPhotoAware() const;
    // The shapes of the photos of the area, as the filter judges them.
    virtual std::vector<TBoxShapeSample> CollectAreaPhotos(bool photosOnly) const;
    // The close question; the answer (IDYES, IDNO, IDCANCEL).
    virtual int AskKeepChanges();

    const CQVXLayerManager* CurrentPage() const;
    // Every fitting layout of the array, in order.
    std::vector<const CQVXLayoutBox*> FittingLayouts() const;
    void FillList(const std::vector<const CQVXLayoutBox*>& layouts, bool hint);
    void BuildFilteredList();
    void ReloadFolder();
    void CloseWindow();

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    IAutoLayoutBoxHost* m_host = nullptr; // not owned
    IUiServices* m_ui = nullptr;          // not owned
    const IBoxLibrary* m_library = nullptr; // not owned
    CAutoLayoutBoxDlgBar* m_bar = nullptr;
    CQVXAutoBoxThumbnailWnd* m_list = nullptr;
    std::unique_ptr<CQVXLayoutBoxArray> m_layouts;
    QPixmap m_tailIcon;
    int m_totalCount = 0;
    int m_shownCount = 0;
    int m_mirrorState = 0;
    bool m_closing = false;
    bool m_open = false;
};
