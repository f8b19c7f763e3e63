/*
 * Forwards each call and keeps no copy, so the frame sees a change made elsewhere at its next
 * call. Only the book-loading flag goes through the model services.
 */
#include "app/CAppBookHistory.h"

#include "app/CAppModelServices.h"
#include "app/CQuentarisZuzav2App.h"

QStringList CAppBookHistory::GetBookHistory() const { return m_app.Histories().ProjectHistory(); }

// Replaces the application's whole list in place; the paths are not merged.
void CAppBookHistory::SetBookHistory(const QStringList& paths) { m_app.Histories().ProjectHistory() = paths; }

void CAppBookHistory::SetBookLoading(int loading) { m_app.ModelServices().LoadingState().bookLoading.store(loading); }

QString CAppBookHistory::GetCommandLineBookPath() const { return m_app.GetCommandLineBookPath(); }

QString CAppBookHistory::GetSelvaroHandOverPath() const { return m_app.GetSelvaroHandOverPath(); }

bool CAppBookHistory::LoadSelvaroData(const QString& path) { return m_app.LoadSelvaroData(path); }

bool CAppBookHistory::IsSelvaroSet() const { return m_app.IsSelvaroSet(); }

void CAppBookHistory::SetSelvaroSet(bool set) { m_app.SetSelvaroSet(set); }
