#pragma once
// The list of image files in the folder panes: items made from image files
// and from links named "*.lnk" or "*.link" to them (listed under the link's
// own name with the target's facts), a five-line tooltip (name, pixel size,
// shooting date, size in KB, the pages of the current book that use the
// image), dragging the selected files onto pages as the program's image-file
// payload, and a single folder dropped from the file manager handed to the
// owning pane. Gathered folder-watch notices go on to the pane, which lists
// again.
#include "ui/ProgramCommands.h"
#include "ui/CQVXThumbnailWnd.h"

#include "foundation/CQVXThumbnailData.h"

#include <QDateTime>

class CQVXMenu;

class CQVXFileThumbnailData : public CQVXThumbnailData {
public:
    void CopyFrom(const CKD_ThumbnailData* other) override;
    std::unique_ptr<CKD_ThumbnailData> Clone() const override;

    // The Exif shooting date, or the last-write time when the file has none;
    // not valid when the Exif text is not a real date and time.
    QDateTime m_shootingDate;
    bool m_shootingDateValid = true;
};

class CQVXFileThumbnailWnd : public CQVXThumbnailWnd {
public:
    explicit CQVXFileThumbnailWnd(QWidget* parent = nullptr);

    // Initialize with no notifications; the window takes files dropped from
    // the file manager.
    virtual void InitializeForFiles();

    std::shared_ptr<CKD_ThumbnailData> CreateItemForFile(const QString& path) override;
    RECT* GetItemBounds(RECT* out, int index) const override;
    // Drags the selected files as the image-file payload, copy only; true
    // when the target copied.
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                             DROPEFFECT allowedEffects, POINT point) override;
    QString GetItemText(int index) const override;

    // The item menu of the last right click on an item: the open-with popup
    // (programs ID_QVX_OPENWITH_FIRST + i, then ID_QVX_CHOOSE_PROGRAM to choose one), its commands posted to
    // the owning pane as WM_COMMAND. Null before the first.
    CQVXMenu* GetItemMenu() const { return m_itemMenu; }

    // The tooltip's date line: "date:%04d/%02d/%02d %02d:%02d:%02d", -1 in
    // every place for a date that is not valid.
    static QString FormatDateLine(const QDateTime& date, bool valid);

protected:
    // On an item: the item menu; beside every cell: the pane's own menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A gathered folder change goes to the owning pane once.
    void OnFolderChangesGathered() override;

private:
    CQVXMenu* m_itemMenu = nullptr;
};
