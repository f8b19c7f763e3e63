#pragma once
// Takes the https addresses the program hands to the desktop while it lives,
// so tests see which page would open in the browser.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class CUrlOpenProbe : public QObject {
    Q_OBJECT
public:
    CUrlOpenProbe() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    ~CUrlOpenProbe() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.append(url); }
};
