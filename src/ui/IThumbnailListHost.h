#pragma once
// What the program's thumbnail lists need from the frame, the open book and
// the application above them: how often the current book uses an image and
// on which pages, the show-extension option, message-table texts, and the
// few calls a list makes on the pane that owns it. The frame installs its
// implementation at start-up; tests install a fake. Without one a list shows
// no use marks, hides nothing and hands nothing on.
#include <QString>
#include <QStringList>

class QWidget;

class IThumbnailListHost {
public:
    virtual ~IThumbnailListHost() = default;
    // Uses of the image in the current book (the automatic layout's while
    // that window is open, else the main one); 0 without a book.
    virtual int CountImageUses(const QString& path) const = 0;
    virtual bool HasCurrentBook() const = 0;
    // The names of the pages of the current book that use the image, each once.
    virtual QStringList GetPageNamesUsingImage(const QString& path) const = 0;
    // The program option: file extensions shown in captions.
    virtual bool GetShowExtension() const = 0;
    virtual QString GetMessageText(int number) const = 0;
    // The folder pane that owns a list shows the folder.
    virtual void ShowFolderInPane(QWidget* pane, const QString& folder) = 0;
    // The sort kind of the folder pane that owns a list (-1: not a folder
    // pane), and the re-sort it runs when the loader has finished.
    virtual int GetPaneSortKind(QWidget* pane) const = 0;
    virtual void SyncPaneSortCombo(QWidget* pane) = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetThumbnailListHost(IThumbnailListHost* host);
IThumbnailListHost* GetThumbnailListHost();
