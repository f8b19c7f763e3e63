/*
 * Ties the application object's members to the program-wide service pointers and forwards calls to
 * the member that holds the data. InstallServices publishes this object and the services kept in
 * its parts, and the destructor withdraws them. Text variable calls first take the active book
 * from the attached frame, then go to the text variables, which also hold the settings record that
 * the language and office answers come from.
 */
#include "app/CQuentarisZuzav2App.h"

#include "app/CQuentarisZuzav2App_Parts.h"
#include "app/IAppFrameHooks.h"
#include "app/VersionParts.h"
#include "model/ModelServices.h"
#include "project/ProjectServices.h"

#include <QCoreApplication>
#include <QThread>

// The parts and the start state receive this object while it is still being constructed. Members
// declared before m_parts already exist then; m_start and m_startTimeWrite do not.
CQuentarisZuzav2App::CQuentarisZuzav2App(const QString& registryFile)
    : m_registry(registryFile)
    , m_parts(std::make_unique<SParts>(*this))
    , m_start(NewStart(*this))
{
    m_textVariables.SetVersionTexts({GetProgramVersionPart(QStringLiteral("all")),
                                     GetSystemVersionPart(QStringLiteral("major")),
                                     GetSystemVersionPart(QStringLiteral("minor")),
                                     GetSystemVersionPart(QStringLiteral("build")),
                                     GetSystemVersionPart(QStringLiteral("lang"))});
}

CQuentarisZuzav2App::~CQuentarisZuzav2App()
{
    // An object that never installed itself leaves the pointers alone. Each one is cleared only
    // while it still points here, so services installed later by another object stay. The parts
    // are still alive at this point, as members are destroyed after this body.
    if (m_servicesInstalled) {
        if (GetFoundationServices() == this)
            SetFoundationServices(nullptr);
        if (GetDefinitionServices() == this)
            SetDefinitionServices(nullptr);
        if (&GetModelServices() == m_parts->modelServices.get())
            SetModelServices(nullptr);
        if (GetProductPageServices() == &m_parts->productPageServices)
            SetProductPageServices(nullptr);
        if (&GetProjectServices() == &m_parts->projectServices)
            SetProjectServices(nullptr);
        if (GetBoxLibraryService() == &m_parts->boxLibraryService)
            SetBoxLibrary(nullptr);
    }
}

void CQuentarisZuzav2App::InstallServices()
{
    SetFoundationServices(this);
    SetDefinitionServices(this);
    SetModelServices(m_parts->modelServices.get());
    SetProductPageServices(&m_parts->productPageServices);
    SetProjectServices(&m_parts->projectServices);
    SetBoxLibrary(&m_parts->boxLibraryService);
    m_servicesInstalled = true;
}

void CQuentarisZuzav2App::AttachFrame(IAppFrameHooks* frame)
{
    m_frame = frame;
    // Must follow every change of the frame, including the null at exit, so that the variables
    // stop answering as if a window stood.
    m_textVariables.SetMainWindowExists(frame != nullptr);
}

void CQuentarisZuzav2App::SetPrompts(IAppPrompts* prompts)
{
    m_prompts = prompts;
}

bool CQuentarisZuzav2App::DeleteAppRegistryKey(const QString& name)
{
    return m_registry.DeleteKey(name);
}

bool CQuentarisZuzav2App::LoadStringTable(const QString& path)
{
    return m_messageTable.Load(path);
}

void CQuentarisZuzav2App::ClearStringTable()
{
    m_messageTable.Clear();
}

void CQuentarisZuzav2App::TranslateQtTexts(const QString& languageId)
{
    // The result is dropped: a language Qt has no translation of is no failure.
    m_qtTranslation.SetLanguage(languageId);
}

bool CQuentarisZuzav2App::GetMessageText(int number, QString& text) const
{
    return m_messageTable.GetMessageText(number, text);
}

void CQuentarisZuzav2App::RefreshActiveBookVariables() const
{
    const QCoreApplication* application = QCoreApplication::instance();
    // On a worker, or without a frame or Qt application, the book key taken last stays in use.
    if (m_frame && application && QThread::currentThread() == application->thread())
        m_textVariables.SetActiveBook(m_frame->GetActiveBookKey());
}

// Workers read the book's values as the main thread last took them: a book
// does not change while a worker runs.
QString CQuentarisZuzav2App::GetTextVariable(const QString& name) const
{
    RefreshActiveBookVariables();
    return m_textVariables.Get(name, &m_charaSet);
}

void CQuentarisZuzav2App::SetTextVariable(const QString& name, const QString& value, const QString& text)
{
    // Refreshed first, so that Set works with the book that is active now.
    RefreshActiveBookVariables();
    // Set's result decides whether the value goes on to the book; without a frame, text is not
    // used.
    if (m_textVariables.Set(name, value) && m_frame)
        m_frame->SetActiveBookFinish(value, text);
}

const CQVXXmlCharaSet* CQuentarisZuzav2App::GetCharaSet() const
{
    return &m_charaSet;
}

TQVXXmlLanguageContent CQuentarisZuzav2App::GetChosenLanguage() const
{
    return m_textVariables.GetSystemSetting().language;
}

TQVXXmlOffeceContent CQuentarisZuzav2App::GetChosenOffice() const
{
    return m_textVariables.GetSystemSetting().office;
}

bool CQuentarisZuzav2App::FindFont(const QString& faceName, LOGFONTW* font) const
{
    return m_parts->fonts.FindFont(faceName, font);
}

TQVXSystemSetting CQuentarisZuzav2App::GetSystemSetting() const
{
    return m_textVariables.GetSystemSetting();
}

void CQuentarisZuzav2App::SetSystemSetting(const TQVXSystemSetting& setting)
{
    m_textVariables.SetSystemSetting(setting);
}
