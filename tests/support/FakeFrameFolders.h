/*
 * Answers folder queries from public fields that a test fills beforehand, with thumb sizes for
 * indices 0 to 9 and 0 for an index outside that range instead of a read past the array.
 */
#pragma once
// The main frame's folder memory for tests.
#include "frame/IFrameFolders.h"

#include <array>

class CFakeFrameFolders : public IFrameFolders {
public:
    QStringList GetFolderHistory() const override { return m_history; }
    QString GetPicturesFolder() const override { return m_pictures; }
    int GetFolderThumbSize(int index) const override
    {
        return index >= 0 && index < 10 ? m_folderSizes[size_t(index)] : 0;
    }

    QStringList m_history;
    QString m_pictures = QStringLiteral("/home/user/Pictures");
    std::array<int, 10> m_folderSizes{50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
};
