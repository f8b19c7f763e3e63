#pragma once
// The window settings the main frame reads and keeps for the next start:
// the panes' thumbnail sizes, the page windows as tabs and the palette
// lock. Implemented by the application.

#include <QString>

class IFramePaneSettings {
public:
    virtual ~IFramePaneSettings() = default;

    // Thumbnail size in percent of the pane stored under key ("ThumbSize_Box", ...).
    virtual int GetPaneThumbSize(const QString& key) const = 0;
    // Keeps a pane's new thumbnail size for the next start.
    virtual void SetPaneThumbSize(const QString& key, int size) = 0;
    // Page windows shown as tabs ("DocWindTab" "Tab").
    virtual bool IsDocumentTabView() const = 0;
    // The palette lock ("DocWindTab" "Fixed").
    virtual bool IsPaletteLocked() const = 0;
    virtual void SetPaletteLocked(bool locked) = 0;
};
