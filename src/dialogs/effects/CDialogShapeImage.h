#pragma once
// The image-effect panel: a check list with a row per effect whose page has
// been built, and the page of the selected row. Every change reaches the
// target objects at once; OK keeps what they hold, Cancel leaves it to the
// caller to put them back. With no target the panel does not open.

#include "dialogs/effects/IQVXEffectPageOwner.h"
#include "model/EffectPresetRecords.h"
#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <vector>

class CDialogDropshadowEffect;
class CDialogKeyLineEffect;
class CDialogOverlayEffect;
class CDialogColorEffect;
class CDialogTransparentEffect;
class CKD_LayerObjBase;
class CQVXCheckListBox;
class CQVXEffectPage;
class IQVXEffectPanelHost;
class IQVXEffectRedraw;

struct SEffectPanelOpen {
    // Effect kind 0-4 whose row is selected at the start; anything else: none.
    int page = -1;
    CKD_LayerObjBase* object = nullptr; // the bound object
    // Switch the start page's effect on for every target when the panel opens.
    bool apply = false;
    std::vector<CKD_LayerObjBase*> targets;
    IQVXEffectRedraw* redraw = nullptr; // null: nothing to redraw
};

class CDialogShapeImage : public CQVXDialog, public IQVXEffectPageOwner, public CAppMessageHandler {
public:
    static constexpr int IDD = 346;

    CDialogShapeImage(const SEffectPanelOpen& open, IQVXEffectPanelHost* host, QWidget* parent = nullptr);
    ~CDialogShapeImage() override;

    // Sets up rows, pages, checks, prefill and the apply-on-open; false, with
    // nothing set up, when there is no target.
    bool OnInitDialog();
    // IDOK or IDCANCEL; IDCANCEL at once when there is no target.
    int DoModal();

    // A press on a row; in the check zone it switches the row's effect.
    void OnRowPressed(int row, bool inCheckZone);
    void SetEffectCheck(int kind, int state);
    // -1 when the kind has no row.
    int RowOfKind(int kind) const;
    bool HaveSameEffectValues(int kind) const;

    // IQVXEffectPageOwner
    void ApplyDropShadowToObjects(const DropShadowData& values, BOOL enable) override;
    void ApplyKeyLineToObjects(const KeyLineData& values) override;
    void ApplyOverlayToObjects(const OverlayData& values, BOOL enable) override;
    void ApplyColorToneToObjects(const EffectData& values, BOOL enable) override;
    void ApplyTransparencyToObjects(const TransparentData& values, BOOL enable) override;
    int GetEffectCheck(int kind) const override;
    BOOL IsBoundEffectOn(int kind) const override;
    void EndPanel(int result) override;

    CQVXCheckListBox* m_list = nullptr;
    CDialogDropshadowEffect* m_shadowPage = nullptr;
    CDialogKeyLineEffect* m_keyLinePage = nullptr;
    CDialogOverlayEffect* m_overlayPage = nullptr;
    CDialogColorEffect* m_colorPage = nullptr;
    CDialogTransparentEffect* m_transparencyPage = nullptr;

    // WM_QVX_COLORPICKED from the colour picker of a page goes on to the page on show.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillList();
    void Prefill();
    int InitialCheck(int kind) const;
    void ShowSelectedPage();
    void SwitchOff(int kind);
    void ApplyPage(int kind);
    CQVXEffectPage* PageOfKind(int kind) const;

    SEffectPanelOpen m_open;
    IQVXEffectPanelHost* m_host;
    std::vector<int> m_rowKinds;
    std::vector<CQVXEffectPage*> m_pages;
};

// Opens the panel modally on the request; IDOK or IDCANCEL.
int RunEffectPanel(const SEffectPanelOpen& open, IQVXEffectPanelHost* host, QWidget* parent);
