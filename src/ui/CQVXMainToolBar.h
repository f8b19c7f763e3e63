#pragma once
// The main frame's toolbars: a CQVXToolBar that the theme draws with the
// main toolbar's button images.

#include "ui/CQVXToolBar.h"

class CQVXMainToolBar : public CQVXToolBar {
    Q_OBJECT
public:
    explicit CQVXMainToolBar(QWidget* parent = nullptr);
};
