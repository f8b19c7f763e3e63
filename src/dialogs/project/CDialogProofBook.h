#pragma once
// The proof-book dialog: the state of the active book's link to its book
// queue on the maker's service (client name, in step or not, last
// synchronisation, approvals) and, per page kind, which proof area is sent.
// OK checks and confirms the choices, flags the pages whose choice changed
// and lists the chosen areas; another button renews the link. Used hidden
// too, only to list the stored choices (BuildSelectedProofAreas).
//
// The dialog changes the book's link, synchronisation flags and stored
// choices itself, as the user confirms them; the chosen areas are copies
// that the caller hands on. Times are shown in the dialog's time zone, the
// system's unless one is given.

#include "platform/AppMessage.h"
#include "project/ProofSyncThread.h"
#include "ui/CQVXDialog.h"

#include <QStringList>
#include <QTimeZone>

#include <vector>

class CColorStatic;
class CProject;
class CQVXPropertyGridCtrl;
class IBookQueueState;
class IProofBookFrame;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "YYYY/MM/DD hh:mm:ss" in the zone for a UTC "YYYY-MM-DDThh:mm:ss"; empty
// when the text is empty or no valid time.
QString FormatProofSyncTime(const QString& utcText, const QTimeZone& zone);
class IUiServices;

class CDialogProofBook : public CQVXDialog, public CAppMessageHandler {
public:
    // ui shows the dialog's boxes (not owned; null: none, every question
    // answered No).
    CDialogProofBook(IProofBookFrame& frame, IUiServices* ui, QWidget* parent = nullptr);
    ~CDialogProofBook() override;

    // The client whose book queue was read (not owned).
    void SetClient(const IBookQueueState* client) { m_client = client; }
    void SetHiddenUse(int hidden) { m_hiddenUse = hidden; }
    void SetTimeZone(const QTimeZone& zone) { m_zone = zone; }

    // Fills the dialog from the active book; false without one.
    bool OnInitDialog();
    // OnInitDialog, then the modal run: IDOK or IDCANCEL.
    int DoModal();
    // The stored choices as a list of areas (the stored choices unchanged).
    void BuildSelectedProofAreas();

    const std::vector<TQVXSelectProofArea>& GetProofAreas() const { return m_proofAreas; }
    QString GetClientName() const { return m_clientName; }
    int GetAutoSync() const { return m_autoSync; }
    int IsSelectionChanged() const { return m_selectionChanged; }
    int IsInStep() const { return m_inStep; }
    int IsQueueMissing() const { return m_queueMissing; }
    int IsNewLink() const { return m_newLink; }
    CQVXPropertyGridCtrl* GetGrid() const { return m_grid; }

    void OnAccept();
    void OnNewLink();
    void OnProofAreaChanged();

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;

private:
    void ShowState();
    void ShowNotLinked();
    void FlagPagesWithProofAreas(CProject& book);
    // The area of the kind's first page named like the row's value (the last
    // such one); -1 when none.
    int MatchingArea(const CProject& book, int row) const;
    int StoredChoice(const CProject& book, int row) const;
    void AppendRowArea(CProject& book, int row, bool storeChoice);

    IProofBookFrame& m_frame;
    IUiServices* m_ui;
    const IBookQueueState* m_client = nullptr;
    QTimeZone m_zone = QTimeZone::systemTimeZone();

    QStringList m_pageKinds;
    std::vector<int> m_firstPages;
    std::vector<TQVXSelectProofArea> m_proofAreas;
    QString m_clientName;
    int m_hiddenUse = 0;
    int m_autoSync = 0;
    int m_selectionChanged = 0;
    int m_inStep = 0;
    int m_queueMissing = 0;
    int m_newLink = 0;

    CQVXPropertyGridCtrl* m_grid = nullptr;
    CColorStatic* m_nameLabel = nullptr;
    CColorStatic* m_stateLabel = nullptr;
    CColorStatic* m_state = nullptr;
    CColorStatic* m_time = nullptr;
    CColorStatic* m_approval = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_autoSyncBox = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_renew = nullptr;
};
