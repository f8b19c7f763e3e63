#pragma once
// The list of the linked-image dialog: one row per use of a linked picture,
// in the book's order, with its picture and three columns under the
// dialog's headers: its name, its folder and its page. Rows of missing
// files stand out (coloured cell, placeholder icon, red caption); their name
// and folder are those the book links to.
#include "ui/CQVXThumbnailWnd.h"

class ILinkImageListHost;

class CQVXLinkImageListThumbnailWnd : public CQVXThumbnailWnd {
public:
    // host is not owned and outlives the list; may be null.
    explicit CQVXLinkImageListThumbnailWnd(ILinkImageListHost* host, QWidget* parent = nullptr);

    // One row per path in the given order; the sort flag is ignored.
    int AddFiles(const QStringList& paths, bool sort) override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    QString GetItemText(int index) const override;
    // What the row's columns show: name (marked when missing), folder, page.
    QStringList GetItemColumnTexts(int index) const;
    // Where the folder column starts, in the list's client pixels; the page
    // column starts at the text rectangle's right edge.
    static int FolderColumnLeft(int textLeft, int textRight) { return textLeft + (textRight - textLeft) * 2 / 5; }
    // The row of the j-th path, or null for a file of no known kind. The n-th
    // row of a path takes the n-th use of that path in the book.
    std::shared_ptr<CKD_ThumbnailData> CreateLinkItem(const QString& path, const QStringList& paths, int j);

private:
    ILinkImageListHost* m_host;
};
