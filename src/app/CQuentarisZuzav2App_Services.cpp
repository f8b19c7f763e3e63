// The option readers and the services the application answers for other
// subsystems.

#include "app/CQuentarisZuzav2App_Parts.h"

#include "foundation/SystemSettingsFile.h"

#include <QGuiApplication>
#include <QScreen>

TQVXOptionInputs& CQuentarisZuzav2App::OptionInputs() { return m_parts->optionInputs; }
CQVXColourProfiles& CQuentarisZuzav2App::ColourProfiles() { return m_parts->colourProfiles; }
CQVXBoxLibrary& CQuentarisZuzav2App::BoxLibrary() { return m_parts->boxLibrary; }
CQVXApplicationServices& CQuentarisZuzav2App::Services() { return m_parts->services; }
CQVXLastEffectValues& CQuentarisZuzav2App::LastEffectValues() { return m_parts->lastEffects; }
IOrgServices& CQuentarisZuzav2App::OrgServices() { return m_parts->orgServices; }
CAppModelServices& CQuentarisZuzav2App::ModelServices() { return *m_parts->modelServices; }

CAppProjectServices& CQuentarisZuzav2App::ProjectServices() { return m_parts->projectServices; }

void CQuentarisZuzav2App::StoreLastObjectAttributes(const CKD_LayerObjBase* object)
{
    m_parts->lastEffects.StoreLastObjectAttributes(object);
}

namespace {

TQVXOptionInputs WithScreenWidth(TQVXOptionInputs inputs)
{
    // A width above zero is kept. Under a plain QCoreApplication there is no screen to ask, so the
    // width stays as it came in.
    if (inputs.screenWidth <= 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            inputs.screenWidth = screen->geometry().width();
    }
    return inputs;
}

CQVXOptionReader::MessageLookup Messages(const CQuentarisZuzav2App& app)
{
    // The lookup holds a reference to the application and must not outlive it.
    return [&app](int number) {
        QString text;
        app.GetMessageText(number, text);
        return text;
    };
}

} // namespace

void CQuentarisZuzav2App::LoadOptionSettings()
{
    // The fonts are still being listed: the template text font is checked
    // against them once they are (CheckOptionFonts).
    const CQVXOptionReader reader(
        GetSystemFilePath(GetSystemSetting().language.id), m_registry, WithScreenWidth(m_parts->optionInputs),
        Messages(*this), nullptr);
    reader.LoadOptionSettings(m_options);
    // Has to follow the read: it can clear the showDescription value that LoadSettings filled
    // earlier.
    SetMenuDescriptionAvailable(m_options.menuDescription);
}

void CQuentarisZuzav2App::CheckOptionFonts()
{
    // A template text font that is not installed counts as none.
    QString& face = m_options.templateSaveStyle.fontName;
    if (!face.isEmpty() && !FindFont(face, nullptr))
        face.clear();
}

void CQuentarisZuzav2App::LoadZoomLevels()
{
    const CQVXOptionReader reader(
        GetSystemFilePath(GetSystemSetting().language.id), m_registry, m_parts->optionInputs,
        Messages(*this),
        nullptr);
    reader.LoadZoomLevels(m_options);
}

void CQuentarisZuzav2App::SaveThumbnailSizes()
{
    ::SaveThumbnailSizes(m_registry, m_options);
}
