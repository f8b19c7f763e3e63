#pragma once
// The folder-and-file chooser the pool's top bar adds photos with, and the
// automatic layout's last photo folder it starts from and updates.

#include <QString>
#include <QStringList>

class IAutoPoolFileChooser {
public:
    virtual ~IAutoPoolFileChooser() = default;
    // False on Cancel.
    virtual bool ChooseFolder(const QString& start, QString& folder, bool& withSubfolders) = 0;
    // False on Cancel; folder is the folder the chooser ended in.
    virtual bool ChooseFiles(const QString& start, QStringList& files, QString& folder) = 0;
    virtual QString GetLastFolder() const = 0;
    virtual void SetLastFolder(const QString& folder) = 0;
};
