#pragma once
// Reader of an option-form file; TQVXXmlUIForm::Load runs it and takes the
// descriptions out of its handler.

#include "definitions/CQVXXmlTemplateFile.h"
#include "definitions/CQVXXmlUIHandler.h"

class CQVXXmlUI : public CQVXXmlTemplateFile {
public:
    // Frees the descriptions the handler still holds.
    void Clear() override { m_handler.controls.clear(); }

    CQVXXmlUIHandler& GetHandler() { return m_handler; }

private:
    CQVXXmlUIHandler m_handler;
};
