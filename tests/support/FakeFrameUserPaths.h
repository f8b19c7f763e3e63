/*
 * Answers the folder queries from preset paths that a test can replace, and keeps the last
 * reference folder flag it was given.
 */
#pragma once
// The application's remembered folders for the main frame's tests.
#include "frame/IFrameUserPaths.h"

class CFakeFrameUserPaths : public IFrameUserPaths {
public:
    QString GetLastProjectPath() const override { return m_lastProject; }
    QString GetLastPageDataPath() const override { return m_lastPageData; }
    QString GetLastOrgAutoPath() const override { return m_lastOrgAuto; }
    void SetReferenceFolderFlag(int flag) override { m_flag = flag; }

    QString m_lastProject = QStringLiteral("/books");
    QString m_lastPageData = QStringLiteral("/pagedata");
    QString m_lastOrgAuto = QStringLiteral("/orgauto");
    // Stays -1 until the flag is set, which shows whether the call came.
    int m_flag = -1;
};
