#pragma once
// A toolbar button hosting a one-line text field (CQVXToolBarEditCtrl). The
// owner sets the field's text and remembers it as the shown text. The field
// belongs to the toolbar's widget tree; the button destroys it when it goes.

#include "ui/CQVXToolBarButtonBase.h"

#include <QPointer>

class CQVXToolBarEditCtrl;

class CQVXToolBarEditBoxButton : public CQVXToolBarButtonBase {
public:
    CQVXToolBarEditBoxButton() = default;
    CQVXToolBarEditBoxButton(UINT command, int image, DWORD style, int width);
    ~CQVXToolBarEditBoxButton() override;

    CQVXToolBarEditCtrl* GetEditBox() const;
    QString GetContents() const;
    void SetContents(const QString& text);
    DWORD GetStyle() const { return m_style; }

    // What the owner last put in the field.
    QString m_shownText;

    // Only while the field exists; `text` holds the proposed text and keeps it
    // for a command the table does not know.
    virtual bool OnUpdateToolTip(QString& text) const;

    QSize OnCalculateSize(QSize defaultSize, bool horizontal) const override;
    void OnDraw(QPainter&, const TQVXButtonPaint&) override {}
    QWidget* GetHwnd() const override;
    QWidget* CreateControl(CQVXToolBar* bar) override;

private:
    QPointer<CQVXToolBarEditCtrl> m_edit;
    DWORD m_style = WS_CHILD | WS_VISIBLE | ES_MULTILINE;
    int m_width = 150;
};
