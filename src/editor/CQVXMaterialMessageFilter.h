#pragma once
// CQVXMaterialMessageFilter: takes the material requests of the panes that
// the frame forwards to a page view as app messages (cancel a sloppy border
// or a mask, remove empty boxes, remove the mount) and hands them to the
// page's materials; other messages stay the view's.
//
// Ownership: a child of the watched view; the materials outlive it (the view
// owns both).

#include "platform/AppMessage.h"

#include <QObject>

class CQVXPageMaterials;

class CQVXMaterialMessageFilter final : public QObject, public CAppMessageHandler {
public:
    CQVXMaterialMessageFilter(QObject& view, CQVXPageMaterials& materials);

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject& m_view;
    CQVXPageMaterials& m_materials;
};
