#pragma once
// The information pane's file-information tab: five facts of the shown photo
// (file name, pixel size, file size, shooting date, colour profile), each a
// label with its value below and a separator between the pairs. Empty values
// read "*****"; an empty profile of a named file reads as the built-in sRGB
// profile's description (from the colour profiles it is given; not owned,
// they outlive the tab; without them such a profile reads "*****" too). The
// organizer's information tab is this tab with its own label texts.

#include "autolayout/CQVXInfoTabBase.h"
#include "autolayout/TQVXFileInfo.h"

class CQVXSeparator;
class IModelColourProfiles;
class QLabel;

class CQVXAutoInfoWndTabInfo : public CQVXInfoTabBase {
public:
    CQVXAutoInfoWndTabInfo(QWidget* parent, IInfoTabHost* host, const IModelColourProfiles* profiles);

    // Shows the record (the pane copies it into GetFileInfo first).
    void ShowFileInfo(const TQVXFileInfo& info);
    TQVXFileInfo& GetFileInfo() { return m_info; }
    // The shown value of fact 0 (file name) to 4 (colour profile).
    QString GetValueText(int fact) const;
    QString GetLabelText(int fact) const;

protected:
    // The label texts by message number, in fact order.
    CQVXAutoInfoWndTabInfo(QWidget* parent, IInfoTabHost* host, const IModelColourProfiles* profiles,
                           const int labelMessages[5], int formId);
    int LayoutControls(int width) override;

private:
    QLabel* m_labels[5];
    QLabel* m_values[5];
    CQVXSeparator* m_separators[5];
    TQVXFileInfo m_info;
    const IModelColourProfiles* m_profiles; // not owned; may be null
};
