#pragma once
// The splitter of the file-selection window: one row, the folder tree and
// the thumbnails. Its bar cannot be dragged beyond three fifths of its
// width, so the thumbnails always keep room.
#include <QSplitter>

class CQVXFileSplitterWnd : public QSplitter {
public:
    explicit CQVXFileSplitterWnd(QWidget* parent = nullptr);
    // The furthest the bar may go: (inside width / 5) x 3.
    int GetBarLimit() const;
    // Moves the bar as a drag would.
    void MoveBar(int position);

private:
    void KeepBarInLimit();
};
