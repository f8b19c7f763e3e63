/*
 * Turns page labels into file names that stay distinct even when case is ignored.
 */
#include "project/PageFileNames.h"

#include "project/TQVXBookSpecData.h"

#include <QSet>

QStringList MakeNamesUnique(const QStringList& names)
{
    QStringList out;
    QSet<QString> used;
    for (const QString& name : names) {
        QString candidate = name;
        // Results count as used too: a, A, a (2) come out as a, A (2), a (2) (2).
        for (int n = 2; used.contains(candidate.toLower()); ++n)
            candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        used.insert(candidate.toLower());
        out.append(candidate);
    }
    return out;
}

QStringList PageFileNames(const TQVXBookSpecData& spec, const std::vector<int>& pages)
{
    QStringList names;
    for (int page : pages)
        names.append(spec.GetPageLabel(page));
    return MakeNamesUnique(names);
}
