#pragma once
// The program's thumbnail list: the grid of CKD_ThumbnailWnd with the
// program's look (grey cells, captions in the pane's font, marks that tell how
// often the open book uses an image), the activation messages to the owning
// pane, the cell scale every pane shares, folder listings through the
// integrity check of the program's own files, and a second picture source:
// the previews embedded in book and page files (loader mode 2).
//
// Every list of the panes, the file-selection windows and the linked-image
// list derives from it. The base file drag is off; lists that can be dragged
// start their own drag of the program's payload.
//
// Activation messages (WM_QVX_THUMBACTIVATE to the parent, wParam the kind,
// lParam the focused item; nothing while no item has the focus): 0 left
// press, 1 double click, 2 Enter, 7 Space (Space is consumed always).
#include "shared/widgets/CKD_ThumbnailWnd.h"

#include <QColor>
#include <QFont>
#include <QHash>

#include <vector>

class CQVXThumbnailData;

constexpr UINT WM_QVX_THUMBACTIVATE = WM_APP + 2;

enum EThumbActivateKind {
    THUMBACTIVATE_PRESS = 0,
    THUMBACTIVATE_DOUBLECLICK = 1,
    THUMBACTIVATE_ENTER = 2,
    THUMBACTIVATE_PREVIEW = 7,
};

enum EThumbLoaderMode {
    THUMBLOADER_IMAGES = 1,   // decoded image files
    THUMBLOADER_PREVIEWS = 2, // previews embedded in book and page files
};

class CQVXThumbnailWnd : public CKD_ThumbnailWnd {
public:
    // First of the ten use-count icons: 681 marks one use, 690 ten or more.
    static constexpr UINT kUseCountIconBase = 680;
    static constexpr int kUseCountIconSize = 25;

    explicit CQVXThumbnailWnd(bool markUsed, QWidget* parent = nullptr);
    ~CQVXThumbnailWnd() override;

    // False (the old font kept) for a size that is not positive.
    bool SetCaptionFont(int tenthsOfPoint, const QString& face);
    void SetCaptionColor(COLORREF color) { m_captionColor = color; }
    // Cells of (int)(120 s) x (int)(100 s) pictures with a 40-pixel caption.
    virtual void SetCellScale(double scale);
    // Stops the folder watch, lists the folder's files matching any pattern
    // through FilterThumbnailFileList and watches the folder again when
    // watching is on. The number of items.
    virtual int SetFolderFiltered(const QString& folder, const QStringList& patterns, bool recurse);
    int SetFolder(const QString& folder) override;
    int SetFolderFilteredNoWatch(const QString& folder, const QStringList& patterns, bool recurse);
    QString GetItemDisplayName(int index) const;
    // The item whose cell centre is nearest (the first of equals); -1 when empty.
    int FindNearestItem(POINT point) const;
    // The caption of a name: without its last "." and what follows when
    // extensions are hidden (a name without "." whole).
    static QString CaptionOf(const QString& displayName, bool showExtension);
    QString GetItemCaption(int index) const;
    // The use-count icon the item shows: 681..690, or 0 for none (marks off,
    // previews loaded, no picture yet, no book, or unused).
    UINT GetUseMarkIconId(int index) const;

    void SetLoaderMode(int mode);
    void SetShowExtension(bool show);
    bool GetShowExtension() const { return m_showExtension; }
    void SetDeferToParent(bool defer) { m_deferToParent = defer; }
    void SetDateCaption(int dateCaption) { m_dateCaption = dateCaption; }
    int m_clickedIndex = -1; // free for derived lists

    // The picture of a file for loader mode 1: null unless the file is a
    // usable image.
    static std::unique_ptr<CKD_DibBuffer> LoadThumbnailImage(const QString& path);
    // The embedded preview of a book or page file for loader mode 2, decoded.
    static std::unique_ptr<CKD_DibBuffer> LoadEmbeddedPreview(const QString& path);

    void RecalcLayout() override;
    void DrawItems(QPainter& painter) override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    std::shared_ptr<CKD_ThumbnailData> CreateItemForFile(const QString& path) override;
    RECT* GetItemBounds(RECT* out, int index) const override;
    // The base file drag is off: does nothing.
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    virtual void DrawCellBackground(QPainter& painter, const RECT& rect, bool selected);
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // After a filtered listing, a change in the folder lists it again the
    // same way (the base would keep image files only), as ApplyRelisting of
    // RelistFiltered.
    void SyncWithFolder() override;

    // An item as a listing names it: the path it has (a link's target) and
    // the name it shows (the listed file's).
    struct TListedItem {
        QString path;
        QString name;
        bool operator==(const TListedItem&) const = default;
    };
    // How a folder changed since the last filtered listing.
    struct TRelisting {
        std::vector<TListedItem> gone; // files that went or changed
        QStringList added;             // files that came or changed and pass the check
    };
    // Lists the folder of the last filtered listing again and compares it
    // with that one: a file counts as changed when its size or last-write
    // time did. Only new and changed files go through the integrity check;
    // the new listing is kept for the next comparison.
    TRelisting RelistFiltered();
    // Removes the items of the files that went (the first item of each
    // name), then adds the new files sorted. Neither waits for the loader;
    // the other items keep their pictures.
    void ApplyRelisting(const TRelisting& relisting);
    // True when the item is the one the listing names.
    static bool IsListedItem(const CKD_ThumbnailData& item, const TListedItem& listed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Space previews; Delete goes on to the window (a program list deletes
    // no files).
    bool KeepsKey(int key, Qt::KeyboardModifiers modifiers) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    // Posts the activation to the parent when an item has the focus.
    void PostActivation(int kind);
    void DrawItemWithDate(QPainter& painter, int index, const POINT* position);
    int ListFiltered(const QString& folder, const QStringList& patterns, bool recurse);

    QFont m_captionFont;
    COLORREF m_captionColor = 0;
    int m_loaderMode = THUMBLOADER_IMAGES;
    bool m_markUsed = true;
    bool m_showExtension = true;
    bool m_deferToParent = false;
    int m_dateCaption = 0;

private:
    bool m_inRecalc = false;
    // The last filtered listing, for the folder watch.
    bool m_filtered = false;
    QStringList m_filterPatterns;
    bool m_filterRecurse = false;
    // What the last filtered listing saw of each listed file.
    struct TListedFile {
        QString itemPath;
        qint64 size = -1;
        qint64 written = 0; // nanoseconds since the epoch
    };
    QHash<QString, TListedFile> m_listed;
    // Keeps the files' facts as the listing for the next relisting.
    void KeepListing(const QStringList& files);
    bool m_leftPressed = false;
};
