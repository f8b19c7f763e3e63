#pragma once
// The folder tree of the file-selection window: the shared folder tree with
// a context menu that offers a new folder inside the folder under the
// cursor. The name is asked for in the one-line input; leading blanks are
// dropped, trailing ones kept.
#include "shared/widgets/CKD_FolderTreeCtrl.h"

class CFolderTreeCtrl : public CKD_FolderTreeCtrl {
public:
    static constexpr UINT ID_NEWFOLDER = 65000;

    explicit CFolderTreeCtrl(QWidget* parent = nullptr);

    void ShowContextMenu(QWidget* window, POINT point) override;
    // Asks for a name and makes the folder inside the item's folder.
    void OnNewShellFolder(const QModelIndex& item);
    // Makes the folder named by the entered text inside folder and selects
    // it. 0 on success, else the message shown (kMsgFileEnterFolderName empty, kMsgFileFolderNameCannotHold a
    // character no name may hold, 21042 the folder is not writable, 21044
    // the name exists, 21045 the folder could not be made).
    int CreateFolderFromInput(const QString& folder, const QString& entered);
};
