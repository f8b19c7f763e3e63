#pragma once
// The information pane's keyword tab: the IPTC keywords of the shown photo in
// a keyword list, an input with the keywords of the other photos to choose
// from, and an add button. Every add, rename and delete is written into the
// photo file at once (the file's whole keyword list is replaced), and an added
// keyword also goes to the other photos chosen with it; the list
// changes only when the write succeeded, else message kMsgWriteFailed tells that the
// file could not be written. A keyword that another row holds already,
// compared without case, is refused with message 26115. With no photo shown
// nothing is written and nothing changes. The user is told through the
// message boxes the tab is given (not owned; none: nothing is shown). The
// organizer's keyword tab is this tab with its own caption texts.

#include "autolayout/CQVXInfoTabBase.h"

#include <QStringList>

class CQVXAutoKeywordList;
class CQVXIconButton;
class QComboBox;
class IUiServices;
class QLabel;

class CQVXAutoInfoWndTabKeyword : public CQVXInfoTabBase {
public:
    CQVXAutoInfoWndTabKeyword(QWidget* parent, IInfoTabHost* host, IUiServices* ui);

    void ShowKeywords(const QStringList& keywords);
    // The input and the add button (the pane decides, per shown photo).
    void EnableInput(bool enable);
    bool IsInputEnabled() const;

    // The add button.
    void OnAddKeyword();
    // An in-place edit of the row ended with the text.
    void OnKeywordEdited(int row, const QString& text);
    // A click in the list (viewport point): the delete icon deletes its row.
    void OnKeywordListClick(const QPoint& point);
    // The input's list is about to open.
    void OnKeywordDropDown();

    CQVXAutoKeywordList* GetKeywordList() const { return m_list; }
    QComboBox* GetKeywordInput() const { return m_input; }
    CQVXIconButton* GetAddButton() const { return m_add; }
    QLabel* GetListCaption() const { return m_listCaption; }

protected:
    // `makeList` makes the list on the given parent.
    CQVXAutoInfoWndTabKeyword(QWidget* parent, IInfoTabHost* host, IUiServices* ui, int listCaption, int inputCaption,
                              int formId, CQVXAutoKeywordList* (*makeList)(QWidget* parent));
    int LayoutControls(int width) override;

private:
    // Writes the rows into the shown photo; false, after telling the user
    // when the write failed, when nothing was written.
    bool WriteKeywords(const QStringList& rows);
    // The photos chosen with the shown one get the added keyword too; the
    // user is told once when a file could not be written.
    void GiveKeywordToOthers(const QString& shown, const QString& text);
    void Tell(int message);

    IUiServices* m_ui; // not owned; may be null

    QLabel* m_listCaption;
    CQVXAutoKeywordList* m_list;
    QLabel* m_inputCaption;
    QComboBox* m_input;
    CQVXIconButton* m_add;
};
