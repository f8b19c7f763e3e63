#pragma once
// The program's answers to the pool bars' two interfaces: the folder-and-file
// chooser (the organizer's file pick, starting from and updating the
// automatic layout frame's last folder) and the stored thumbnail-size slider
// ("Thumb_Slider_Pos" beside the automatic layout's other user settings).

#include "autolayout/IAutoPoolFileChooser.h"
#include "autolayout/IAutoThumbSliderStore.h"

#include <QPointer>
#include <QWidget>

class CAutoPoolFileChooser : public IAutoPoolFileChooser {
public:
    // The last folder is the frame's; it outlives the chooser.
    CAutoPoolFileChooser(QString& lastFolder, QWidget* parent) : m_lastFolder(lastFolder), m_parent(parent) {}

    bool ChooseFolder(const QString& start, QString& folder, bool& withSubfolders) override;
    bool ChooseFiles(const QString& start, QStringList& files, QString& folder) override;
    QString GetLastFolder() const override;
    void SetLastFolder(const QString& folder) override;

private:
    QString& m_lastFolder;
    QPointer<QWidget> m_parent;
};

class CAutoThumbSliderRegistryStore : public IAutoThumbSliderStore {
public:
    explicit CAutoThumbSliderRegistryStore(QString registryPath) : m_path(std::move(registryPath)) {}

    bool ReadThumbSliderPos(int& pos) const override;
    void WriteThumbSliderPos(int pos) override;

private:
    QString m_path;
};
