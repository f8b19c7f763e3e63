#pragma once
// CQVXPageMaterials: materials on the page being edited: sloppy borders and
// masks on image boxes, mounts as the page's board, the two cancel commands
// and the removal of empty boxes. A material goes onto all the boxes it is
// meant for or onto none. The panes' image hand-overs go to the placing.
//
// Ownership: the session, the canvas, the placing and the host outlive it
// (none owned; a null material host applies nothing). Points are client
// pixels.

#include "editor/IQVXMaterialOperations.h"
#include "editor/IQVXPageCommands.h"

#include <functional>
#include <vector>

class CKD_LayerObjBase;
class CQVXPagePlacing;
class CQVXPageSession;
class CQVX_LayerObject_Box;
class IQVXMaterialHost;
class IQVXPageCanvas;

class CQVXPageMaterials final : public IQVXMaterialOperations, public IQVXPageCommands {
public:
    // refreshLinkedImages reloads the linked images of a folder that changed.
    CQVXPageMaterials(CQVXPageSession& session, IQVXPageCanvas& canvas, CQVXPagePlacing& placing,
                      IQVXMaterialHost* host, std::function<void(const QString& folder)> refreshLinkedImages);

    // The panes' requests the frame forwards as app messages; 0.
    LRESULT OnMaterialMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // IQVXMaterialOperations
    void AddImageFiles(const QStringList& paths, POINT at, int sourceKind) override;
    // The border file's frame image (".jpg", else ".jpeg") on every selected
    // image box; false, nothing applied, when one is empty or an illustration.
    bool ApplySlopyBorderFile(const QString& path) override;
    // The same for a mask; always false.
    bool ApplyStencil(const QString& maskImage, POINT point) override;
    // The mount becomes the page's board.
    bool ApplyMount(const QString& path) override;
    void RefreshLinkedImages(const QString& folder) override;

    // On the image box under the point, or every box of a group tracked
    // whole; all or nothing, one state.
    bool ApplySlopyBorder(const QString& frameImage, POINT point);
    void RemoveMount();
    void CancelSlopyBorder();
    void CancelStencil();
    void RemoveEmptyBoxes();

    // IQVXPageCommands: the two cancels.
    bool OnCmdMsg(UINT command) override;
    bool OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const override;

private:
    // The image boxes a material dropped at the point goes onto; found is
    // false when nothing lies under the point.
    std::vector<CQVX_LayerObject_Box*> CollectMaterialBoxes(POINT point, CKD_LayerObjBase** underPoint,
                                                            bool* found) const;
    // The stable work copy of a material file, or the file itself.
    QString MaterialFile(const QString& path);
    void CancelFrames(int kind);
    TQVXCommandUpdate UpdateCancelFrame(int kind) const;

    CQVXPageSession& m_session;
    IQVXPageCanvas& m_canvas;
    CQVXPagePlacing& m_placing;
    IQVXMaterialHost* m_host;
    std::function<void(const QString& folder)> m_refreshLinkedImages;
};
