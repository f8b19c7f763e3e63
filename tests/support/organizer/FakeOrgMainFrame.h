#pragma once
// The main frame and the stored values as the organizer window sees them, for
// tests: flags, a log of what was posted and sent, recent books, the stored
// rectangle and last folder, and the Selvaro list. A conversion command
// records the from-organizer flag it ran under.

#include "ui/ProgramCommands.h"
#include "organizer/IOrgMainFrame.h"
#include "organizer/IOrgRecentBooks.h"
#include "organizer/OrgFrameRules.h"
#include "platform/AppMessageNumbers.h"

#include <QHash>
#include <QList>

#include <functional>
#include <tuple>
#include <vector>

class CFakeOrgMainFrame : public IOrgMainFrame, public IOrgRecentBooks, public IOrgFrameStore {
public:
    struct SMessage {
        UINT message;
        WPARAM wParam;
        bool posted;
        bool operator==(const SMessage&) const = default;
    };

    // IOrgMainFrame
    CProject* GetMainBook() const override { return m_book; }
    int GetFlag(int flag) const override { return m_flags.value(flag, 0); }
    // The modified and automatic-layout-open flags are the main frame's state:
    // a test sets them in m_flags, the organizer cannot.
    void SetFlag(int flag, int value) override
    {
        if (flag != ORGMAIN_MODIFIED && flag != ORGMAIN_AUTOLAYOUTOPEN)
            m_flags[flag] = value;
    }
    void PostToMainFrame(UINT message, WPARAM wParam, LPARAM) override { m_messages.append({message, wParam, true}); }
    LRESULT SendToMainFrame(UINT message, WPARAM wParam, LPARAM) override
    {
        m_messages.append({message, wParam, false});
        if (message == WM_COMMAND && wParam == ID_QVX_BOOK_CONVERT) {
            m_flagsDuringConvert.push_back(GetFlag(ORGMAIN_FROMORGANIZER));
            if (whileConverting)
                whileConverting();
        }
        return 0;
    }
    TQVXCaptionOption GetCaptionOption() const override { return m_caption; }
    void SetCaptionOption(const TQVXCaptionOption& option) override { m_caption = option; }

    // IOrgRecentBooks
    QStringList GetRecentEntries() const override { return m_recent; }
    void OpenRecentProject(UINT command) override { m_recentOpened.append(int(command)); }

    // IOrgFrameStore
    bool GetWindowRect(QRect* rect) const override
    {
        if (m_storedRect.isNull())
            return false;
        *rect = m_storedRect;
        return true;
    }
    void SetWindowRect(const QRect& rect) override
    {
        m_storedRect = rect;
        ++m_rectWrites;
    }
    QString GetLastFolder() const override { return m_lastFolder; }
    // An empty folder keeps the last one.
    void SetLastFolder(const QString& folder) override
    {
        if (!folder.isEmpty())
            m_lastFolder = folder;
    }
    const TQVXSelvaroPhotoList* GetSelvaroList() const override { return m_selvaro; }
    QString GetSelvaroMatchFile() const override { return m_matchFile; }
    QString GetSystemSettingsPath() const override { return m_systemPath; }
    QString GetOptionRegistryPath() const override { return m_registryPath; }

    CProject* m_book = nullptr;
    QHash<int, int> m_flags;
    QList<SMessage> m_messages;
    QStringList m_recent;
    QList<int> m_recentOpened;
    TQVXCaptionOption m_caption;
    QRect m_storedRect;
    int m_rectWrites = 0;
    QString m_lastFolder;
    const TQVXSelvaroPhotoList* m_selvaro = nullptr;
    QString m_matchFile;
    QString m_systemPath;
    QString m_registryPath;
    std::vector<int> m_flagsDuringConvert;
    std::function<void()> whileConverting;
};
