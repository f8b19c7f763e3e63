#pragma once
// The program's answers to the conversion dialogs and its book properties
// command: the product choice runs the conversion dialog over the open book,
// command ID_QVX_FILE_PROPERTIES the properties dialog over the active book, and the removal
// dialog lists the book's pages: the main window's page list, or the
// organizer's strip of page cells while the organizer runs.

#include "frame/IFrameConvertDialogs.h"

#include <QString>

#include <functional>
#include <memory>

class CMainFrame;
class CFrameActiveBook;

class CFrameConvertPrompts : public IFrameConvertDialogs {
public:
    CFrameConvertPrompts();
    ~CFrameConvertPrompts() override;

    // The frame the dialogs belong to and where the book-index path of the
    // office chosen now is asked (at each conversion); also gives the frame
    // its properties command. Before this the product choice answers as its
    // Cancel does.
    void Attach(CMainFrame* frame, std::function<QString()> bookIndexPath);
    void ShowProperties();

    bool AskProjectConvert(CProject& book, TProjectConvertChoice* choice) override;
    bool AskPagesToRemove(CProject& book, const QString& pageKind, int count, bool fromOrganizer,
                          std::vector<WORD>* pages) override;

private:
    CMainFrame* m_frame = nullptr;
    std::function<QString()> m_bookIndexPath;
    std::unique_ptr<CFrameActiveBook> m_activeBook;
};
