/*
 * Answers the pane's file dialogs at once from fields. One flag, answer, decides both the
 * thumbnail and the JPEG request, and the caller's output is written only when it is true, as with
 * a dialog that was cancelled.
 */
#pragma once
// The page pane's dialogs with scripted choices; every request is kept.
#include "panes/IPagePaneDialogs.h"

#include <functional>
#include <vector>

class CFakePagePaneDialogs : public IPagePaneDialogs {
public:
    bool AskThumbFile(const TPagePaneFileRequest& request, TPagePaneFileChoice* out) override
    {
        thumbRequests.push_back(request);
        // Runs after the request is logged and before answer and choice are read, so the callback
        // can still change the outcome of this same call.
        if (onThumbFile)
            onThumbFile();
        if (!answer)
            return false;
        *out = choice;
        return true;
    }
    bool AskJpegFile(bool save, int captionMessage, const QString& fileName, const QString& startFolder,
                     QString* path) override
    {
        (void)save;
        (void)captionMessage;
        (void)startFolder;
        // Logged before the answer is looked at, so a cancelled request counts too.
        jpegNames.push_back(fileName);
        if (!answer)
            return false;
        *path = jpegPath;
        return true;
    }
    bool RunOutputBox(int page) override
    {
        // Succeeds even when answer is false, which applies to the file dialogs alone.
        boxPages.push_back(page);
        return true;
    }
    QString GetStartFolder(bool) const override { return startFolder; }
    void SetLastOutputFolder(const QString& folder) override { lastFolder = folder; }
    void ShowText(const QString& text) override { texts.push_back(text); }

    bool answer = true;
    TPagePaneFileChoice choice;
    QString jpegPath;
    QString startFolder;
    std::function<void()> onThumbFile; // runs while the file dialog is open

    std::vector<TPagePaneFileRequest> thumbRequests;
    std::vector<QString> jpegNames;
    std::vector<int> boxPages;
    QString lastFolder;
    std::vector<QString> texts;
};
