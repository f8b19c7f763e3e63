#pragma once
// CMenuExtention: the property toolbar of the main frame. It shows the
// position, size, rotation and style of the current object of the active page
// window in one of nine modes, keeps the style newly drawn objects take and
// reads the numbers typed into its fields. The frame owns the one instance and
// applies the commands its controls send; the values shown come from the free
// functions of PropertyToolbarRules.h. Field values are in the ruler unit.

#include "editor/PropertyToolbarRules.h"
#include "ui/CQVXToolBar.h"

#include <map>

class CQVXToolBarEditBoxButton;

class CMenuExtention : public CQVXToolBar {
public:
    static constexpr UINT kToolBarResource = 332;

    // Reads the font-size and line-width lists from the system settings file
    // (an empty path gives empty lists); new texts take a face that has the
    // characters of the program's language (SetLanguage).
    explicit CMenuExtention(const QString& systemFilePath, QWidget* parent = nullptr,
                            const QString& languageId = QString());
    ~CMenuExtention() override;

    // Builds the 64 controls; -1 when the toolbar cannot be loaded.
    int OnCreate();
    bool IsCreated() const { return m_bCreated; }

    // Stores the mode; with the window built, shows the mode's controls.
    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    // The frame's tool is the select tool: the shape buttons stay hidden.
    void SetSelectTool(bool select);
    bool IsPositionShown(int position) const;

    // Fills the fields from the values of PropertyToolbarRules, or empties and
    // disables the value fields (null).
    void ShowFieldStates(const TQVXFieldStates* fields);
    QString GetFieldText(UINT command) const;
    bool IsFieldEnabled(UINT command) const;
    // The number shown in a control (0 for labels and unknown commands).
    double GetFieldValue(UINT command) const;
    double GetImageFieldValue(int which) const;
    TQVXGeometryFields GetGeometryFields() const;

    // Every field from the object (its geometry, style and shape kind), or
    // the value fields emptied and disabled for null. page holds the object;
    // groupWhole: the view tracks its group whole; editable: a text may be
    // edited (neither locked nor fixed by its template).
    void ShowObjectValues(const TQVXFieldSpace& space, const CKD_LayerObjBase* object, const CQVXLayerManager* page,
                          bool groupWhole, bool editable);

    // The toolbar's style as its controls hold it; foundFont is the font
    // combo's face as the application knows it (null when unknown).
    TQVXToolbarStyle GetToolbarStyle(const LOGFONTW* foundFont) const;
    // Gives the object the style of the current mode (ApplyToolbarStyle).
    void ApplyStyleToObject(CKD_LayerObjBase& object, int dpi, int pageUnit, const LOGFONTW* foundFont) const;

    void SetVerticalText(bool vertical);
    bool IsVerticalText() const { return m_bVerticalText != 0; }
    bool IsChecked(UINT command) const;
    void SetChecked(UINT command, bool checked);
    void EnableShapeButtons();
    // The field that takes the focus; 0 when the mode has none.
    unsigned FocusNextField(unsigned focused, bool backwards);

    // Shows the style of the object for the mode: a shape's fill colour, a
    // line's width and colour, a text's font, size, kerning, looks and
    // alignment (enabled when the text may be edited).
    void ShowStyleValues(const CKD_LayerObjBase& object, int dpi, bool editable);
    // Checks the shape button of the kind (rectangle, ellipse or line).
    void ShowShapeKind(const CKD_LayerObjBase& object);
    // One of the font, font-size and line-width combo boxes has the keyboard
    // focus: keys are left to it.
    bool IsComboFocused() const;

    const QStringList& GetFontSizes() const { return m_fontSizes.entries; }
    const QString& GetDefaultFontSize() const { return m_fontSizes.defaultEntry; }
    const QString& GetDefaultLineWidth() const { return m_lineWidths.defaultEntry; }

    // ----- What the frame's field and style commands read and write -----
    // The text the toolbar last wrote into a field (its refused inputs
    // restore it, relative inputs add to it).
    QString GetShownText(UINT command) const;
    // A field's or combo's text; `shown` makes it the field's shown text.
    void SetFieldText(UINT command, const QString& text, bool shown);
    // The font field shows the listed face it chose last (the face for the
    // program's language when it chose none), whatever was typed into it since.
    void ShowChosenFace();
    // The program speaks the language now (its id, "EN", "JA"): new texts
    // are written in the interface's face when that has the language's
    // characters, else in the installed face the font configuration matches
    // to the language. A face the user chose stays chosen.
    void SetLanguage(const QString& languageId);
    const QString& GetLanguageFace() const { return m_languageFace; }
    COLORREF GetColor() const;
    void SetColor(COLORREF colour);
    int GetKerningPosition() const;
    // The kerning slider moves without telling anyone.
    void SetKerningPosition(int value);
    // Shown while a box or a line is dragged.
    void ShowRectValues(const TQVXFieldSpace& space, const CKD_RectW& rect, const CKD_LayerObjBase& object,
                        double dragAngle, int hitCode);
    void ShowLineValues(const TQVXFieldSpace& space, CKD_PointW start, CKD_PointW end,
                        const CKD_LayerObjBase& object);

    // The keep-aspect switch the button shows when the toolbar is created.
    int m_nKeepAspect = 0;
    COLORREF m_crShape = 0;
    COLORREF m_crText = 0;
    COLORREF m_crBackground = 0;

    // Tab and Shift+Tab in a value field walk the mode's field cycle.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // The image-inside group is marked by a grey band behind its controls.
    void paintEvent(QPaintEvent* event) override;
    // Delete, sent here by the combo's edit or by the frame, edits the text
    // of the focused combo.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyVisibility();
    void EnableControl(UINT command, bool enabled);
    CQVXToolBarEditBoxButton* EditBox(UINT command) const;
    void SetButtonState(UINT command, UINT bit, bool on);

    int m_nMode = 6;
    bool m_bCreated = false;
    bool m_bSelectTool = true;
    int m_bVerticalText = 0;
    TQVXToolbarList m_fontSizes;
    TQVXToolbarList m_lineWidths;
    QString m_languageFace;
};
