#pragma once
// The background board of a page.

#include <QString>

struct TQVXPageBoardState {
    // The board's original path and the file in use (non-empty: the page has
    // a board).
    QString originalPath;
    QString path;
    // 1 when the board comes from a page template.
    int fromTemplate = 0;

    // The name the book stored the board's picture under, which its next
    // save writes again, whatever language the program speaks then: kept
    // by the reader for the board it read, and no longer given once the
    // page shows another board.
    void KeepStoredName(const QString& name)
    {
        m_storedName = name;
        m_namedBoard = name.isEmpty() ? QString() : originalPath;
    }
    QString StoredName() const { return !m_namedBoard.isEmpty() && m_namedBoard == originalPath ? m_storedName : QString(); }

private:
    QString m_storedName;
    QString m_namedBoard; // the original path of the board it names
};
