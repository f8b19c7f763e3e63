#include "ExploreChecks.h"

#include "acceptance/BookPages.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "project/PageXmlFormat.h"
#include "project/ProjectContainer.h"

#include "support/TestWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// A process counts when its executable's name starts with QVXService and its environment holds
// exactly the wanted root. Whatever can't be read, such as a process that ended after the listing,
// is skipped.
QList<qint64> ServiceProcesses(const QString& root)
{
    QList<qint64> found;
    // The whole entry is compared, so a service on /tmp/ab is not taken for one on /tmp/a. The
    // path is made absolute, but symbolic links in it stay unresolved.
    const QByteArray wanted = "QVX_USER_ROOT=" + QDir(root).absolutePath().toLocal8Bit();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // /proc also lists folders that are no processes, such as sys or net.
        if (!number)
            continue;
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (!QFileInfo(exe).fileName().startsWith(QStringLiteral("QVXService")))
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environ.open(QIODevice::ReadOnly))
            continue;
        // A process that ended but was not reaped yet is no service any more.
        QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
        // The state letter follows the name's closing bracket in stat, and Z marks a zombie.
        if (status.open(QIODevice::ReadOnly) && status.readAll().contains(") Z "))
            continue;
        // The kernel separates the entries of environ by zero bytes.
        if (environ.readAll().split('\0').contains(wanted))
            found << pid;
    }
    return found;
}

namespace {

QList<quint64> Stacking();

// Where the X server has a window on the screen, in root coordinates: the
// window itself, and the window the window manager framed it in (its
// title and borders; the window itself when it is not framed).
struct TScreenPlace {
    QRect window;
    QRect framed;
};
QHash<quint64, TScreenPlace> ScreenPlaces();

// How the screen's picture of `window` differs from what it paints now,
// leaving out `hidden`, what other windows cover of it (in its own
// coordinates); empty when they agree.
QString PaintDifference(QWidget* window, const QRegion& hidden)
{
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.isNull())
        return window->metaObject()->className() + QStringLiteral(" \"") + window->windowTitle()
               + QStringLiteral("\" shows nothing");
    if (shown.size() != painted.size())
        return window->metaObject()->className() + QStringLiteral(" \"") + window->windowTitle()
               + QStringLiteral("\" shows %1x%2, paints %3x%4")
                     .arg(shown.width()).arg(shown.height()).arg(painted.width()).arg(painted.height());
    qint64 changed = 0;
    qint64 compared = 0;
    // On a real display another window may lie over part of this one: the
    // screen shows that window there.
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (!hidden.isEmpty() && hidden.contains(QPoint(x, y)))
                continue;
            ++compared;
            // Smoothing may round a colour a step otherwise.
            const int difference = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                             std::abs(qBlue(a[x]) - qBlue(b[x]))});
            changed += difference > 24 ? 1 : 0;
        }
    }
    // Too little of it in view to judge.
    if (compared < qint64(shown.width()) * shown.height() / 100)
        return {};
    const double share = double(changed) / double(compared);
    // A caret or a busy mark may blink between the two pictures; stale
    // pixels of another window cover far more.
    if (share <= 0.02)
        return {};
    if (qEnvironmentVariableIsSet("QVX_EXPLORE_KEEP")) {
        // What the screen showed and what the window paints, for a look.
        const QString keep = qEnvironmentVariable("QVX_EXPLORE_KEEP");
        QDir().mkpath(keep);
        shown.save(keep + QStringLiteral("/shown.png"));
        painted.save(keep + QStringLiteral("/painted.png"));
    }
    return window->metaObject()->className() + QStringLiteral(" \"") + window->windowTitle()
           + QStringLiteral("\": %1% of its pixels are not what it paints").arg(share * 100, 0, 'f', 1);
}

} // namespace

QString UnpaintedWindow()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The wait below handles events, which may delete a window.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows << window;
    for (const QPointer<QWidget>& guard : windows) {
        QWidget* window = guard.data();
        const auto checked = [&guard, window] {
            return guard && window->isVisible() && window->width() > 0 && window->height() > 0 && !qobject_cast<QMenu*>(window)
                   && window->windowType() != Qt::ToolTip && window->windowType() != Qt::Popup
                   && window->windowType() != Qt::Desktop && window->windowHandle() && window->screen()
                   // What a see-through window shows depends on what lies beneath.
                   && !window->testAttribute(Qt::WA_TranslucentBackground);
        };
        if (!checked())
            continue;
        // What the other windows cover of it, on a display where windows
        // overlap (offscreen, each window has its own picture); the window
        // manager may still be placing a window that was just shown.
        const bool overlapping = QGuiApplication::platformName() != QStringLiteral("offscreen");
        const auto covered = [&guard, window, overlapping] {
            QRegion region;
            if (!overlapping)
                return region;
            // The windows above it as the window manager stacks them (one it
            // does not list, such as a menu, lies above all). Asking the X
            // server handles events, which may delete the window.
            const QList<quint64> order = Stacking();
            const QHash<quint64, TScreenPlace> places = ScreenPlaces();
            if (!guard)
                return region;
            // Where the screen has the windows, not where Qt last heard they
            // are: a window the window manager placed as it mapped it may
            // still stand elsewhere in Qt's books, and the screen shows it
            // where it is.
            const auto it = places.constFind(quint64(window->winId()));
            const QPoint origin = it != places.cend() ? it->window.topLeft() : window->mapToGlobal(QPoint(0, 0));
            const qsizetype place = order.indexOf(quint64(window->winId()));
            for (QWidget* other : QApplication::topLevelWidgets())
                if (other != window && other->isVisible() && other->windowHandle()) {
                    const qsizetype otherPlace = order.indexOf(quint64(other->winId()));
                    if (place >= 0 && otherPlace >= 0 && otherPlace < place)
                        continue;
                    const auto at = places.constFind(quint64(other->winId()));
                    region += at != places.cend() ? at->framed : other->frameGeometry();
                }
            return region.translated(-origin);
        };
        const auto compared = [&checked, &covered, window] {
            const QRegion region = covered();
            return checked() ? PaintDifference(window, region) : QString();
        };
        QString difference = compared();
        if (difference.isEmpty())
            continue;
        // A window resized or changed a moment ago is painted at its next
        // update (a few milliseconds on); stale pixels stay.
        WaitUntil([&] { return !checked() || (difference = compared()).isEmpty(); }, overlapping ? 3000 : 1000);
        if (checked() && !difference.isEmpty())
            return difference;
    }
    return {};
}

namespace {

// A property of the root window or of a window, as the X server holds it:
// the window ids it lists (xprop prints them in hex).
QList<quint64> WindowIdsOf(const QStringList& arguments)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), arguments);
    if (!xprop.waitForStarted() || !WaitUntil([&xprop] { return xprop.state() == QProcess::NotRunning; }, 60000))
        return {};
    QList<quint64> ids;
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto match = hex.globalMatch(text.section(QLatin1Char('#'), 1)); match.hasNext();)
        ids << match.next().captured().toULongLong(nullptr, 16);
    return ids;
}

// A property of the root window, read again at most every tenth of a
// second (a wait asks it often).
QList<quint64> RootProperty(const QString& name)
{
    struct TRead {
        QElapsedTimer age;
        QList<quint64> ids;
    };
    static QHash<QString, TRead> reads;
    TRead& read = reads[name];
    if (!read.age.isValid() || read.age.elapsed() > 100) {
        read.ids = WindowIdsOf({QStringLiteral("-root"), name});
        read.age.start();
    }
    return read.ids;
}

// The window manager's stacking order, bottom first.
QList<quint64> Stacking()
{
    return RootProperty(QStringLiteral("_NET_CLIENT_LIST_STACKING"));
}

QHash<quint64, TScreenPlace> ScreenPlacesIn(const QString& tree)
{
    // xwininfo's tree: a window a line, indented by its depth, each ending
    // in its size, its place in its parent and its place on the screen
    // ("0x600006 "Title": ("a" "b")  1600x981+0+19  +0+19"). The windows
    // right under the root are the window manager's frames, or windows it
    // does not frame.
    static const QRegularExpression line(
        QStringLiteral(R"(^(\s*)(0x[0-9a-fA-F]+) .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$)"));
    QHash<quint64, TScreenPlace> places;
    qsizetype topIndent = -1;
    QRect framed;
    for (const QString& text : tree.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch found = line.match(text);
        if (!found.hasMatch())
            continue;
        const QRect rect(found.captured(5).toInt(), found.captured(6).toInt(), found.captured(3).toInt(),
                         found.captured(4).toInt());
        const qsizetype indent = found.capturedLength(1);
        if (topIndent < 0 || indent <= topIndent) {
            topIndent = indent;
            framed = rect;
        }
        places.insert(found.captured(2).toULongLong(nullptr, 16), {rect, framed});
    }
    return places;
}

QHash<quint64, TScreenPlace> ScreenPlaces()
{
    // Read again at most every tenth of a second, as the root's properties.
    static QElapsedTimer age;
    static QHash<quint64, TScreenPlace> places;
    if (age.isValid() && age.elapsed() <= 100)
        return places;
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    QHash<quint64, TScreenPlace> read;
    if (xwininfo.waitForStarted() && WaitUntil([&xwininfo] { return xwininfo.state() == QProcess::NotRunning; }, 60000))
        read = ScreenPlacesIn(QString::fromUtf8(xwininfo.readAllStandardOutput()));
    places = read;
    age.start();
    return read;
}

QString Named(QWidget* window)
{
    return QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(" \"") + window->windowTitle()
           + QLatin1Char('"');
}

} // namespace

bool OnWindowManagerDisplay()
{
    return qEnvironmentVariableIsSet("QVX_EXPLORE_DISPLAY") && QGuiApplication::platformName() == QStringLiteral("xcb");
}

bool ManagedByTheWindowManager(QWidget* window)
{
    return window->isVisible() && Stacking().contains(quint64(window->winId()));
}

QString TransientFault(QWidget* window, QWidget* main)
{
    if (!OnWindowManagerDisplay() || !window->isVisible() || !main->isVisible())
        return {};
    const QPointer<QWidget> guard(window);
    const quint64 id = window->winId();
    const quint64 mainId = main->winId();
    // Transient for the main window, or for a window that is in turn. Each
    // read waits for xprop in an event loop, where the windows may change.
    quint64 up = id;
    bool reaches = false;
    QStringList chain;
    for (int depth = 0; depth < 8 && up != 0; ++depth) {
        const QList<quint64> parents = WindowIdsOf({QStringLiteral("-id"), QString::number(up), QStringLiteral("WM_TRANSIENT_FOR")});
        up = parents.isEmpty() ? 0 : parents.front();
        if (up == mainId) {
            reaches = true;
            break;
        }
        QWidget* known = up != 0 ? QWidget::find(WId(up)) : nullptr;
        chain << QStringLiteral("0x%1%2").arg(up, 0, 16).arg(known ? QStringLiteral(" ") + Named(known) : QString());
    }
    // A window that went, or hid, while it was read is judged when it shows again.
    if (!guard || !guard->isVisible() || !main->isVisible())
        return {};
    if (!reaches)
        return Named(window) + QStringLiteral(" is not a transient window of the main window (transient for: ")
               + chain.join(QStringLiteral(" -> ")) + QLatin1Char(')');
    const QList<quint64> order = Stacking();
    if (order.indexOf(id) >= 0 && order.indexOf(mainId) >= 0 && order.indexOf(id) < order.indexOf(mainId))
        return Named(window) + QStringLiteral(" stays below the main window");
    return {};
}

QString ActiveWindowFault()
{
    if (!OnWindowManagerDisplay())
        return {};
    const QList<quint64> active = RootProperty(QStringLiteral("_NET_ACTIVE_WINDOW"));
    if (active.isEmpty() || active.front() == 0)
        return {};
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->internalWinId() && quint64(window->internalWinId()) == active.front()
            && !window->isEnabled())
            return QStringLiteral("the active window is disabled: ") + Named(window);
    return {};
}

QString ReopenFaults(const QString& book)
{
    QTemporaryDir work;
    const QString output = work.filePath(QStringLiteral("reopen.txt"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QVX_EXPLORE_REOPEN"), book);
    environment.remove(QStringLiteral("QVX_EXPLORE_SEED"));
    environment.remove(QStringLiteral("QVX_EXPLORE_REPLAY"));
    environment.remove(QStringLiteral("QVX_EXPLORE_LOG"));
    // A fresh program on a fresh root, not a later start of the run.
    for (const char* name : {"QVX_EXPLORE_ROOT", "QVX_EXPLORE_SEGMENT", "QVX_EXPLORE_PLAYED", "QVX_EXPLORE_START"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(output);
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CExplorer.Reopen")});
    if (!WaitUntil([&program] { return program.state() == QProcess::NotRunning; }, 240000)) {
        program.kill();
        WaitUntil([&program] { return program.state() == QProcess::NotRunning; });
        return QStringLiteral("the fresh program did not open and save the book within 4 minutes");
    }
    if (program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
        return {};
    QFile file(output);
    file.open(QIODevice::ReadOnly);
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.startsWith("[") && !line.trimmed().isEmpty())
            lines << QString::fromUtf8(line);
    // A sanitizer's report is kept from its start (what was touched, where);
    // anything else by its last lines.
    qsizetype from = std::max<qsizetype>(0, lines.size() - 30);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(QLatin1String("ERROR: AddressSanitizer"))
            || lines.at(i).contains(QLatin1String("WARNING: ThreadSanitizer"))) {
            from = i;
            break;
        }
    return QStringLiteral("the fresh program failed on the book (status %1):\n").arg(program.exitCode())
           + lines.mid(from, 60).join(QLatin1Char('\n'));
}

std::vector<QStringList> SavedPageObjects(const QString& path)
{
    std::vector<QStringList> pages;
    QFile file(path);
    TQVXContainerFront front;
    TQVXContainerSections sections;
    if (!file.open(QIODevice::ReadOnly) || !ReadContainerFront(file, &front)
        || !LocateContainerSections(front, file.size(), &sections))
        return pages;
    static const QRegularExpression object(
        QStringLiteral(R"re(<object index="(\d+)"[^>]* type="(\w+)"[^>]* rotate="([-0-9.]+)")re"));
    for (size_t i = 0; i < front.pages.size(); ++i) {
        file.seek(sections.pageXmlOffsets[i]);
        const QString document = QString::fromUtf8(file.read(qint64(front.pages[i].xmlLength)));
        QStringList objects;
        for (auto match = object.globalMatch(document); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            objects << QString::number(objects.size()) + QLatin1Char(' ') + found.captured(2) + QLatin1Char(' ')
                           + found.captured(3);
        }
        pages.push_back(objects);
    }
    return pages;
}

QStringList HeldPageObjects(const CQVXLayerManager* page)
{
    QStringList objects;
    if (!page)
        return objects;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        if (!object || IsLeftOutOfPageXml(*object, PAGEXML_SKIP_DESCRIPTIONS))
            continue;
        QString kind;
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object))
            kind = box->illustration ? QStringLiteral("illust") : QStringLiteral("image");
        else if (dynamic_cast<const CQVX_LayerObject_Text*>(object))
            kind = QStringLiteral("text");
        else if (dynamic_cast<const CQVX_LayerObject_Rectangle*>(object))
            kind = QStringLiteral("rectangle");
        else if (dynamic_cast<const CQVX_LayerObject_Ellipse*>(object))
            kind = QStringLiteral("ellipse");
        else if (dynamic_cast<const CQVX_LayerObject_Line*>(object))
            kind = QStringLiteral("line");
        else
            continue;
        objects << QString::number(objects.size()) + QLatin1Char(' ') + kind + QLatin1Char(' ')
                       + QString::asprintf("%0.1f", object->GetRotation());
    }
    return objects;
}
