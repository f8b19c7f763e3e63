#pragma once
// The application's settings and limits as the page model reads them (any
// thread; read at start-up and not changed while pages are built).

class IModelSettings {
public:
    virtual ~IModelSettings() = default;

    virtual int GetUndoLimit() const = 0;
    // While on, description objects are selected and edited like others.
    virtual bool IsTemplateEditing() const = 0;
    virtual int GetShowTrimArea() const = 0;
    virtual int GetShowDescription() const = 0;
    // Percent of an image's natural size, for the resolution check.
    virtual int GetCautionUpperLimit() const = 0;
    virtual int GetCautionLowerLimit() const = 0;
    // The longest side of preview pictures and the off-screen limit of image-box
    // drawing.
    virtual int GetPreviewSizeLimit() const = 0;
    // The screen's pixels per inch, read once on the GUI thread by the
    // application and handed in here, so workers never ask the screen.
    virtual double GetScreenPixelsPerInch() const = 0;
};

IModelSettings& GetModelSettings();
