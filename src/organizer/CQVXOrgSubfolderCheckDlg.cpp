/*
 * Builds a modal question in its constructor and splits the answer in two: the dialog's result
 * code says whether the sub-folder is taken, and a flag says whether the answer also covers the
 * sub-folders still to come. A caller runs exec() first and reads IsAllSubfolders() afterwards.
 */
#include "organizer/CQVXOrgSubfolderCheckDlg.h"

#include "foundation/ProgramMessages.h"
#include "foundation/FoundationServices.h"

#include "platform/TextFormat.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CQVXOrgSubfolderCheckDlg::CQVXOrgSubfolderCheckDlg(const QString& subfolderPath, QWidget* parent)
    : CQVXDialog(parent), m_path(subfolderPath)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    setFont(font);
    setWindowTitle(GetFoundationMessageText(kMsgProgramName));

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    m_text = new QLabel(FormatText(GetFoundationMessageText(kMsgOrgTakePicturesAndSubfolders), {m_path}), this);
    m_text->setWordWrap(true);
    m_allButton = new QPushButton(GetFoundationMessageText(kMsgAllSubfolders), this);
    m_okButton = new QPushButton(GetFoundationMessageText(kMsgSubfolderOk), this);
    m_cancelButton = new QPushButton(GetFoundationMessageText(kMsgSubfolderCancel), this);
    m_okButton->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_allButton);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // The flag is set before accept(), since accept() ends exec() and the caller reads the flag
    // right after that.
    connect(m_allButton, &QPushButton::clicked, this, [this] {
        m_allSubfolders = true;
        accept();
    });
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        m_allSubfolders = false;
        accept();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Focus as well as default: push buttons in a dialog are auto-default, so a focused one takes
    // Enter over from the default button, and m_allButton was created first.
    m_okButton->setFocus();
}

QString CQVXOrgSubfolderCheckDlg::GetQuestionText() const
{
    return m_text->text();
}
