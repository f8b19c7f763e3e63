#pragma once
// The automatic layout's information pane at the upper left of the window
// base. It shows the focused photo's facts; until it does, it is an empty
// pane whose calls do nothing and whose shown path is empty.

#include <QString>
#include <QWidget>

struct SAutoLoadedImage;

class CQVXAutoInfoWnd : public QWidget {
public:
    explicit CQVXAutoInfoWnd(QWidget* parent = nullptr) : QWidget(parent) {}

    // The photo loaded for the pane; null when none is.
    void ShowImageInfo(const SAutoLoadedImage*) {}
    QString GetShownPath() const { return QString(); }
    void Clear() {}
    void OnNoSelection() {}
    void OnPoolImagesRemoved() {}
};
