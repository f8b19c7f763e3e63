#include "panes/CFramePane.h"

CFramePane::CFramePane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles,
                       QWidget* parent)
    : CDockablePaneWithThumb(caption, std::move(roles), parent), m_paneId(id), m_paneKind(kind), m_thumbSize(thumbSize)
{
    // The docking state is saved and restored by object name.
    setObjectName(QStringLiteral("BasePane-%1").arg(id));
}
