#pragma once
// The application's side of the box pane: the box library it holds and the
// box-choice options of its settings, which are stored at every change.
#include "panes/IBoxLibrary.h"

class CQuentarisZuzav2App;

class CAppBoxLibrary : public IBoxLibrary {
public:
    explicit CAppBoxLibrary(CQuentarisZuzav2App& app) : m_app(app) {}

    void GetBoxLibrary(CQVXLayoutBoxArray& out) const override;
    void GetBoxesInFolder(CQVXLayoutBoxArray& out, const QString& folder) const override;
    void AddBoxToLibrary(const QString& path) override;
    void RemoveBoxFilesFromLibrary(const QStringList& paths) override;
    void ReloadBoxLibrary(bool rescan) override;
    TQVXBoxState GetBoxState() const override;
    void SetBoxState(const TQVXBoxState& state) override;
    int GetMaxBoxCount() const override;

private:
    CQuentarisZuzav2App& m_app;
};
