/*
 * CreateProofClient builds a logging client, lets the test prepare it and hands it over. When the
 * pane destroys that client, its calls move into the list here and clientsDeleted goes up, so a
 * test waits for that count before it reads Calls(). The clients hold a reference to this object,
 * which must therefore outlive them.
 */
#pragma once
// The page pane's online service for sync-command tests: scripted sign-in
// values, options answer, dialogs and browser; each client it makes is a
// CFakeBookQueueClient prepared by `prepare` (on the request thread), whose
// calls are appended to `calls` when the pane deletes it.
#include "panes/IPagePaneSync.h"

#include "support/FakeBookQueueClient.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CFakePagePaneSync : public IPagePaneSync {
public:
    CFakePagePaneSync()
    {
        signIn.userId = QStringLiteral("user1");
        signIn.hasPassword = true;
        signIn.officeId = QStringLiteral("JP");
        signIn.languageId = QStringLiteral("ja");
    }

    TPagePaneSignIn GetSignIn() const override { return signIn; }
    bool RunUserInfoOptions() override
    {
        ++optionsRuns;
        // The sign-in changes only on an accepted run. Fill signInAfterOptions before setting
        // optionsOk, or the values from the constructor are replaced by a default-constructed
        // sign-in.
        if (optionsOk)
            signIn = signInAfterOptions;
        return optionsOk;
    }
    TPagePaneProofClient CreateProofClient(CProject*) override
    {
        ++proofRequests;
        TPagePaneProofClient proof;
        // The request is already counted here: with makeClient off, one call leaves proofRequests
        // at 1 and clientsMade at 0.
        if (!makeClient)
            return proof;
        ++clientsMade;
        auto client = std::make_unique<CLoggedClient>(*this);
        if (prepare)
            prepare(*client);
        // Taken before the move below, which empties client. It owns nothing and is valid only
        // while the client lives.
        proof.state = client.get();
        proof.client = std::move(client);
        return proof;
    }
    bool RunProofBookDialog(CProject*, const IBookQueueState&, TPagePaneProofChoice* choice) override
    {
        ++proofBookRuns;
        // Written even when the dialog's answer is false.
        choice->clientName = clientName;
        return proofBookOk;
    }
    std::vector<TQVXSelectProofArea> GetSelectedProofAreas(CProject*, const IBookQueueState&) override { return {}; }
    bool RunProgressProof(CProject*, IBookQueueClient& client, const std::vector<int>* pages,
                          const std::vector<TQVXSelectProofArea>&) override
    {
        progressPages.push_back(pages ? *pages : std::vector<int>{-1});
        // The cast holds only for clients made by CreateProofClient or other CFakeBookQueueClient
        // objects.
        sentClientName = static_cast<CFakeBookQueueClient&>(client).clientName;
        return progressOk;
    }
    bool OpenWebPage(const QString& address) override
    {
        opened << address;
        return openOk;
    }

    QStringList Calls() const
    {
        std::lock_guard lock(m_mutex);
        return calls;
    }

    TPagePaneSignIn signIn;
    TPagePaneSignIn signInAfterOptions;
    bool optionsOk = false;
    int optionsRuns = 0;
    bool makeClient = true;
    std::function<void(CFakeBookQueueClient&)> prepare;
    std::atomic<int> proofRequests{0};
    std::atomic<int> clientsMade{0};
    std::atomic<int> clientsDeleted{0};
    QString clientName = QStringLiteral("Client A");
    bool proofBookOk = false;
    int proofBookRuns = 0;
    bool progressOk = false;
    std::vector<std::vector<int>> progressPages; // {-1}: the book's own choice
    QString sentClientName;
    bool openOk = true;
    QStringList opened;

private:
    class CLoggedClient : public CFakeBookQueueClient {
    public:
        explicit CLoggedClient(CFakePagePaneSync& owner) : m_owner(owner) {}
        ~CLoggedClient() override
        {
            {
                std::lock_guard lock(m_owner.m_mutex);
                m_owner.calls << calls;
            }
            // Raised after the inner block has appended the calls and released the lock, so a
            // thread that sees the new count finds them in the list.
            ++m_owner.clientsDeleted;
        }

    private:
        CFakePagePaneSync& m_owner;
    };

    mutable std::mutex m_mutex;
    QStringList calls;
};
