#pragma once
// The main frame behind the organizer for tests: records the conversion
// commands with the from-organizer flag and caption options they saw, and
// answers a system settings path. Installs itself for its lifetime.

#include "autolayout/TQVXCaptionOption.h"
#include "organizer/OrganizerServices.h"

#include <functional>
#include <vector>

class CFakeOrgMainFrame : public IOrgMainFrame {
public:
    CFakeOrgMainFrame() { SetOrgMainFrame(this); }
    ~CFakeOrgMainFrame() override { SetOrgMainFrame(nullptr); }
    CFakeOrgMainFrame(const CFakeOrgMainFrame&) = delete;
    CFakeOrgMainFrame& operator=(const CFakeOrgMainFrame&) = delete;

    int GetFromOrganizerFlag() const override { return m_fromOrganizer; }
    void SetFromOrganizerFlag(int value) override { m_fromOrganizer = value; }
    void SetCaptionOption(const TQVXCaptionOption& option) override { m_captionOption = option; }
    void SendBookConvert() override
    {
        m_flagsDuringConvert.push_back(m_fromOrganizer);
        if (whileConverting)
            whileConverting();
    }
    QString GetSystemSettingsPath() const override { return m_systemPath; }

    int m_fromOrganizer = 0;
    TQVXCaptionOption m_captionOption;
    // The from-organizer flag at each conversion command.
    std::vector<int> m_flagsDuringConvert;
    std::function<void()> whileConverting;
    QString m_systemPath;
};
