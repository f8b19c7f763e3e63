#pragma once
// The frame and active project as the page view's material operations see
// them: registered pictures are logged, work copies answer as told, and the
// board preparation goes to a real project when the test gives one.

#include "editor/IQVXMaterialHost.h"
#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

class CFakeMaterialHost : public IQVXMaterialHost {
public:
    COLORREF GetSlopyBorderColor() const override { return colour; }
    // The copy is "work-<name>" beside the file, made the first time; none
    // for a book that keeps its files where they are (save style 3).
    QString GetStableWorkCopy(const QString& path) override
    {
        if (!workCopies || (project && project->saveStyle == QVXSAVESTYLE_LINKED))
            return QString();
        const QString copy = QFileInfo(path).path() + QStringLiteral("/work-") + QFileInfo(path).fileName();
        if (!QFileInfo::exists(copy) && !QFile::copy(path, copy))
            return QString();
        return copy;
    }
    void RegisterProjectImage(const QString& sourcePath, const QString& name, int kind, COLORREF,
                              std::unique_ptr<CKD_DibBuffer> picture) override
    {
        registered.append(sourcePath + QLatin1Char('|') + name + QLatin1Char('|') + QString::number(kind)
                          + (picture ? QStringLiteral("|picture") : QString()));
    }
    bool PrepareBoardMount(const QString& mountPath, const CPageWhiteBase& whiteBase) override
    {
        if (!project)
            return false;
        project->PrepareBoardMount(mountPath, QString(), whiteBase);
        return true;
    }
    void ReleaseUnusedMounts() override { ++releases; }
    bool IsLayoutTakeOver() const override { return takeOver; }

    COLORREF colour = 0;
    bool workCopies = false;
    QStringList registered;
    CProject* project = nullptr;
    int releases = 0;
    bool takeOver = false;
};
