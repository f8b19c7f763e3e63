#pragma once
// CQVXPagePlacing: photos placed on the page being edited, dropped on the
// view or handed over by a pane. A single dropped photo fills the box under
// the point, every other photo becomes a new image box at its natural size,
// cascading by 20 pixels (QVXPlanPhotoPlacing decides; this class reads the
// files, asks the user and changes the page). Every placed photo is its own
// state of the history.
//
// Ownership: the session, the canvas and the services outlive it (none
// owned). Points are client pixels.

#include "editor/TQVXPlacingServices.h"
#include "platform/WinTypes.h"

#include <QStringList>

#include <functional>

class CQVXPageSession;
class CQVX_LayerObject_Box;
class IQVXPageCanvas;
struct CKD_RectW;

class CQVXPagePlacing {
public:
    // keyState answers MK_SHIFT and MK_CONTROL as held now; empty: the keyboard.
    CQVXPagePlacing(CQVXPageSession& session, IQVXPageCanvas& canvas, const TQVXPlacingServices& services,
                    std::function<DWORD()> keyState);

    const TQVXPlacingServices& Services() const { return m_services; }
    DWORD GetKeyState() const;

    // Places photos at the point, which the operation moves (cascade,
    // centring); mode is an EQVXPlacingMode. keptBox is the box a Ctrl drop
    // chose (-1 none): a single photo fills it wherever it is released. The
    // twins take modes 0 and 2 only.
    void AddImageFiles(const QStringList& files, POINT* point, int mode, int keptBox = -1);
    void AddOrganizerPhotos(const QStringList& files, POINT* point, int mode, int keptBox = -1);
    void AddSelvaroPhotos(const QStringList& files, POINT* point, int mode, int keptBox = -1);

private:
    void PlacePhotos(const QStringList& files, POINT* point, int mode, int source, int keptBox);
    void FillBoxWithPhoto(CQVX_LayerObject_Box* box, const QString& file, const CKD_RectW& natural, int pixelWidth,
                          int pixelHeight, double angle, int source);

    CQVXPageSession& m_session;
    IQVXPageCanvas& m_canvas;
    TQVXPlacingServices m_services;
    std::function<DWORD()> m_keyState;
};
