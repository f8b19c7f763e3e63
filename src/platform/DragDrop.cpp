/*
 * Translates between Qt's input state and drop actions and the program's bit flags, and unpacks
 * file-list blocks into names. The flag conversions test one bit at a time and ignore bits they
 * don't know. The block reader treats its input as possibly cut short and checks each position
 * against the block size before reading there.
 */
#include "platform/DragDrop.h"

#include "platform/CodePage.h"

DWORD KeyStateFrom(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    DWORD state = 0;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    if (modifiers & Qt::AltModifier)
        state |= MK_ALT;
    return state;
}

// Bits without a Qt counterpart vanish: 0x80000001, scroll with copy, gives just CopyAction.
Qt::DropActions ToDropActions(DROPEFFECT effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

DROPEFFECT FromDropActions(Qt::DropActions actions)
{
    DROPEFFECT effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

Qt::DropAction ToDropAction(DROPEFFECT effect)
{
    // The order of the tests decides when several bits are set: 3, copy with move, gives
    // MoveAction.
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

QStringList ReadDropFiles(const QByteArray& block)
{
    QStringList names;
    if (block.size() < qsizetype(sizeof(DROPFILES)))
        return names;
    const DROPFILES header = ReadDropFilesLE(block.constData());
    // The names must start behind the header. An offset equal to the block size passes, and the
    // loops below then find no terminator and give an empty list.
    if (header.pFiles < sizeof(DROPFILES) || header.pFiles > DWORD(block.size()))
        return names;
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.constData());
    const qsizetype size = block.size();
    qsizetype at = qsizetype(header.pFiles);
    if (header.fWide) {
        for (;;) {
            QString name;
            qsizetype end = at;
            // A unit needs two bytes, hence end + 1. With names from offset 20, "ab" takes 20 to
            // 23, its zero unit is at 24, and the next name starts at 26.
            while (end + 1 < size && ReadLE<WORD>(bytes + end) != 0) {
                name.append(QChar(ReadLE<WORD>(bytes + end)));
                end += 2;
            }
            if (end + 1 >= size || name.isEmpty())
                break; // no terminator inside the block, or the closing empty name
            names.append(name);
            at = end + 2;
        }
    } else {
        for (;;) {
            qsizetype end = at;
            // Scanning for a zero byte before decoding works because no two-byte character in code
            // page 932 contains one.
            while (end < size && bytes[end] != 0)
                ++end;
            // A name that runs into the end of the block is dropped; an empty one closes the list.
            if (end >= size || end == at)
                break;
            names.append(Cp932ToString(block.mid(at, end - at)));
            at = end + 1;
        }
    }
    return names;
}
