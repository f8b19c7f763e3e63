#pragma once
// What the page pane's online synchronisation commands need of the program:
// the sign-in values, the options dialog on its user page, a client of the
// book queue on the service, the two proof dialogs and the browser. The
// frame answers it; tests script it. A dialog that is not available answers
// as its Cancel does.
//
// CreateProofClient runs on the pane's request thread; every other call on
// the GUI thread.
#include "project/ProofSyncThread.h"

#include <QString>

#include <memory>
#include <vector>

class CProject;
class IBookQueueClient;
class IBookQueueState;

// The sign-in values of the moment; the user ID by the office's kind.
struct TPagePaneSignIn {
    QString userId;
    bool hasPassword = false;
    QString officeId;
    QString languageId;
};

// A client of the book queue, its state beside it.
struct TPagePaneProofClient {
    std::unique_ptr<IBookQueueClient> client;
    IBookQueueState* state = nullptr; // the same object's state
};

// What the user chose in the proof-book dialog.
struct TPagePaneProofChoice {
    QString clientName;
    std::vector<TQVXSelectProofArea> areas;
};

class IPagePaneSync {
public:
    virtual ~IPagePaneSync() = default;
    virtual TPagePaneSignIn GetSignIn() const = 0;
    // The options dialog on its user page; true after OK, the settings applied.
    virtual bool RunUserInfoOptions() = 0;
    // The server information, then a client of the book at the proof
    // address it names (which shows its own connection failure). Never null
    // in `client` while the program has a service client at all.
    virtual TPagePaneProofClient CreateProofClient(CProject* project) = 0;
    // The proof-book dialog, modal, with the client's state; true on OK.
    virtual bool RunProofBookDialog(CProject* project, const IBookQueueState& state,
                                    TPagePaneProofChoice* choice) = 0;
    // The stored proof-area choices, as the proof-book dialog lists them without being shown.
    virtual std::vector<TQVXSelectProofArea> GetSelectedProofAreas(CProject* project,
                                                                   const IBookQueueState& state) = 0;
    // The progress dialog of the proof worker, modal; only `pages` when given,
    // else the book's. True when it ended with OK.
    virtual bool RunProgressProof(CProject* project, IBookQueueClient& client, const std::vector<int>* pages,
                                  const std::vector<TQVXSelectProofArea>& areas) = 0;
    // The service page in the browser; false when it could not be opened.
    virtual bool OpenWebPage(const QString& address) = 0;
};
