/*
 * Registers the bar's kind with the visual manager once, during construction.
 */
#include "ui/CQVXMainToolBar.h"

#include "ui/CQVXVisualManager.h"

CQVXMainToolBar::CQVXMainToolBar(QWidget* parent)
    : CQVXToolBar(parent)
{
    CQVXVisualManager::SetBarKind(this, BarKind::MainToolBar);
}
