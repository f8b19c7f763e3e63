#include "ui/CIconComboBox.h"

CIconComboBox::CIconComboBox(QWidget* parent)
    : CQVXComboBox(parent)
{
}

int CIconComboBox::AddIconItem(const QIcon& icon, const QString& text)
{
    if (icon.isNull())
        return -1;
    setIconSize(QSize(m_iconWidth, m_iconHeight));
    addItem(icon, text);
    m_items.push_back({1, text});
    return count() - 1;
}
