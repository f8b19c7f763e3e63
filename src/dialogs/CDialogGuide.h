#pragma once
// The start guide shown when the program starts without a file: four
// pictures side by side with an explanation and a button below each (new
// book, organizer, automatic layout, open a saved book) and a close button.
// It only returns a choice: m_nChoice 0 new book, 1 open, 2 organizer,
// 3 automatic layout with IDOK, or -1 with IDCANCEL (close or Escape).

#include "ui/CQVXDialog.h"

#include <QFont>
#include <QImage>

#include <array>

class CQVXGuideTextBtn;

class CDialogGuide : public CQVXDialog {
public:
    static constexpr int IDD = 418;

    explicit CDialogGuide(QWidget* parent = nullptr);

    // Draws the guide's pictures and button pieces on a worker, for a guide
    // shown soon after.
    static void PrepareImages();

    int DoModal();
    void setVisible(bool visible) override;
    void reject() override;

    int m_nChoice = -1;
    // The column pictures (180 x 340) in column order: 857, 858, 869, 856.
    std::array<QImage, 4> m_pictures;
    QFont m_font;
    CQVXGuideTextBtn* m_btnNew = nullptr;       // control 1038
    CQVXGuideTextBtn* m_btnOrganizer = nullptr; // control 1039
    CQVXGuideTextBtn* m_btnAutoLayout = nullptr; // control 1037
    CQVXGuideTextBtn* m_btnOpen = nullptr;      // control 1036
    CQVXGuideTextBtn* m_btnClose = nullptr;     // control 1051

protected:
    virtual bool OnInitDialog();
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Choose(int choice);

    bool m_bInitialised = false;
};
