/*
 * Parses into a reader that lives for one call and changes the form only after the whole load
 * succeeded.
 */
#include "definitions/TQVXXmlUIForm.h"

#include "definitions/CQVXXmlUI.h"

#include <iterator>

bool TQVXXmlUIForm::Load(const QString& folder, const QString& fileName)
{
    CQVXXmlUI reader;
    CQVXXmlUIHandler& handler = reader.GetHandler();
    if (!reader.LoadVerifiedSaxInFolder(folder, fileName, &handler, &errorText)) {
        reader.Clear();
        return false;
    }
    width = handler.areaWidth;
    height = handler.areaHeight;
    fontName = handler.fontName;
    fontSize = handler.fontSize;
    // Moving the pointers makes the form the owner; a second load without DeleteControls adds to
    // the first.
    controls.insert(controls.end(), std::make_move_iterator(handler.controls.begin()),
                    std::make_move_iterator(handler.controls.end()));
    handler.controls.clear();
    return true;
}
