#pragma once
// CQVXPageObjectCommands: the page's object and page commands of a
// page-editing session: locking, fixing boxes in place, illustration and
// explanation marks, rasterizing texts, refreshing linked images, the output
// commands the main frame carries out, and the routing of the group,
// clipboard and arrangement commands to the session's operations. Each
// command commits at most one state, and only when the page changed.
//
// Ownership: works on the session it is built for (not owned), which owns it;
// the object-command host comes with the session's roles.

#include "editor/IQVXPageCommands.h"

#include <QObject>
#include <QString>

class CQVXPageSession;
class IQVXObjectCommandHost;

class CQVXPageObjectCommands : public IQVXPageCommands {
public:
    explicit CQVXPageObjectCommands(CQVXPageSession& session) : m_session(session) {}

    // IQVXPageCommands
    bool OnCmdMsg(UINT command) override;
    bool OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const override;

    void OnLockObject();
    void OnFixBox();
    void OnIllustrationImage();
    void OnExplanationObject();
    TQVXCommandUpdate OnUpdateLockObject() const;
    TQVXCommandUpdate OnUpdateFixBox() const;
    TQVXCommandUpdate OnUpdateOutputBox() const;
    TQVXCommandUpdate OnUpdateJpegOutput() const;
    // The selected (or every) text becomes an image box showing its render;
    // false when nothing could be done.
    bool RasterizeTextObjects(bool wholePage);
    void OnRasterize();
    // Boxes whose linked files under the folder changed, went or came back
    // show them as they are now.
    void RefreshLinkedImages(const QString& folder);

private:
    IQVXObjectCommandHost* Host() const;
    // Spread over the current object's group while it is handled whole.
    void SetGroupIllustrationFlag(bool set);
    void MarkGroupAsExplanation();
    // A change of the selected objects' flags shows in their trackers and is
    // one step of the history; false, nothing done, when nothing changed.
    bool CommitObjectChange(bool changed);

    CQVXPageSession& m_session;
    // The context of commands posted to run after the menu closed; they
    // are dropped with it.
    QObject m_posted;
};
