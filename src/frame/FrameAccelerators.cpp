#include "frame/FrameAccelerators.h"

#include "frame/EditCommandRules.h"

namespace {

QList<QKeySequence> Keys(std::initializer_list<const char*> texts)
{
    QList<QKeySequence> keys;
    for (const char* text : texts)
        keys.append(QKeySequence(QString::fromLatin1(text), QKeySequence::PortableText));
    return keys;
}

} // namespace

const std::vector<TFrameAccelerator>& FrameAccelerators()
{
    static const std::vector<TFrameAccelerator> table = {
        {32793, Keys({"Ctrl+N"})},       // new book
        {32794, Keys({"Ctrl+O"})},       // open
        {32813, Keys({"Ctrl+S"})},       // save
        {33391, Keys({"Ctrl+Shift+S"})}, // save under a name
        {33245, Keys({"Ctrl+Shift+W"})}, // close the book
        {33389, Keys({"Ctrl+I"})},       // book properties
        {33329, Keys({"Ctrl+Q"})},       // exit
        {ID_QVX_EDIT_UNDO, Keys({"Ctrl+Z"})},
        {ID_QVX_EDIT_REDO, Keys({"Ctrl+Y", "Ctrl+Shift+Z"})},
        {ID_QVX_EDIT_COPY, Keys({"Ctrl+C"})},
        {ID_QVX_EDIT_CUT, Keys({"Ctrl+X"})},
        {ID_QVX_EDIT_PASTE, Keys({"Ctrl+V"})},
        {ID_QVX_EDIT_PASTE_EFFECTS, Keys({"Ctrl+Shift+V"})},
        {ID_QVX_EDIT_DELETE, Keys({"Del"})},
        {ID_QVX_EDIT_SELECT_ALL, Keys({"Ctrl+A"})},
        {ID_QVX_VIEW_RULER, Keys({"Ctrl+R"})},
        {ID_QVX_VIEW_GUIDELINES, Keys({"Ctrl+;"})},
        {ID_QVX_VIEW_BLEED, Keys({"Shift+W"})},
        {ID_QVX_TOOL_SHAPE, Keys({"Shift+M"})},
        {ID_QVX_TOOL_TEXT, Keys({"Shift+T"})},
        {ID_QVX_TOOL_BACKCOLOR, Keys({"Alt+Del"})},
        // The zoom buttons of the tool bar are hidden; these commands,
        // enabled at all times, carry their keys.
        {ID_QVX_ZOOM_IN_BAR, Keys({"Ctrl+Space"})},
        {ID_QVX_ZOOM_OUT_BAR, Keys({"Ctrl+Alt+Space"})},
        {ID_QVX_ZOOM_FIT_BAR, Keys({"Ctrl+0"})},
    };
    return table;
}

int FrameAcceleratorCommand(QKeyCombination key)
{
    // A keypad key runs the command of its main-keyboard twin.
    const QKeySequence pressed(QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()));
    for (const TFrameAccelerator& accelerator : FrameAccelerators())
        for (const QKeySequence& sequence : accelerator.keys)
            if (sequence == pressed)
                return accelerator.command;
    return 0;
}
