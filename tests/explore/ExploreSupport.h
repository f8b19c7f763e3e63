#pragma once
// What the explorer's parts share: the random choices, the names of windows
// in actions and the limits of its checks.

#include "ui/ProgramCommands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QList>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <random>
#include <typeinfo>

// Commands that reach for the print service: the online help and the web
// site (a browser on its pages), the update check and the order upload. A
// run serves them from a local test service; where none could be started
// (no certificate could be made) they are left out.
inline const QList<int> kServiceCommands{ID_QVX_ONLINE_HELP, ID_QVX_GLOBAL_SITE, ID_QVX_CHECK_UPDATE, ID_QVX_ORDER_PDF};

// Whether the run's local test service answers for the print service.
inline bool& LocalServiceRuns()
{
    static bool runs = false;
    return runs;
}

inline const char* const kKeys[] = {"Ctrl+Z", "Ctrl+Y", "Del", "Left", "Right", "Up", "Down", "Shift+Left",
                                    "Escape", "Return", "Tab", "Ctrl+A", "Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Q", "Ctrl+S"};

// Commands a long run leaves out (QVX_EXPLORE_AVOID, names separated by
// commas), so that it can go past a fault already known and not mended
// yet; ID_QVX_APP_EXIT also leaves out Ctrl+Q.
inline bool AvoidedByTheRun(const QString& command)
{
    static const QStringList avoided = qEnvironmentVariable("QVX_EXPLORE_AVOID").split(QLatin1Char(','), Qt::SkipEmptyParts);
    return avoided.contains(command);
}

// Closes every open menu, the sub-menus first.
inline void CloseMenus()
{
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
}

// A modal window may stay this long before the explorer calls it left
// without an answer; a progress window runs its work.
constexpr qint64 kModalLimitMs = 8000;
constexpr qint64 kProgressLimitMs = 180000;

inline bool IsProgressWindow(QWidget* window)
{
    return window && QByteArray(typeid(*window).name()).contains("Progress");
}

// A side window's name in an action: its class.
inline QString SideName(QWidget* window)
{
    return QString::fromLatin1(typeid(*window).name());
}

inline QString WindowName(QWidget* window)
{
    return QString::fromLatin1(typeid(*window).name()) + QStringLiteral(" \"") + window->windowTitle()
           + QLatin1Char('"');
}

inline int Pick(std::mt19937& rng, int count)
{
    return count <= 0 ? 0 : int(std::uniform_int_distribution<int>(0, count - 1)(rng));
}

inline bool Chance(std::mt19937& rng, double p)
{
    return std::uniform_real_distribution<double>(0, 1)(rng) < p;
}

inline QPoint PointIn(QWidget* widget, const QString& x, const QString& y)
{
    return QPoint(widget->width() * x.toInt() / 1000, widget->height() * y.toInt() / 1000);
}

// Texts that break parsers and layouts: markup and path characters, other
// scripts, emoji and combining marks, a very long line and nothing at all.
inline const QStringList& HostileTexts()
{
    static const QStringList texts{
        QStringLiteral("< & \" ' / \\"),
        QStringLiteral("</a><b>&amp;&#0;"),
        QStringLiteral("..\\..\\x/../y"),
        QString::fromUtf8("\u590f\u306e\u30a2\u30eb\u30d0\u30e0"),
        QString::fromUtf8("\U0001F600\U0001F468\u200D\U0001F469\u200D\U0001F467"),
        QString::fromUtf8("e\u0301a\u0308o\u0323\u0302"),
        QString(10000, QLatin1Char('W')),
        QString(),
    };
    return texts;
}

inline QString RandomText(std::mt19937& rng)
{
    if (Chance(rng, 0.3))
        return HostileTexts()[Pick(rng, int(HostileTexts().size()))];
    static const QString letters = QStringLiteral("abcXYZ 0123456789.-");
    QString text;
    const int length = 1 + Pick(rng, 8);
    for (int i = 0; i < length; ++i)
        text += letters[Pick(rng, int(letters.size()))];
    return text;
}

// Text in an action: percent-encoded, so that it is one word of the line.
inline QString EncodedText(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("%") : QString::fromLatin1(QUrl::toPercentEncoding(text));
}

inline QString DecodedText(const QString& word)
{
    return word == QStringLiteral("%") ? QString() : QUrl::fromPercentEncoding(word.toLatin1());
}

// Types `text` into `widget` as a user does: the keyboard's letters as keys,
// other scripts, emoji and combining marks as an input method commits them.
// A long text is pasted.
inline void TypeInto(QWidget* widget, const QString& text)
{
    QPointer<QWidget> guard(widget);
    if (text.size() > 200) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    QString committed;
    const auto commit = [&guard, &committed] {
        if (committed.isEmpty() || !guard)
            return;
        QInputMethodEvent event;
        event.setCommitString(committed);
        QApplication::sendEvent(guard, &event);
        committed.clear();
    };
    for (const QChar letter : text) {
        if (!guard)
            return;
        if (letter.unicode() >= 0x20 && letter.unicode() < 0x7f) {
            commit();
            if (guard)
                QTest::keyClick(guard, char(letter.unicode()));
        } else {
            committed += letter;
        }
    }
    commit();
}

// A modifier set in an action ("none", "shift", "ctrl", "shift+ctrl").
inline Qt::KeyboardModifiers ModifiersFrom(const QString& word)
{
    Qt::KeyboardModifiers modifiers;
    if (word.contains(QStringLiteral("shift")))
        modifiers |= Qt::ShiftModifier;
    if (word.contains(QStringLiteral("ctrl")))
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

inline QString RandomModifiers(std::mt19937& rng)
{
    static const char* const sets[] = {"none", "none", "none", "shift", "ctrl", "shift+ctrl"};
    return QString::fromLatin1(sets[Pick(rng, int(std::size(sets)))]);
}

// A command's name in any of the program's lists (main commands, the page
// view's, the property bar's, the panes', the organizer's); empty when none
// has the number.
inline QString CommandName(int id)
{
    for (const TQVXCommand& command : ProgramCommands())
        if (command.id == id)
            return QString::fromLatin1(command.name);
    for (const auto& family : kQVXCommandFamilies)
        for (const TQVXFamilyCommand& command : family)
            if (command.id == id)
                return QString::fromLatin1(command.name);
    return {};
}

// Whether a menu item, a button or a command is one the runs leave alone.
inline bool DeniedCommand(int id)
{
    return (!LocalServiceRuns() && kServiceCommands.contains(id)) || AvoidedByTheRun(CommandName(id));
}

// The actions of a menu a user can choose, sub-menus opened (they fill
// their items as they open).
inline void CollectMenu(QMenu* menu, QList<QAction*>& out, int depth = 0)
{
    if (depth > 3)
        return;
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        bool numbered = false;
        if (const int id = action->data().toInt(&numbered); numbered && DeniedCommand(id))
            continue;
        if (action->menu())
            CollectMenu(action->menu(), out, depth + 1);
        else
            out << action;
    }
}

// An item's text in an action; a path inside the per-user root (a recent
// book) is named from the root, so that a replay on another root finds it.
inline QString ActionPath(QAction* action)
{
    static const QString root = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absolutePath();
    QString text = action->text();
    text = text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')).trimmed();
    if (!root.isEmpty() && root != QStringLiteral("/"))
        text.replace(root, QStringLiteral("ROOT"));
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

