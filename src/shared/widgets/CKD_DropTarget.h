#pragma once
// Accepts files dragged onto a window, from the desktop or from the program's
// own windows: turns the dropped data into a list of paths and hands every drag
// event to the callback the owning window installed. An event without a
// callback is left to the window's own handling. The target reads one format:
// the file-drop list (local files of a URI list) unless the owner sets the MIME
// type of another file-list block.
//
// The target is an event filter on the registered window; it belongs to the
// window's thread, like all drag events.

#include "platform/DragDrop.h"
#include "platform/WinTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDropEvent;
class QMimeData;
class QWidget;

class CKD_DropTarget : public QObject {
public:
    using DragEnterCallback = std::function<DROPEFFECT(QWidget* window, QStringList* files, DWORD keyState, POINT point)>;
    using DragLeaveCallback = std::function<void(QWidget* window)>;
    using DragOverCallback = DragEnterCallback;
    using DropCallback = std::function<bool(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point)>;
    // Returns DROPEFFECT_NOT_HANDLED to leave the drop to the drop callback.
    using DropExCallback = std::function<DROPEFFECT(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                                                    DROPEFFECT allowedEffects, POINT point)>;

    CKD_DropTarget();

    // Makes the window accept drops and routes its drag events here.
    bool Register(QWidget* window);
    void Revoke();

    // Appends the dropped paths to files and returns its new size.
    virtual int GetDroppedFiles(const QMimeData* data, QStringList& files) const;

    void SetFormat(const QString& mimeType) { m_format = mimeType; }
    QString GetFormat() const { return m_format; }

    DragEnterCallback m_onDragEnter;
    DragLeaveCallback m_onDragLeave;
    DragOverCallback m_onDragOver;
    DropCallback m_onDrop;
    DropExCallback m_onDropEx;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleDrop(QDropEvent* event);

    QString m_format;
    QWidget* m_window = nullptr; // not owned
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};
