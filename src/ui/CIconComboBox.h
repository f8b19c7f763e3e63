#pragma once
// A combo box whose items carry icons of a fixed size (m_iconWidth by
// m_iconHeight pixels, set before the items are added). Each icon item keeps
// a record of its kind and text.

#include "ui/CQVXComboBox.h"

#include <QIcon>
#include <QString>

#include <vector>

class CIconComboBox : public CQVXComboBox {
    Q_OBJECT
public:
    explicit CIconComboBox(QWidget* parent = nullptr);

    struct TItem {
        int kind = 1;  // 1: an icon and a text
        QString text;
    };

    // The index of the new item; -1, adding nothing, for a null icon.
    int AddIconItem(const QIcon& icon, const QString& text);
    const std::vector<TItem>& GetItemRecords() const { return m_items; }

    int m_iconWidth = 16;
    int m_iconHeight = 16;

private:
    std::vector<TItem> m_items;
};
