#pragma once
// Reads dropped folders and files into a list of photo paths for the pool.
// Each subfolder met is asked about (take it, take it and every further one
// of the same drop, or skip it); the answer "every further one" is kept until
// the dropped folder has been read. Links to folders are never followed, and
// entries are taken in name order, so a drop always gives the same list.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

struct SAutoSubfolderAnswer {
    int result = 0;             // IDOK or IDCANCEL
    int includeSubfolders = 0;  // after IDOK: 1 when every further subfolder is taken
};

class CAutoPoolFolderReader {
public:
    // folderPath ends in a separator.
    using Question = std::function<SAutoSubfolderAnswer(const QString& folderPath, const QString& subfolderName)>;

    // The question asks with the subfolder dialog over the parent.
    explicit CAutoPoolFolderReader(QWidget* parent);
    explicit CAutoPoolFolderReader(Question question);

    // Appends the folder's usable photos (and, with subfolders, those of the
    // subfolders taken) to out. False for an empty folder text, a null list or
    // a folder that cannot be read.
    bool CollectFolderImages(const QString& folder, QStringList* out, bool subfolders);
    // The photos of the dropped paths in order: folders read with their
    // subfolders, each asking anew; usable photo files taken as they are.
    QStringList CollectDroppedPaths(const QStringList& dropped);

    bool GetRememberedAnswer() const { return m_includeSubfolders; }
    void ResetAnswer() { m_includeSubfolders = false; }

private:
    Question m_question;
    bool m_includeSubfolders = false;
};
