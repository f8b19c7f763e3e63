#pragma once
// The message table: every user-visible text of the program by its message
// number, read from the message file of the user's language ("String_<id>.txt"
// in the program folder, UTF-16 with one "NNNNN<tab>text" entry per line).
//
// A load builds the new table whole and then swaps it in; the table in use is
// an immutable snapshot, so worker threads may look texts up while the main
// thread loads or clears the table. Lookups walk the table in file order.

#include "app/CStringItem.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <mutex>
#include <vector>

class CQVXMessageTable {
public:
    CQVXMessageTable();

    // False, and the table as it was, when the file cannot be opened or holds
    // fewer than two bytes. Lines that are no entry are skipped; a file
    // without any entry gives an empty table and true.
    bool Load(const QString& path);
    void Clear();

    // The first entry with the number: true and its text; false, with `text`
    // unchanged, when no entry has it.
    bool GetMessageText(int number, QString& text) const;

    std::shared_ptr<const std::vector<CStringItem>> Snapshot() const;

private:
    mutable std::mutex m_mutex; // guards the pointer only; the table it points to never changes
    std::shared_ptr<const std::vector<CStringItem>> m_items;
};

// The entries of a message file's text, in order: a line counts when its
// first tab is its sixth character; the number is read from the five before
// it, and "\t" then "\n" in the text become a tab and a line feed.
std::vector<CStringItem> ParseMessageText(QStringView text);

// The message file of a language in the program folder; empty for a language
// id that is not made of letters, digits, "_" and "-" (the id becomes a file
// name) or when the program folder cannot be named. The file need not exist.
QString GetStringTablePath(const QString& languageId);

// The language whose message file a session with that chosen language reads:
// the language itself when its file is installed, else English (also before
// any language is chosen).
QString GetSessionLanguageId(const QString& languageId);
