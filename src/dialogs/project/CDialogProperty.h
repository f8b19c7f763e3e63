#pragma once
// The read-only summary of the book being worked on: its file and the
// product it was made for. The dialog reads the active book itself (the
// automatic layout's while that window is open); the caller gives at most
// the page-count text to show while the automatic layout is open.

#include "ui/CQVXDialog.h"

#include <QString>

#include <array>

class CProject;
class IProofBookFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// File path, book type, size, page count, finish, colour space.
using TProjectPropertyTexts = std::array<QString, 6>;

// The six texts for the book (null: all empty). A book never saved shows
// message kMsgUntitled as its file; with the automatic-layout window present the page
// count is the override text, else the book's resolved display text.
TProjectPropertyTexts ReadProjectValues(const CProject* book, bool autoLayoutWindow,
                                        const QString& pageCountOverride);

class CDialogProperty : public CQVXDialog {
public:
    static constexpr int IDD = 487;

    // `frame` gives the active book and whether the automatic-layout window
    // exists; null shows every field empty.
    explicit CDialogProperty(IProofBookFrame* frame, QWidget* parent = nullptr);

    // The page count shown while the automatic-layout window exists.
    void SetPageCountOverride(const QString& text) { m_pageCountOverride = text; }

    int DoModal();
    void setVisible(bool visible) override;
    bool OnInitDialog();

    QLineEdit* GetField(int index) const { return m_fields[size_t(index)]; }
    QPushButton* GetOKButton() const { return m_ok; }

private:
    IProofBookFrame* m_frame;
    QString m_pageCountOverride;
    TProjectPropertyTexts m_values;
    std::array<QLabel*, 6> m_labels{};
    std::array<QLineEdit*, 6> m_fields{};
    QPushButton* m_ok;
    bool m_initialized = false;
};
