#pragma once
// The about box (dialog 100): the program icon, the product and version
// line, a second line, the credit line, a text area and OK, all texts from
// the message table. The rows follow the window's width and the text area
// its height; the box never gets smaller than it opened.

#include "ui/CQVXDialog.h"

#include <QFont>
#include <QSize>

class QLabel;
class QPushButton;

class CAboutDlg : public CQVXDialog {
public:
    static constexpr int IDD = 100;

    // version: the program's whole version, put into message 22002.
    explicit CAboutDlg(const QString& version, QWidget* parent = nullptr);

    int DoModal();
    void setVisible(bool visible) override;

    QLabel* m_wndIcon = nullptr;
    QLabel* m_wndVersion = nullptr; // control 1192
    QLabel* m_wndSecond = nullptr;  // control 1193
    QLabel* m_wndCredit = nullptr;  // control 1217
    QLabel* m_wndText = nullptr;    // control 1196
    QPushButton* m_btnOk = nullptr; // IDOK
    QSize m_openingSize;

protected:
    virtual bool OnInitDialog();
    void OnSize(int cx, int cy);
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_version;
    QFont m_font;
    bool m_bInitialised = false;
};
