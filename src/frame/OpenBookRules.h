#pragma once
// The pure rules of the open command.

#include <QStringList>

class CProject;

namespace OpenBookRules {
// The history after the book at the path was opened: a full list (ten
// entries) first loses its oldest entry; the path is then appended unless
// an entry equals it (compared exactly, as paths are).
QStringList AddToHistory(QStringList history, const QString& path);
// Whether the file kind is one the open operation reads.
bool IsBookKind(unsigned kind);
// The folders of the list that exist, in list order.
QStringList ExistingFolders(const QStringList& folders);
// The names of the book's pages its last import could not read, in page
// order and joined by ", "; empty when every page was read.
QString UnreadPageNames(const CProject& book);
} // namespace OpenBookRules
